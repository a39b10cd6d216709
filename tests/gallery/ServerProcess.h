// The real slots-server as a child process on a free loopback port, its log in a file.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace gallery_test {

class ServerProcess {
  public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts `<server> --port 0 --port_file <dir>/port --db <dir>/server.db` plus `settings`; true
    // once it listens.
    bool start(const std::string& server, const std::string& dir,
               const std::vector<std::string>& settings = {});
    // SIGTERM, then a bounded wait (SIGKILL past it).
    void stop();
    int port() const { return port_; }
    std::string lobbyUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string log() const;

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string logPath_;
};

}  // namespace gallery_test
