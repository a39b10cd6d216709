/*
 * Checks a spin order, settles the reel stops and evaluates the screen before the database write
 * begins. The write then reads the player, checks the balance, steps the jackpot and the
 * experience, and stores pool, player, tournament scores and spin record in turn. The outcome is
 * filled along the way and handed out only if the write succeeded.
 */
#include "game/SpinService.h"

#include <algorithm>

#include "game/Catalog.h"
#include "store/PlayerRecords.h"
#include "store/SpinRecords.h"

namespace slotsrv {

SpinService::SpinService(Database& db, const Clock& clock, ReelStops& stops, const JackpotRules& jackpot,
                         Tournaments& tournaments, ForcedSpins* forced)
    : db_(db), clock_(clock), stops_(stops), jackpot_(jackpot), tournaments_(tournaments), forced_(forced) {}

Result<SpinOutcome> SpinService::spin(const SpinOrder& order) {
    const MachineSheet& sheet = *order.sheet;
    if (!isBetLevel(order.bet)) return makeError(ErrorCode::BadBet, "the bet is not one of the bet levels");
    if (order.lines < 1 || order.lines > int64_t(sheet.lines.size())) {
        return makeError(ErrorCode::BadBet, "the line count is out of range");
    }
    SpinOutcome out;
    out.stake = order.bet * order.lines;
    int stops[kReels];
    const std::optional<ForcedOutcome> forced = forced_ ? forced_->take(db_, order.playerId) : std::nullopt;
    // The normal draw also steps in when a forced outcome gives no stops of its own.
    if (!forced || !forced_->stopsFor(*forced, sheet, int(order.lines), stops)) stops_.draw(sheet, stops);
    out.matrix = matrixAt(sheet, stops);
    evaluate(sheet, out.matrix, int(order.lines), out.evaluation);
    // Line multiples pay on the bet per line, scatters on the whole stake. With bet 10 on 20 lines
    // the stake is 200; line multiples summing to 15 and a scatter multiple of 2 pay 150 + 400 =
    // 550.
    out.win = out.evaluation.lineMultipleSum() * order.bet + out.evaluation.scatterMultiple * out.stake;
    const int64_t now = clock_.now();

    Status status = db_.write([&](Sql& sql) -> Status {
        Result<PlayerRecord> found = requirePlayer(sql, order.playerId);
        if (!found) return found.error();
        PlayerRecord player = found.value();
        if (player.credits < out.stake) return makeError(ErrorCode::NotEnoughCredits, "not enough credits");
        // Lifts the experience to one stake short of the level's threshold, so this spin's stake
        // reaches it; max() keeps a player who is already closer from losing experience.
        if (forced == ForcedOutcome::LevelUp) {
            player.experience = std::max(player.experience, experienceForLevel(player.level) - out.stake);
        }
        Result<int64_t> pool = readJackpotPool(sql, jackpot_);
        if (!pool) return pool.error();
        const JackpotStep jackpot = applyJackpot(jackpot_, pool.value(), out.stake, out.evaluation.jackpot);
        out.jackpotWin = jackpot.win;
        out.pool = jackpot.poolAfter;
        out.level = gainExperience(player.level, player.experience, out.stake);
        out.levelMaxXp = experienceForLevel(out.level.level);
        // The balance check above looked at the stake alone, so a win cannot help pay for its own
        // spin.
        player.credits += out.win + out.jackpotWin + out.level.bonus - out.stake;
        player.level = out.level.level;
        player.experience = out.level.experience;
        player.lifetimeSpins += 1;
        out.credits = player.credits;
        // The first failing step skips those after it and its error ends the write.
        Status step = writeJackpotPool(sql, out.pool);
        if (step) step = savePlayer(sql, player);
        if (step) step = tournaments_.recordSpin(sql, player.id, out.stake, out.win, now);
        if (!step) return step;
        return insertSpin(sql, {player.id, sheet.name, order.bet, order.lines, out.stake, out.win,
                                out.jackpotWin, out.level.bonus, out.credits, now});
    });
    if (!status) return status.error();
    return out;
}

}  // namespace slotsrv
