// A server in the test process on a free loopback port, with its own database directory, a clock
// the test moves and reel stops the test may choose; plus a TestClient talking to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/Settings.h"
#include "service/ServerApp.h"
#include "support/ScriptedStops.h"
#include "support/TestClient.h"
#include "util/Clock.h"

namespace slotsrv::test {

// A fresh directory under /tmp, removed with its contents on destruction.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Settings for tests: free port, no access log, no bots, real-play timers, the given database.
Settings testSettings(const std::string& dbPath);

class ProtocolFixture : public ::testing::Test {
  protected:
    static constexpr int64_t kStart = 1700000000;  // a Tuesday, 22:13:20 UTC

    void SetUp() override;
    void TearDown() override;
    // Tests adjust settings here before the server starts.
    virtual void configure(Settings&) {}
    void restartServer();

    TempDir dir_;
    ManualClock clock_{kStart};
    ScriptedStops stops_;
    Settings settings_;
    std::unique_ptr<ServerApp> app_;
    std::unique_ptr<TestClient> client_;
};

}  // namespace slotsrv::test
