// A real HTTP server on 127.0.0.1 (a free port), run inside the test process on its own thread.
// Routes answer by path; every request seen is recorded. A held reply answers only when the server
// stops, so a test can make a host that accepts and then stays silent.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

struct Exchange {
    std::string method;
    std::string path;
    std::string target;  // path and query as sent
    std::map<std::string, std::string> query;
    std::multimap<std::string, std::string> headers;
    std::string body;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    bool hold = false;  // say nothing until the server stops
};

class TestServer {
  public:
    using Handler = std::function<Reply(const Exchange&)>;

    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    void route(const std::string& path, Handler handler);
    void answer(const std::string& path, const std::string& body, int status = 200);

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path = "") const;

    std::vector<Exchange> received() const;
    // Waits until `count` requests have arrived (true) or `seconds` passed (false).
    bool waitForRequests(size_t count, double seconds) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on.
int closedPort();

}  // namespace nettest
