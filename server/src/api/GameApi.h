// Game-server requests under /app/, each authorised by the login token: the lobby configuration,
// the jackpot pool and the two spin endpoints. Lobby and spins answer "maintance" while the
// server is in maintenance.
#pragma once

#include "config/Settings.h"
#include "game/Accounts.h"
#include "game/Jackpot.h"
#include "game/SpinService.h"
#include "http/Router.h"
#include "store/Database.h"
#include "util/Clock.h"

namespace slotsrv {

class GameApi {
  public:
    GameApi(Accounts& accounts, SpinService& spins, Database& db, const Clock& clock,
            const Settings& settings);
    void addRoutes(Router& router);

  private:
    Reply lobbyConfigure(const ApiRequest& request);
    Reply jackpot(const ApiRequest& request);
    Reply spin(const MachineSheet& sheet, const ApiRequest& request);

    Accounts& accounts_;
    SpinService& spins_;
    Database& db_;
    const Clock& clock_;
    const Settings& settings_;
    JackpotRules jackpotRules_;
};

}  // namespace slotsrv
