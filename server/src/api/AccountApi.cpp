/*
 * Turns account requests into calls on the account, daily-bonus and purchase services and shapes
 * what they return as JSON. Each handler runs its key or token check first and leaves with an
 * error reply at the first step that fails, so later steps can dereference their results. The two
 * logins differ in how they find the account and meet in answerLogin, which gathers the facts for
 * loginAnswer.
 */
#include "api/AccountApi.h"

#include "api/LoginAnswer.h"
#include "api/Replies.h"
#include "game/Levels.h"

namespace slotsrv {

AccountApi::AccountApi(Accounts& accounts, DailyBonus& daily, Purchases& purchases, const RequestKey& key,
                       const Settings& settings, const std::string& gameServerUrl)
    : accounts_(accounts),
      daily_(daily),
      purchases_(purchases),
      key_(key),
      settings_(settings),
      gameServerUrl_(gameServerUrl) {}

// The lambdas capture this, so the object must stay at its address for as long as the router may
// call them.
void AccountApi::addRoutes(Router& router) {
    router.add("/player/create", [this](const ApiRequest& r) { return guestLogin(r); });
    router.add("/player/login_facebook_mobile", [this](const ApiRequest& r) { return facebookLogin(r); });
    router.add("/user/getUserInfo/playerId/{playerId}/token/{token}",
               [this](const ApiRequest& r) { return userInfo(r); });
    router.add("/player/playerinfo", [this](const ApiRequest& r) { return playerInfo(r); });
}

Reply AccountApi::guestLogin(const ApiRequest& request) {
    // The order of the names is part of the signed text: swapping two of them would change the key
    // a client has to send.
    Status key = key_.check(request, {"uid", "appVer", "device"});
    if (!key) return errorReply(key.error());
    return answerLogin(accounts_.loginGuest(request.param("uid")));
}

Reply AccountApi::facebookLogin(const ApiRequest& request) {
    Status key = key_.check(request, {"appVer", "device"});
    if (!key) return errorReply(key.error());
    return answerLogin(accounts_.loginFacebook(request.param("at")));
}

// A failure in the daily-bonus or purchase step turns a successful login into an error reply, and
// the token is then not sent.
Reply AccountApi::answerLogin(const Result<Login>& login) {
    if (!login) return errorReply(login.error());
    Result<DailyState> daily = daily_.stateAtLogin(login->player.id);
    if (!daily) return errorReply(daily.error());
    Result<std::vector<std::string>> bought = purchases_.bought(login->player.id);
    if (!bought) return errorReply(bought.error());
    LoginFacts facts;
    // Points into the login result, which outlives the loginAnswer call below.
    facts.player = &login->player;
    facts.token = login->token;
    facts.daily = daily.value();
    facts.boughtProducts = bought.value();
    // Read through the reference at each login, so an address filled in after construction is
    // picked up.
    facts.gameServerUrl = gameServerUrl_;
    return okReply(loginAnswer(facts, settings_));
}

Reply AccountApi::userInfo(const ApiRequest& request) {
    // The token and the id in the path are checked together; the lookup below uses the id this
    // returns, not the request text.
    Result<int64_t> id = accounts_.authenticateAs(request.param("token"), request.param("playerId"));
    if (!id) return errorReply(id.error());
    Result<PlayerRecord> player = accounts_.player(id.value());
    if (!player) return errorReply(player.error());
    Json::Value out(Json::objectValue);
    out["playerId"] = Json::Int64(player->id);
    out["name"] = player->name;
    out["credits"] = Json::Int64(player->credits);
    return okReply(out);
}

Reply AccountApi::playerInfo(const ApiRequest& request) {
    Status key = key_.check(request, {"playerId", "gameId"});
    if (!key) return errorReply(key.error());
    Result<PlayerRecord> player = accounts_.playerByText(request.param("playerId"));
    if (!player) return errorReply(player.error());
    Json::Value out(Json::objectValue);
    out["credits"] = Json::Int64(player->credits);
    out["gems"] = Json::Int64(player->gems);
    out["level"] = Json::Int64(player->level);
    out["experience"] = Json::Int64(player->experience);
    out["level_max_xp"] = Json::Int64(experienceForLevel(player->level));
    out["total_lifetime_spins"] = Json::Int64(player->lifetimeSpins);
    out["leveled_up"] = false;
    out["default_denomination"] = 100;
    return okReply(out);
}

}  // namespace slotsrv
