// The daily bonus over consecutive days: the first login of a day whose bonus is not collected
// yet fixes that day's offer (one pick on the first day, one more each consecutive day up to
// five; prizes drawn per player and day); collecting credits the sum of the picks, once.
#pragma once

#include <cstdint>

#include "store/DailyRecords.h"
#include "store/Database.h"
#include "util/Clock.h"

namespace slotsrv {

constexpr int kDailyCups = 10;
constexpr int kMaxDailyPicks = 5;

struct DailyState {
    bool available = false;
    DailyOffer offer;       // today's, when available
    int64_t nextPicks = 0;  // picks of the next consecutive day
};

struct DailyCollect {
    int64_t day = 0;  // consecutive days reached
    int64_t amount = 0;
    int64_t credits = 0;  // balance after collecting
};

class DailyBonus {
  public:
    DailyBonus(Database& db, const Clock& clock);

    Result<DailyState> stateAtLogin(int64_t playerId);
    Result<DailyCollect> collect(int64_t playerId);

  private:
    Database& db_;
    const Clock& clock_;
};

// The offer of `day` for a player on the given streak (pure: the same inputs give the same prizes).
DailyOffer drawDailyOffer(int64_t playerId, int64_t day, int64_t streak);

}  // namespace slotsrv
