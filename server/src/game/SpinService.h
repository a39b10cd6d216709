// One spin, as one transaction: the stake is taken, the screen drawn and paid, the jackpot pool
// fed (and won), experience and level-up bonus applied, the tournament scores counted and the
// spin written to the ledger; either all of it is stored or none of it.
#pragma once

#include <cstdint>

#include "game/ForcedSpins.h"
#include "game/Jackpot.h"
#include "game/Levels.h"
#include "game/Tournaments.h"
#include "math/ReelStops.h"
#include "math/SpinEvaluator.h"
#include "store/Database.h"
#include "util/Clock.h"

namespace slotsrv {

struct SpinOrder {
    int64_t playerId = 0;
    const MachineSheet* sheet = nullptr;  // borrowed; outlives the call
    int64_t bet = 0;                      // per line; one of the bet levels
    int64_t lines = 0;                    // 1 .. the sheet's line count
};

struct SpinOutcome {
    Matrix matrix;
    Evaluation evaluation;
    int64_t stake = 0;
    int64_t win = 0;  // line and scatter wins
    int64_t jackpotWin = 0;
    int64_t pool = 0;     // jackpot pool after the spin
    int64_t credits = 0;  // balance after the spin
    LevelProgress level;
    int64_t levelMaxXp = 0;
};

class SpinService {
  public:
    // The stop source and the forced spins (null: none) are borrowed; they outlive the service.
    SpinService(Database& db, const Clock& clock, ReelStops& stops, const JackpotRules& jackpot,
                Tournaments& tournaments, ForcedSpins* forced = nullptr);

    Result<SpinOutcome> spin(const SpinOrder& order);

  private:
    Database& db_;
    const Clock& clock_;
    ReelStops& stops_;
    JackpotRules jackpot_;
    Tournaments& tournaments_;
    ForcedSpins* forced_;
};

}  // namespace slotsrv
