// A client connection between requests, and the stream one request is read from and answered on.
// The stream reads ahead in blocks; what it read past the request stays with the connection for
// the next one. Every read of a request shares one deadline, so a trickling client cannot stretch
// its request by sending a byte now and then.
#pragma once

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>

namespace slotsrv {

using SteadyTime = std::chrono::steady_clock::time_point;

struct Connection {
    explicit Connection(int socket) : fd(socket) {}
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int fd;                 // owned: closed with the connection
    std::string pending;    // bytes read past the previous request
    size_t served = 0;      // requests answered on it
    SteadyTime deadline{};  // for the head being waited for
};

class ConnectionStream : public httplib::Stream {
  public:
    // `connection` is borrowed; reads give up at `deadline`, each write after `writeTimeout`.
    ConnectionStream(Connection& connection, SteadyTime deadline, std::chrono::milliseconds writeTimeout);
    // Hands what was read but not consumed back to the connection.
    ~ConnectionStream() override;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return connection_.fd; }

  private:
    bool waitFor(short events, int milliseconds) const;
    int remainingMilliseconds() const;

    Connection& connection_;
    SteadyTime deadline_;
    std::chrono::milliseconds writeTimeout_;
    std::string buffer_;
    size_t position_ = 0;
};

}  // namespace slotsrv
