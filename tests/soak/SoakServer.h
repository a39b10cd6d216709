// The real slots-server of a soak: started on a free port, then stopped and started again on the
// same port and database (connections refused meanwhile), on demand or every few seconds from a
// thread of its own. Its log is kept across restarts.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ServerProcess.h"

namespace soak {

class SoakServer {
  public:
    // The settings of the server's n-th run (0 the first), so that each run can draw other faults.
    using Settings = std::function<std::vector<std::string>(int run)>;

    SoakServer(std::string binary, std::string dir);
    ~SoakServer();
    SoakServer(const SoakServer&) = delete;
    SoakServer& operator=(const SoakServer&) = delete;

    // The first start picks a free port; every later one takes the same port.
    bool start(const Settings& settings);
    // Stops, stays away for `downSeconds`, starts with `settings`.
    bool restart(const Settings& settings, double downSeconds);
    // A restart with the current settings every `everySeconds`, until stopRestarting().
    void startRestarting(double everySeconds, double downSeconds);
    // False when a restart did not come up.
    bool stopRestarting();
    void stop();

    std::string lobbyUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string database() const { return dir_ + "/server.db"; }
    int restarts() const { return restarts_; }
    // Every run's output so far, the running one's included.
    std::string log() const;

  private:
    void keepLog();

    std::string binary_;
    std::string dir_;
    int port_ = 0;
    Settings settings_;
    int runs_ = 0;
    gallery_test::ServerProcess process_;
    mutable std::mutex mutex_;  // the process, the kept log, the restart thread's state
    std::string earlierLogs_;
    std::atomic<int> restarts_{0};
    std::thread restarter_;
    std::condition_variable wake_;
    bool restarting_ = false;
    bool restartFailed_ = false;
};

}  // namespace soak
