// The whole server wired together: settings, database (created and migrated), the game rules,
// the request handlers, the HTTP service and the tournament ticker that pays ended rounds.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "config/Settings.h"
#include "math/ReelStops.h"
#include "store/Database.h"
#include "util/Clock.h"
#include "util/Result.h"

namespace slotsrv {

class Tournaments;
struct ServerParts;

class ServerApp {
  public:
    // `clock` and, when given, `stops` are borrowed and must outlive the app; without `stops` the
    // reels stop at random (seeded by spin_seed when it is set).
    static Result<std::unique_ptr<ServerApp>> create(const Settings& settings, const Clock& clock,
                                                     ReelStops* stops = nullptr);
    ~ServerApp();
    ServerApp(const ServerApp&) = delete;
    ServerApp& operator=(const ServerApp&) = delete;

    // Binds, writes the port file, then answers requests on background threads.
    Result<int> start();
    // Stops answering (running requests finish) and joins the threads; idempotent.
    void stop();

    int port() const { return port_; }
    const std::string& gameServerUrl() const { return gameServerUrl_; }
    Database& database();
    Tournaments& tournaments();

  private:
    ServerApp(const Settings& settings, const Clock& clock);
    void tick();

    Settings settings_;
    const Clock& clock_;
    std::unique_ptr<ServerParts> parts_;
    std::string gameServerUrl_;
    int port_ = 0;
    std::thread listener_;
    std::thread ticker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace slotsrv
