// The timed bonus: collectable once every `bonus_interval` seconds; a new account can collect at
// once. The amount grows with the player's level (one bonus level per ten levels, up to five).
#pragma once

#include <cstdint>

#include "config/Settings.h"
#include "store/Database.h"
#include "store/PlayerRecords.h"
#include "util/Clock.h"

namespace slotsrv {

struct TimedBonusInfo {
    int64_t secondsLeft = 0;
    int64_t creditsToAward = 0;
    int64_t ticketsToAward = 0;
    int64_t bonusLevel = 0;
};

struct TimedBonusCollect {
    int64_t credits = 0;  // balance after collecting
    int64_t tickets = 0;
    TimedBonusInfo next;
};

class TimedBonus {
  public:
    TimedBonus(Database& db, const Clock& clock, const Settings& settings);

    TimedBonusInfo info(const PlayerRecord& player) const;
    Result<TimedBonusCollect> collect(int64_t playerId);

  private:
    Database& db_;
    const Clock& clock_;
    const Settings& settings_;
};

}  // namespace slotsrv
