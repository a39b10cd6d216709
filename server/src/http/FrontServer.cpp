#include "http/FrontServer.h"

#include <poll.h>
#include <sys/socket.h>

namespace slotsrv {

namespace {

constexpr int kNextHeadMs = 1;

// The worker pool, which tells the server when httplib shuts it down (at the end of listening).
class WorkerPool : public httplib::ThreadPool {
  public:
    WorkerPool(size_t workers, std::function<void()> onShutdown)
        : httplib::ThreadPool(workers), onShutdown_(std::move(onShutdown)) {}
    void shutdown() override {
        onShutdown_();
        httplib::ThreadPool::shutdown();
    }

  private:
    std::function<void()> onShutdown_;
};

void exclusiveAddress(socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

}  // namespace

FrontServer::FrontServer(size_t workers, std::chrono::milliseconds headLimit)
    : gate_(headLimit, [this](std::shared_ptr<Connection> c) { toWorkers(std::move(c)); }) {
    set_socket_options(exclusiveAddress);
    new_task_queue = [this, workers] {
        auto* pool = new WorkerPool(workers, [this] {
            setQueue(nullptr);
            gate_.dropAll();
        });
        setQueue(pool);
        return pool;
    };
}

FrontServer::~FrontServer() = default;

void FrontServer::widenBacklog() {
    ::listen(svr_sock_, SOMAXCONN);
}

void FrontServer::setQueue(httplib::TaskQueue* queue) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_ = queue;
}

bool FrontServer::process_and_close_socket(socket_t sock) {
    auto connection = std::make_shared<Connection>(sock);
    connection->deadline = std::chrono::steady_clock::now() + gate_.limit();
    if (nextHeadArrives(*connection)) {
        serve(std::move(connection));
    } else {
        gate_.hold(std::move(connection));
    }
    return true;
}

void FrontServer::toWorkers(std::shared_ptr<Connection> connection) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (queue_) queue_->enqueue([this, connection] { serve(connection); });
}

// Requests of the connection as long as each next head is in at once (a client that keeps its
// connection sends the next request straight after an answer); then the connection waits for
// its next head in the gate, off this worker. A worker waits at most kNextHeadMs per request.
void FrontServer::serve(std::shared_ptr<Connection> connection) {
    for (;;) {
        const bool last = ++connection->served >= keep_alive_max_count_ || !is_running();
        bool closed = false;
        bool ok = false;
        {
            const auto writeTimeout =
                std::chrono::seconds(write_timeout_sec_) + std::chrono::microseconds(write_timeout_usec_);
            ConnectionStream stream(*connection, std::chrono::steady_clock::now() + gate_.limit(),
                                    std::chrono::duration_cast<std::chrono::milliseconds>(writeTimeout));
            ok = process_request(stream, last, closed, nullptr);
        }
        if (!ok || closed || last || !is_running()) return;
        if (!nextHeadArrives(*connection)) break;
    }
    gate_.hold(std::move(connection));
}

bool FrontServer::nextHeadArrives(const Connection& connection) {
    if (connection.pending.empty()) {
        pollfd p{connection.fd, POLLIN, 0};
        if (poll(&p, 1, kNextHeadMs) <= 0) return false;
    }
    return peekHead(connection) == HeadState::Complete;
}

}  // namespace slotsrv
