// Development spins on demand: each outcome word yields a screen of that kind on both sheets, the
// spins of the test player follow the list and then play as usual, other players are untouched,
// and the settings are refused outside demo mode.
#include <string>

#include "config/DevelopmentSettings.h"
#include "game/ForcedSpins.h"
#include "game/Tournaments.h"
#include "math/SpinEvaluator.h"
#include "support/ProtocolFixture.h"

namespace slotsrv {
namespace {

using test::Answer;
using test::Player;

// Pairs each forced outcome with a test of the evaluated screen, then checks the outcomes at three
// levels. findForcedStops is asked for stops, and the screen at those stops is evaluated again to
// confirm the kind. The settings are parsed and checked, alone and through the server's start.
// Last, a running server plays a list of outcomes for one named player, while another player's
// spins keep using the stops queued in the test.
struct OutcomeCase {
    ForcedOutcome outcome;
    const char* name;
    // Whether an evaluation on `lines` lines is of this kind (wins in line bets).
    bool (*holds)(const Evaluation& e, int lines);
};

bool fiveOfAKind(const Evaluation& e) {
    for (const LineWin& w : e.lines) {
        if (w.count == 5) return true;
    }
    return false;
}

// Line wins are already multiples of the line bet, but a scatter win multiplies the whole stake,
// so it is scaled by the number of lines. A scatter multiple of 2 on 30 lines counts as 60 line
// bets.
int64_t lineBetWin(const Evaluation& e, int lines) {
    return e.lineMultipleSum() + e.scatterMultiple * lines;
}

// The limit of 10 * l line bets is ten times the whole stake: 300 line bets on 30 lines. Win and
// Five must stay below it, apart from Five on a single line, and Big must reach it without five of
// a kind. LevelUp has the same test as Lose, because the level-up itself does not show on the
// screen.
const OutcomeCase kCases[] = {
    {ForcedOutcome::Lose, "lose",
     [](const Evaluation& e, int l) { return lineBetWin(e, l) == 0 && !e.jackpot; }},
    {ForcedOutcome::Win, "win",
     [](const Evaluation& e, int l) { return !e.lines.empty() && lineBetWin(e, l) < 10 * l && !e.jackpot; }},
    {ForcedOutcome::Big, "big",
     [](const Evaluation& e, int l) { return lineBetWin(e, l) >= 10 * l && !fiveOfAKind(e) && !e.jackpot; }},
    {ForcedOutcome::Five, "five",
     [](const Evaluation& e, int l) {
         // On one line every five of a kind is a big win.
         return fiveOfAKind(e) && (l == 1 || lineBetWin(e, l) < 10 * l) && !e.jackpot;
     }},
    {ForcedOutcome::Jackpot, "jackpot", [](const Evaluation& e, int) { return e.jackpot; }},
    {ForcedOutcome::LevelUp, "levelup",
     [](const Evaluation& e, int l) { return lineBetWin(e, l) == 0 && !e.jackpot; }},
};

TEST(ForcedSpins, EveryOutcomeIsFoundOnBothSheetsForOneLineAndForAll) {
    // A fixed seed makes the search repeatable from run to run.
    Random random(7);
    for (const MachineSheet* sheet : {&machineTypeA(), &machineTypeB()}) {
        // One line and all lines are the extremes: with one line few screens win, and with all of
        // them a plain loss is harder to find.
        for (int lines : {1, int(sheet->lines.size())}) {
            for (const OutcomeCase& c : kCases) {
                SCOPED_TRACE(sheet->name + " " + std::to_string(lines) + " " + c.name);
                int stops[kReels];
                ASSERT_TRUE(findForcedStops(*sheet, lines, c.outcome, random, stops));
                Evaluation e;
                // The screen is rebuilt from the stops and evaluated here, so the check does not
                // rest on what the search believed it had found.
                evaluate(*sheet, matrixAt(*sheet, stops), lines, e);
                EXPECT_TRUE(c.holds(e, lines));
            }
        }
    }
}

TEST(ForcedSpins, WordsParseInOrderAndAnUnknownWordIsNamed) {
    // The odd spacing and the empty item between two commas are deliberate: both must be skipped
    // without shifting the order.
    Result<std::vector<ForcedOutcome>> list = parseForcedOutcomes(" win, big ,,jackpot,levelup,five,lose");
    ASSERT_TRUE(list.ok());
    const std::vector<ForcedOutcome> expected = {ForcedOutcome::Win,     ForcedOutcome::Big,
                                                 ForcedOutcome::Jackpot, ForcedOutcome::LevelUp,
                                                 ForcedOutcome::Five,    ForcedOutcome::Lose};
    EXPECT_EQ(list.value(), expected);
    Result<std::vector<ForcedOutcome>> bad = parseForcedOutcomes("win,mega");
    ASSERT_FALSE(bad.ok());
    // The word is looked for with its quotes, so the message has to point at the bad word and not
    // just repeat the whole list.
    EXPECT_NE(bad.error().message.find("\"mega\""), std::string::npos) << bad.error().message;
}

TEST(ForcedSpins, DevelopmentSettingsNeedDemoMode) {
    const std::pair<const char*, const char*> given[] = {
        {"test_spins", "big"}, {"test_player", "someone"}, {"test_rounds_now", "true"}};
    for (const auto& [key, value] : given) {
        SCOPED_TRACE(key);
        Settings s;
        // Setting the value succeeds either way; the refusal comes from the separate check, once
        // all settings are known. That is why demo can be switched off afterwards.
        ASSERT_TRUE(s.set(key, value).ok());
        EXPECT_TRUE(checkDevelopmentSettings(s).ok()) << "demo is on by default";
        ASSERT_TRUE(s.set("demo", "false").ok());
        Status refused = checkDevelopmentSettings(s);
        ASSERT_FALSE(refused.ok());
        EXPECT_NE(refused.error().message.find(key), std::string::npos) << refused.error().message;
    }
    // Without this case, a check that refused every server outside demo mode would pass the loop
    // above.
    Settings plain;
    ASSERT_TRUE(plain.set("demo", "false").ok());
    EXPECT_TRUE(checkDevelopmentSettings(plain).ok()) << "nothing given: nothing to refuse";
}

TEST(ForcedSpins, TheServerDoesNotStartWithThemOutsideDemoModeOrWithAnUnknownWord) {
    test::TempDir dir;
    ManualClock clock(1700000000);
    // The first pair has a good word in the wrong mode, the second a bad word in the right mode.
    // "bigger" begins with the valid "big", so matching only the start of a word would let it
    // through.
    for (const auto& [demo, spins] : {std::pair{"false", "big"}, std::pair{"true", "bigger"}}) {
        SCOPED_TRACE(std::string(demo) + " " + spins);
        Settings s = test::testSettings(dir.file("server.db"));
        ASSERT_TRUE(s.set("demo", demo).ok());
        ASSERT_TRUE(s.set("test_spins", spins).ok());
        Result<std::unique_ptr<ServerApp>> app = ServerApp::create(s, clock);
        ASSERT_FALSE(app.ok());
        EXPECT_NE(app.error().message.find("test_spins"), std::string::npos) << app.error().message;
    }
}

TEST(ForcedSpins, RoundsNowStartTheTournamentRoundsAtTheServersStart) {
    const int64_t start = 1700000000;  // 20 s past a minute: stored rounds start at the minute
    // Both values are tried, so the usual alignment to the minute is checked along with the
    // exception to it.
    for (const bool now : {false, true}) {
        SCOPED_TRACE(now);
        test::TempDir dir;
        ManualClock clock(start);
        Settings s = test::testSettings(dir.file("server.db"));
        ASSERT_TRUE(s.set("demo", "true").ok());
        ASSERT_TRUE(s.set("tour_bots", "0").ok());
        ASSERT_TRUE(s.set("test_rounds_now", now ? "true" : "false").ok());
        Result<std::unique_ptr<ServerApp>> app = ServerApp::create(s, clock);
        ASSERT_TRUE(app.ok()) << app.error().message;
        // Integer division drops the seconds: 1700000000 / 60 * 60 is 1699999980, 20 seconds
        // before the start.
        EXPECT_EQ(app.value()->tournaments().phaseAt(TourKind::Fast, start).start,
                  now ? start : start / 60 * 60);
    }
}

class ForcedSpinProtocol : public test::ProtocolFixture {
  protected:
    void configure(Settings& s) override {
        ASSERT_TRUE(s.set("demo", "true").ok());
        ASSERT_TRUE(s.set("tour_bots", "0").ok());
        // The order has to match the tester's spins in the test below, since each of them uses up
        // one word.
        ASSERT_TRUE(s.set("test_spins", "jackpot,big,levelup,five").ok());
        ASSERT_TRUE(s.set("test_player", "forced-device").ok());
        stops_.avoidJackpots(true);
    }
};

// Returns a reference into the answer's own JSON, so the Answer must outlive it. A missing member
// reads as null, and its number as 0, which is why the tests check the status first.
const Json::Value& spinData(const Answer& a) {
    return a.json["result"]["data"][0];
}

TEST_F(ForcedSpinProtocol, TheTestPlayerSpinsTheListThenPlaysAsUsualAndOthersAreUntouched) {
    Player other = client_->guest("other-device");
    Player tester = client_->guest("forced-device");

    // Another player's spin takes the stops the test queued, not the list's first outcome.
    const test::Stops losing = test::findStops(machineTypeA(), [](const Matrix& m) {
        // With no line win, no scatter win and no jackpot, this screen pays exactly 0, which tells
        // it apart from the jackpot at the head of the list.
        Evaluation e;
        evaluate(machineTypeA(), m, 30, e);
        return e.lines.empty() && e.scatterMultiple == 0 && !e.jackpot;
    });
    // The queued stops serve the next spin that is not forced, so they must be pushed just before
    // it.
    stops_.push(losing);
    Answer plain = client_->spin(other, 'A', 10, 30);
    ASSERT_EQ(plain.status, 200) << plain.body;
    EXPECT_EQ(spinData(plain)["total_win"].asInt64(), 0);

    Answer jackpot = client_->spin(tester, 'A', 10, 30);
    ASSERT_EQ(jackpot.status, 200) << jackpot.body;
    EXPECT_TRUE(spinData(jackpot)["win_jackpot"].asBool());
    EXPECT_GT(spinData(jackpot)["jackpot_win"].asInt64(), 0);

    Answer big = client_->spin(tester, 'B', 10, 50);
    ASSERT_EQ(big.status, 200) << big.body;
    // The big win is played on the other machine, which shows that one list serves both.
    EXPECT_TRUE(big.json["result"]["win_type"].isMember("BIG_WIN")) << big.body;
    EXPECT_FALSE(spinData(big)["win_jackpot"].asBool());

    // The smallest stake still completes the level.
    Answer level = client_->spin(tester, 'A', 10, 1);
    ASSERT_EQ(level.status, 200) << level.body;
    EXPECT_TRUE(level.json["result"]["account"]["is_level_up"].asBool()) << level.body;
    // The forced level-up comes with a losing screen, so the bonus checked next cannot be mistaken
    // for a win.
    EXPECT_EQ(spinData(level)["total_win"].asInt64(), 0) << "the level-up is shown on its own";
    EXPECT_GT(level.json["result"]["account"]["level_up_bonus"].asInt64(), 0);

    Answer five = client_->spin(tester, 'B', 25, 50);
    ASSERT_EQ(five.status, 200) << five.body;
    bool fiveShown = false;
    // Each combination marks the cells that take part with 1 and the others with 0, so a sum of 5
    // means that all five reels belong to the win. One such combination is enough.
    for (const Json::Value& c : spinData(five)["combinations"]) {
        int taking = 0;
        for (const Json::Value& cell : c["lineChoose"]) taking += cell.asInt();
        fiveShown = fiveShown || taking == 5;
    }
    EXPECT_TRUE(fiveShown) << five.body;

    // The list is used up: the tester's next spin takes the queued stops again.
    stops_.push(losing);
    Answer after = client_->spin(tester, 'A', 10, 30);
    ASSERT_EQ(after.status, 200) << after.body;
    EXPECT_EQ(spinData(after)["total_win"].asInt64(), 0);
}

}  // namespace
}  // namespace slotsrv
