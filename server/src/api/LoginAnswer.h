// The login answer: account, token, daily-bonus calendar, game-server address, app versions,
// rating and advertising settings, and the cost keys of the products already bought.
#pragma once

#include <json/value.h>

#include <string>
#include <vector>

#include "config/Settings.h"
#include "game/DailyBonus.h"
#include "store/PlayerRecords.h"

namespace slotsrv {

struct LoginFacts {
    const PlayerRecord* player = nullptr;  // borrowed from the caller for the call
    std::string token;
    DailyState daily;
    std::vector<std::string> boughtProducts;
    std::string gameServerUrl;
};

Json::Value loginAnswer(const LoginFacts& facts, const Settings& settings);

// A short code derived from the player id, shown as the invitation code.
std::string inviteCode(int64_t playerId);

}  // namespace slotsrv
