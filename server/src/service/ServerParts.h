// The parts of a running server, in construction order (each may borrow the ones above it).
#pragma once

#include <memory>

#include "api/AccountApi.h"
#include "api/BonusApi.h"
#include "api/GameApi.h"
#include "api/MatchApi.h"
#include "api/PurchaseApi.h"
#include "api/RequestKey.h"
#include "game/Accounts.h"
#include "game/DailyBonus.h"
#include "game/ForcedSpins.h"
#include "game/Purchases.h"
#include "game/SpinService.h"
#include "game/TimedBonus.h"
#include "game/Tournaments.h"
#include "http/AccessLog.h"
#include "http/Faults.h"
#include "http/HttpService.h"
#include "http/Router.h"
#include "math/ReelStops.h"
#include "store/Database.h"

namespace slotsrv {

struct ServerParts {
    std::unique_ptr<Database> db;
    std::unique_ptr<ReelStops> ownStops;
    ReelStops* stops = nullptr;  // ownStops, or the caller's
    std::unique_ptr<Accounts> accounts;
    std::unique_ptr<TimedBonus> timed;
    std::unique_ptr<DailyBonus> daily;
    std::unique_ptr<Purchases> purchases;
    std::unique_ptr<Tournaments> tournaments;
    std::unique_ptr<ForcedSpins> forced;  // development only; null unless test_spins is set
    std::unique_ptr<SpinService> spins;
    std::unique_ptr<RequestKey> key;
    std::unique_ptr<AccountApi> accountApi;
    std::unique_ptr<BonusApi> bonusApi;
    std::unique_ptr<PurchaseApi> purchaseApi;
    std::unique_ptr<GameApi> gameApi;
    std::unique_ptr<MatchApi> matchApi;
    Router router;
    std::unique_ptr<Faults> faults;
    std::unique_ptr<AccessLog> log;
    std::unique_ptr<HttpService> http;
};

}  // namespace slotsrv
