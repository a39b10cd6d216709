#include "HostProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace e2e {

HostProcess::~HostProcess() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    wait();
}

bool HostProcess::start(const std::string& lobbyUrl, const std::string& dataHome,
                        const std::string& arguments) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string command = "exec '" SLOTS_JAVA "' -Djava.library.path='" SLOTS_LIB_DIR
                                "' -Djava.awt.headless=true -jar '" SLOTS_HOST_JAR
                                "' --library slots --headless " +
                                arguments;
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        setenv("SLOTS_LOBBY_URL", lobbyUrl.c_str(), 1);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    reader_ = std::thread([this, fd = fds[0]] { read(fd); });
    return true;
}

void HostProcess::read(int fd) {
    char chunk[4096];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) {
        std::lock_guard<std::mutex> lock(mutex_);
        output_.append(chunk, static_cast<size_t>(got));
    }
    close(fd);
}

bool HostProcess::waitFor(const std::string& text, double seconds, size_t times) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (count(text) < times) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

int HostProcess::wait() {
    int status = -1;
    if (pid_ > 0) {
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (reader_.joinable()) reader_.join();
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string HostProcess::output() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
}

size_t HostProcess::count(const std::string& text) const {
    const std::string all = output();
    size_t n = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size())) ++n;
    return n;
}

}  // namespace e2e
