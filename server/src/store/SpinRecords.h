// The spin ledger: one row per spin, written in the same transaction as the balance it changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/Database.h"

namespace slotsrv {

struct SpinRecord {
    int64_t playerId = 0;
    std::string machine;
    int64_t bet = 0;
    int64_t lines = 0;
    int64_t stake = 0;
    int64_t win = 0;
    int64_t jackpotWin = 0;
    int64_t levelBonus = 0;
    int64_t creditsAfter = 0;
    int64_t at = 0;
};

Status insertSpin(Sql& sql, const SpinRecord& spin);
// Oldest first.
Result<std::vector<SpinRecord>> spinsOf(Sql& sql, int64_t playerId);

}  // namespace slotsrv
