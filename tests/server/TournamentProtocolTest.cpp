// Tournament standings for the fast and the regular match: every member the client reads, scores
// from the wins of the round's spins, the prize pool, the top three paid once when the round
// ends, the frozen phase, the next round, and simulated players.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "math/SpinEvaluator.h"
#include "support/ProtocolFixture.h"

namespace slotsrv {
namespace {

using test::Answer;
using test::Player;

// Plays tournament rounds through spins and reads the standings back with rankInfo(). playRound()
// logs players in, lets them spin and returns the scores they should have, which tests compare
// with the rows of the answer. Rounds move on through clock_, which the tests set to the end times
// the server itself reported. A request after the end settles the round, so balances are read
// before the clock moves and again after asking.
class TournamentProtocol : public test::ProtocolFixture {
  protected:
    void SetUp() override {
        stops_.avoidJackpots(true);
        ProtocolFixture::SetUp();
    }

    // Logs `count` players in and lets each spin a few times; their round scores by uid.
    std::map<std::string, int64_t> playRound(int count, const std::string& prefix, int64_t& bets) {
        std::map<std::string, int64_t> scores;
        for (int i = 0; i < count; ++i) {
            Player p = client_->guest(prefix + std::to_string(i));
            players_[p.id] = p;
            // Entered before the first spin, so a player who wins nothing is still listed with a
            // score of 0.
            scores[p.id] = 0;
            // Later players spin more often: eight of them make 3 to 10 spins, 52 in all, which
            // stakes 15600 coins.
            for (int s = 0; s < 3 + i; ++s) {
                Answer a = client_->spin(p, 'A', 10, 30);
                scores[p.id] += a.json["result"]["data"][0]["win"].asInt64();
                bets += 300;
            }
        }
        return scores;
    }

    // Keeps the logins, whose tokens are needed to ask for credits. Ordered by id, so begin()
    // names the same player throughout a test.
    std::map<std::string, Player> players_;
};

// Places as (uid, score, prize): the profiles in the rows show live balances, so they are left out.
std::vector<std::string> places(const Json::Value& rows) {
    std::vector<std::string> out;
    for (const Json::Value& row : rows) {
        // One string per row lets whole standings be compared at once and printed readably when
        // they differ.
        out.push_back(row["uid"].asString() + " " + std::to_string(row["win"].asInt64()) + " " +
                      std::to_string(row["bonus"].asInt64()));
    }
    return out;
}

// Checks the members common to both kinds of row; rows around the asking player carry a rank, the
// top rows a prize.
void expectRow(const Json::Value& row, bool rankRow) {
    EXPECT_TRUE(row["uid"].isString()) << row.toStyledString();
    EXPECT_TRUE(row["win"].isIntegral());
    EXPECT_TRUE(rankRow ? row["rank"].isIntegral() : row["bonus"].isIntegral());
    const Json::Value& info = row["player_info"];
    ASSERT_TRUE(info.isObject());
    for (const char* n : {"credits", "level", "device"}) EXPECT_TRUE(info[n].isIntegral()) << n;
    // Either type is accepted, since simulated players have ids such as bot- followed by more
    // text, which are no numbers.
    EXPECT_TRUE(info["playerId"].isIntegral() || info["playerId"].isString());
    EXPECT_TRUE(info["name"].isString());
    EXPECT_TRUE(info["avatar"].isString());
}

TEST_F(TournamentProtocol, StandingsRankTheRoundsWinsAroundTheAskingPlayer) {
    int64_t bets = 0;
    std::map<std::string, int64_t> scores = playRound(8, "quorvelmariganTour", bets);
    const std::string asking = players_.begin()->first;
    Answer a = client_->rankInfo(asking);
    ASSERT_EQ(a.status, 200) << a.body;
    const Json::Value& v = a.json;
    EXPECT_EQ(v["status"].asString(), "ok");
    EXPECT_EQ(v["match_status"].asString(), "MATCHING");
    EXPECT_TRUE(v["current_tour_id"].isIntegral());
    // The test clock stands still until a test moves it, so the time can be compared exactly.
    EXPECT_EQ(v["current_time"].asInt64(), kStart);
    EXPECT_GT(v["end_time"].asInt64(), kStart);
    EXPECT_EQ(v["frozen_end_time"].asInt64() - v["end_time"].asInt64(),
              settings_.integer(SettingKey::TourFastFrozen));
    EXPECT_EQ(v["total_players"].asInt(), 8);
    // The pool is its seed plus a share of all stakes in the round. The one coin of tolerance
    // covers rounding to whole coins.
    EXPECT_NEAR(double(v["jackpot"].asInt64()),
                double(settings_.integer(SettingKey::TourPrizeSeed)) +
                    double(bets) * settings_.share(SettingKey::TourPrizeRate),
                1.0);

    std::vector<int64_t> sorted;
    for (const auto& [uid, win] : scores) sorted.push_back(win);
    // Sorting through reverse iterators puts the highest score first.
    std::sort(sorted.rbegin(), sorted.rend());
    ASSERT_EQ(v["top_ranks"].size(), 3u);
    int64_t prizes = 0;
    for (Json::ArrayIndex i = 0; i < 3; ++i) {
        const Json::Value& row = v["top_ranks"][i];
        expectRow(row, false);
        // Compares scores and not ids, so players with equal scores may stand in either order.
        EXPECT_EQ(row["win"].asInt64(), sorted[i]) << "place " << i + 1;
        EXPECT_EQ(row["win"].asInt64(), scores[row["uid"].asString()]) << "the score is the round's wins";
        EXPECT_EQ(row["player_info"]["playerId"].asString(), row["uid"].asString());
        if (i > 0) {
            EXPECT_LE(row["bonus"].asInt64(), v["top_ranks"][i - 1]["bonus"].asInt64());
        }
        // Compares two truths: a prize is paid exactly when the score is above 0.
        EXPECT_EQ(row["bonus"].asInt64() > 0, row["win"].asInt64() > 0) << "a place needs a score";
        prizes += row["bonus"].asInt64();
    }
    EXPECT_LE(prizes, v["jackpot"].asInt64());
    // Only when the third place has a score are all three prizes paid. Rounding each down may then
    // lose up to a coin apiece, hence the 3.
    if (sorted[2] > 0) {
        EXPECT_GE(prizes, v["jackpot"].asInt64() - 3) << "the top three share the pool";
    }

    const Json::Value& range = v["player_range"];
    // Five rows out of the eight players, with ranks that follow on without gaps.
    ASSERT_EQ(range.size(), 5u);
    bool found = false;
    for (Json::ArrayIndex i = 0; i < range.size(); ++i) {
        expectRow(range[i], true);
        EXPECT_EQ(range[i]["win"].asInt64(), scores[range[i]["uid"].asString()]);
        if (i > 0) {
            EXPECT_EQ(range[i]["rank"].asInt(), range[i - 1]["rank"].asInt() + 1);
        }
        found = found || range[i]["uid"].asString() == asking;
    }
    EXPECT_TRUE(found) << "the asking player is in the range";
}

TEST_F(TournamentProtocol, TheEndedRoundFreezesPaysTheTopThreeOnceAndTheNextBegins) {
    int64_t bets = 0;
    std::map<std::string, int64_t> scores = playRound(5, "quorvelmariganRound", bets);
    Answer during = client_->rankInfo(players_.begin()->first);
    const int64_t round = during.json["current_tour_id"].asInt64();
    std::map<std::string, int64_t> before, prize;
    // Taken while the round still runs, before any request that could settle it.
    for (const auto& [uid, p] : players_) before[uid] = client_->credits(p);
    for (const Json::Value& row : during.json["top_ranks"])
        prize[row["uid"].asString()] = row["bonus"].asInt64();
    // The map is keyed by id, so a size of 3 also shows that no player holds two places.
    ASSERT_EQ(prize.size(), 3u);

    // The end time itself already belongs to the frozen phase.
    clock_.set(during.json["end_time"].asInt64());
    Answer frozen = client_->rankInfo(players_.begin()->first);
    EXPECT_EQ(frozen.json["match_status"].asString(), "FROZEN");
    EXPECT_EQ(frozen.json["current_tour_id"].asInt64(), round);
    EXPECT_EQ(places(frozen.json["top_ranks"]), places(during.json["top_ranks"])) << "results are final";
    // Asking settled the round; a spin while frozen scores nothing, asking again pays nothing twice.
    const Player& first = players_.begin()->second;
    const Answer late = client_->spin(first, 'A', 10, 30);
    ASSERT_EQ(late.json["status"].asString(), "ok");
    const Json::Value& lateData = late.json["result"]["data"][0];
    // The late spin's own stake, win and bonus are moved into the expected balance, so that the
    // prize is the only difference left to find.
    before[first.id] +=
        lateData["win"].asInt64() + late.json["result"]["account"]["level_up_bonus"].asInt64() - 300;
    // Several more requests, because a prize paid on each request would show up in the balances
    // below.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(places(client_->rankInfo(first.id).json["top_ranks"]), places(during.json["top_ranks"]));
    }
    for (const auto& [uid, p] : players_) {
        const int64_t paid = prize.count(uid) ? prize[uid] : 0;
        EXPECT_EQ(client_->credits(p), before[uid] + paid) << uid;
    }

    // The end of the frozen phase is also the first moment of the next round, whose number is one
    // higher.
    clock_.set(frozen.json["frozen_end_time"].asInt64());
    Answer next = client_->rankInfo(first.id);
    EXPECT_EQ(next.json["match_status"].asString(), "MATCHING");
    EXPECT_EQ(next.json["current_tour_id"].asInt64(), round + 1);
    EXPECT_EQ(next.json["top_ranks"].size(), 0u) << "a new round starts empty";
    EXPECT_EQ(next.json["total_players"].asInt(), 0);
    EXPECT_EQ(next.json["jackpot"].asInt64(), settings_.integer(SettingKey::TourPrizeSeed));
}

TEST_F(TournamentProtocol, TheRegularMatchRunsItsOwnRounds) {
    int64_t bets = 0;
    playRound(2, "quorvelmariganRegular", bets);
    Answer fast = client_->rankInfo(players_.begin()->first, true);
    Answer regular = client_->rankInfo(players_.begin()->first, false);
    ASSERT_EQ(regular.json["status"].asString(), "ok") << regular.body;
    // Both matches began at the same moment, so their ends differ by exactly the difference of
    // their lengths.
    EXPECT_EQ(regular.json["end_time"].asInt64() - fast.json["end_time"].asInt64(),
              settings_.integer(SettingKey::TourRegularMatch) - settings_.integer(SettingKey::TourFastMatch));
    EXPECT_EQ(places(regular.json["top_ranks"]), places(fast.json["top_ranks"]))
        << "the same spins count in both";
    // The fast match is past its frozen phase and has started afresh, while the regular one must
    // still be running its first round.
    clock_.set(fast.json["frozen_end_time"].asInt64());
    EXPECT_EQ(client_->rankInfo(players_.begin()->first, false).json["match_status"].asString(), "MATCHING");
    EXPECT_EQ(client_->rankInfo(players_.begin()->first, true).json["top_ranks"].size(), 0u);
}

TEST_F(TournamentProtocol, AStrangerSeesTheLeadersAndNoError) {
    int64_t bets = 0;
    playRound(6, "quorvelmariganSeen", bets);
    for (const char* uid : {"", "999999", "not-a-player"}) {
        Answer a = client_->rankInfo(uid);
        EXPECT_EQ(a.json["status"].asString(), "ok") << uid;
        EXPECT_EQ(a.json["player_range"].size(), 5u);
        // An id that belongs to no player has no place to centre on, so the range starts at the
        // first rank.
        EXPECT_EQ(a.json["player_range"][0]["rank"].asInt(), 1);
    }
}

// True for a screen without line wins, scatter wins or jackpot. Used as it stands to find a blank
// screen and negated to find a winning one.
bool losing(const Matrix& m) {
    Evaluation e;
    evaluate(machineTypeA(), m, 30, e);
    return e.lines.empty() && e.scatterMultiple == 0 && !e.jackpot;
}

TEST_F(TournamentProtocol, PlayingWithoutWinningEarnsNoPlace) {
    Player winner = client_->guest("quorvelmariganScorer");
    Player loser = client_->guest("quorvelmariganNoScore");
    stops_.push(test::findStops(machineTypeA(), [](const Matrix& m) { return !losing(m); }));
    // Makes sure that the found screen really scored, since the places checked below rest on one
    // winner and one player with 0.
    ASSERT_GT(client_->spin(winner, 'A', 10, 30).json["result"]["data"][0]["win"].asInt64(), 0);
    stops_.push(test::findStops(machineTypeA(), losing));
    ASSERT_EQ(client_->spin(loser, 'A', 10, 30).json["result"]["data"][0]["win"].asInt64(), 0);
    const int64_t loserCredits = client_->credits(loser);

    Answer a = client_->rankInfo(loser.id);
    // Having spun is enough to be listed; the score decides only about the prize.
    ASSERT_EQ(a.json["top_ranks"].size(), 2u) << "both players of the round are ranked";
    EXPECT_EQ(a.json["top_ranks"][0]["uid"].asString(), winner.id);
    EXPECT_GT(a.json["top_ranks"][0]["bonus"].asInt64(), 0);
    EXPECT_EQ(a.json["top_ranks"][1]["uid"].asString(), loser.id);
    EXPECT_EQ(a.json["top_ranks"][1]["bonus"].asInt64(), 0);
    clock_.set(a.json["end_time"].asInt64());
    // The answer is not needed: the request after the end settles the round, and without it the
    // unchanged balance would prove nothing.
    client_->rankInfo(loser.id);
    EXPECT_EQ(client_->credits(loser), loserCredits) << "no prize for a score of 0";
}

// Fills the rounds with six simulated players, so a single real player still meets a full top
// three.
class BotFilledTournament : public TournamentProtocol {
    void configure(Settings& s) override { ASSERT_TRUE(s.set("tour_bots", "6").ok()); }
};

TEST_F(BotFilledTournament, SimulatedPlayersAreNamedAsBotsAndPlayAsTimePasses) {
    Player p = client_->guest("quorvelmariganAlone");
    client_->spin(p, 'A', 10, 30);
    clock_.advance(600);
    Answer a = client_->rankInfo(p.id);
    ASSERT_EQ(a.json["status"].asString(), "ok");
    int bots = 0;
    for (const Json::Value& row : a.json["top_ranks"]) {
        // The real player may be among the top three, which is why at least two bots, and not
        // three, are expected below.
        if (row["uid"].asString() == p.id) continue;
        ++bots;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(row["uid"].asString().rfind("bot-", 0), 0u) << row["uid"].asString();
        const std::string name = row["player_info"]["name"].asString();
        // The mark is six characters long, counting the space in front of the bracket.
        EXPECT_EQ(name.substr(name.size() - 6), " (bot)") << name;
    }
    EXPECT_GE(bots, 2);
    EXPECT_GT(a.json["total_players"].asInt(), 1);
    clock_.advance(600);
    Answer later = client_->rankInfo(p.id);
    // Only the clock moved between the two requests, so a higher leading score must come from the
    // bots.
    EXPECT_GT(later.json["top_ranks"][0]["win"].asInt64(), a.json["top_ranks"][0]["win"].asInt64())
        << "bots keep playing";

    // Prizes that bots win go to nobody's account.
    const int64_t credits = client_->credits(p);
    clock_.set(later.json["end_time"].asInt64());
    Answer frozen = client_->rankInfo(p.id);
    // Stays 0 when the real player is not in the top three; the balance must then be unchanged.
    int64_t mine = 0;
    for (const Json::Value& row : frozen.json["top_ranks"]) {
        if (row["uid"].asString() == p.id) mine = row["bonus"].asInt64();
    }
    EXPECT_EQ(client_->credits(p), credits + mine);
}

}  // namespace
}  // namespace slotsrv
