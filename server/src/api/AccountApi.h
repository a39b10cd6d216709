// Lobby-server account requests: guest login (form POST), Facebook login, user info (by login
// token in the path) and player info (by request key).
#pragma once

#include <string>

#include "api/RequestKey.h"
#include "config/Settings.h"
#include "game/Accounts.h"
#include "game/DailyBonus.h"
#include "game/Purchases.h"
#include "http/Router.h"

namespace slotsrv {

class AccountApi {
  public:
    // Everything is borrowed from the server and outlives this object; `gameServerUrl` is filled
    // in once the port is known, before the first request.
    AccountApi(Accounts& accounts, DailyBonus& daily, Purchases& purchases, const RequestKey& key,
               const Settings& settings, const std::string& gameServerUrl);
    void addRoutes(Router& router);

  private:
    Reply guestLogin(const ApiRequest& request);
    Reply facebookLogin(const ApiRequest& request);
    Reply userInfo(const ApiRequest& request);
    Reply playerInfo(const ApiRequest& request);
    Reply answerLogin(const Result<Login>& login);

    Accounts& accounts_;
    DailyBonus& daily_;
    Purchases& purchases_;
    const RequestKey& key_;
    const Settings& settings_;
    const std::string& gameServerUrl_;
};

}  // namespace slotsrv
