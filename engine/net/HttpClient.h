// The engine's HTTP client: asynchronous GETs on one worker thread, responses delivered on the main
// loop through the scheduler, each request's receiver kept alive until its response is delivered.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpRequest;
class HttpTransport;
struct HttpResult;

class HttpClient : public Ref {
  public:
    static HttpClient* getInstance();
    // Stops the worker (a running transfer is aborted) and drops undelivered responses, releasing
    // their requests and receivers; the next getInstance() starts afresh.
    static void destroyInstance();

    // Main thread. The request is retained until its callback has run.
    void send(HttpRequest* request);

    // Whole-transfer time-out for requests sent from now on; default 30 s.
    void setTimeout(float seconds);
    float getTimeout() const;
    // CA bundle file for TLS verification; empty uses the TLS library's default store.
    void setCABundle(const std::string& path);
    const std::string& getCABundle() const;
    // Replaces the transfer backend (the null twin in tests that must not touch a network).
    void setTransport(std::unique_ptr<HttpTransport> transport);

    // Requests sent and not yet delivered.
    size_t getPendingCount() const;

    ~HttpClient() override;

  private:
    struct State;
    HttpClient();
    void deliverFinished();
    void queueTransfer(uint64_t id, const std::string& url);
    // A replay's session answers some requests instead of the worker; a live one is told each answer.
    void takeFromSession(std::vector<std::pair<uint64_t, HttpResult>>& done);
    void reportToSession(uint64_t id, const HttpResult& result);

    std::unique_ptr<State> state_;
};

}  // namespace engine
