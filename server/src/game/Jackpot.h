// The progressive jackpot: one pool for every machine, fed a share of every bet. Five reels that
// all show the jackpot symbol win the pool, in proportion to the total bet up to the full-share
// bet; the house tops the pool back up to its seed after a win.
#pragma once

#include <cstdint>

#include "config/Settings.h"
#include "store/Database.h"

namespace slotsrv {

struct JackpotRules {
    int64_t seed = 0;
    double rate = 0;
    int64_t fullBet = 1;

    static JackpotRules from(const Settings& settings);
};

struct JackpotStep {
    int64_t fed = 0;
    int64_t win = 0;
    int64_t poolAfter = 0;
};

JackpotStep applyJackpot(const JackpotRules& rules, int64_t pool, int64_t totalBet, bool hit);

// The stored pool (the seed on a fresh database).
Result<int64_t> readJackpotPool(Sql& sql, const JackpotRules& rules);
Status writeJackpotPool(Sql& sql, int64_t pool);

}  // namespace slotsrv
