// The HTTP side: cpp-httplib on one address and port with TCP_NODELAY, a worker pool (the plain
// front's takes only connections whose request head is in), one access-log line per request and
// the injected faults; every request goes to the Router.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "http/AccessLog.h"
#include "http/Faults.h"
#include "http/FrontServer.h"
#include "http/Router.h"
#include "util/Result.h"

namespace slotsrv {

class HttpService {
  public:
    // Router, faults and log are not owned and must outlive the service; `server` (the plain
    // front or the TLS server, see TlsServer.h, with its workers set) is owned.
    HttpService(const Router& router, Faults& faults, AccessLog& log,
                std::unique_ptr<httplib::Server> server);
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Port 0 picks a free port; returns the bound port.
    Result<int> bind(const std::string& host, int port);
    // Answers requests until stop(); returns at once if bind() failed.
    void serve();
    // After serve() was started on another thread: true once it accepts connections.
    bool waitUntilServing() const;
    // Stops listening, lets running handlers finish, wakes delayed answers.
    void stop();

  private:
    void handle(const httplib::Request& request, httplib::Response& response);
    bool refuseMethod(const httplib::Request& request, httplib::Response& response);
    void log(const httplib::Request& request, int status, size_t bytes,
             std::chrono::steady_clock::time_point started, const char* fault);
    void delay(int64_t milliseconds);

    const Router& router_;
    Faults& faults_;
    AccessLog& log_;
    std::unique_ptr<httplib::Server> server_;
    FrontServer* front_;  // borrowed: server_ when it is the plain front, else null
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};
};

}  // namespace slotsrv
