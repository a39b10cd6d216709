// Sections: factories; decoding.
#include "tournament/GetMatchAPI.h"

#include <json/value.h>

#include <vector>

#include "data/DataCenter.h"
#include "engine/base/Log.h"
#include "network/JsonAccess.h"
#include "network/RequestText.h"
#include "tournament/QuickMatchCenter.h"

using namespace JsonAccess;

// --- factories -----------------------------------------------------------------------------------

GetMatchAPI* GetMatchAPI::createMatch(KVHTTPRequestDelegate* delegate, int type, const char* path) {
    const DataCenter* data = Singleton<DataCenter>::getInstance();
    // The path is expected to end in "?", as both factories below pass it, so the uid can follow
    // directly as the first query parameter.
    const std::string url = data->gameServerUrl + path + "uid=" + queryValue(data->playerId);
    engine::log("urlData -> %s", url.c_str());
    auto* request = engine::createRef<GetMatchAPI>(delegate, url, kMethodGet, kTimeoutSeconds);
    // The type is stored on the request because decodeAnswer later uses it to pick the centre that
    // receives the answer.
    if (request) request->matchType = type;
    return request;
}

GetMatchAPI* GetMatchAPI::createZUTMatch(KVHTTPRequestDelegate* delegate) {
    return createMatch(delegate, MatchTypeZUT, "/app/fastMatch.getRankInfo?");
}

GetMatchAPI* GetMatchAPI::createBrekMatch(KVHTTPRequestDelegate* delegate) {
    return createMatch(delegate, MatchTypeBrek, "/app/match.getRankInfo?");
}

// --- decoding ------------------------------------------------------------------------------------

namespace {

// Every entry is a row holding a player; the third member is "bonus" for leaders, "rank" otherwise.
std::vector<QuickMatchInfo> rowsFrom(const Json::Value& entries, bool leaders) {
    // Rows keep the order of the JSON array, and an empty array gives an empty list.
    std::vector<QuickMatchInfo> rows;
    rows.reserve(entries.size());
    for (const Json::Value& entry : entries) {
        QuickMatchInfo row;
        row.valid = true;
        row.win = readInt64(entry, "win");
        row.uid = readText(entry, "uid");
        if (leaders) {
            row.bonus = readInt64(entry, "bonus");
        } else {
            row.rank = readInt(entry, "rank");
        }
        row.participant = ParticipantInfo::fromJson(member(entry, "player_info"));
        rows.push_back(std::move(row));
    }
    return rows;
}

// An exact, case-sensitive match; any other text, including an empty one, counts as no match
// status.
int matchStatusFrom(const std::string& text) {
    if (text == "MATCHING") return MatchStatusMatching;
    if (text == "FROZEN") return MatchStatusFrozen;
    return MatchStatusNone;
}

}  // namespace

void GetMatchAPI::decodeAnswer(const Json::Value& root, const std::string& body) {
    QuickMatchCenter* center = QuickMatchCenter::getInstance(matchType);
    // Both checks come before the first write, so a refused answer or a type without a centre
    // leaves the earlier data in place and only clears decodeOk.
    if (readText(root, "status") != "ok" || !center) {
        decodeOk = false;
        return;
    }
    // Both lists are replaced as a whole, not merged, so rows from the previous answer disappear.
    center->topList = rowsFrom(readArray(root, "top_ranks"), true);
    center->rankList = rowsFrom(readArray(root, "player_range"), false);
    // Only logs the raw body when more than five rows arrive; the list itself is kept at full
    // length.
    if (center->rankList.size() > 5) engine::log("res = %s", body.c_str());
    center->jackpot = readInt64(root, "jackpot");
    center->endTime = readInt64(root, "end_time");
    center->serverTime = readInt64(root, "current_time");
    center->frozenEndTime = readInt64(root, "frozen_end_time");
    center->totalPlayers = readInt(root, "total_players");
    center->status = matchStatusFrom(readText(root, "match_status"));
    // Passes -1 as the fallback, which keeps an absent tour id apart from an id of 0.
    center->tourId = readInt64(root, "current_tour_id", -1);
    // Records the device clock while the server's own time from the same answer is stored, so the
    // two can be related to each other later.
    center->receivedAt = deviceSeconds();
    // Set last, once every field of the centre has been written.
    decodeOk = true;
}
