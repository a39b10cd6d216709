/*
 * Keeps tournament rounds, scores and prizes, with kind and round number as the shared key.
 * addRoundPlay feeds a round spin by spin, unsettledRounds lists those still to settle,
 * roundScores gives the ranking, and insertPrize and markRoundSettled store the outcome. A round's
 * bets lie in two places: a column on the round, which new rows start at 0 and nothing here
 * raises, and a per-player column on the scores, so a full total adds both.
 */
#include "store/TourRecords.h"

namespace slotsrv {

Status addRoundPlay(Sql& sql, const std::string& kind, int64_t round, int64_t playerId, int64_t bet,
                    int64_t win) {
    // The round's row is written once, by its first spin; later spins only find it.
    Status status = sql.exec(
        "INSERT INTO tour_rounds (kind, round, bets, settled) VALUES (?, ?, 0, 0) "
        "ON CONFLICT (kind, round) DO NOTHING",
        {kind, round});
    // Every player who plays the round is in it, a round without wins scoring 0.
    if (!status) return status;
    // excluded is the row this insert proposed, so the spin is added to the stored sums: bet 10
    // with win 0 and then bet 10 with win 50 leave win 50 and bets 20.
    return sql.exec(
        "INSERT INTO tour_scores (kind, round, player_id, win, bets) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (kind, round, player_id) DO UPDATE SET win = win + excluded.win, "
        "bets = bets + excluded.bets",
        {kind, round, playerId, win, bet});
}

Result<std::optional<TourRound>> findRound(Sql& sql, const std::string& kind, int64_t round) {
    Result<std::optional<SqlRow>> row =
        sql.one("SELECT round, bets, settled FROM tour_rounds WHERE kind = ? AND round = ?", {kind, round});
    if (!row) return row.error();
    if (!row.value()) return std::optional<TourRound>();
    const SqlRow& r = *row.value();
    return std::optional<TourRound>(TourRound{r.integer(0), r.integer(1), r.integer(2) != 0});
}

// Name, level and credits come from the players table as they are now, not as they were during the
// round. Equal wins list the lower player id first, which keeps the order of ties the same on each
// read.
Result<std::vector<TourScore>> roundScores(Sql& sql, const std::string& kind, int64_t round) {
    Result<std::vector<SqlRow>> rows = sql.all(
        "SELECT s.player_id, s.win, p.name, p.level, p.credits, s.bets "
        "FROM tour_scores s JOIN players p ON p.id = s.player_id "
        "WHERE s.kind = ? AND s.round = ? ORDER BY s.win DESC, s.player_id",
        {kind, round});
    if (!rows) return rows.error();
    std::vector<TourScore> out;
    for (const SqlRow& r : rows.value())
        out.push_back({r.integer(0), r.integer(1), r.text(2), r.integer(3), r.integer(4), r.integer(5)});
    return out;
}

Result<std::vector<TourRound>> unsettledRounds(Sql& sql, const std::string& kind, int64_t lastRound) {
    Result<std::vector<SqlRow>> rows = sql.all(
        "SELECT round, bets, settled FROM tour_rounds WHERE kind = ? AND settled = 0 AND round <= ? ORDER BY "
        "round",
        {kind, lastRound});
    if (!rows) return rows.error();
    std::vector<TourRound> out;
    for (const SqlRow& r : rows.value()) out.push_back({r.integer(0), r.integer(1), r.integer(2) != 0});
    return out;
}

// Takes the round out of what unsettledRounds returns; a repeat changes nothing further.
Status markRoundSettled(Sql& sql, const std::string& kind, int64_t round) {
    return sql.exec("UPDATE tour_rounds SET settled = 1 WHERE kind = ? AND round = ?", {kind, round});
}

// A rank has one row per round, so storing the same rank again replaces the earlier uid and bonus.
Status insertPrize(Sql& sql, const std::string& kind, int64_t round, int rank, const std::string& uid,
                   int64_t bonus) {
    return sql.exec(
        "INSERT OR REPLACE INTO tour_prizes (kind, round, rank, uid, bonus) VALUES (?, ?, ?, ?, ?)",
        {kind, round, rank, uid, bonus});
}

}  // namespace slotsrv
