// Daily-bonus offers: the prizes of one day's pick game, fixed when the day's first login sees it,
// so every login of that day shows the same calendar and the collection credits exactly it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "store/Database.h"

namespace slotsrv {

struct DailyOffer {
    int64_t playerId = 0;
    int64_t day = 0;
    int64_t streak = 0;
    std::vector<int64_t> picks;   // one prize per pick
    std::vector<int64_t> misses;  // shown on the cups not picked
    bool collected = false;
};

Result<std::optional<DailyOffer>> findDailyOffer(Sql& sql, int64_t playerId, int64_t day);
// The most recent offer not yet collected.
Result<std::optional<DailyOffer>> openDailyOffer(Sql& sql, int64_t playerId);
Status insertDailyOffer(Sql& sql, const DailyOffer& offer);
Status markDailyOfferCollected(Sql& sql, int64_t playerId, int64_t day);

}  // namespace slotsrv
