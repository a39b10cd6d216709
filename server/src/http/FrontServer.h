// cpp-httplib's server with the connection handling the service needs: a worker takes a
// connection only once a whole request head is in (the HeadGate holds it until then, between
// kept-alive requests too), each request has one deadline for all its reads, and the listening
// socket is exclusive (no SO_REUSEPORT: a second server on a busy port fails to start).
#pragma once

#include <httplib.h>

#include <chrono>
#include <memory>
#include <mutex>

#include "http/HeadGate.h"

namespace slotsrv {

class FrontServer : public httplib::Server {
  public:
    FrontServer(size_t workers, std::chrono::milliseconds headLimit);
    ~FrontServer() override;
    // After binding: room for a burst of connections (the library listens with a backlog of 5).
    void widenBacklog();

  private:
    bool process_and_close_socket(socket_t sock) override;
    void serve(std::shared_ptr<Connection> connection);
    // True when the connection's (next) request head is in now or within a millisecond.
    static bool nextHeadArrives(const Connection& connection);
    void toWorkers(std::shared_ptr<Connection> connection);
    void setQueue(httplib::TaskQueue* queue);

    std::mutex queueMutex_;
    httplib::TaskQueue* queue_ = nullptr;  // borrowed: httplib owns it while it listens
    HeadGate gate_;
};

}  // namespace slotsrv
