/*
 * Stores daily offers as rows of daily_offers and reads them back. Both lookups go through
 * findOne(), which maps a row to a DailyOffer; the two prize lists are kept as comma-separated
 * text. The functions work on the caller's Sql, so they belong to whatever transaction it is
 * running.
 */
#include "store/DailyRecords.h"

#include <cstdlib>
#include <string>

#include "util/CommaList.h"

namespace slotsrv {

namespace {

// Prizes 50, 100 and 25 become "50,100,25"; order is kept, and splitList() reads it back.
std::string joinList(const std::vector<int64_t>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

std::vector<int64_t> splitList(const std::string& text) {
    std::vector<int64_t> out;
    for (const std::string& item : commaItems(text)) out.push_back(std::strtoll(item.c_str(), nullptr, 10));
    return out;
}

// findOne() reads these columns by position, so their order must match its DailyOffer initialiser.
const char* const kSelect = "SELECT player_id, day, streak, picks, misses, collected FROM daily_offers ";

Result<std::optional<DailyOffer>> findOne(Sql& sql, const std::string& where, const SqlArgs& args) {
    const std::string query = kSelect + where;
    Result<std::optional<SqlRow>> row = sql.one(query.c_str(), args);
    if (!row) return row.error();
    // No matching row is a success holding an empty optional, distinct from a failed query.
    if (!row.value()) return std::optional<DailyOffer>();
    const SqlRow& r = *row.value();
    DailyOffer offer{r.integer(0),         r.integer(1),         r.integer(2),
                     splitList(r.text(3)), splitList(r.text(4)), r.integer(5) != 0};
    return std::optional<DailyOffer>(std::move(offer));
}

}  // namespace

Result<std::optional<DailyOffer>> findDailyOffer(Sql& sql, int64_t playerId, int64_t day) {
    return findOne(sql, "WHERE player_id = ? AND day = ?", {playerId, day});
}

Result<std::optional<DailyOffer>> openDailyOffer(Sql& sql, int64_t playerId) {
    return findOne(sql, "WHERE player_id = ? AND collected = 0 ORDER BY day DESC LIMIT 1", {playerId});
}

Status insertDailyOffer(Sql& sql, const DailyOffer& o) {
    return sql.exec(
        "INSERT INTO daily_offers (player_id, day, streak, picks, misses, collected) VALUES (?, ?, ?, ?, ?, "
        "?)",
        {o.playerId, o.day, o.streak, joinList(o.picks), joinList(o.misses), o.collected ? 1 : 0});
}

Status markDailyOfferCollected(Sql& sql, int64_t playerId, int64_t day) {
    // Succeeds even if no row matches or the offer was already collected.
    return sql.exec("UPDATE daily_offers SET collected = 1 WHERE player_id = ? AND day = ?", {playerId, day});
}

}  // namespace slotsrv
