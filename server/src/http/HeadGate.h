// Holds connections off the worker threads until a whole request head has arrived, so clients
// that send slowly (or not at all) occupy no worker. A head that is not complete by its
// deadline, or grows past the size limit, loses its connection.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "http/Connection.h"

namespace slotsrv {

// Waiting: nothing unread; Partial: part of a head is in, unread.
enum class HeadState { Complete, Waiting, Partial, Closed };

// Looks (without consuming) at what the client sent so far.
HeadState peekHead(const Connection& connection);

class HeadGate {
  public:
    using Ready = std::function<void(std::shared_ptr<Connection>)>;
    // `ready` runs on the gate's thread for every connection whose head has arrived.
    HeadGate(std::chrono::milliseconds limit, Ready ready);
    ~HeadGate();
    HeadGate(const HeadGate&) = delete;
    HeadGate& operator=(const HeadGate&) = delete;

    std::chrono::milliseconds limit() const { return limit_; }
    // Waits for the connection's next head; its deadline starts now.
    void hold(std::shared_ptr<Connection> connection);
    // Closes every connection held.
    void dropAll();

  private:
    struct Held {
        std::shared_ptr<Connection> connection;
        bool look = true;      // check it in the next sweep
        bool partial = false;  // unread bytes: polling would return at once, so it is rechecked
        int unread = 0;        // unread bytes when last looked at
    };

    void run();
    void wake();
    // Hands on the connections whose head is in and drops those that closed or ran out of time.
    void sweep(std::vector<Held>& held);

    const std::chrono::milliseconds limit_;
    Ready ready_;
    int wakeRead_ = -1;  // owned: a pipe that interrupts the poll
    int wakeWrite_ = -1;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Connection>> incoming_;
    bool drop_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace slotsrv
