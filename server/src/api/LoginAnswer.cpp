/*
 * Builds the JSON a client receives after login from the facts gathered by the caller and the
 * current settings. loginAnswer writes the account fields itself and leaves the daily calendar and
 * the list of bought offers to helpers. The invitation code is computed from the player id alone,
 * so the same player gets the same code at each login. Nothing here reads or changes stored data.
 */
#include "api/LoginAnswer.h"

#include <set>

#include "game/Catalog.h"
#include "game/Levels.h"

namespace slotsrv {

namespace {

Json::Value intList(const std::vector<int64_t>& values) {
    Json::Value list(Json::arrayValue);
    for (int64_t v : values) list.append(Json::Int64(v));
    return list;
}

// Every key is written even when no bonus is available, with zeros and empty arrays in place of
// the offer. With picks of 100, 200 and 300 an available bonus reports daily_bonus as 600.
void addDaily(Json::Value& out, const DailyState& daily) {
    int64_t total = 0;
    for (int64_t v : daily.offer.picks) total += v;
    out["can_day_bonus2"] = daily.available ? 1 : 0;
    out["day_level2"] = Json::Int64(daily.available ? daily.offer.streak : 0);
    out["daily_bonus"] = Json::Int64(daily.available ? total : 0);
    out["day_next_bonus_cnt"] = Json::Int64(daily.available ? daily.nextPicks : 0);
    out["day_bonus2"] = daily.available ? intList(daily.offer.picks) : Json::Value(Json::arrayValue);
    out["day_miss_bonus"] = daily.available ? intList(daily.offer.misses) : Json::Value(Json::arrayValue);
}

// The client matches bought offers by their cost text, so "sku" carries the cost.
Json::Value pays(const std::vector<std::string>& bought) {
    Json::Value list(Json::arrayValue);
    std::set<std::string> seen;
    for (const std::string& id : bought) {
        const Product* product = findProduct(id);
        // Skips ids that are no longer in the catalogue and costs already listed: insert reports
        // false for a repeat, so two products with the same cost text give one entry.
        if (!product || !seen.insert(product->cost).second) continue;
        Json::Value entry(Json::objectValue);
        entry["sku"] = product->cost;
        list.append(entry);
    }
    return list;
}

}  // namespace

std::string inviteCode(int64_t playerId) {
    static const char digits[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    uint64_t v = uint64_t(playerId) * 2654435761ULL % 1073741824ULL;  // 32^6 codes
    std::string code;
    // Digits come out lowest first, and the fixed six rounds pad small values with "2", so id 0
    // gives 222222.
    for (int i = 0; i < 6; ++i) {
        code.push_back(digits[v % 32]);
        v /= 32;
    }
    return code;
}

Json::Value loginAnswer(const LoginFacts& facts, const Settings& s) {
    // The pointer is null by default and is not tested, so the caller must set it.
    const PlayerRecord& p = *facts.player;
    Json::Value out(Json::objectValue);
    out["playerId"] = Json::Int64(p.id);
    out["name"] = p.name;
    out["token"] = facts.token;
    out["credits"] = Json::Int64(p.credits);
    out["gems"] = Json::Int64(p.gems);
    out["tickets"] = Json::Int64(p.tickets);
    out["level"] = Json::Int64(p.level);
    out["experience"] = Json::Int64(p.experience);
    out["level_max_xp"] = Json::Int64(experienceForLevel(p.level));
    out["total_lifetime_spins"] = Json::Int64(p.lifetimeSpins);
    out["like"] = 0;
    out["invite_code"] = inviteCode(p.id);
    out["invite_verified"] = 0;
    out["avatar"] = "";
    out["avatar_view_srv"] = "";
    out["avatar_upload_srv"] = "";
    out["classic_slots_api"] = facts.gameServerUrl;
    out["classic_slots_api_secure"] = facts.gameServerUrl;
    addDaily(out, facts.daily);
    out["app"]["version_available"] = Json::Int64(s.integer(SettingKey::VersionAvailable));
    out["app"]["version_must_last"] = Json::Int64(s.integer(SettingKey::VersionMustLast));
    // The key is left out when no address is configured, so the client sees no empty link.
    if (!s.text(SettingKey::UpdateUrl).empty()) out["app"]["update_url"] = s.text(SettingKey::UpdateUrl);
    // The same setting is sent twice, here and inside rate_config; the two must stay equal.
    out["rate_freq"] = Json::Int64(s.integer(SettingKey::RateFreq));
    out["rate_config"]["rate_freq"] = Json::Int64(s.integer(SettingKey::RateFreq));
    out["rate_config"]["rate_type"] = Json::Int64(s.integer(SettingKey::RateType));
    out["rate_config"]["rate_limit"] = Json::Int64(s.integer(SettingKey::RateLimit));
    out["applovin_rate"] = Json::Int64(s.integer(SettingKey::ApplovinRate));
    out["config"]["applovin_interval"] = Json::Int64(s.integer(SettingKey::ApplovinInterval));
    out["config"]["show_tapjoy"] = Json::Int64(s.integer(SettingKey::ShowTapjoy));
    out["config"]["invite_bonus"] = Json::Int64(s.integer(SettingKey::InviteBonus));
    out["pays"] = pays(facts.boughtProducts);
    return out;
}

}  // namespace slotsrv
