/*
 * Runs the game host as a child process and collects what it prints, so that a test can wait for
 * log lines, feed it input and read its exit code. start forks the child and hands the read end of
 * its output pipe to a reader thread, which appends to output_ under mutex_ until the pipe closes.
 * The query methods lock the same mutex and so may be called while the host runs. wait reaps the
 * child and joins the reader, after which the output is complete.
 */
#include "HostProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

extern char** environ;

namespace e2e {

namespace {

// The child's environment, built before fork: between fork and exec only async-signal-safe calls
// are allowed, and other test threads may hold the allocator's lock.
std::vector<std::string> childEnvironment(const HostLaunch& launch) {
    std::vector<std::string> given = launch.environment;
    given.push_back("SLOTS_LOBBY_URL=" + launch.lobbyUrl);
    given.push_back("XDG_DATA_HOME=" + launch.dataHome);
    // Compares names up to and including '=': for "XDG_DATA_HOME=/a" that is 14 characters, so an
    // inherited "XDG_DATA_HOME_X=1" is kept. Each given entry must contain '='; without one the
    // compared length is 0 and matches everything.
    const auto replaced = [&given](const std::string& entry) {
        for (const std::string& value : given) {
            const size_t name = value.find('=') + 1;
            if (entry.compare(0, name, value, 0, name) == 0) return true;
        }
        return false;
    };
    std::vector<std::string> out;
    for (char** entry = environ; *entry; ++entry) {
        if (!replaced(*entry)) out.push_back(*entry);
    }
    out.insert(out.end(), given.begin(), given.end());
    return out;
}

// The null-terminated array execve expects. The pointers lead into the strings of texts, which
// must stay alive and unchanged until the exec.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

HostProcess::~HostProcess() {
    closeInput();
    // Killing first keeps wait from blocking on a host that would not end by itself.
    if (pid_ > 0) kill(pid_, SIGKILL);
    wait();
}

bool HostProcess::start(const std::string& lobbyUrl, const std::string& dataHome,
                        const std::string& arguments) {
    return start(HostLaunch{lobbyUrl, dataHome, arguments, false, {}});
}

bool HostProcess::start(const HostLaunch& launch) {
    // Close-on-exec, so that no other child started meanwhile keeps these pipes open.
    int out[2];
    int in[2] = {-1, -1};
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    if (launch.input && pipe2(in, O_CLOEXEC) != 0) return false;
    // A host that has ended makes a write fail with EPIPE instead of killing the test.
    if (launch.input) signal(SIGPIPE, SIG_IGN);
    // The shell splits and unquotes launch.arguments, so callers can quote paths. Its exec keeps
    // the process id, so pid_ names the host itself and signals reach it directly.
    std::vector<std::string> args = {"/bin/sh", "-c",
                                     "exec '" SLOTS_JAVA "' -Djava.library.path='" SLOTS_LIB_DIR
                                     "' -Djava.awt.headless=true -jar '" SLOTS_HOST_JAR
                                     "' --library slots --headless " +
                                         launch.arguments};
    std::vector<std::string> env = childEnvironment(launch);
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        // dup2 leaves close-on-exec off on the copies, so these descriptors survive the exec while
        // the original pipe ends close.
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        dup2(launch.input ? in[0] : open("/dev/null", O_RDONLY), STDIN_FILENO);
        execve(argv[0], argv.data(), envp.data());
        // Reached only if execve failed. _exit skips the exit handlers and buffers copied from the
        // test process, and wait then returns 127.
        _exit(127);
    }
    // While the parent held this write end, the reader would never see end of file and joining it
    // would hang.
    close(out[1]);
    if (launch.input) {
        close(in[0]);
        input_ = in[1];
    }
    reader_ = std::thread([this, fd = out[0]] { read(fd); });
    return true;
}

bool HostProcess::send(const std::string& text) {
    if (input_ < 0) return false;
    // A pipe may take only part of the text, so the loop goes on from what was written and retries
    // after an interrupting signal.
    for (size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(input_, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

void HostProcess::closeInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
}

void HostProcess::read(int fd) {
    char chunk[4096];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) {
        std::lock_guard<std::mutex> lock(mutex_);
        output_.append(chunk, static_cast<size_t>(got));
    }
    close(fd);
    std::lock_guard<std::mutex> lock(mutex_);
    // Set at end of file, when no process holds the output pipe open any more.
    ended_ = true;
}

bool HostProcess::waitFor(const std::string& text, double seconds, size_t times) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Counts before looking at the clock, so text already printed is found even with a bound of 0
    // seconds.
    while (count(text) < times) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

int HostProcess::wait() {
    int status = -1;
    // End of file on its input lets a host that reads until then finish. The reader keeps draining
    // the output meanwhile, so a full pipe cannot block the child.
    closeInput();
    if (pid_ > 0) {
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (reader_.joinable()) reader_.join();
    // Gives -1 for a host killed by a signal, and also on a second call, since pid_ has been
    // reset.
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HostProcess::running() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pid_ > 0 && !ended_;
}

std::string HostProcess::output() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
}

std::string HostProcess::outputFrom(size_t offset) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return offset < output_.size() ? output_.substr(offset) : std::string();
}

size_t HostProcess::outputSize() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_.size();
}

size_t HostProcess::count(const std::string& text) const {
    const std::string all = output();
    size_t n = 0;
    // Matches do not overlap: "aa" occurs twice in "aaaa". The text must not be empty, or the
    // search would never advance.
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size())) ++n;
    return n;
}

}  // namespace e2e
