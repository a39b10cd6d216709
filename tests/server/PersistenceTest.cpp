// The real slots-server process and its database across restarts: a graceful stop keeps
// accounts, balances, bonus timers, orders, tournament scores and the jackpot, and answers every
// spin it stores; a kill in the middle of many spins loses and duplicates no coin (every answered
// spin is in the ledger once, at most one unanswered spin per player is there too, and the
// balances follow the ledger).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <thread>
#include <vector>

#include "store/Database.h"
#include "store/SpinRecords.h"
#include "support/ChildServer.h"
#include "support/ProtocolFixture.h"

namespace slotsrv {
namespace {

using test::Answer;
using test::ChildServer;
using test::Player;
using test::TestClient;

// Runs the server as a child process on a database in a temporary directory, stops it by signal,
// starts it again on the same file and compares what survived. The first test does this through
// requests alone. The spin tests keep a log of each balance a player was told, cut the server off
// under load, then open the database directly and replay the stored spins against those logs. The
// constants here feed both the server's arguments and the expected sums, so the two must agree.
constexpr int64_t kStartCredits = 200000;
constexpr int64_t kJackpotSeed = 1000000;
// Also written out as text in serverArgs; both must change together, or the expected pools no
// longer match.
constexpr double kJackpotRate = 0.01;

class Persistence : public ::testing::Test {
  protected:
    // The database path is the same at every start within a test, which is what makes a second
    // startServer a restart and not a fresh server.
    std::vector<std::string> serverArgs() const {
        return {"--demo=false",          "--access_log=off",
                "--threads=8",           "--db=" + dir_.file("server.db"),
                "--bonus_interval=3600", "--jackpot_seed=" + std::to_string(kJackpotSeed),
                "--jackpot_rate=0.01",   "--start_credits=" + std::to_string(kStartCredits)};
    }

    // A new client is made at each start because the port is read from the process just started.
    // The assertion leaves only this function, not the test that called it.
    void startServer() {
        ASSERT_TRUE(server_.start(serverArgs(), dir_.path())) << server_.output();
        client_.reset(new TestClient(server_.port()));
    }

    // Members are destroyed in reverse order, so the client goes first, then the server, and the
    // directory with the database last.
    test::TempDir dir_;
    ChildServer server_;
    std::unique_ptr<TestClient> client_;
};

TEST_F(Persistence, AGracefulRestartKeepsAccountsBalancesTimersOrdersAndTheJackpot) {
    startServer();
    Player p = client_->guest("quorvelmariganKeep");
    const Json::Value fb = client_->facebookLogin("fbdev-keeper").json;
    int64_t tourWin = 0;
    // Each spin stakes 100 * 30 = 3000. The wins are summed because the tournament row must show
    // the same total after the restart.
    for (int i = 0; i < 10; ++i) {
        tourWin += client_->spin(p, 'A', 100, 30).json["result"]["data"][0]["win"].asInt64();
    }
    ASSERT_EQ(client_->signedPlayerCall("/player/collectbonus", p).json["secondsLeft"].asInt64(), 3600);
    // Taken after the answer arrived, so the time measured from here is never longer than the time
    // the bonus timer has really run.
    const auto collectedAt = std::chrono::steady_clock::now();
    ASSERT_EQ(client_->signedPlayerCall("/player/collectpreday", p).json["status"].asString(), "ok");
    const std::string order = "{\"orderId\":\"GPA.keep\",\"productId\":\"quorvel.coins.199\"}";
    ASSERT_EQ(client_->googlePurchase(p, order, "s").json["status"].asString(), "ok");
    // A fresh login serves as the snapshot; the same login after the restart is compared with it
    // member by member.
    const Json::Value before = client_->guest("quorvelmariganKeep").login;
    const int64_t pool = client_->jackpot(p).json["jpCount"].asInt64();
    // Each stake of 3000 adds 30 to the pool, so ten spins take it from 1000000 to 1000300.
    EXPECT_EQ(pool, kJackpotSeed + 10 * int64_t(3000 * kJackpotRate))
        << "one jackpot screen in ten spins is unlikely";

    EXPECT_EQ(server_.stop(SIGTERM), 0) << server_.output();
    EXPECT_NE(server_.output().find("slots-server stopped"), std::string::npos) << server_.output();
    startServer();

    // p still holds the token from before the stop, so this call fails if tokens are not stored.
    EXPECT_EQ(client_->credits(p), before["credits"].asInt64()) << "a login token outlives the restart";
    const Json::Value after = client_->guest("quorvelmariganKeep").login;
    for (const char* name : {"playerId", "credits", "gems", "tickets", "level", "experience",
                             "total_lifetime_spins", "name", "pays"}) {
        EXPECT_EQ(after[name], before[name]) << name;
    }
    EXPECT_EQ(after["can_day_bonus2"].asInt(), 0) << "today's daily bonus stays collected";
    EXPECT_EQ(client_->facebookLogin("fbdev-keeper").json["playerId"], fb["playerId"]);
    EXPECT_EQ(client_->jackpot(p).json["jpCount"].asInt64(), pool);

    // Cut down to whole seconds and measured before the server is asked, so the server's own count
    // cannot be behind it.
    const int64_t waited =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - collectedAt)
            .count();
    const int64_t left = client_->signedPlayerCall("/player/gettimeuntilbonus", p).json["seconds"].asInt64();
    // With 5 seconds waited, 3593 to 3595 are accepted; the 2 seconds of slack cover rounding and
    // the time of the requests.
    EXPECT_LE(left, 3600 - waited);
    EXPECT_GE(left, 3600 - waited - 2);
    // Repeating the three claims must give their own refusal codes, which shows that each was
    // stored as used.
    EXPECT_EQ(client_->signedPlayerCall("/player/collectbonus", p).json["code"].asInt(), 1006);
    EXPECT_EQ(client_->signedPlayerCall("/player/collectpreday", p).json["code"].asInt(), 1007);
    EXPECT_EQ(client_->googlePurchase(p, order, "s").json["code"].asInt(), 1008) << "an order stays used";

    // Without this flag, a ranking that lacks the player would pass, as the loop would compare
    // nothing.
    bool ranked = false;
    const Answer standings = client_->rankInfo(p.id);
    for (const Json::Value& row : standings.json["top_ranks"]) {
        if (row["uid"].asString() != p.id) continue;
        ranked = true;
        EXPECT_EQ(row["win"].asInt64(), tourWin);
    }
    EXPECT_TRUE(ranked) << "the round and its scores continue: " << standings.body;
    EXPECT_EQ(server_.stop(SIGINT), 0) << server_.output();
}

// Each log is written by one spinning thread only and read after that thread has been joined, so
// it needs no lock.
struct SpinLog {
    std::string device;
    Player player;
    std::vector<int64_t> answered;  // balance after each answered spin, in order
};

// Eight players spinning on eight connections until the server goes; then the ledger is checked
// against what the players were told.
class SpinsCutShort : public Persistence {
  protected:
    // Spins until 400 are answered, then stops the server with `signal`; its exit code.
    int spinThenStop(int signal) {
        startServer();
        // Sized before the threads start, because they keep references to the elements and a later
        // resize could move them.
        logs_.resize(8);
        for (size_t i = 0; i < logs_.size(); ++i) {
            logs_[i].device = "quorvelmariganCut" + std::to_string(i);
            logs_[i].player = client_->guest(logs_[i].device);
        }
        // The waiting loop reads only this counter; the answered vectors are still being written
        // by the threads at that time.
        std::atomic<int> answered{0};
        std::vector<std::thread> threads;
        for (SpinLog& log : logs_) {
            // The port is copied into the lambda, and log refers to the element in logs_, so both
            // stay valid after this loop moves on.
            threads.emplace_back([&, port = server_.port()] {
                TestClient own(port);
                for (;;) {
                    // Alternating the machines gives stakes of 300 and 500, so a lost or swapped
                    // spin is likely to show in the balances.
                    const bool typeA = log.answered.size() % 2 == 0;
                    Answer a = own.spin(log.player, typeA ? 'A' : 'B', 10, typeA ? 30 : 50);
                    // The first answer that is not ok ends the thread. This is the normal way out
                    // once the server is gone, and that spin is not logged as answered.
                    if (a.json["status"].asString() != "ok") return;
                    log.answered.push_back(a.json["result"]["account"]["credits"].asInt64());
                    ++answered;
                }
            });
        }
        // The limit keeps the test from hanging if the threads end early and the count never
        // reaches 400.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (answered.load() < 400 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Must not leave the function on failure: the threads still have to be joined, since
        // destroying a running std::thread ends the program.
        EXPECT_GE(answered.load(), 400) << "the spins stopped before the server did: " << server_.output();
        // The stop comes before the joins because the threads spin until the server no longer
        // answers.
        const int code = server_.stop(signal);
        for (std::thread& t : threads) t.join();
        return code;
    }

    // Restarts, then holds the ledger to the answers: each answered spin once and in order, at most
    // `unanswered` more per player, balances and the jackpot pool as the ledger says.
    void expectLedgerMatches(size_t unanswered) {
        startServer();
        std::map<std::string, Json::Value> logins;
        // These logins show the balance and spin count the restarted server believes in, to be
        // compared with the ledger further down.
        for (const SpinLog& log : logs_) logins[log.player.id] = client_->guest(log.device).login;
        const int64_t pool = client_->jackpot(logs_[0].player).json["jpCount"].asInt64();
        // The server is stopped before the test opens the same database file itself.
        ASSERT_EQ(server_.stop(SIGTERM), 0);

        Result<std::unique_ptr<Database>> db = Database::open(dir_.file("server.db"), "normal");
        ASSERT_TRUE(db.ok()) << db.error().message;
        for (const SpinLog& log : logs_) {
            SCOPED_TRACE(log.player.id);
            std::vector<SpinRecord> ledger;
            ASSERT_TRUE(db.value()
                            ->read([&](Sql& sql) -> Status {
                                Result<std::vector<SpinRecord>> rows =
                                    spinsOf(sql, std::stoll(log.player.id));
                                if (!rows) return rows.error();
                                // Copied out of the callback because the ledger is checked after
                                // the read has ended.
                                ledger = rows.value();
                                return Status::success();
                            })
                            .ok());
            // With 50 answers and one unanswered spin allowed, 50 or 51 rows pass; with none
            // allowed, exactly 50.
            ASSERT_GE(ledger.size(), log.answered.size()) << "an answered spin was lost";
            ASSERT_LE(ledger.size(), log.answered.size() + unanswered)
                << "spins stored that nobody was told of";
            int64_t credits = kStartCredits;
            for (size_t i = 0; i < ledger.size(); ++i) {
                const SpinRecord& s = ledger[i];
                // Starting from 200000, a stake of 300 with a win of 120 and no extras must leave
                // 199820 in creditsAfter.
                credits += s.win + s.jackpotWin + s.levelBonus - s.stake;
                ASSERT_EQ(s.creditsAfter, credits) << "spin " << i;
                // Row i is matched with answer i, so order counts too. A row beyond the answers
                // has nothing to match and is held only to the running balance.
                if (i < log.answered.size()) {
                    ASSERT_EQ(s.creditsAfter, log.answered[i]) << "spin " << i;
                }
            }
            const Json::Value& login = logins[log.player.id];
            EXPECT_EQ(login["credits"].asInt64(), credits) << "the balance is the ledger's";
            EXPECT_EQ(login["total_lifetime_spins"].asUInt64(), ledger.size());
        }

        // The jackpot pool is written with the spins: replaying the whole ledger gives the pool.
        int64_t replayed = kJackpotSeed;
        // The pool is shared by all players, so the replay takes every spin in id order instead of
        // going player by player.
        ASSERT_TRUE(db.value()
                        ->read([&](Sql& sql) -> Status {
                            Result<std::vector<SqlRow>> rows =
                                sql.all("SELECT stake, jackpot_win FROM spins ORDER BY id");
                            if (!rows) return rows.error();
                            for (const SqlRow& row : rows.value()) {
                                // The share is cut to whole coins for each spin, not on the total:
                                // 300 adds 3 and 500 adds 5.
                                replayed += int64_t(double(row.integer(0)) * kJackpotRate);
                                // A payout never takes the pool below the seed, so the result
                                // depends on the order of spins and wins and cannot be computed
                                // from sums.
                                if (row.integer(1) > 0)
                                    replayed = std::max(replayed - row.integer(1), kJackpotSeed);
                            }
                            return Status::success();
                        })
                        .ok());
        EXPECT_EQ(pool, replayed);
    }

    std::vector<SpinLog> logs_;
};

TEST_F(SpinsCutShort, AKillDuringSpinsLosesOrDuplicatesNoCoin) {
    // A process ended by a signal is reported as 128 plus the signal number, here 128 + 9 = 137.
    EXPECT_EQ(spinThenStop(SIGKILL), 128 + SIGKILL);
    // A spin may be stored with its answer still unsent when the kill comes: at most one a player.
    expectLedgerMatches(1);
}

TEST_F(SpinsCutShort, AGracefulStopDuringSpinsAnswersEverySpinItStores) {
    // A graceful stop must exit with 0, and the ledger may then hold no spin whose answer did not
    // reach the player.
    EXPECT_EQ(spinThenStop(SIGTERM), 0) << server_.output();
    expectLedgerMatches(0);
}

}  // namespace
}  // namespace slotsrv
