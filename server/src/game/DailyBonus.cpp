/*
 * Fixes one offer per player and day at login and pays it out on request. stateAtLogin finds or
 * draws the offer and stores it; collect later pays the stored picks and never draws again. The
 * player record's dailyDay and dailyStreak link the two: collect moves them forward, and the next
 * login derives the new streak from them. Days are the clock's seconds divided by 86400.
 */
#include "game/DailyBonus.h"

#include <algorithm>

#include "store/PlayerRecords.h"
#include "util/Random.h"

namespace slotsrv {

namespace {

struct Tier {
    int64_t prize;
    int weight;
};
const Tier kTiers[] = {{500, 30}, {1000, 30}, {2000, 20}, {5000, 12}, {10000, 6}, {25000, 2}};

// Walks the tiers, taking each weight off the pick until it falls inside one. The weights add up
// to 100, so a pick of 65 becomes 35, then 5, which is below 20 and gives 2000 times the factor.
int64_t drawPrize(Random& random, int64_t factor) {
    int total = 0;
    for (const Tier& t : kTiers) total += t.weight;
    int pick = int(random.below(uint32_t(total)));
    for (const Tier& t : kTiers) {
        if (pick < t.weight) return t.prize * factor;
        pick -= t.weight;
    }
    return kTiers[0].prize * factor;
}

// Clamps to 1 through kMaxDailyPicks: a streak of 0 gives 1 pick, a streak of 8 gives 5.
int64_t picksFor(int64_t streak) {
    return std::min<int64_t>(std::max<int64_t>(streak, 1), kMaxDailyPicks);
}

}  // namespace

DailyOffer drawDailyOffer(int64_t playerId, int64_t day, int64_t streak) {
    DailyOffer offer;
    offer.playerId = playerId;
    offer.day = day;
    offer.streak = streak;
    // The streak is not part of the seed; it changes the offer through the number of picks and the
    // factor.
    Random random(mixWords(uint64_t(playerId), uint64_t(day), 0xda11b0'0505ULL));
    const int64_t picks = picksFor(streak);
    // The pick count is also the prize factor: on streak 3 there are three picks and seven misses,
    // and a 500 tier shows as 1500. Picks and misses share one random sequence, so swapping the
    // loops would change the prizes.
    for (int64_t i = 0; i < picks; ++i) offer.picks.push_back(drawPrize(random, picks));
    for (int64_t i = picks; i < kDailyCups; ++i) offer.misses.push_back(drawPrize(random, picks));
    return offer;
}

DailyBonus::DailyBonus(Database& db, const Clock& clock) : db_(db), clock_(clock) {}

Result<DailyState> DailyBonus::stateAtLogin(int64_t playerId) {
    DailyState state;
    const int64_t today = clock_.now() / 86400;
    Status status = db_.write([&](Sql& sql) -> Status {
        Result<PlayerRecord> player = requirePlayer(sql, playerId);
        if (!player) return player.error();
        // Today's bonus is already collected, so the default state, not available, is returned.
        if (player->dailyDay >= today) return Status::success();
        // With day 100 collected at streak 4, a login on day 101 gets streak 5, while one on day
        // 102 starts again at 1.
        const int64_t streak = player->dailyDay == today - 1 ? player->dailyStreak + 1 : 1;
        Result<std::optional<DailyOffer>> existing = findDailyOffer(sql, playerId, today);
        if (!existing) return existing.error();
        // A stored offer wins over a new draw, so later logins on the same day see the same cups.
        if (existing.value()) {
            state.offer = *existing.value();
        } else {
            state.offer = drawDailyOffer(playerId, today, streak);
            Status stored = insertDailyOffer(sql, state.offer);
            if (!stored) return stored;
        }
        state.available = !state.offer.collected;
        state.nextPicks = picksFor(state.offer.streak + 1);
        return Status::success();
    });
    if (!status) return status.error();
    return state;
}

Result<DailyCollect> DailyBonus::collect(int64_t playerId) {
    DailyCollect out;
    Status status = db_.write([&](Sql& sql) -> Status {
        Result<PlayerRecord> found = requirePlayer(sql, playerId);
        if (!found) return found.error();
        Result<std::optional<DailyOffer>> offer = openDailyOffer(sql, playerId);
        if (!offer) return offer.error();
        PlayerRecord player = found.value();
        // The offer has to be newer than the last collected day, which stops a second payout for
        // the same day.
        if (!offer.value() || offer.value()->day <= player.dailyDay) {
            return makeError(ErrorCode::DailyBonusUnavailable, "no daily bonus to collect");
        }
        for (int64_t prize : offer.value()->picks) out.amount += prize;
        player.credits += out.amount;
        // Takes the offer's day, not the clock's, so the next login measures the streak from the
        // day the offer was made for.
        player.dailyDay = offer.value()->day;
        player.dailyStreak = offer.value()->streak;
        Status saved = savePlayer(sql, player);
        if (!saved) return saved;
        Status marked = markDailyOfferCollected(sql, playerId, offer.value()->day);
        if (!marked) return marked;
        out.day = player.dailyStreak;
        out.credits = player.credits;
        return Status::success();
    });
    if (!status) return status.error();
    return out;
}

}  // namespace slotsrv
