// The slots-server executable as a child process, for what only a real process shows: signals,
// restarts, a kill in the middle of spins, the command line.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace slotsrv::test {

struct CommandResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the executable to completion with the arguments (stdout and stderr captured in `dir`).
CommandResult runServerCommand(const std::vector<std::string>& args, const std::string& dir);

class ChildServer {
  public:
    ~ChildServer();
    // Starts `slots-server --port 0 --port_file ...` plus `args`; true once the port is known.
    bool start(const std::vector<std::string>& args, const std::string& dir);
    int port() const { return port_; }
    // Sends the signal and waits (bounded) for the exit; the exit code, or 128 + signal.
    int stop(int signal);
    std::string output() const;

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string dir_;
};

}  // namespace slotsrv::test
