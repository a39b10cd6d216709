/*
 * Reads and writes one request over a client socket for httplib. The stream takes the connection's
 * leftover bytes when it is built, serves reads from its buffer and refills that from the socket
 * when it runs dry, and gives the rest back when destroyed. So the connection must outlive the
 * stream, and its pending bytes are missing while a stream exists.
 */
#include "http/Connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace slotsrv {

namespace {

void addressOf(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage addr{};
    socklen_t length = sizeof addr;
    const int got = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &length)
                         : getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    // On failure ip and port keep the caller's values.
    if (got != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&addr);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&addr);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

}  // namespace

Connection::~Connection() {
    // shutdown() ends the connection itself, even if another descriptor still refers to the
    // socket.
    shutdown(fd, SHUT_RDWR);
    close(fd);
}

ConnectionStream::ConnectionStream(Connection& connection, SteadyTime deadline,
                                   std::chrono::milliseconds writeTimeout)
    : connection_(connection), deadline_(deadline), writeTimeout_(writeTimeout) {
    buffer_.swap(connection_.pending);
}

ConnectionStream::~ConnectionStream() {
    connection_.pending = buffer_.substr(position_);
}

int ConnectionStream::remainingMilliseconds() const {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    // Never negative, because poll() takes a negative timeout as waiting without limit.
    return int(std::max<int64_t>(0, left.count()));
}

bool ConnectionStream::waitFor(short events, int milliseconds) const {
    pollfd p{connection_.fd, events, 0};
    int ready = 0;
    do {
        ready = poll(&p, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    // Also true on an error or hang-up, which poll() reports unasked; the recv() or send() that
    // follows then returns the result.
    return ready > 0;
}

bool ConnectionStream::is_readable() const {
    return position_ < buffer_.size() || waitFor(POLLIN, remainingMilliseconds());
}

bool ConnectionStream::is_writable() const {
    return waitFor(POLLOUT, int(writeTimeout_.count()));
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    // Buffered bytes are served even past the deadline, which limits only waiting on the socket.
    if (position_ >= buffer_.size()) {
        buffer_.clear();
        position_ = 0;
        if (!waitFor(POLLIN, remainingMilliseconds())) return -1;
        char block[4096];
        const ssize_t n = recv(connection_.fd, block, sizeof block, 0);
        // Zero means the peer closed its side, negative an error; both go to the caller unchanged.
        if (n <= 0) return n;
        buffer_.assign(block, size_t(n));
    }
    // May return less than asked, but never drops the surplus: with 100 bytes buffered and 30
    // wanted, 70 stay for the next read.
    const size_t n = std::min(size, buffer_.size() - position_);
    std::copy_n(buffer_.data() + position_, n, ptr);
    position_ += n;
    return ssize_t(n);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    if (!is_writable()) return -1;
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that could
    // end the process. The count returned may be below size.
    return send(connection_.fd, ptr, size, MSG_NOSIGNAL);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    addressOf(connection_.fd, true, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    addressOf(connection_.fd, false, ip, port);
}

}  // namespace slotsrv
