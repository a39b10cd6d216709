// Typical answers of every request, as servers send them, and a way to derive variants from them.
#pragma once

#include <json/value.h>

#include <functional>
#include <string>

namespace nettest {

Json::Value typicalLogin();
Json::Value typicalUserInfo();
Json::Value typicalPlayerInfo();
Json::Value typicalLobbyConfiguration();
Json::Value typicalCollectBonus();
Json::Value typicalDailyBonus();
Json::Value typicalNextBonusTime();
Json::Value typicalJackpot();
Json::Value typicalVerifyRoll();
Json::Value typicalSpin();
Json::Value typicalMatch();

// Parses a literal of the tests (it must be valid JSON).
Json::Value json(const std::string& text);
// Compact text of `answer` after `edit`.
std::string body(Json::Value answer, const std::function<void(Json::Value&)>& edit = nullptr);

}  // namespace nettest
