/*
 * Maps rows of the players and sessions tables to records and back. Player lookups share one
 * column list and one row reader through findOne and pass on three outcomes: an SQL error, no row,
 * or a record; requirePlayer turns the second into an error. Balances change in two ways, by
 * savePlayer writing whole values and by addCredits adding to the stored one, so a record read
 * before an addCredits and saved after it puts the old balance back.
 */
#include "store/PlayerRecords.h"

namespace slotsrv {

namespace {

// fromRow reads these by position, id at 0 to daily_streak at 13, so a column added here needs the
// matching index there.
const char* const kColumns =
    "id, kind, identity, name, credits, gems, tickets, level, experience, lifetime_spins, created_at, "
    "next_bonus_at, daily_day, daily_streak";

PlayerRecord fromRow(const SqlRow& row) {
    PlayerRecord p;
    p.id = row.integer(0);
    p.kind = row.text(1);
    p.identity = row.text(2);
    p.name = row.text(3);
    p.credits = row.integer(4);
    p.gems = row.integer(5);
    p.tickets = row.integer(6);
    p.level = row.integer(7);
    p.experience = row.integer(8);
    p.lifetimeSpins = row.integer(9);
    p.createdAt = row.integer(10);
    p.nextBonusAt = row.integer(11);
    p.dailyDay = row.integer(12);
    p.dailyStreak = row.integer(13);
    return p;
}

Result<std::optional<PlayerRecord>> findOne(Sql& sql, const std::string& query, const SqlArgs& args) {
    Result<std::optional<SqlRow>> row = sql.one(query.c_str(), args);
    if (!row) return row.error();
    if (!row.value()) return std::optional<PlayerRecord>();
    return std::optional<PlayerRecord>(fromRow(*row.value()));
}

}  // namespace

Result<std::optional<PlayerRecord>> findPlayer(Sql& sql, int64_t id) {
    static const std::string query = std::string("SELECT ") + kColumns + " FROM players WHERE id = ?";
    return findOne(sql, query, {id});
}

Result<PlayerRecord> requirePlayer(Sql& sql, int64_t id) {
    Result<std::optional<PlayerRecord>> found = findPlayer(sql, id);
    if (!found) return found.error();
    if (!found.value()) return makeError(ErrorCode::UnknownPlayer, "unknown player");
    return *found.value();
}

Result<std::optional<PlayerRecord>> findPlayerByIdentity(Sql& sql, const std::string& kind,
                                                         const std::string& identity) {
    static const std::string query =
        std::string("SELECT ") + kColumns + " FROM players WHERE kind = ? AND identity = ?";
    return findOne(sql, query, {kind, identity});
}

// Leaves id out so that SQLite assigns it. A second row with the same kind and identity breaks the
// table's UNIQUE rule and comes back as an error.
Result<int64_t> insertPlayer(Sql& sql, const PlayerRecord& p) {
    Status status = sql.exec(
        "INSERT INTO players (kind, identity, name, credits, gems, tickets, level, experience, "
        "lifetime_spins, "
        "created_at, next_bonus_at, daily_day, daily_streak) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {p.kind, p.identity, p.name, p.credits, p.gems, p.tickets, p.level, p.experience, p.lifetimeSpins,
         p.createdAt, p.nextBonusAt, p.dailyDay, p.dailyStreak});
    if (!status) return status.error();
    return sql.lastInsertId();
}

// Leaves kind, identity and created_at as first inserted. An id with no row changes nothing, which
// SQL does not count as an error.
Status savePlayer(Sql& sql, const PlayerRecord& p) {
    return sql.exec(
        "UPDATE players SET name = ?, credits = ?, gems = ?, tickets = ?, level = ?, experience = ?, "
        "lifetime_spins = ?, next_bonus_at = ?, daily_day = ?, daily_streak = ? WHERE id = ?",
        {p.name, p.credits, p.gems, p.tickets, p.level, p.experience, p.lifetimeSpins, p.nextBonusAt,
         p.dailyDay, p.dailyStreak, p.id});
}

// The addition happens inside the statement, so the caller needs no earlier read of the balance.
Status addCredits(Sql& sql, int64_t playerId, int64_t amount) {
    return sql.exec("UPDATE players SET credits = credits + ? WHERE id = ?", {amount, playerId});
}

Status insertSession(Sql& sql, const std::string& tokenHash, int64_t playerId, int64_t expiresAt) {
    return sql.exec("INSERT INTO sessions (token_hash, player_id, expires_at) VALUES (?, ?, ?)",
                    {tokenHash, playerId, expiresAt});
}

// The expiry moment itself no longer counts: with expires_at 1000 a session is found at 999 but
// not at 1000, when deleteExpiredSessions can remove it.
Result<std::optional<SessionRecord>> liveSession(Sql& sql, const std::string& tokenHash, int64_t now) {
    Result<std::optional<SqlRow>> row =
        sql.one("SELECT player_id, expires_at FROM sessions WHERE token_hash = ? AND expires_at > ?",
                {tokenHash, now});
    if (!row) return row.error();
    if (!row.value()) return std::optional<SessionRecord>();
    return std::optional<SessionRecord>(SessionRecord{row.value()->integer(0), row.value()->integer(1)});
}

// The time test is the exact opposite of liveSession's, so for the same now a session is either
// found there or deleted here.
Status deleteExpiredSessions(Sql& sql, int64_t playerId, int64_t now) {
    return sql.exec("DELETE FROM sessions WHERE player_id = ? AND expires_at <= ?", {playerId, now});
}

}  // namespace slotsrv
