/*
 * Derives tournament rounds from the clock, collects the scores of spins and pays the prizes when
 * a round ends. No timer drives it here: phaseAt() computes the round for a given moment, and
 * standings() calls settleDue() before it ranks. ranking() serves both the display and the payout,
 * so both follow the same rules. start() must run before the rest, because round numbers and times
 * are counted from the epoch it sets.
 */
#include "game/Tournaments.h"

#include <algorithm>

#include "game/TournamentBots.h"
#include "store/MetaRecords.h"
#include "store/PlayerRecords.h"
#include "store/TourRecords.h"

namespace slotsrv {

namespace {

// By place, in percent of the pool. The integer division drops fractions: a pool of 1005 pays 502,
// 301 and 201.
const int kPrizePercent[] = {50, 30, 20};
constexpr size_t kRangeRows = 5;

}  // namespace

// The schedules stand in the order of TourKind, whose value indexes them. Lengths are at least 1,
// so the cycle that phaseAt() divides by is never zero. The settings are read here once and kept
// for the life of the object.
Tournaments::Tournaments(Database& db, const Clock& clock, const Settings& settings)
    : db_(db),
      clock_(clock),
      schedules_{{"fast", std::max<int64_t>(1, settings.integer(SettingKey::TourFastMatch)),
                  std::max<int64_t>(1, settings.integer(SettingKey::TourFastFrozen))},
                 {"regular", std::max<int64_t>(1, settings.integer(SettingKey::TourRegularMatch)),
                  std::max<int64_t>(1, settings.integer(SettingKey::TourRegularFrozen))}},
      bots_(int(std::clamp<int64_t>(settings.integer(SettingKey::TourBots), 0, 1000))),
      prizeSeed_(settings.integer(SettingKey::TourPrizeSeed)),
      prizeRate_(settings.share(SettingKey::TourPrizeRate)),
      roundsNow_(settings.flag(SettingKey::TestRoundsNow)) {}

Status Tournaments::start() {
    return db_.write([&](Sql& sql) -> Status {
        if (roundsNow_) {
            epoch_ = clock_.now();
            return writeMeta(sql, "tour_epoch", epoch_);
        }
        // A fresh epoch is rounded down to a whole minute: 125 becomes 120.
        Result<int64_t> epoch = readMetaOr(sql, "tour_epoch", clock_.now() / 60 * 60);
        if (!epoch) return epoch.error();
        epoch_ = epoch.value();
        return Status::success();
    });
}

TourPhase Tournaments::phaseAt(TourKind kind, int64_t now) const {
    const Schedule& s = schedules_[int(kind)];
    const int64_t cycle = s.match + s.frozen;
    // A time before the epoch counts as round 0. Example: epoch 1000, match 300, frozen 60, now
    // 1800 gives since 800 and cycle 360, so round 2 starts at 1720, stops matching at 2020 and
    // ends at 2080.
    const int64_t since = std::max<int64_t>(0, now - epoch_);
    TourPhase phase;
    phase.round = since / cycle;
    phase.start = epoch_ + phase.round * cycle;
    phase.end = phase.start + s.match;
    phase.frozenEnd = phase.start + cycle;
    phase.matching = now < phase.end;
    return phase;
}

Status Tournaments::recordSpin(Sql& sql, int64_t playerId, int64_t bet, int64_t win, int64_t now) {
    for (int k = 0; k < kTourKinds; ++k) {
        const TourPhase phase = phaseAt(TourKind(k), now);
        // The two kinds run on their own cycles, so a spin may count in both, one or neither.
        if (!phase.matching) continue;
        Status status = addRoundPlay(sql, schedules_[k].name, phase.round, playerId, bet, win);
        if (!status) return status;
    }
    return Status::success();
}

Result<std::vector<TourEntry>> Tournaments::ranking(Sql& sql, TourKind kind, const TourPhase& phase,
                                                    int64_t at, int64_t& pool) const {
    const char* name = schedules_[int(kind)].name;
    Result<std::vector<TourScore>> scores = roundScores(sql, name, phase.round);
    if (!scores) return scores.error();
    Result<std::optional<TourRound>> round = findRound(sql, name, phase.round);
    if (!round) return round.error();
    int64_t bets = round.value() ? round.value()->bets : 0;
    std::vector<TourEntry> entries;
    for (const TourScore& s : scores.value()) {
        TourEntry e;
        e.uid = std::to_string(s.playerId);
        e.win = s.win;
        e.playerId = s.playerId;
        e.name = s.name;
        e.level = s.level;
        e.credits = s.credits;
        entries.push_back(e);
        bets += s.bets;
    }
    // Bot play stops with the matching phase. A frozen round therefore shows the same bot scores
    // that settle() computes by passing phase.end.
    const int64_t elapsed = std::min(at, phase.end) - phase.start;
    for (int b = 0; b < bots_; ++b) {
        const BotPlay play = botPlay(name, phase.round, b, elapsed);
        bets += play.bets;
        // A bot that has rested through all its ticks so far is neither listed nor counted as a
        // player.
        if (play.bets == 0) continue;  // has not played yet
        const BotProfile profile = botProfile(b);
        TourEntry e;
        e.uid = profile.uid;
        e.win = play.win;
        e.bot = true;
        e.name = profile.name;
        e.level = profile.level;
        e.credits = profile.credits;
        entries.push_back(e);
    }
    // Equal wins are ordered by uid as text, so 10 comes before 9, and a player's digits come
    // before "bot-". This fixed tie-break lets a payout rank ties as the standings showed them.
    std::sort(entries.begin(), entries.end(), [](const TourEntry& a, const TourEntry& b) {
        return a.win != b.win ? a.win > b.win : a.uid < b.uid;
    });
    // With seed 1000, bets of 2500 and a rate of 0.25 the pool is 1000 + 625 = 1625. Bot bets feed
    // it too.
    pool = prizeSeed_ + int64_t(double(bets) * prizeRate_);
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].rank = int64_t(i) + 1;
        // A place needs a score: playing without winning earns no prize.
        if (i < 3 && entries[i].win > 0) entries[i].bonus = pool * kPrizePercent[i] / 100;
    }
    return entries;
}

// Rebuilds the phase from the round number, since the round may have ended long ago. Only the
// fields ranking() reads are set: round, start and end.
Status Tournaments::settle(Sql& sql, TourKind kind, int64_t round) {
    const Schedule& s = schedules_[int(kind)];
    TourPhase phase;
    phase.round = round;
    phase.start = epoch_ + round * (s.match + s.frozen);
    phase.end = phase.start + s.match;
    int64_t pool = 0;
    Result<std::vector<TourEntry>> entries = ranking(sql, kind, phase, phase.end, pool);
    if (!entries) return entries.error();
    for (size_t i = 0; i < entries->size() && i < 3; ++i) {
        const TourEntry& e = entries.value()[i];
        // A bot in the top three keeps its place and its prize record, but no credits are paid and
        // its prize does not pass to the next player.
        if (!e.bot) {
            Status paid = addCredits(sql, e.playerId, e.bonus);
            if (!paid) return paid;
        }
        Status recorded = insertPrize(sql, s.name, round, int(i) + 1, e.uid, e.bonus);
        if (!recorded) return recorded;
    }
    // Marked in the same write as the payments, so that later calls do not pay the round again.
    return markRoundSettled(sql, s.name, round);
}

Status Tournaments::settleDue() {
    const int64_t now = clock_.now();
    return db_.write([&](Sql& sql) -> Status {
        for (int k = 0; k < kTourKinds; ++k) {
            const TourPhase phase = phaseAt(TourKind(k), now);
            // While round 4 is matching the last ended one is 3; once 4 is frozen it is 4 itself.
            // In round 0 this gives -1, before the first round.
            const int64_t lastEnded = phase.matching ? phase.round - 1 : phase.round;
            Result<std::vector<TourRound>> due = unsettledRounds(sql, schedules_[k].name, lastEnded);
            if (!due) return due.error();
            for (const TourRound& round : due.value()) {
                Status settled = settle(sql, TourKind(k), round.round);
                if (!settled) return settled;
            }
        }
        return Status::success();
    });
}

Result<Standings> Tournaments::standings(TourKind kind, const std::string& uid) {
    Status settled = settleDue();
    if (!settled) return settled.error();
    Standings out;
    out.now = clock_.now();
    out.phase = phaseAt(kind, out.now);
    Status status = db_.read([&](Sql& sql) -> Status {
        Result<std::vector<TourEntry>> entries = ranking(sql, kind, out.phase, out.now, out.pool);
        if (!entries) return entries.error();
        const std::vector<TourEntry>& all = entries.value();
        out.totalPlayers = int64_t(all.size());
        out.top.assign(all.begin(), all.begin() + int64_t(std::min<size_t>(3, all.size())));
        // Two places above the player, the player and two below. At either end the window shifts
        // instead of shrinking: index 8 of 10 asks for 6, is held to 5 and shows places 6 to 10.
        // An unknown uid gets the first five, and a list shorter than five is shown whole.
        size_t first = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].uid == uid) {
                first = i < 2 ? 0 : i - 2;
                break;
            }
        }
        first = std::min(first, all.size() > kRangeRows ? all.size() - kRangeRows : size_t(0));
        out.range.assign(all.begin() + int64_t(first),
                         all.begin() + int64_t(std::min(all.size(), first + kRangeRows)));
        return Status::success();
    });
    if (!status) return status.error();
    return out;
}

}  // namespace slotsrv
