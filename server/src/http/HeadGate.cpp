/*
 * Parks connections on one thread that polls their sockets together with a wake-up pipe. hold()
 * and dropAll() only leave work under the mutex and write to the pipe; run() picks it up, so the
 * list of held connections belongs to the gate thread alone and needs no lock. Each round ends in
 * sweep(), which peeks at the connections marked for a look and hands on, keeps or drops them.
 */
#include "http/HeadGate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace slotsrv {

namespace {

// Larger heads are refused: the game's requests carry short lines and few headers.
constexpr size_t kMaxHead = 32 * 1024;
// How often a head that has started to arrive is looked at again.
constexpr int kRecheckMs = 10;

bool hasHeadEnd(const std::string& bytes) {
    return bytes.find("\r\n\r\n") != std::string::npos || bytes.find("\n\n") != std::string::npos;
}

}  // namespace

HeadState peekHead(const Connection& c) {
    // Joins the bytes already in pending with those still in the socket, because the blank line
    // that ends a head may be split between the two.
    if (hasHeadEnd(c.pending)) return HeadState::Complete;
    std::string bytes = c.pending;
    const size_t room = kMaxHead > bytes.size() ? kMaxHead - bytes.size() : 0;
    thread_local std::vector<char> peeked(kMaxHead);
    const ssize_t n = room ? recv(c.fd, peeked.data(), room, MSG_PEEK | MSG_DONTWAIT) : 0;
    // With room left, a result of 0 means the peer has closed. Without room nothing was read, and
    // the size check below decides.
    if (n == 0 && room) return HeadState::Closed;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return HeadState::Closed;
    if (n > 0) bytes.append(peeked.data(), size_t(n));
    if (hasHeadEnd(bytes)) return HeadState::Complete;
    if (bytes.size() >= kMaxHead) return HeadState::Closed;
    // Pending bytes alone count as Waiting: the socket has nothing unread, so run() can sleep in
    // poll until more arrives.
    return n > 0 ? HeadState::Partial : HeadState::Waiting;
}

HeadGate::HeadGate(std::chrono::milliseconds limit, Ready ready) : limit_(limit), ready_(std::move(ready)) {
    int fds[2] = {-1, -1};
    // Non-blocking at both ends: the drain loop in run() stops when the pipe is empty, and wake()
    // cannot hang on a full one.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
    }
    thread_ = std::thread([this] { run(); });
}

HeadGate::~HeadGate() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake();
    // The thread must be gone before the pipe is closed, since it polls and reads the other end
    // until it sees stopping_.
    thread_.join();
    close(wakeRead_);
    close(wakeWrite_);
}

void HeadGate::hold(std::shared_ptr<Connection> connection) {
    connection->deadline = std::chrono::steady_clock::now() + limit_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(std::move(connection));
    }
    wake();
}

void HeadGate::dropAll() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        drop_ = true;
    }
    wake();
}

void HeadGate::wake() {
    const char byte = 1;
    (void)!::write(wakeWrite_, &byte, 1);
}

void HeadGate::run() {
    std::vector<Held> held;
    for (;;) {
        std::vector<pollfd> polled{{wakeRead_, POLLIN, 0}};
        std::vector<size_t> index;
        int timeout = -1;
        const auto now = std::chrono::steady_clock::now();
        for (size_t i = 0; i < held.size(); ++i) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(held[i].connection->deadline - now);
            // The cast cuts fractions, so 0.4 ms left becomes 0; the extra millisecond keeps poll
            // from spinning with a zero timeout just before a deadline.
            int ms = int(std::max<int64_t>(0, left.count()) + 1);
            if (held[i].partial) {
                ms = std::min(ms, kRecheckMs);
            } else {
                polled.push_back({held[i].connection->fd, POLLIN, 0});
                index.push_back(i);
            }
            timeout = timeout < 0 ? ms : std::min(timeout, ms);
        }
        poll(polled.data(), polled.size(), timeout);
        char drain[64];
        // Drained before the lock is taken: a hold() that comes later writes a new byte and ends
        // the next poll. Draining afterwards could swallow the signal for a connection not yet
        // picked up.
        while (::read(wakeRead_, drain, sizeof drain) > 0) {
        }
        for (Held& h : held) h.look = h.partial;
        // Slot 0 is the pipe, so polled[k] belongs to the connection numbered index[k - 1].
        for (size_t k = 1; k < polled.size(); ++k) held[index[k - 1]].look = polled[k].revents != 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
            if (drop_) held.clear();
            drop_ = false;
            for (auto& c : incoming_) held.push_back({std::move(c), true, false});
            incoming_.clear();
        }
        sweep(held);
    }
}

void HeadGate::sweep(std::vector<Held>& held) {
    const auto now = std::chrono::steady_clock::now();
    std::vector<Held> still;
    for (Held& h : held) {
        // A partial head is looked at again only once more bytes are in.
        int unread = 0;
        if (h.look && h.partial && ioctl(h.connection->fd, FIONREAD, &unread) == 0 && unread == h.unread)
            h.look = false;
        const HeadState state = h.look      ? peekHead(*h.connection)
                                : h.partial ? HeadState::Partial
                                            : HeadState::Waiting;
        // Stays 0 when the count was not asked for, so a head just found partial is peeked at once
        // more before the counts can match.
        h.unread = unread;
        // Tested before the deadline, so a head found complete is handed on even if its time has
        // just run out. The mutex is not held here, so the callback may take other locks.
        if (state == HeadState::Complete) {
            ready_(std::move(h.connection));
        } else if (state != HeadState::Closed && now < h.connection->deadline) {
            if (h.look) h.partial = state == HeadState::Partial;
            still.push_back(std::move(h));
        }
    }
    held.swap(still);
}

}  // namespace slotsrv
