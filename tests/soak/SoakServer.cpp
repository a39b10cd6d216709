/*
 * Runs one server process through successive starts and stops, carrying its port and log text from
 * run to run. A single mutex guards the process, the kept log and the restart state, shared by
 * callers and the restart thread. That thread waits on a condition variable and calls the public
 * restart() itself, so it has to let the mutex go first.
 */
#include "SoakServer.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace soak {

SoakServer::SoakServer(std::string binary, std::string dir)
    : binary_(std::move(binary)), dir_(std::move(dir)) {}

// The thread is joined before the process stops; in the other order it could start the server
// again.
SoakServer::~SoakServer() {
    stopRestarting();
    stop();
}

bool SoakServer::start(const Settings& settings) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_ = settings;
    std::vector<std::string> all = settings(runs_++);
    if (port_ > 0) all.insert(all.end(), {"--port", std::to_string(port_)});
    if (!process_.start(binary_, dir_, all)) return false;
    port_ = process_.port();
    return true;
}

bool SoakServer::restart(const Settings& settings, double downSeconds) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        process_.stop();
        keepLog();
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(downSeconds));
    ++restarts_;
    return start(settings);
}

void SoakServer::startRestarting(double everySeconds, double downSeconds) {
    restarting_ = true;
    restarter_ = std::thread([this, everySeconds, downSeconds] {
        std::unique_lock<std::mutex> lock(mutex_);
        while (restarting_) {
            const auto at = std::chrono::steady_clock::now() + std::chrono::duration<double>(everySeconds);
            // A spurious wake-up keeps waiting; true means stopRestarting() cleared the flag,
            // false that the period passed.
            if (wake_.wait_until(lock, at, [this] { return !restarting_; })) break;
            const Settings settings = settings_;
            // restart() and start() lock this non-recursive mutex themselves, so holding it here
            // would deadlock.
            lock.unlock();
            const bool up = restart(settings, downSeconds);
            lock.lock();
            if (!up) restartFailed_ = true;
        }
    });
}

bool SoakServer::stopRestarting() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        restarting_ = false;
    }
    wake_.notify_all();
    if (restarter_.joinable()) restarter_.join();
    return !restartFailed_;
}

void SoakServer::stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    process_.stop();
    keepLog();
}

std::string SoakServer::log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return earlierLogs_ + process_.log();
}

// The next start truncates the log file: keep what the stopped run wrote.
void SoakServer::keepLog() {
    earlierLogs_ += process_.log();
    std::remove((dir_ + "/server.log").c_str());
}

}  // namespace soak
