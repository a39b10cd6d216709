// A whole soak: players warm up against a server without faults (their stored values are read
// then), play the fault phase until the server has recorded the planned spins and injected every
// kind of fault (the server restarting every few seconds), then sign in once more against a server without faults. What the end checks
// need is kept here; the test asserts on it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PlayerDriver.h"
#include "SoakServer.h"
#include "SoakFigures.h"
#include "SoakPlan.h"
#include "StoredValues.h"

namespace soak {

// The kinds of fault the server marks in its access log; a soak goes on until each has happened.
inline const std::vector<std::string> kFaultKinds = {"500", "late", "truncated", "malformed", "maintance"};

struct PlayerOutcome {
    int64_t playerId = -1;
    int64_t shownCredits = -1;   // in the last login's answer, as the game logged it
    int64_t storedCredits = -1;  // in the server's database after the run
    int64_t serverSpins = 0;
    std::optional<StoredValues> valuesBefore;  // after the warm-up
    std::optional<StoredValues> valuesAfter;   // after the last login
    std::vector<HostEnd> ends;
    PlayerFigures figures;
};

struct SoakOutcome {
    bool serverStarted = false;
    bool restartsCameUp = true;
    bool reachedSpins = false;
    SoakFigures figures;
    std::vector<PlayerOutcome> players;
    std::string serverLog;
    std::vector<std::string> secrets;    // the values no output may hold
    std::set<std::string> tokenDigests;  // of every login token the server issued
};

class SoakRun {
  public:
    SoakRun(SoakPlan plan, std::string serverBinary);
    SoakOutcome run();
    std::string folder() const { return dir_; }

  private:
    std::vector<std::string> serverSettings(bool faults, int run) const;
    void faultPhase(const SoakServer& server, SoakOutcome& outcome);
    void collect(SoakOutcome& outcome);

    SoakPlan plan_;
    std::string serverBinary_;
    std::string dir_;
    std::vector<std::unique_ptr<PlayerDriver>> players_;
};

}  // namespace soak
