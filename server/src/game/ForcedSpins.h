// Spins on demand for development: a list of outcomes that the next spins of one test player (or
// of every player) show, so that a scripted session reaches a big win, a jackpot or a level-up when
// it needs one. Built only when "test_spins" is set, which the server refuses outside demo mode.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "math/MachineSheet.h"
#include "store/Database.h"
#include "util/Random.h"
#include "util/Result.h"

namespace slotsrv {

enum class ForcedOutcome {
    Lose,     // nothing pays
    Win,      // a line win below the big-win class
    Big,      // a win of ten total bets or more, without five of a kind
    Five,     // five of a kind on a line, below the big-win class where the lines allow
    AnyFive,  // five of a kind on a line
    Jackpot,  // the jackpot symbol on every reel
    LevelUp,  // a losing screen; the stake completes the player's level
};

// Comma-separated words: lose, win, big, five, jackpot, levelup.
Result<std::vector<ForcedOutcome>> parseForcedOutcomes(const std::string& text);

// Stops whose screen shows `outcome` on the first `lines` lines; false when none was found (then
// the caller draws as usual).
bool findForcedStops(const MachineSheet& sheet, int lines, ForcedOutcome outcome, Random& random,
                     int stops[kReels]);

class ForcedSpins {
  public:
    // `player`: the identity (device id or Facebook identity) whose spins are forced; empty: everyone.
    ForcedSpins(std::vector<ForcedOutcome> outcomes, std::string player, uint64_t seed);

    // Takes the next outcome when the spinning player is the test player and any are left.
    std::optional<ForcedOutcome> take(Database& db, int64_t playerId);
    bool stopsFor(ForcedOutcome outcome, const MachineSheet& sheet, int lines, int stops[kReels]);

  private:
    std::mutex mutex_;
    std::deque<ForcedOutcome> outcomes_;
    std::string player_;
    Random random_;
};

}  // namespace slotsrv
