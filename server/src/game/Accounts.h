// Accounts and logins: guest accounts by device id, Facebook accounts by the identity of their
// access token; every login issues a new random token (only its digest is stored).
#pragma once

#include <cstdint>
#include <string>

#include "config/Settings.h"
#include "game/SessionCache.h"
#include "store/Database.h"
#include "store/PlayerRecords.h"
#include "util/Clock.h"

namespace slotsrv {

struct Login {
    PlayerRecord player;
    std::string token;
    bool created = false;
};

class Accounts {
  public:
    Accounts(Database& db, const Clock& clock, const Settings& settings);

    Result<Login> loginGuest(const std::string& deviceUid);
    Result<Login> loginFacebook(const std::string& accessToken);
    // The player of a live login token.
    Result<int64_t> authenticate(const std::string& token);
    // As authenticate, and the token must belong to `playerId` (the uid the request names).
    Result<int64_t> authenticateAs(const std::string& token, const std::string& playerId);
    Result<PlayerRecord> player(int64_t id);
    // The player named by a request's decimal "playerId".
    Result<PlayerRecord> playerByText(const std::string& playerId);

  private:
    Result<Login> login(const std::string& kind, const std::string& identity, const std::string& name);

    Database& db_;
    const Clock& clock_;
    const Settings& settings_;
    SessionCache sessions_;
};

// Decimal player id text to a number; false for anything else.
bool parsePlayerId(const std::string& text, int64_t& id);

}  // namespace slotsrv
