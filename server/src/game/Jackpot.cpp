/*
 * Works out what one bet does to the shared pool and stores the pool as a single meta value.
 * applyJackpot touches no storage: its caller has to read the pool and write poolAfter back.
 */
#include "game/Jackpot.h"

#include <algorithm>

#include "store/MetaRecords.h"

namespace slotsrv {

namespace {
const char* const kPoolKey = "jackpot_pool";
}

JackpotRules JackpotRules::from(const Settings& settings) {
    JackpotRules rules;
    rules.seed = settings.integer(SettingKey::JackpotSeed);
    rules.rate = settings.share(SettingKey::JackpotRate);
    // At least 1, because applyJackpot divides by it.
    rules.fullBet = std::max<int64_t>(1, settings.integer(SettingKey::JackpotFullBet));
    return rules;
}

JackpotStep applyJackpot(const JackpotRules& rules, int64_t pool, int64_t totalBet, bool hit) {
    JackpotStep step;
    step.fed = int64_t(double(totalBet) * rules.rate);
    int64_t grown = pool + step.fed;
    // The bet feeds the pool before the win is taken. With pool 100000, rate 0.01, fullBet 1000
    // and a bet of 500, the pool grows to 100005 and the win is 50002, rounded down.
    if (hit) {
        const double share = std::min(1.0, double(totalBet) / double(rules.fullBet));
        step.win = int64_t(double(grown) * share);
        grown -= step.win;
    }
    // Only a hit lifts the pool to the seed; otherwise a pool below it stays there.
    step.poolAfter = std::max(grown, hit ? rules.seed : grown);
    return step;
}

Result<int64_t> readJackpotPool(Sql& sql, const JackpotRules& rules) {
    return readMetaOr(sql, kPoolKey, rules.seed);
}

Status writeJackpotPool(Sql& sql, int64_t pool) {
    return writeMeta(sql, kPoolKey, pool);
}

}  // namespace slotsrv
