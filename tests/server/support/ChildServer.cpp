/*
 * Forks and executes the server binary with its output sent to files, then follows it by polling
 * waitpid. One path runs a command to its end; the other keeps a server running between start()
 * and stop(). Every wait for an exit or a port has a time limit, so a hung child can't hang the
 * tests. In ChildServer, pid_ is above 0 only while there is a child still to be reaped.
 */
#include "support/ChildServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#ifndef SLOTS_SERVER_BINARY
// execv does not search PATH, so this plain name is looked up in the current directory.
#define SLOTS_SERVER_BINARY "slots-server"
#endif

namespace slotsrv::test {

namespace {

// A file that can't be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

pid_t spawn(const std::vector<std::string>& args, const std::string& outPath, const std::string& errPath) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    std::vector<char*> argv;
    std::string binary = SLOTS_SERVER_BINARY;
    argv.push_back(binary.data());
    // execv wants writable char pointers, so the arguments are copied into strings that live until
    // the process image is replaced.
    std::vector<std::string> copy = args;
    for (std::string& arg : copy) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    // Reached only if execv failed. _exit skips the exit handlers and stdio buffers inherited from
    // the test process.
    _exit(127);
}

// The exit code (or 128 + signal) once the child ends within the bound; -1 otherwise.
int waitFor(pid_t pid, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // A child ended by SIGKILL (9) gives 137. This waitpid also reaps it, so the pid must
            // not be used afterwards.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

}  // namespace

CommandResult runServerCommand(const std::vector<std::string>& args, const std::string& dir) {
    CommandResult result;
    const pid_t pid = spawn(args, dir + "/command.out", dir + "/command.err");
    result.exitCode = waitFor(pid, std::chrono::seconds(100));
    if (result.exitCode < 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    result.out = readFile(dir + "/command.out");
    result.err = readFile(dir + "/command.err");
    return result;
}

ChildServer::~ChildServer() {
    if (pid_ > 0) stop(SIGKILL);
}

bool ChildServer::start(const std::vector<std::string>& args, const std::string& dir) {
    dir_ = dir;
    const std::string portFile = dir + "/port";
    // A port file left by an earlier run would be taken for the new server's port.
    unlink(portFile.c_str());
    std::vector<std::string> all = {"--port", "0", "--port_file", portFile};
    all.insert(all.end(), args.begin(), args.end());
    pid_ = spawn(all, dir + "/server.out", dir + "/server.err");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(portFile);
        if (in >> port_ && port_ > 0) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child has ended and been reaped; clearing pid_ keeps stop() from signalling a
            // pid that may be reused.
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // On a timeout pid_ stays set, so stop() or the destructor still ends the child.
    return false;
}

int ChildServer::stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int code = waitFor(pid_, std::chrono::seconds(30));
    if (code < 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    return code;
}

std::string ChildServer::output() const {
    return readFile(dir_ + "/server.out") + readFile(dir_ + "/server.err");
}

}  // namespace slotsrv::test
