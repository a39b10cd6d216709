/*
 * Supplies the server answers that the network tests decode. Each typical function parses its
 * literal anew and returns a value of its own, so a test can alter it without touching another
 * test's. body() applies such an alteration and turns the result into the text a decoder receives.
 * The tests spell out the expected values themselves, so an edit to a literal here has to be
 * matched there.
 */
#include "Answers.h"

#include <stdexcept>

#include "network/JsonAccess.h"

namespace nettest {

// Also builds fragments such as "[7,7]" for edits. A literal that does not parse throws with its
// text, so a typing error cannot pass as an odd answer.
Json::Value json(const std::string& text) {
    Json::Value value;
    if (!JsonAccess::parse(text, value)) throw std::invalid_argument("test literal is not JSON: " + text);
    return value;
}

// Takes the answer by value, so the caller's copy stays as it was. An empty `edit` is skipped, and
// an edit may replace the whole value, for example with an array.
std::string body(Json::Value answer, const std::function<void(Json::Value&)>& edit) {
    if (edit) edit(answer);
    return JsonAccess::compactText(answer);
}

// The secure and plain forms of the avatar and of the game server address differ, so a test can
// see which was used. The credits exceed 32 bits.
Json::Value typicalLogin() {
    return json(R"({"status":"ok","playerId":123,"credits":5000000000,"gems":12,"level":7,"experience":3400,
        "level_max_xp":5000,"total_lifetime_spins":321,"name":"Guest 123","secure_avatar":"https://a/s.png",
        "avatar":"http://a/p.png","token":"tok-SECRET-1","like":4,"tickets":6,"invite_code":"INV1",
        "invite_verified":1,"can_day_bonus2":1,"day_next_bonus_cnt":2000,"daily_bonus":1000,"day_level2":3,
        "day_bonus2":[1000,2000,3000,4000,5000],"day_miss_bonus":[500,600],"avatar_view_srv":"https://view/",
        "avatar_upload_srv":"https://up/","app":{"version_available":333,"version_must_last":300,
        "update_url":"https://update"},"rate_freq":9,"classic_slots_api_secure":"https://game",
        "classic_slots_api":"http://game-plain","pays":[{"sku":"$4.99"},{"sku":"$9.99"}],
        "applovin_rate":50,"rate_config":{"rate_type":1},"config":{"applovin_interval":40,"show_tapjoy":1}})");
}

Json::Value typicalUserInfo() {
    return json(R"({"status":"ok","credits":777000,"playerId":456,"name":"Player 456"})");
}

// Shares members with typicalLogin() but not their values: level is 11 here and 7 there.
Json::Value typicalPlayerInfo() {
    return json(R"({"status":"ok","credits":900,"gems":8,"level":11,"experience":12000,"level_max_xp":15000,
        "total_lifetime_spins":4000,"leveled_up":true,"default_denomination":250})");
}

// The second game lacks the maintenance and game_url members, so an entry without them is always
// part of the typical answer.
Json::Value typicalLobbyConfiguration() {
    return json(
        R"({"status":"ok","server_time":1700000000,"support_notification":true,"update_rate_version":332,
        "pays":{"first_list":[{"id":"first.1","ticket":1,"bonus":100,"gem":2,"coin":50000,"cost":"$0.99",
        "price":0.99,"isdefault":1}],
        "coins_list":[{"id":"coins.1","ticket":0,"bonus":10,"gem":0,"coin":10000,"cost":"$1.99","price":1.99,
        "isdefault":0},{"id":"coins.2","ticket":5,"bonus":20,"gem":3,"coin":60000,"cost":"$9.99","price":9.99,
        "isdefault":1}]},
        "zutQuickMatch":true,"zutQuickNotification":false,
        "games":[{"id":2,"name":"pharaoh","display_name":"Pharaoh","maintenance":false,"game_url":"https://g/2"},
        {"id":3,"name":"ocean","display_name":"Ocean"}]})");
}

Json::Value typicalCollectBonus() {
    return json(R"({"status":"ok","server_time":1700000000,"secondsLeft":10800,"credits_to_award":2000,
        "tickets_to_award":1,"newTickets":9,"newCredits":123456})");
}

Json::Value typicalDailyBonus() {
    return json(R"({"status":"ok","day_level2":4,"newCredits":888888})");
}

Json::Value typicalNextBonusTime() {
    return json(R"({"status":"ok","server_time":1700000000,"seconds":3600,"credits_to_award":1500,
        "bonus_level":2,"msg_count":3})");
}

// The count needs more than 32 bits.
Json::Value typicalJackpot() {
    return json(R"({"status":"ok","jpCount":98765432100})");
}

Json::Value typicalVerifyRoll() {
    return json(R"({"status":"ok","newCredits":5550,"reward":500,"stopIndex":3})");
}

// One spin of five reels with three rows each. The amounts agree: the combinations win 100 and 50,
// which makes the 150 of win and total_win. lineChoose marks the first three reels of one line and
// the first two of the other.
Json::Value typicalSpin() {
    return json(R"({"status":"ok","result":{
        "data":[{"win":150,"total_win":150,
            "matrix":[[1,2,3],[4,5,6],[7,8,9],[1,2,3],[4,5,6]],
            "wild_matrix":[[0,0,0],[0,1,0],[0,0,0],[0,0,0],[0,0,0]],
            "choose":[[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0]],
            "jckpot_mx":[[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0]],
            "combinations":[{"win":100,"element":4,"lineIndex":1,"winLine":[1,1,1,1,1],"lineChoose":[1,1,1,0,0]},
                            {"win":50,"element":2,"lineIndex":7,"winLine":[0,1,2,1,0],"lineChoose":[1,1,0,0,0]}],
            "win_jackpot":false,"jackpot_win":0}],
        "account":{"credits":100150,"is_level_up":true,"level_up_bonus":5000,"level":12,"exp":3300,
            "level_up_xp":9000},
        "bet":100,"jackpot":{"jackpot_pool":5000000},
        "win_type":{"TINY_WIN":1,"SMALL_WIN":2},"total_win_type":{"BIG_WIN":1}}})");
}

// The three top ranks carry a full player_info, a null one and one with just an id, and ids appear
// both as numbers and as text. The times are 3600 apart from current_time to end_time, and 300
// more to frozen_end_time.
Json::Value typicalMatch() {
    return json(R"({"status":"ok",
        "top_ranks":[{"win":9000,"uid":"11","bonus":50000,"player_info":{"credits":1000,"level":30,"device":1,
            "playerId":11,"name":"Ann","avatar":"https://a/11.png"}},
            {"win":8000,"uid":"12","bonus":30000,"player_info":null},
            {"win":7000,"uid":"13","bonus":10000,"player_info":{"playerId":"13"}}],
        "player_range":[{"win":500,"uid":"41","rank":40,"player_info":{"name":"Bob","playerId":41}},
            {"win":450,"uid":"me","rank":41,"player_info":{"name":"Me","playerId":"me"}}],
        "jackpot":250000,"end_time":1700003600,"current_time":1700000000,"frozen_end_time":1700003900,
        "total_players":57,"match_status":"MATCHING","current_tour_id":8812})");
}

}  // namespace nettest
