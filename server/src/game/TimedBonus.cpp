/*
 * Works out a player's timed bonus from the stored record, the clock and the settings, and pays it
 * out. collect() runs info() on the record it has just read inside the write, so the wait and the
 * amounts come from the same row it then saves.
 */
#include "game/TimedBonus.h"

#include <algorithm>

namespace slotsrv {

TimedBonus::TimedBonus(Database& db, const Clock& clock, const Settings& settings)
    : db_(db), clock_(clock), settings_(settings) {}

TimedBonusInfo TimedBonus::info(const PlayerRecord& player) const {
    TimedBonusInfo info;
    info.secondsLeft = std::max<int64_t>(0, player.nextBonusAt - clock_.now());
    // Integer division sets the steps: levels 0-9 give 1, 10-19 give 2, and 40 or more stay at 5.
    info.bonusLevel = std::min<int64_t>(5, 1 + player.level / 10);
    info.creditsToAward = settings_.integer(SettingKey::BonusCredits) * info.bonusLevel;
    info.ticketsToAward = settings_.integer(SettingKey::BonusTickets);
    return info;
}

Result<TimedBonusCollect> TimedBonus::collect(int64_t playerId) {
    TimedBonusCollect out;
    Status status = db_.write([&](Sql& sql) -> Status {
        Result<PlayerRecord> found = requirePlayer(sql, playerId);
        if (!found) return found.error();
        PlayerRecord player = found.value();
        const TimedBonusInfo due = info(player);
        if (due.secondsLeft > 0) return makeError(ErrorCode::BonusNotReady, "the bonus is not ready yet");
        player.credits += due.creditsToAward;
        player.tickets += due.ticketsToAward;
        // The wait runs from the moment of collecting, so time spent past the due moment earns
        // nothing extra.
        player.nextBonusAt = clock_.now() + settings_.integer(SettingKey::BonusInterval);
        Status saved = savePlayer(sql, player);
        if (!saved) return saved;
        out.credits = player.credits;
        out.tickets = player.tickets;
        out.next = info(player);
        return Status::success();
    });
    if (!status) return status.error();
    return out;
}

}  // namespace slotsrv
