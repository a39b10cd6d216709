// The desktop host running the game library headless as a child process, its output (the engine's
// log and the host's lines) collected as it comes, so a test can act while the game runs; with an
// input pipe, the test writes the host's script as it goes (`--script -`).
#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

struct HostLaunch {
    std::string lobbyUrl;
    std::string dataHome;   // XDG_DATA_HOME: where the game keeps its stored values
    std::string arguments;  // after `--library slots --headless`
    bool input = false;     // keep a pipe to the host's standard input (send, closeInput)
    // Extra environment of the host ("NAME=value"), e.g. a sanitizer runtime preloaded into java.
    std::vector<std::string> environment;
};

class HostProcess {
  public:
    HostProcess() = default;
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // Runs `java -jar <host> --library slots --headless <arguments>` with SLOTS_LOBBY_URL set and the
    // game's stored values under `dataHome`.
    bool start(const std::string& lobbyUrl, const std::string& dataHome, const std::string& arguments);
    bool start(const HostLaunch& launch);
    // Writes to the host's standard input; false once the host no longer reads it.
    bool send(const std::string& text);
    // Closes the standard input: a streamed script ends there.
    void closeInput();
    // True once `text` has appeared `times` times in the output, false after `seconds`.
    bool waitFor(const std::string& text, double seconds, size_t times = 1) const;
    // The exit code once the host has ended (-1 when it was killed or did not start).
    int wait();
    // True while the process runs (its output may still grow).
    bool running() const;
    std::string output() const;
    // The output from byte `offset` on, and its whole length so far.
    std::string outputFrom(size_t offset) const;
    size_t outputSize() const;
    size_t count(const std::string& text) const;
    // The host's process id while it runs (the shell execs java), -1 otherwise.
    pid_t pid() const { return pid_; }

  private:
    void read(int fd);

    pid_t pid_ = -1;
    int input_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::string output_;
    bool ended_ = false;  // the output pipe closed
};

}  // namespace e2e
