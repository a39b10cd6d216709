// Lobby-server bonus requests, each signed over the player id: collect the timed bonus, collect
// the daily bonus, and the time until the next timed bonus.
#pragma once

#include "api/RequestKey.h"
#include "game/Accounts.h"
#include "game/DailyBonus.h"
#include "game/TimedBonus.h"
#include "http/Router.h"
#include "util/Clock.h"

namespace slotsrv {

class BonusApi {
  public:
    BonusApi(Accounts& accounts, TimedBonus& timed, DailyBonus& daily, const RequestKey& key,
             const Clock& clock);
    void addRoutes(Router& router);

  private:
    Result<PlayerRecord> signedPlayer(const ApiRequest& request);
    Reply collectTimed(const ApiRequest& request);
    Reply collectDaily(const ApiRequest& request);
    Reply timeUntilBonus(const ApiRequest& request);

    Accounts& accounts_;
    TimedBonus& timed_;
    DailyBonus& daily_;
    const RequestKey& key_;
    const Clock& clock_;
};

}  // namespace slotsrv
