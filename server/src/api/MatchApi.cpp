/*
 * Translates tournament standings into the JSON of the two ranking requests. Both routes share
 * rankInfo and differ only in the tournament kind they pass. The service supplies phase, pool and
 * entries in one result, and the helpers turn each entry into a row with a nested player profile.
 */
#include "api/MatchApi.h"

#include "api/Replies.h"

namespace slotsrv {

namespace {

// The type of playerId depends on the entry: a bot has its uid as text, a real player a number.
Json::Value playerInfo(const TourEntry& e) {
    Json::Value info(Json::objectValue);
    if (e.bot) {
        info["playerId"] = e.uid;
    } else {
        info["playerId"] = Json::Int64(e.playerId);
    }
    info["name"] = e.name;
    info["level"] = Json::Int64(e.level);
    info["credits"] = Json::Int64(e.credits);
    info["device"] = 1;
    info["avatar"] = "";
    info["bot"] = e.bot;
    return info;
}

// Each row carries either rank or bonus, never both: top_ranks rows have the bonus, player_range
// rows the rank.
Json::Value row(const TourEntry& e, bool withRank) {
    Json::Value out(Json::objectValue);
    out["uid"] = e.uid;
    out["win"] = Json::Int64(e.win);
    if (withRank) {
        out["rank"] = Json::Int64(e.rank);
    } else {
        out["bonus"] = Json::Int64(e.bonus);
    }
    out["player_info"] = playerInfo(e);
    return out;
}

}  // namespace

MatchApi::MatchApi(Tournaments& tournaments) : tournaments_(tournaments) {}

void MatchApi::addRoutes(Router& router) {
    router.add("/app/fastMatch.getRankInfo",
               [this](const ApiRequest& r) { return rankInfo(TourKind::Fast, r); });
    router.add("/app/match.getRankInfo",
               [this](const ApiRequest& r) { return rankInfo(TourKind::Regular, r); });
}

Reply MatchApi::rankInfo(TourKind kind, const ApiRequest& request) {
    Result<Standings> s = tournaments_.standings(kind, request.param("uid"));
    if (!s) return errorReply(s.error());
    Json::Value out(Json::objectValue);
    // Any phase that is not matching is reported as FROZEN.
    out["match_status"] = s->phase.matching ? "MATCHING" : "FROZEN";
    out["current_tour_id"] = Json::Int64(s->phase.round);
    out["jackpot"] = Json::Int64(s->pool);
    out["end_time"] = Json::Int64(s->phase.end);
    out["frozen_end_time"] = Json::Int64(s->phase.frozenEnd);
    out["current_time"] = Json::Int64(s->now);
    out["total_players"] = Json::Int64(s->totalPlayers);
    // Created before the loops so that standings without entries still send empty arrays.
    out["top_ranks"] = Json::Value(Json::arrayValue);
    out["player_range"] = Json::Value(Json::arrayValue);
    for (const TourEntry& e : s->top) out["top_ranks"].append(row(e, false));
    for (const TourEntry& e : s->range) out["player_range"].append(row(e, true));
    return okReply(out);
}

}  // namespace slotsrv
