// Tournament rounds on a real database and a hand-driven clock: scores only while matching, the
// top three paid once when the round ends, bots ranked but never paid, rounds that survive a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/Tournaments.h"
#include "store/Database.h"
#include "store/PlayerRecords.h"
#include "store/Schema.h"
#include "support/ProtocolFixture.h"

namespace slotsrv {
namespace {

// The fixture's clock starts five seconds past this, at kEpoch + 5, yet round 0 starts exactly at
// kEpoch.
constexpr int64_t kEpoch = 1700000040;  // a whole minute: the epoch a fresh database fixes
constexpr int64_t kMatch = 600;
constexpr int64_t kFrozen = 60;

// Drives Tournaments directly on a database file, with no server or network between. Time moves
// only when a test sets clock_, so each round boundary is hit to the second. Matching lasts 600
// seconds and the frozen phase 60, so round n starts at kEpoch + 660 * n.
class TournamentRounds : public ::testing::Test {
  protected:
    // The settings come before open(), which builds Tournaments from them. With seed 1000 and rate
    // 0.1, a pool is 1000 plus a tenth of the round's stakes.
    void SetUp() override {
        ASSERT_TRUE(settings_.set("demo", "false").ok());
        ASSERT_TRUE(settings_.set("tour_fast_match", std::to_string(kMatch)).ok());
        ASSERT_TRUE(settings_.set("tour_fast_frozen", std::to_string(kFrozen)).ok());
        ASSERT_TRUE(settings_.set("tour_prize_seed", "1000").ok());
        ASSERT_TRUE(settings_.set("tour_prize_rate", "0.1").ok());
        open();
        for (int i = 0; i < 4; ++i) players_[i] = addPlayer("p" + std::to_string(i));
    }

    // `schema`: the version to stop at (-1: the latest), for a database as an older server left it.
    void open(int schema = -1) {
        // Tournaments is built on *db_, so it is destroyed before the database it refers to. Both
        // are gone before the same file is opened again, which makes a second open() act as a
        // server restart.
        tours_.reset();
        db_.reset();
        Result<std::unique_ptr<Database>> db = Database::open(dir_.file("tours.db"), "normal");
        ASSERT_TRUE(db.ok());
        db_ = std::move(db.value());
        ASSERT_TRUE(migrate(*db_, schema).ok());
        tours_.reset(new Tournaments(*db_, clock_, settings_));
        ASSERT_TRUE(tours_->start().ok());
    }

    // Players start with no credits, so a later balance is exactly the prizes paid. The check is
    // EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    int64_t addPlayer(const std::string& name) {
        int64_t id = 0;
        EXPECT_TRUE(db_->write([&](Sql& sql) -> Status {
                           PlayerRecord p;
                           p.kind = "guest";
                           p.identity = name;
                           p.name = name;
                           p.credits = 0;
                           Result<int64_t> inserted = insertPlayer(sql, p);
                           if (!inserted) return inserted.error();
                           id = inserted.value();
                           return Status::success();
                       })
                        .ok());
        return id;
    }

    // Records the spin for the tournament alone: stake and win don't move the player's credits, so
    // a player with 0 credits can stake 3000 here.
    void spin(int64_t player, int64_t bet, int64_t win) {
        ASSERT_TRUE(
            db_->write([&](Sql& sql) { return tours_->recordSpin(sql, player, bet, win, clock_.now()); })
                .ok());
    }

    int64_t credits(int64_t player) {
        int64_t out = -1;
        EXPECT_TRUE(db_->read([&](Sql& sql) -> Status {
                           Result<std::optional<PlayerRecord>> p = findPlayer(sql, player);
                           if (!p) return p.error();
                           out = p.value()->credits;
                           return Status::success();
                       })
                        .ok());
        return out;
    }

    // Members are destroyed in reverse order: tours_, then db_, and the directory last, once
    // nothing has the database file open.
    test::TempDir dir_;
    ManualClock clock_{kEpoch + 5};
    Settings settings_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Tournaments> tours_;
    int64_t players_[4] = {};
};

TEST_F(TournamentRounds, PhasesFollowTheSchedule) {
    const TourPhase first = tours_->phaseAt(TourKind::Fast, kEpoch + 5);
    EXPECT_EQ(first.round, 0);
    EXPECT_TRUE(first.matching);
    EXPECT_EQ(first.start, kEpoch);
    EXPECT_EQ(first.end, kEpoch + kMatch);
    EXPECT_EQ(first.frozenEnd, kEpoch + kMatch + kFrozen);

    // The end of matching is exclusive: second 600 is already frozen but still belongs to round 0,
    // and second 660 opens round 1.
    const TourPhase frozen = tours_->phaseAt(TourKind::Fast, kEpoch + kMatch);
    EXPECT_EQ(frozen.round, 0);
    EXPECT_FALSE(frozen.matching);

    const TourPhase next = tours_->phaseAt(TourKind::Fast, kEpoch + kMatch + kFrozen);
    EXPECT_EQ(next.round, 1);
    EXPECT_TRUE(next.matching);
}

// Scores add up each player's wins without subtracting stakes: p1 9000, p2 2000, p0 500 + 400 =
// 900, p3 100. The pool of 2100 is split 50, 30 and 20 percent, giving 1050, 630 and 420.
TEST_F(TournamentRounds, TopThreeArePaidOnceWhenTheRoundEnds) {
    spin(players_[0], 3000, 500);
    spin(players_[1], 3000, 9000);
    spin(players_[2], 3000, 2000);
    spin(players_[3], 1000, 100);
    spin(players_[0], 1000, 400);  // p0: 900 in all, third

    Result<Standings> live = tours_->standings(TourKind::Fast, std::to_string(players_[3]));
    ASSERT_TRUE(live.ok());
    // Pool: seed 1000 + a tenth of 11000 staked.
    EXPECT_EQ(live->pool, 2100);
    EXPECT_EQ(live->totalPlayers, 4);
    ASSERT_EQ(live->top.size(), 3u);
    EXPECT_EQ(live->top[0].uid, std::to_string(players_[1]));
    EXPECT_EQ(live->top[1].uid, std::to_string(players_[2]));
    EXPECT_EQ(live->top[2].uid, std::to_string(players_[0]));
    EXPECT_EQ(live->top[0].bonus, 1050);
    EXPECT_EQ(live->top[1].bonus, 630);
    EXPECT_EQ(live->top[2].bonus, 420);
    // The asking player is fourth and so missing from the top three; the range is where they find
    // their own rank.
    EXPECT_EQ(live->range.back().uid, std::to_string(players_[3]));
    EXPECT_EQ(live->range.back().rank, 4);
    EXPECT_EQ(credits(players_[1]), 0) << "nothing is paid while the round runs";

    clock_.set(kEpoch + kMatch + 1);
    spin(players_[3], 50000, 50000);  // frozen: counts for nothing
    // The second call finds the round already settled. If it paid again, p1 would hold 2100
    // instead of 1050.
    ASSERT_TRUE(tours_->settleDue().ok());
    ASSERT_TRUE(tours_->settleDue().ok());
    Result<Standings> ended = tours_->standings(TourKind::Fast, "");
    ASSERT_TRUE(ended.ok());
    EXPECT_EQ(credits(players_[1]), 1050);
    EXPECT_EQ(credits(players_[2]), 630);
    EXPECT_EQ(credits(players_[0]), 420);
    EXPECT_EQ(credits(players_[3]), 0);
    // The frozen spin's 50000 stake would have raised the pool to 7100, and its win would have put
    // p3 first.
    EXPECT_EQ(ended->pool, 2100);

    // One second into round 1 the scores are gone and the pool is back to its seed; nothing
    // carries over from round 0.
    clock_.set(kEpoch + kMatch + kFrozen + 1);
    Result<Standings> next = tours_->standings(TourKind::Fast, "");
    ASSERT_TRUE(next.ok());
    EXPECT_EQ(next->phase.round, 1);
    EXPECT_TRUE(next->top.empty());
    EXPECT_EQ(next->pool, 1000);
}

TEST_F(TournamentRounds, PlayersWithoutWinsAreListedButEarnNoPrize) {
    spin(players_[0], 1000, 0);
    spin(players_[1], 1000, 300);
    Result<Standings> s = tours_->standings(TourKind::Fast, std::to_string(players_[0]));
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s->totalPlayers, 2);
    ASSERT_EQ(s->top.size(), 2u);
    EXPECT_EQ(s->top[1].uid, std::to_string(players_[0]));
    EXPECT_EQ(s->top[1].win, 0);
    EXPECT_EQ(s->top[1].bonus, 0);
    EXPECT_GT(s->top[0].bonus, 0);
    ASSERT_EQ(s->range.size(), 2u);

    // A round can be settled from the first frozen second on. The pool is 1000 + 200 = 1200 and
    // first place takes half, 600; second place has no win, so its share is not paid.
    clock_.set(kEpoch + kMatch);
    ASSERT_TRUE(tours_->settleDue().ok());
    EXPECT_EQ(credits(players_[0]), 0);
    EXPECT_EQ(credits(players_[1]), (1000 + 200) / 2);
}

TEST_F(TournamentRounds, ARestartContinuesTheRoundAndItsScores) {
    spin(players_[0], 1000, 700);
    clock_.advance(100);
    open();  // a new server on the same database
    // The clock is now at kEpoch + 105, but the start is still kEpoch: the schedule comes from the
    // database, not from the time of the restart.
    const TourPhase phase = tours_->phaseAt(TourKind::Fast, clock_.now());
    EXPECT_EQ(phase.round, 0);
    EXPECT_EQ(phase.start, kEpoch);
    // Adds to the 700 scored before the restart, making 1000.
    spin(players_[0], 1000, 300);
    Result<Standings> s = tours_->standings(TourKind::Fast, std::to_string(players_[0]));
    ASSERT_TRUE(s.ok());
    ASSERT_EQ(s->top.size(), 1u);
    EXPECT_EQ(s->top[0].win, 1000);

    // A server that was down when the round ended pays it at its next start.
    clock_.set(kEpoch + 5 * (kMatch + kFrozen));
    // The clock stands at the start of round 5, so settling has to reach back to round 0 rather
    // than just the round before.
    open();
    ASSERT_TRUE(tours_->settleDue().ok());
    EXPECT_EQ(credits(players_[0]), (1000 + 200) / 2);
}

// Schema 3 counted a round's bets on the round itself and kept a per-player index of the ledger.
// A round such a server began goes on after the update with its bets and scores whole.
TEST_F(TournamentRounds, ARoundBegunByAnOlderServerKeepsItsBetsAndIsPaid) {
    // SetUp has already made a database with the latest schema. It is closed and its files
    // removed, so that open(3) builds one from nothing that stops at schema 3.
    tours_.reset();
    db_.reset();
    std::filesystem::remove(dir_.file("tours.db"));
    std::filesystem::remove(dir_.file("tours.db-wal"));
    open(3);
    // The earlier players went with the removed file, so the two used here are added again and
    // their ids replaced.
    for (int i = 0; i < 2; ++i) players_[i] = addPlayer("old" + std::to_string(i));
    ASSERT_TRUE(
        db_->write([&](Sql& sql) -> Status {
               Status s = sql.exec(
                   "INSERT INTO tour_rounds (kind, round, bets, settled) VALUES ('fast', 0, 6000, 0)");
               if (s)
                   s = sql.exec(
                       "INSERT INTO tour_scores (kind, round, player_id, win) VALUES ('fast', 0, ?, 800)",
                       {players_[0]});
               return s;
           })
            .ok());
    // Opening without a version migrates the schema 3 database to the latest, with round 0 still
    // running since the clock has not moved.
    open();
    spin(players_[1], 4000, 500);
    spin(players_[0], 1000, 100);
    // Starts at -1 so that a query that never ran can't pass for a count of 0.
    int64_t indexes = -1;
    ASSERT_TRUE(db_->read([&](Sql& sql) -> Status {
                       indexes = sql.one("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'spins_by_player'")
                                     .value()
                                     ->integer(0);
                       return Status::success();
                   })
                    .ok());
    EXPECT_EQ(indexes, 0);

    Result<Standings> live = tours_->standings(TourKind::Fast, "");
    ASSERT_TRUE(live.ok());
    // Seed 1000 + a tenth of the 6000 staked before the update and the 5000 after.
    EXPECT_EQ(live->pool, 2100);
    ASSERT_EQ(live->top.size(), 2u);
    EXPECT_EQ(live->top[0].uid, std::to_string(players_[0]));
    EXPECT_EQ(live->top[0].win, 900);

    clock_.set(kEpoch + kMatch);
    ASSERT_TRUE(tours_->settleDue().ok());
    // p0 leads with 800 + 100 = 900 against 500. They take 50 and 30 percent of 2100; with no
    // third player, the last 420 goes to nobody.
    EXPECT_EQ(credits(players_[0]), 1050);
    EXPECT_EQ(credits(players_[1]), 630);
}

class TournamentWithBots : public TournamentRounds {
  protected:
    void SetUp() override {
        // Set before the base SetUp, which already builds and starts Tournaments.
        ASSERT_TRUE(settings_.set("tour_bots", "12").ok());
        TournamentRounds::SetUp();
    }
};

TEST_F(TournamentWithBots, BotsAreRankedAndFeedThePoolButAreNeverPaid) {
    // The last second of matching, when the bots have had nearly the whole round to build up
    // scores.
    clock_.set(kEpoch + kMatch - 1);
    spin(players_[0], 10, 10);
    Result<Standings> s = tours_->standings(TourKind::Fast, std::to_string(players_[0]));
    ASSERT_TRUE(s.ok());
    ASSERT_EQ(s->top.size(), 3u);
    int bots = 0;
    for (const TourEntry& e : s->top) {
        bots += e.bot;
        if (e.bot) {
            // rfind with position 0 only matches at the start, so this checks that the uid begins
            // with "bot-".
            EXPECT_EQ(e.uid.rfind("bot-", 0), 0u);
            EXPECT_NE(e.name.find("(bot)"), std::string::npos);
        }
    }
    EXPECT_EQ(bots, 3) << "a 10-coin score cannot beat ten minutes of bot play";
    // The player's stake of 10 adds just 1 to the seed, so anything above 1001 was staked by bots.
    EXPECT_GT(s->pool, 1000 + 1);
    EXPECT_GT(s->totalPlayers, 1);
    ASSERT_FALSE(s->range.empty());
    bool found = false;
    for (const TourEntry& e : s->range) found = found || e.uid == std::to_string(players_[0]);
    EXPECT_TRUE(found) << "the asking player is in their own range";

    clock_.set(kEpoch + kMatch + 1);
    ASSERT_TRUE(tours_->settleDue().ok());
    // Bots hold all three paid places, and their prizes do not pass down to the only real player.
    EXPECT_EQ(credits(players_[0]), 0);
}

}  // namespace
}  // namespace slotsrv
