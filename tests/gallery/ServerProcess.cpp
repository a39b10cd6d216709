/*
 * Runs the server as a forked child and follows it through a port file and its process id. A
 * positive pid_ means there is a child still to be reaped; start() sets it, and stop() does
 * nothing without it, so repeated stops are harmless.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace gallery_test {

namespace {

constexpr auto kPollStep = std::chrono::milliseconds(20);
constexpr int kStartPolls = 250;  // 5 s
constexpr int kStopPolls = 150;   // 3 s

int readPort(const std::string& file) {
    std::ifstream in(file);
    int port = 0;
    return (in >> port) ? port : 0;
}

}  // namespace

ServerProcess::~ServerProcess() {
    stop();
}

bool ServerProcess::start(const std::string& server, const std::string& dir,
                          const std::vector<std::string>& settings) {
    const std::string portFile = dir + "/port";
    // A file left by an earlier server in the same folder would name that server's port.
    std::remove(portFile.c_str());
    logPath_ = dir + "/server.log";
    std::vector<std::string> args = {server, "--port",          "0", "--port_file", portFile,
                                     "--db", dir + "/server.db"};
    args.insert(args.end(), settings.begin(), settings.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of args, so args must be complete before this loop and
    // unchanged until execv.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        const int log = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        // Reached only when execv failed; _exit leaves the test process's exit handlers and
        // buffered output alone.
        _exit(127);
    }
    for (int i = 0; i < kStartPolls; ++i) {
        port_ = readPort(portFile);
        if (port_ > 0) return true;
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // The child has ended and is reaped here, so stop() must not signal an id the system
            // may reuse.
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    // After 5 s without a port the child is still held in pid_, for stop() or the destructor to
    // end.
    return false;
}

void ServerProcess::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < kStopPolls; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string ServerProcess::log() const {
    std::ifstream in(logPath_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace gallery_test
