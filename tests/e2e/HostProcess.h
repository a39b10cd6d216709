// The desktop host running the game library headless as a child process, its output (the engine's
// log and the host's lines) collected as it comes, so a test can act while the game runs.
#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>

namespace e2e {

class HostProcess {
  public:
    HostProcess() = default;
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // Runs `java -jar <host> --library slots --headless <arguments>` with SLOTS_LOBBY_URL set and the
    // game's stored values under `dataHome`.
    bool start(const std::string& lobbyUrl, const std::string& dataHome, const std::string& arguments);
    // True once `text` has appeared `times` times in the output, false after `seconds`.
    bool waitFor(const std::string& text, double seconds, size_t times = 1) const;
    // The exit code once the host has ended (-1 when it was killed or did not start).
    int wait();
    std::string output() const;
    size_t count(const std::string& text) const;
    // The host's process id while it runs (the shell execs java), -1 otherwise.
    pid_t pid() const { return pid_; }

  private:
    void read(int fd);

    pid_t pid_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::string output_;
};

}  // namespace e2e
