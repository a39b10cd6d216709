/*
 * Appends spins to the ledger and reads a player's spins back. The row id stays out of SpinRecord
 * and serves only to order the result.
 */
#include "store/SpinRecords.h"

namespace slotsrv {

Status insertSpin(Sql& sql, const SpinRecord& s) {
    return sql.exec(
        "INSERT INTO spins (player_id, machine, bet, lines, stake, win, jackpot_win, level_bonus, "
        "credits_after, at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {s.playerId, s.machine, s.bet, s.lines, s.stake, s.win, s.jackpotWin, s.levelBonus, s.creditsAfter,
         s.at});
}

// Migration 4 dropped the index on player_id, so on a current schema this walks the whole ledger.
Result<std::vector<SpinRecord>> spinsOf(Sql& sql, int64_t playerId) {
    std::vector<SpinRecord> out;
    Result<std::vector<SqlRow>> rows = sql.all(
        "SELECT player_id, machine, bet, lines, stake, win, jackpot_win, level_bonus, credits_after, at "
        "FROM spins WHERE player_id = ? ORDER BY id",
        {playerId});
    if (!rows) return rows.error();
    for (const SqlRow& r : rows.value()) {
        // Filled by position: the SELECT order must match the field order of SpinRecord.
        out.push_back({r.integer(0), r.text(1), r.integer(2), r.integer(3), r.integer(4), r.integer(5),
                       r.integer(6), r.integer(7), r.integer(8), r.integer(9)});
    }
    return out;
}

}  // namespace slotsrv
