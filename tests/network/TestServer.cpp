/*
 * Each incoming request is copied into an Exchange, recorded and matched to its route under one
 * mutex, and its handler then runs with the mutex released. The shared condition variable serves
 * two waits: waitForRequests wakes as requests are recorded, and held replies wake when the
 * destructor raises the stop flag. The constructor binds the port before starting the listener
 * thread, so the number used in url() is already settled when it returns.
 */
#include "TestServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace nettest {

struct TestServer::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, Handler> routes;
    std::vector<Exchange> seen;
    bool stopping = false;

    void handle(const httplib::Request& request, httplib::Response& response) {
        Exchange exchange{request.method, request.path, request.target, {}, {}, request.body};
        // A query name sent twice keeps its last value, so a=1&a=2 leaves a=2, while repeated
        // headers are all kept.
        for (const auto& [name, value] : request.params) exchange.query[name] = value;
        for (const auto& [name, value] : request.headers) exchange.headers.emplace(name, value);
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Recorded before the handler runs, so a request counts as received even while its
            // reply is held.
            seen.push_back(exchange);
            const auto found = routes.find(request.path);
            // The handler is copied out so it can run unlocked; it may then call route() or
            // received() without deadlocking on this non-recursive mutex.
            if (found != routes.end()) handler = found->second;
        }
        changed.notify_all();
        Reply reply = handler ? handler(exchange) : Reply{404, "{}", "application/json", false};
        if (reply.hold) {
            std::unique_lock<std::mutex> lock(mutex);
            // Blocks this server worker until shutdown. The status and body of a held reply are
            // never sent.
            changed.wait(lock, [this] { return stopping; });
            return;
        }
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType.c_str());
    }
};

TestServer::TestServer() : impl_(std::make_unique<Impl>()) {
    impl_->server.set_tcp_nodelay(true);
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        impl_->handle(request, response);
    };
    impl_->server.Get(".*", handler);
    impl_->server.Post(".*", handler);
    // One request per connection: the server closes it after each answer, which the test of
    // replaced connections relies on.
    impl_->server.set_keep_alive_max_count(1);
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A failed bind gives no positive port and skips the wait; otherwise the constructor waits up
    // to ten seconds for the listener.
    while (port_ > 0 && !impl_->server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The stop flag must be raised before stopping and joining, because the listener thread waits for
// its workers and a held reply would keep one of them blocked forever.
TestServer::~TestServer() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->server.stop();
    impl_->thread.join();
}

void TestServer::route(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Replaces an earlier handler for the same path; a request that already copied the old one
    // still finishes with it.
    impl_->routes[path] = std::move(handler);
}

void TestServer::answer(const std::string& path, const std::string& body, int status) {
    route(path, [body, status](const Exchange&) { return Reply{status, body, "application/json", false}; });
}

std::string TestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<Exchange> TestServer::received() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->seen;
}

bool TestServer::waitForRequests(size_t count, double seconds) const {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    // Counts everything since construction, not since this call: after one earlier request,
    // waiting for eight more means passing 9.
    return impl_->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                   [this, count] { return impl_->seen.size() >= count; });
}

int closedPort() {
    // Bind a port, read its number and close it again: nothing listens there afterwards.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port makes the kernel choose a free one, which getsockname then reports in
    // network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace nettest
