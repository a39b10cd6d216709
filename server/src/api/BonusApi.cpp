/*
 * Answers bonus requests by passing the player to the timed or daily bonus service and writing the
 * result as JSON. All handlers start in signedPlayer and stop at the first failure. The two
 * collect handlers pass on just the player id and report the balances the service returns, while
 * the time query works from the record just read.
 */
#include "api/BonusApi.h"

#include "api/Replies.h"

namespace slotsrv {

BonusApi::BonusApi(Accounts& accounts, TimedBonus& timed, DailyBonus& daily, const RequestKey& key,
                   const Clock& clock)
    : accounts_(accounts), timed_(timed), daily_(daily), key_(key), clock_(clock) {}

void BonusApi::addRoutes(Router& router) {
    router.add("/player/collectbonus", [this](const ApiRequest& r) { return collectTimed(r); });
    router.add("/player/collectpreday", [this](const ApiRequest& r) { return collectDaily(r); });
    router.add("/player/gettimeuntilbonus", [this](const ApiRequest& r) { return timeUntilBonus(r); });
}

// The key is checked before the lookup, so a request with a wrong key gets InvalidKey whether or
// not the player exists.
Result<PlayerRecord> BonusApi::signedPlayer(const ApiRequest& request) {
    Status key = key_.check(request, {"playerId"});
    if (!key) return key.error();
    return accounts_.playerByText(request.param("playerId"));
}

Reply BonusApi::collectTimed(const ApiRequest& request) {
    Result<PlayerRecord> player = signedPlayer(request);
    if (!player) return errorReply(player.error());
    Result<TimedBonusCollect> collected = timed_.collect(player->id);
    if (!collected) return errorReply(collected.error());
    Json::Value out(Json::objectValue);
    out["server_time"] = Json::Int64(clock_.now());
    // The values under next describe the bonus to wait for; newCredits and newTickets come from
    // the collect result, because the record read above predates the collection.
    out["secondsLeft"] = Json::Int64(collected->next.secondsLeft);
    out["credits_to_award"] = Json::Int64(collected->next.creditsToAward);
    out["tickets_to_award"] = Json::Int64(collected->next.ticketsToAward);
    out["newCredits"] = Json::Int64(collected->credits);
    out["newTickets"] = Json::Int64(collected->tickets);
    return okReply(out);
}

Reply BonusApi::collectDaily(const ApiRequest& request) {
    Result<PlayerRecord> player = signedPlayer(request);
    if (!player) return errorReply(player.error());
    Result<DailyCollect> collected = daily_.collect(player->id);
    if (!collected) return errorReply(collected.error());
    Json::Value out(Json::objectValue);
    out["day_level2"] = Json::Int64(collected->day);
    // A negative balance is clamped to 0 before the unsigned cast, which would otherwise turn -1
    // into 18446744073709551615.
    out["newCredits"] = Json::UInt64(uint64_t(collected->credits < 0 ? 0 : collected->credits));
    out["bonus"] = Json::Int64(collected->amount);
    return okReply(out);
}

Reply BonusApi::timeUntilBonus(const ApiRequest& request) {
    Result<PlayerRecord> player = signedPlayer(request);
    if (!player) return errorReply(player.error());
    // Returns a plain value instead of a Result, so there is no error branch here.
    const TimedBonusInfo info = timed_.info(player.value());
    Json::Value out(Json::objectValue);
    out["server_time"] = Json::Int64(clock_.now());
    out["seconds"] = Json::Int64(info.secondsLeft);
    out["credits_to_award"] = Json::Int64(info.creditsToAward);
    out["bonus_level"] = Json::Int64(info.bonusLevel);
    out["msg_count"] = 0;
    return okReply(out);
}

}  // namespace slotsrv
