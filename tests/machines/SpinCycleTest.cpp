// The spin cycle of a real machine against scripted answers from an in-process server: what each
// kind of answer leads to, the stop cascade and its sounds, the presentation chain's order and
// timing, the auto-spin loop and its stop, and answers the machine must not act on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "SpinScript.h"
#include "data/DataCenter.h"
#include "dialogs/ConnectionErrorDialog.h"
#include "dialogs/MaintenanceDialog.h"
#include "dialogs/StoreDialog.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/render/SpriteFrameCache.h"
#include "slots/DisplayScreen.h"
#include "slots/KindWinLayer.h"
#include "slots/SlotsColumn.h"
#include "slots/SlotsItem.h"
#include "slots/ThemedSlotsScene.h"
#include "ui/KVButton.h"
#include "ui/NumberLabel.h"

namespace machinetest {
namespace {

constexpr int kOz = 21;        // 3 rows, 30 lines
constexpr int kKingkong = 17;  // 4 rows, 50 lines

// The base the other answers build on. Its balance is 997000: the million the machine opens with
// less the 3000 stake, which is what the server would report after a lost spin.
Answer noWin(int rows = 3) {
    Answer a;
    a.matrix = quietMatrix(rows);
    a.credits = 1000000 - 3000;
    return a;
}

Answer oneLine(int rows = 3) {
    Answer a = noWin(rows);
    a.matrix[0][1] = a.matrix[1][1] = a.matrix[2][1] = 7;
    a.lines = {{std::vector<int>(5, 1), {1, 1, 1, 0, 0}, 150, 4}};
    a.win = 150;
    a.winTypes = 1;
    a.credits = 1000000 - 3000 + 150;
    return a;
}

// Row 2 of every reel holds the same symbol and all five flags are set. The balance becomes 997000
// + 900 = 997900.
Answer fiveOfAKind() {
    Answer a = noWin();
    for (auto& reel : a.matrix) reel[2] = 6;
    a.lines = {{std::vector<int>(5, 2), std::vector<int>(5, 1), 900, 3}};
    a.win = 900;
    a.winTypes = 2;
    a.credits = 1000000 - 3000 + 900;
    return a;
}

// The line's win is raised together with the total, so the tip and the win counter both end at
// 60000. The kinds used below are 1 for "Big Win !", 2 for "Super Win !" and 3 for "Mega Win !".
Answer bigWin(int kinds) {
    Answer a = oneLine();
    a.bigWinTypes = kinds;
    a.win = 60000;
    a.lines[0].win = 60000;
    a.credits = 1000000 - 3000 + 60000;
    return a;
}

// The flags in the jackpot matrix and the cells set to symbol 11 must name the same places: reel 0
// row 1, reel 2 row 0 and reel 4 row 2. The jackpot goes into the balance but not into the win, so
// without a big win the label shows 0 while the balance is 997000 + 250000 = 1247000; with one it
// is 1307000.
Answer jackpot(int bigKinds = 0) {
    Answer a = bigKinds ? bigWin(bigKinds) : noWin();
    a.jackpot = {{0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}};
    a.matrix[0][1] = a.matrix[2][0] = a.matrix[4][2] = 11;
    a.winJackpot = true;
    a.jackpotWin = 250000;
    a.credits += 250000;
    return a;
}

// --- what each answer leads to ----------------------------------------------------------------------

struct Outcome {
    const char* name;
    std::function<Answer()> answer;
    bool connectionError;
    bool maintenance;
    const char* tipAfter;  // the tip 12 s after the reels rest (null: not checked)
    // These two are read only when the answer is accepted. The rows that end in a dialog leave
    // them at 0, because the test returns before it compares them.
    long long winShown;
    long long balanceShown;
};

// SpinTest also serves plain TEST_F tests, so the parameter is mixed in beside it.
class Outcomes : public SpinTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(Outcomes, AnswerLeadsToItsPresentation) {
    const Outcome& c = GetParam();
    open(kOz);
    script(c.answer());
    machine_->spinAction();
    // Checked before the answer is awaited, so this is the machine's own deduction and not the
    // balance sent by the server.
    EXPECT_EQ(data().getCoin(), 1000000 - 3000) << "the stake leaves at once";
    ASSERT_TRUE(awaitAnswer());
    step();

    EXPECT_EQ(findAll<ConnectionErrorDialog>().size(), c.connectionError ? 1u : 0u);
    EXPECT_EQ(findAll<MaintenanceDialog>().size(), c.maintenance ? 1u : 0u);
    // A refused answer never brings the reels to rest, so waiting for them to settle would fail.
    // Three seconds is well past the half second after which reel 0 would get its stop order, so
    // reels still rolling then were given none.
    if (c.connectionError || c.maintenance) {
        advance(3.0f);
        for (SlotsColumn* reel : machine_->getReels())
            EXPECT_TRUE(reel->isRolling()) << "nothing stops on garbage";
        EXPECT_FALSE(machine_->getButton(BottomBarButton::Spin)->isEnabled());
        return;
    }
    ASSERT_TRUE(awaitSettled());
    // Long enough for the slowest presentation in the table. A jackpot with a big win is still in
    // its show about 10 s after the reels rest, and the line tip is expected by about 11 s.
    advance(12.0f);
    if (c.tipAfter) {
        EXPECT_EQ(textOf(machine_->getTipLabel()), c.tipAfter);
    }
    EXPECT_EQ(machine_->getWin(), c.winShown);
    // This is the number on screen, which has to have reached the same balance as the stored coins
    // below by now.
    EXPECT_EQ(machine_->getCoinsLabel()->getCurrentValue(), c.balanceShown);
    EXPECT_EQ(data().getCoin(), c.balanceShown);
    EXPECT_TRUE(machine_->getButton(BottomBarButton::Spin)->isEnabled());
}

// Starts from a winning answer, so a machine that acted on the damaged one would have a win to
// show and a balance to change.
Answer spoiled(const std::function<void(Answer&)>& edit) {
    Answer a = oneLine();
    edit(a);
    return a;
}

// The answer is a function taking no arguments, so fiveOfAKind can be named directly, while the
// builders with a default argument need a lambda around them. Keep the status text "maintance"
// letter for letter: that case expects the maintenance dialog, whereas "error" expects the
// connection dialog.
const Outcome kOutcomes[] = {
    {"no_win", [] { return noWin(); }, false, false, "Good Luck ...", 0, 997000},
    {"one_line", [] { return oneLine(); }, false, false, "LINE 4   PAYS 150", 150, 997150},
    {"five_of_a_kind", fiveOfAKind, false, false, "LINE 3   PAYS 900", 900, 997900},
    {"big_win", [] { return bigWin(1); }, false, false, "LINE 4   PAYS 60000", 60000, 1057000},
    {"mega_win", [] { return bigWin(3); }, false, false, "LINE 4   PAYS 60000", 60000, 1057000},
    {"jackpot", [] { return jackpot(); }, false, false, nullptr, 0, 1247000},
    {"jackpot_with_big_win", [] { return jackpot(2); }, false, false, "LINE 4   PAYS 60000", 60000, 1307000},
    {"maintenance", [] { return spoiled([](Answer& a) { a.status = "maintance"; }); }, false, true, nullptr,
     0, 0},
    {"status_not_ok", [] { return spoiled([](Answer& a) { a.status = "error"; }); }, true, false, nullptr, 0,
     0},
    {"four_reels", [] { return spoiled([](Answer& a) { a.matrix.pop_back(); }); }, true, false, nullptr, 0,
     0},
    {"four_rows", [] { return spoiled([](Answer& a) { a.matrix = quietMatrix(4); }); }, true, false, nullptr,
     0, 0},
    {"unknown_symbol", [] { return spoiled([](Answer& a) { a.matrix[3][0] = 42; }); }, true, false, nullptr,
     0, 0},
    {"line_row_out_of_range", [] { return spoiled([](Answer& a) { a.lines[0].rows[2] = 7; }); }, true, false,
     nullptr, 0, 0},
    {"line_too_short", [] { return spoiled([](Answer& a) {
                                // Two flags where the line needs one for each of the five reels.
                                a.lines[0].choose = {1, 1};
                            }); }, true, false,
     nullptr, 0, 0},
    {"jackpot_matrix_short", [] { return spoiled([](Answer& a) {
                                      // The only reel given has the right height, so the fault is
                                      // the four that are absent.
                                      a.jackpot = {{0, 0, 0}};
                                  }); }, true, false,
     nullptr, 0, 0},
    {"no_spin_data", [] { return spoiled([](Answer& a) { a.spins = 0; }); }, true, false, nullptr, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Answers, Outcomes, ::testing::ValuesIn(kOutcomes),
                         [](const ::testing::TestParamInfo<Outcome>& p) {
                             return std::string(p.param.name);
                         });

// --- reels ------------------------------------------------------------------------------------------

TEST_F(SpinTest, ReelsStopLeftToRightEachAfterTheOneBeforeHasSettled) {
    open(kOz);
    script(noWin());
    machine_->spinAction();
    ASSERT_TRUE(awaitAnswer());
    // Frames are counted from 1, so -1 can stand for "not seen yet" and the tests for a negative
    // value keep the first frame at which each event was noticed.
    std::vector<int> settledAt(5, -1);
    std::vector<int> stopOrderAt(5, -1);
    // 300 frames are 5 s at 60 frames a second, the rate behind the 30 frames for half a second
    // and the 12 frames for 0.2 s below.
    for (int frame = 1; frame <= 300; ++frame) {
        step();
        for (size_t i = 0; i < 5; ++i) {
            SlotsColumn* reel = machine_->getReels()[i];
            if (stopOrderAt[i] < 0 && !reel->isRolling()) stopOrderAt[i] = frame;
            if (settledAt[i] < 0 && reel->isStoped()) settledAt[i] = frame;
        }
    }
    EXPECT_EQ(stopOrderAt[0], 30) << "reel 0 is told to stop half a second after the answer";
    // From its stop order a reel travels rows + 2 cells plus the part of a cell it had begun, then
    // settles 0.2 s (12 frames) after the snap.
    const float cell = machine_->getReels()[0]->getItemHeight();
    // For 3 rows the shortest way is 3 + 2 = 5 cells. The speed is a distance per frame, so the
    // quotient counts frames. The cast rounds down and one more frame is taken off, which keeps
    // this a true lower bound.
    const int shortest =
        static_cast<int>(5 * cell / SlotsColumn::kSpeed) - 1 + 12;  // an order given late in a frame
    // The upper bound allows a whole extra cell for the one already begun, so 6 cells, rounded up
    // with one frame to spare.
    const int longest = static_cast<int>(std::ceil(6 * cell / SlotsColumn::kSpeed)) + 1 + 12;
    for (size_t i = 0; i < 5; ++i) {
        // The order has to come in the very frame in which the reel to the left is seen to rest.
        // Reel 0 has no such neighbour; its order is timed from the answer.
        if (i > 0) {
            EXPECT_EQ(stopOrderAt[i], settledAt[i - 1]) << "reel " << i;
        }
        EXPECT_GE(settledAt[i] - stopOrderAt[i], shortest) << "reel " << i;
        EXPECT_LE(settledAt[i] - stopOrderAt[i], longest) << "reel " << i;
    }
    // The quiet matrix: every row of reel i shows symbol i + 1 ("oz_item_5.png" is id 1).
    const char* pictures[] = {"oz_item_5.png", "oz_item_6.png", "oz_item_7.png", "oz_item_8.png",
                              "oz_item_11.png"};
    for (size_t i = 0; i < 5; ++i) {
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(machine_->getReels()[i]->getItemAtRow(row)->getImageName(), pictures[i])
                << i << "/" << row;
    }
    // The loop ran over all five stops, so a count of one shows that the notice belongs to the
    // machine and is not repeated for each reel.
    EXPECT_EQ(countLogsContaining("onSlotsMachineStoped"), 1u);
}

TEST_F(SpinTest, StopButtonStopsTheReelsAFifteenthSecondApart) {
    open(kOz);
    script(noWin());
    machine_->spinAction();
    ASSERT_TRUE(awaitAnswer());
    EXPECT_EQ(machine_->getButtonMode(), BasicSlotsScene::kButtonModeStop);
    EXPECT_TRUE(visibleOnScreen(machine_->getButton(BottomBarButton::Stop)));
    press(machine_, BottomBarButton::Stop);
    // No frame is stepped between the press and this check, so the button itself must stop reel 0
    // and may not leave that to the next update.
    EXPECT_FALSE(machine_->getReels()[0]->isRolling())
        << "reel 0's pending order is replaced by an immediate one";
    EXPECT_TRUE(machine_->getReels()[1]->isRolling());
    // Reel 1 must have its order by 0.15 s and reel 2 must not, which fixes the gap between
    // neighbours from both sides.
    advance(0.15f);
    EXPECT_FALSE(machine_->getReels()[1]->isRolling());
    EXPECT_TRUE(machine_->getReels()[2]->isRolling());
    // This makes 0.60 s since the press, four gaps of 0.15 s, by which time reel 4 has been told
    // to stop too.
    advance(0.45f);
    for (SlotsColumn* reel : machine_->getReels()) EXPECT_FALSE(reel->isRolling());
    // The button turns back to spin when the last reel has its order, without waiting for the
    // reels to settle; that wait comes in the next statement.
    EXPECT_EQ(machine_->getButtonMode(), BasicSlotsScene::kButtonModeSpin);
    ASSERT_TRUE(awaitSettled(2.0f));
}

TEST_F(SpinTest, JackpotSymbolsPlaySpecialStopsInOrderAndPop) {
    open(kOz);
    Answer a = noWin();
    // Two jackpot symbols without a jackpot win: reel 1 row 1 and reel 3 row 0. The matrix carries
    // symbol 11 in the same two cells.
    a.jackpot = {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    a.matrix[1][1] = a.matrix[3][0] = 11;
    script(a);
    machine_->spinAction();
    ASSERT_TRUE(awaitAnswer());
    // Drops the sounds of the spin's start, so the list read after the loop covers the stops only.
    clearAudio();
    bool popSeen = false;
    for (int frame = 0; frame < 240 && !machine_->allReelsStopped(); ++frame) {
        step();
        // The pop is a child with tag 101 for the cell at reel 1, row 1. It removes itself after a
        // short while, so it has to be looked for in every frame and the sighting remembered.
        popSeen = popSeen || machine_->getPopLayer()->getChildByTag(1 * 100 + 1) != nullptr;
    }
    std::vector<std::string> stops;
    // Effects come in playing order. "reel_sound/" is 11 characters long, so the cut leaves the
    // bare file name.
    for (const std::string& path : effectPaths()) {
        if (path.find("reel_sound/") != std::string::npos)
            stops.push_back(path.substr(path.find("reel_sound/") + 11));
    }
    ASSERT_EQ(stops.size(), 5u);
    // rfind with position 0 matches only at the start of the name. The dot at the end of the
    // prefix leaves the file extension open but shuts out longer names. The number in a special
    // stop counts the special reels so far, so reel 3 plays number 1 and not 3.
    EXPECT_EQ(stops[0].rfind("reel_stop.", 0), 0u) << stops[0];
    EXPECT_EQ(stops[1].rfind("reel_special_stop_0.", 0), 0u) << stops[1];
    EXPECT_EQ(stops[2].rfind("reel_stop.", 0), 0u) << stops[2];
    EXPECT_EQ(stops[3].rfind("reel_special_stop_1.", 0), 0u) << stops[3];
    EXPECT_EQ(stops[4].rfind("reel_stop.", 0), 0u) << stops[4];
    EXPECT_TRUE(popSeen);
    advance(0.5f);
    EXPECT_EQ(machine_->getPopLayer()->getChildrenCount(), 0u) << "pops remove themselves";
}

// --- presentation chain -----------------------------------------------------------------------------

TEST_F(SpinTest, FiveOfAKindFliesTheBadgeThenTheBigWinThenTheLines) {
    open(kOz);
    Answer a = fiveOfAKind();
    a.bigWinTypes = 1;
    script(a);
    machine_->spinAction();
    ASSERT_TRUE(awaitAnswer());
    ASSERT_TRUE(awaitSettled());
    EXPECT_EQ(textOf(machine_->getTipLabel()), "LINE 3   PAYS 900")
        << "the five-of-a-kind line shows at once";
    EXPECT_EQ(findAll<KindWinLayer>().size(), 1u);
    EXPECT_GT(machine_->getEffectLayer()->getChildrenCount(), 0u);
    // 2.9 s and then 3.1 s after the reels rest, one check on each side of the 3 s the badge is
    // given.
    advance(2.9f);
    EXPECT_NE(machine_->getDisplay()->getMode(), DisplayModeAnimation);
    advance(0.2f);
    EXPECT_EQ(machine_->getDisplay()->getMode(), DisplayModeAnimation) << "the big-win show 3 s later";
    EXPECT_EQ(textOf(machine_->getTipLabel()), "Big Win !");
    // The target is set when the count-up begins, so it can be checked at once, while the current
    // value would still be on its way.
    EXPECT_EQ(machine_->getWinLabel()->getTargetValue(), 900);
    advance(1.0f);
    EXPECT_NE(machine_->getActionByTag(ThemedSlotsScene::kLineCycleTag), nullptr)
        << "lines 1 s after the show";
}

struct WinClassCase {
    int winTypes;
    const char* stem;  // null: no jingle
};

class WinClasses : public SpinTest, public ::testing::WithParamInterface<WinClassCase> {};

TEST_P(WinClasses, TheJinglePlaysByTheNumberOfWinTypes) {
    open(kOz);
    Answer a = oneLine();
    // The line and its win of 150 stay the same in every case, so only this number can choose the
    // jingle. With 0 there is no jingle although the line still pays.
    a.winTypes = GetParam().winTypes;
    script(a);
    machine_->spinAction();
    ASSERT_TRUE(awaitAnswer());
    // Cleared after the answer and before the reels rest, which leaves the reel stops and the
    // jingle in the recording.
    clearAudio();
    ASSERT_TRUE(awaitSettled());
    step();
    size_t jingles = 0;
    // All four jingles are counted, not just the expected one, so playing a second one of another
    // class fails the test as well.
    for (const char* stem : {"tiny_win", "small_win", "middle_win", "high_win"}) {
        for (const std::string& path : effectPaths())
            jingles += path.find(std::string("/") + stem + "_sound_") != std::string::npos;
    }
    size_t expected = 0;
    if (GetParam().stem) {
        for (const std::string& path : effectPaths())
            expected += path.find(GetParam().stem) != std::string::npos;
        EXPECT_EQ(expected, 1u) << GetParam().stem;
    }
    EXPECT_EQ(jingles, GetParam().stem ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Classes, WinClasses,
                         ::testing::Values(WinClassCase{0, nullptr}, WinClassCase{1, "/tiny_win_sound_"},
                                           WinClassCase{2, "/small_win_sound_"},
                                           WinClassCase{3, "/middle_win_sound_"},
                                           WinClassCase{4, "/high_win_sound_"}));

// The count-up time depends on the machine as well as on the kind of win: kind 1 takes 3 s on one
// and 4 s on the other, kind 3 takes 7 s and 10 s.
struct BigWinCase {
    int gameId;
    int kinds;
    float countSeconds;
    const char* tip;
};

class BigWins : public SpinTest, public ::testing::WithParamInterface<BigWinCase> {};

TEST_P(BigWins, CountUpLastsByTheMachinesRuleAndTheShowByItsKind) {
    const BigWinCase& c = GetParam();
    open(c.gameId);
    Answer a = bigWin(c.kinds);
    // The 4-row machine refuses a 3-row matrix. The quiet one has no winning symbols left in it,
    // which does not matter here because the win is taken from the answer's line list.
    if (c.gameId == kKingkong) {
        a.matrix = quietMatrix(4);
        a.lines[0].rows = std::vector<int>(5, 1);
    }
    script(a);
    machine_->spinAction();
    ASSERT_TRUE(awaitAnswer());
    ASSERT_TRUE(awaitSettled());
    // The show starts 1 s after the reels rest; the extra frame keeps the check from landing
    // exactly on that edge.
    advance(1.0f + 1.0f / 60);
    EXPECT_EQ(textOf(machine_->getTipLabel()), c.tip);
    // Stops just short of the end of the count, then goes just past it. For a 3 s count the two
    // checks fall about 3.8 s and 4.1 s after the reels rest, with the end expected near 4.0 s.
    advance(c.countSeconds - 0.2f);
    EXPECT_LT(machine_->getWinLabel()->getCurrentValue(), 60000);
    advance(0.3f);
    EXPECT_EQ(machine_->getWinLabel()->getCurrentValue(), 60000);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BigWins,
                         ::testing::Values(BigWinCase{kOz, 1, 3, "Big Win !"},
                                           BigWinCase{kOz, 2, 5, "Super Win !"},
                                           BigWinCase{kOz, 3, 7, "Mega Win !"},
                                           BigWinCase{kKingkong, 1, 4, "Big Win !"},
                                           BigWinCase{kKingkong, 3, 10, "Mega Win !"}));

TEST_F(SpinTest, AJackpotWithABigWinSkipsTheBigWinShowAndStartsTheLinesAtOnce) {
    open(kOz);
    // The answer asks for both a jackpot and a kind 2 show. On this machine the jackpot has to win
    // and the other must be left out.
    script(jackpot(2));
    machine_->spinAction();
    ASSERT_TRUE(awaitAnswer());
    ASSERT_TRUE(awaitSettled());
    EXPECT_EQ(textOf(machine_->getTipLabel()), "Congratulations  ! You Win Jackpot  !!!");
    EXPECT_EQ(pages_.particles, 1);
    const engine::SpriteFrame* bannerFrame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("win_jackpot_anim_0.png");
    EXPECT_EQ(spritesShowing(machine_->getEffectLayer(), bannerFrame), 1u) << "the jackpot banner";
    advance(1.0f);
    EXPECT_TRUE(screenshot(resDir() + "../screenshots/machines/oz_jackpot_banner.png"));
    // Together with the second before, this is 6.05 s after the reels rest, when the banner has
    // given way to the cells. Three sprites are expected, one for each flag in the answer.
    advance(5.05f);
    const engine::SpriteFrame* jackpotFrame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("jackpot_anim_0.png");
    ASSERT_NE(jackpotFrame, nullptr);
    EXPECT_EQ(spritesShowing(machine_->getEffectLayer(), jackpotFrame), 3u)
        << "the three jackpot cells, 6 s in";
    advance(0.25f);
    EXPECT_TRUE(screenshot(resDir() + "../screenshots/machines/oz_jackpot_cells.png"));
    // Brings the total to 10.05 s, and the next call to 11.05 s. By then the line tip must be up,
    // with no "Super Win !" show in between.
    advance(3.75f);
    advance(1.0f);
    EXPECT_NE(textOf(machine_->getTipLabel()), "Super Win !");
    EXPECT_EQ(textOf(machine_->getTipLabel()), "LINE 4   PAYS 60000");
    // 997000 + 60000 + 250000 = 1307000. Adding the jackpot again on the client would give
    // 1557000.
    EXPECT_EQ(data().getCoin(), 1307000) << "the jackpot win is in the answer's balance once";
}

// The wait is in seconds from the reels resting to the start of the win, and it differs between
// the machines: 3 s and 2 s.
struct LevelUpCase {
    int gameId;
    float wait;
};

class LevelUps : public SpinTest, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(LevelUps, TheBannerComesFirstAndTheWinAfterTheMachinesWait) {
    open(GetParam().gameId);
    Answer a = oneLine(GetParam().gameId == kKingkong ? 4 : 3);
    a.levelUp = true;
    script(a);
    machine_->spinAction();
    ASSERT_TRUE(awaitAnswer());
    ASSERT_TRUE(awaitSettled());
    EXPECT_EQ(textOf(machine_->getTipLabel()), "Level Up !!!");
    // Checks 0.1 s before the wait ends and 0.05 s after it. The target value is used because it
    // jumps from 0 to 150 when the win starts, whereas the shown number climbs.
    advance(GetParam().wait - 0.1f);
    EXPECT_EQ(machine_->getWinLabel()->getTargetValue(), 0);
    advance(0.15f);
    EXPECT_EQ(machine_->getWinLabel()->getTargetValue(), 150);
}

TEST_F(SpinTest, ALevelUpBannerDoesNotCutAJackpotShowShortOnA50LineMachine) {
    open(kKingkong);
    Answer a = noWin(4);
    // Four flags per reel for the 4-row machine, again on the cells that get symbol 11. The last
    // one uses row 3, which a 3-row machine does not have.
    a.jackpot = {{0, 1, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}};
    a.matrix[0][1] = a.matrix[2][0] = a.matrix[4][3] = 11;
    a.winJackpot = true;
    a.jackpotWin = 80000;
    a.levelUp = true;
    script(a);
    machine_->spinAction();
    ASSERT_TRUE(awaitAnswer());
    ASSERT_TRUE(awaitSettled());
    EXPECT_EQ(textOf(machine_->getTipLabel()), "Level Up !!!");
    // Just past the 2 s this machine waits after a level-up, so the jackpot show has only now
    // begun.
    advance(2.05f);
    EXPECT_EQ(textOf(machine_->getTipLabel()), "Congratulations  ! You Win Jackpot  !!!");
    // 3.05 s after the reels rest. The banner's own end at 2.5 s falls inside the jackpot show and
    // must not switch the display back to messages.
    advance(1.0f);
    EXPECT_EQ(machine_->getDisplay()->getMode(), DisplayModeAnimation) << "past the banner's 2.5 s";
    // 14.05 s in all: 2 s of waiting, 12 s of show and a small margin.
    advance(11.0f);
    EXPECT_EQ(machine_->getDisplay()->getMode(), DisplayModeMessage)
        << "the jackpot show ends after its 12 s";
}

INSTANTIATE_TEST_SUITE_P(Machines, LevelUps,
                         ::testing::Values(LevelUpCase{kOz, 3.0f}, LevelUpCase{kKingkong, 2.0f}));

TEST_F(SpinTest, OneWinningLineIsShownAgainEveryTwoSeconds) {
    open(kOz);
    script(oneLine());
    machine_->spinAction();
    ASSERT_TRUE(awaitAnswer());
    ASSERT_TRUE(awaitSettled());
    EXPECT_EQ(textOf(machine_->getTipLabel()), "LINE 4   PAYS 150");
    EXPECT_FALSE(machine_->getButton(BottomBarButton::Spin)->isEnabled());
    // Shifts the checks off the exact beat. The line is shown at 0 s, so round 0 looks at 1.95 s
    // and 2.05 s, and round 1 at 3.95 s and 4.05 s.
    advance(0.05f);
    for (int round = 0; round < 3; ++round) {
        // Blanking the tip makes its return proof of a new showing; otherwise the old text would
        // pass the check.
        machine_->setTip("");
        advance(1.9f);
        EXPECT_EQ(textOf(machine_->getTipLabel()), "") << "round " << round;
        advance(0.1f);
        EXPECT_EQ(textOf(machine_->getTipLabel()), "LINE 4   PAYS 150") << "round " << round;
    }
    EXPECT_TRUE(machine_->getButton(BottomBarButton::Spin)->isEnabled());
    machine_->unShow();
    machine_->setTip("");
    // Longer than one 2 s round, so a cycle still running would have written the tip again.
    advance(3.0f);
    EXPECT_EQ(textOf(machine_->getTipLabel()), "") << "hiding the machine ends the cycle";
}

TEST_F(SpinTest, AWinUnlocksTheButtonsOneSecondIntoTheLines) {
    open(kOz);
    script(oneLine());
    machine_->spinAction();
    ASSERT_TRUE(awaitAnswer());
    ASSERT_TRUE(awaitSettled());
    // 0.95 s and then 1.05 s after the reels rest, on both sides of the 1 s lock.
    advance(0.95f);
    EXPECT_FALSE(machine_->getButton(BottomBarButton::Spin)->isEnabled());
    advance(0.1f);
    EXPECT_TRUE(machine_->getButton(BottomBarButton::Spin)->isEnabled());
}

TEST_F(SpinTest, ASpinWithoutWinUnlocksHalfASecondAfterTheReelsRest) {
    open(kOz);
    script(noWin());
    machine_->spinAction();
    ASSERT_TRUE(awaitAnswer());
    ASSERT_TRUE(awaitSettled());
    // A lost spin has no lines to present, so the lock is half as long: still closed at 0.45 s,
    // open at 0.55 s.
    advance(0.45f);
    EXPECT_FALSE(machine_->getButton(BottomBarButton::BetUp)->isEnabled());
    advance(0.1f);
    EXPECT_TRUE(machine_->getButton(BottomBarButton::BetUp)->isEnabled());
    EXPECT_EQ(textOf(machine_->getTipLabel()), "Good Luck ...");
}

struct AdvertCase {
    int gameId;
    size_t shown;
};

class MachineInterstitials : public SpinTest, public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(MachineInterstitials, EveryMachineButTheElvenCountsItsSpins) {
    open(GetParam().gameId);
    // An interval of 1 makes the advert due after a single spin, so one spin is enough to tell the
    // machines that count from the one that does not.
    data().adInterval = 1;
    script(noWin(GetParam().gameId == kKingkong ? 4 : 3));
    machine_->spinAction();
    ASSERT_TRUE(awaitAnswer());
    ASSERT_TRUE(awaitSettled());
    const std::vector<std::string> lines = logs();
    // Compares whole log lines, so a longer message that merely contains the word is not counted.
    EXPECT_EQ(static_cast<size_t>(std::count(lines.begin(), lines.end(), "showAppLovin")), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Machines, MachineInterstitials,
                         ::testing::Values(AdvertCase{kOz, 1}, AdvertCase{kKingkong, 1}, AdvertCase{3, 0}));

TEST_F(SpinTest, TheThemeMusicLoopsWhileSpinningAndFadesOutOnceTheReelsRest) {
    open(kOz);
    // Two answers are scripted because the test starts a second spin to see what the music does,
    // though it does not wait for that spin to finish.
    script({noWin(), noWin()});
    machine_->spinAction();
    const engine::RecordingAudioBackend* audio =
        engine::SimpleAudioEngine::getInstance()->getRecordingBackend();
    EXPECT_NE(audio->musicPath().find("ui/oz/sound/oz_spin"), std::string::npos) << audio->musicPath();
    EXPECT_TRUE(audio->isMusicLooping());
    ASSERT_TRUE(awaitAnswer());
    ASSERT_TRUE(awaitSettled());
    EXPECT_FALSE(audio->isMusicPaused());
    // The check just before finds the music still playing as the reels rest; by 1.05 s the 1 s
    // fade must have ended in a pause.
    advance(1.05f);
    EXPECT_TRUE(audio->isMusicPaused()) << "faded to silence over 1 s, then paused";
    machine_->spinAction();
    EXPECT_FALSE(audio->isMusicPaused()) << "the next spin resumes the same track";
    // One start for two spins: the track was resumed where it paused and not begun again.
    EXPECT_EQ(audio->eventsOf(engine::AudioEvent::Kind::PlayMusic).size(), 1u);
}

TEST_F(SpinTest, TheStopButtonDoesNothingBeforeTheAnswer) {
    open(kOz);
    script(noWin());
    machine_->spinAction();
    // Called directly and before any answer is in. The reels must keep rolling, and the waits that
    // follow show that the early call does not spoil the normal stop later.
    machine_->stopAction();
    for (SlotsColumn* reel : machine_->getReels()) EXPECT_TRUE(reel->isRolling());
    ASSERT_TRUE(awaitAnswer());
    ASSERT_TRUE(awaitSettled());
}

// --- auto-spin --------------------------------------------------------------------------------------

TEST_F(SpinTest, AutoSpinRunsUntilTheCoinsRunOutThenOpensTheStore) {
    open(kOz);
    // Enough for exactly two stakes of 3000. The scripted balances follow the same steps, 7000 to
    // 4000 to 1000, and 1000 cannot pay for a third spin.
    data().setCoin(7000);
    Answer a = noWin();
    a.credits = 4000;
    Answer b = noWin();
    b.credits = 1000;
    script({a, b});
    press(machine_, BottomBarButton::AutoSpin);
    EXPECT_EQ(machine_->getSpinMode(), BasicSlotsScene::kSpinModeAuto);
    EXPECT_TRUE(visibleOnScreen(machine_->getButton(BottomBarButton::StopAutoSpin)));
    ASSERT_TRUE(awaitAnswer());
    ASSERT_TRUE(awaitSettled());
    EXPECT_EQ(machine_->getButtonMode(), BasicSlotsScene::kButtonModeStopAutoSpin);
    // Ends as soon as the machine drops back to manual mode; the limit of 1200 frames, 20 s of
    // machine time, keeps a series that never ends from hanging the test.
    for (int frame = 0; frame < 20 * 60 && machine_->getSpinMode() == BasicSlotsScene::kSpinModeAuto;
         ++frame) {
        // Frames here run faster than real time, while the in-process server answers in real time.
        // The short sleep gives the second answer a chance to arrive before the frames are used
        // up.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        step();
    }
    EXPECT_EQ(spinRequests(), 2u);
    EXPECT_EQ(data().getCoin(), 1000);
    EXPECT_EQ(findAll<StoreDialog>().size(), 1u);
    EXPECT_EQ(machine_->getSpinMode(), BasicSlotsScene::kSpinModeManual);
    EXPECT_TRUE(visibleOnScreen(machine_->getButton(BottomBarButton::Spin)));
    EXPECT_TRUE(visibleOnScreen(machine_->getButton(BottomBarButton::AutoSpin)));
    EXPECT_FALSE(machine_->getButton(BottomBarButton::StopAutoSpin)->isVisible());
}

TEST_F(SpinTest, StoppingAutoSpinMidSpinFinishesThatSpinThenReturnsToManual) {
    open(kOz);
    script(oneLine());
    press(machine_, BottomBarButton::AutoSpin);
    ASSERT_TRUE(awaitAnswer());
    // Pressed after the answer but before the reels rest. The mode changes at once, while the
    // running spin still has to play out and show its win of 150.
    press(machine_, BottomBarButton::StopAutoSpin);
    EXPECT_EQ(machine_->getSpinMode(), BasicSlotsScene::kSpinModeManual);
    ASSERT_TRUE(awaitSettled());
    // Leaves room for the win to be presented and for another automatic spin to give itself away
    // in the request count.
    advance(6.0f);
    EXPECT_EQ(spinRequests(), 1u) << "no further spin";
    EXPECT_EQ(machine_->getButtonMode(), BasicSlotsScene::kButtonModeSpin);
    EXPECT_TRUE(machine_->getButton(BottomBarButton::Spin)->isEnabled());
    EXPECT_EQ(machine_->getWin(), 150);
}

TEST_F(SpinTest, AStopPressedWhileTheNextAutoSpinWaitsEndsTheSeries) {
    open(kOz);
    script(noWin());
    press(machine_, BottomBarButton::AutoSpin);
    ASSERT_TRUE(awaitAnswer());
    ASSERT_TRUE(awaitSettled());
    // The reels have rested and the next spin is only waiting for its time. Stopping now must
    // cancel that pending start, which the 3 s after it would otherwise reveal as a second
    // request.
    advance(1.0f);
    machine_->stopAutoSpinAction();
    advance(3.0f);
    EXPECT_EQ(spinRequests(), 1u);
    EXPECT_EQ(machine_->getSpinMode(), BasicSlotsScene::kSpinModeManual);
    EXPECT_TRUE(machine_->getButton(BottomBarButton::Spin)->isEnabled());
}

// --- answers the machine must not act on ------------------------------------------------------------

TEST_F(SpinTest, AnAnswerForARequestThatIsNotCurrentIsIgnored) {
    open(kOz);
    // A request the machine did not start itself, so it is not the machine's current one.
    SpinAPI* stale = SpinAPI::create(machine_, 100, 30, 0);
    stale->decode(oneLine().text());
    // The answer must decode well; otherwise the machine might turn it down for its content, and
    // the test would say nothing about stale requests.
    ASSERT_TRUE(stale->decodeOk);
    // Both callbacks are tried. Acting on the first would leave a result behind, and acting on the
    // second would open the error dialog.
    machine_->requestFinished(stale);
    machine_->requestFailed(stale);
    step();
    EXPECT_TRUE(findAll<ConnectionErrorDialog>().empty());
    for (SlotsColumn* reel : machine_->getReels()) EXPECT_TRUE(reel->isStoped());
    EXPECT_FALSE(machine_->hasResult());
}

TEST_F(SpinTest, ATransportFailureOpensTheConnectionErrorDialog) {
    open(kOz);
    // Set after the scene is open and before the spin, so only the spin request meets a local port
    // where nobody listens.
    data().gameServerUrl = "http://127.0.0.1:" + std::to_string(nettest::closedPort());
    machine_->spinAction();
    ASSERT_TRUE(awaitAnswer());
    step();
    EXPECT_EQ(findAll<ConnectionErrorDialog>().size(), 1u);
    // As with a malformed answer, the reels are left rolling behind the dialog.
    EXPECT_TRUE(machine_->getReels()[0]->isRolling());
}

TEST_F(SpinTest, LeavingTheSceneCancelsTheRequest) {
    open(kOz);
    script(oneLine());
    // Removing the machine from its parent gives up the parent's reference. This extra one keeps
    // the object alive for the checks that follow and is paid back by the release at the end.
    machine_->retain();
    machine_->spinAction();
    ASSERT_NE(machine_->getCurrentRequest(), nullptr);
    machine_->removeFromParent();
    // The request must be dropped during the removal itself, since no frame has been stepped
    // since.
    EXPECT_EQ(machine_->getCurrentRequest(), nullptr);
    // Real time for the server's answer to come in, followed by frames in which a late callback
    // would be delivered. Without both, the test could pass simply because the answer was slow.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    advance(1.0f);
    EXPECT_FALSE(machine_->hasResult());
    for (SlotsColumn* reel : machine_->getReels()) EXPECT_TRUE(reel->isRolling()) << "no answer reached it";
    machine_->release();
    // The test has given back its reference, so the fixture's pointer is cleared to keep it from
    // being used after this.
    machine_ = nullptr;
}

}  // namespace
}  // namespace machinetest
