// The daily pick game: the draw rule, the greeting and the ten cups, picking, the reveal of the
// cups left (by cup index, a tenth of a second apart), the summary, and the collection against an
// in-process server: credited and refreshed, refused, or failed and tried again from the summary.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "StoreFixture.h"
#include "TestServer.h"
#include "data/DataCenter.h"
#include "dialogs/CollectDailyBonusDialog.h"
#include "dialogs/PrizeDraw.h"
#include "dialogs/TotalDailyBonusDialog.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "ui/KVButton.h"

namespace {

using dialogtest::button;
using dialogtest::label;
using dialogtest::picture;
using engine::Vec2;

// The shared instance, through which the tests hand the dialogs their lists and read back the
// balance.
DataCenter& data() {
    return *Singleton<DataCenter>::getInstance();
}

// --- the draw rule ---------------------------------------------------------------------------------

struct DrawCase {
    std::vector<int> list;
    // One number per take; there may be more of them than values, to draw from a list already
    // empty.
    std::vector<uint32_t> randoms;
    std::vector<int> draws;  // what comes out, in order
};

class PrizeDrawTest : public ::testing::TestWithParam<DrawCase> {};

// While more than one value is left, the number picks among all but the last, as r modulo (size -
// 1). That is what holds the last value back until it is alone. An empty list yields no value, and
// the list must shrink by exactly the number drawn.
TEST_P(PrizeDrawTest, TakesByTheRandomNumberAndKeepsTheLastValueForLast) {
    std::vector<int> list = GetParam().list;
    std::vector<int> drawn;
    for (uint32_t r : GetParam().randoms) {
        const std::optional<int> v = prize_draw::take(list, r);
        if (v) drawn.push_back(*v);
    }
    EXPECT_EQ(drawn, GetParam().draws);
    EXPECT_EQ(list.size(), GetParam().list.size() - drawn.size());
}

// In the third row 0xffffffff modulo 2 is 1, which takes 200; the next number is taken modulo 1,
// so 100 follows, and 5000 is left whatever the 7 says. A remainder over all three values would
// have given 0 and taken 100 first.
INSTANTIATE_TEST_SUITE_P(
    Lists, PrizeDrawTest,
    ::testing::Values(DrawCase{{100, 200, 5000}, {0, 0, 0}, {100, 200, 5000}},
                      DrawCase{{100, 200, 5000}, {1, 0, 0}, {200, 100, 5000}},
                      DrawCase{{100, 200, 5000}, {0xffffffffu, 0xfffffffeu, 7}, {200, 100, 5000}},
                      DrawCase{{7}, {12345}, {7}},
                      DrawCase{{5, 5, 9}, {1, 1, 1}, {5, 5, 9}},  // the first equal value goes
                      DrawCase{{-50, 0, 2147483647}, {0, 0, 0}, {-50, 0, 2147483647}},
                      DrawCase{{}, {3}, {}},                  // empty: nothing to draw
                      DrawCase{{1, 2}, {9, 9, 9}, {1, 2}}));  // past the end: nothing more

// --- the dialog ------------------------------------------------------------------------------------

class DailyBonusTest : public dialogtest::StoreFixture {
  protected:
    // Points the lobby address at the in-process server. The final 1 makes setenv replace a value
    // already present in the environment.
    void SetUp() override {
        StoreFixture::SetUp();
        setenv("SLOTS_LOBBY_URL", server_.url("/").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SLOTS_LOBBY_URL");
        StoreFixture::TearDown();
    }

    // Fills the shared data before create(), since the dialog takes its content from there, then
    // shows the game and lets it settle. The length of prizes is the number of picks, the day 3
    // feeds the greeting and the 4 feeds the summary. Logs are cleared last, so later log checks
    // see only what the test itself causes. Returns null if creation fails, which callers must
    // check.
    TotalDailyBonusDialog* open(std::vector<int> prizes, std::vector<int> missed) {
        data().dayBonusList = std::move(prizes);
        data().dayMissBonusList = std::move(missed);
        data().dailyBonusDay = 3;
        data().dailyBonusNextCount = 4;
        TotalDailyBonusDialog* game = TotalDailyBonusDialog::create();
        EXPECT_NE(game, nullptr);
        if (!game) return nullptr;
        held_.reset(game);
        game->show();
        settle();
        clearLogs();
        return game;
    }
    // Null when no button carries the tag. A picked or revealed cup keeps its button as a hidden
    // child, so this still finds it afterwards.
    static KVButton* cup(TotalDailyBonusDialog* game, int k) {
        return dynamic_cast<KVButton*>(
            game->getCupLayer()->getChildByTag(TotalDailyBonusDialog::kCupTag + k));
    }
    // The amount label shown on cup k once it is revealed; null before.
    static engine::LabelTTF* amountOn(TotalDailyBonusDialog* game, int k) {
        // The revealed cup is a separate sprite placed exactly where the button stands, so the two
        // are matched by equal position. The cup index must be valid, as the button is used
        // without a null check.
        const Vec2 at = cup(game, k)->getPosition();
        for (engine::Node* child : game->getCupLayer()->getChildren()) {
            auto* revealed = dynamic_cast<engine::Sprite*>(child);
            if (!revealed || revealed->getPosition() != at) continue;
            for (engine::Node* grandchild : revealed->getChildren()) {
                if (auto* text = dynamic_cast<engine::LabelTTF*>(grandchild)) return text;
            }
        }
        return nullptr;
    }
    void pick(TotalDailyBonusDialog* game, const std::vector<int>& cups) {
        for (int k : cups) tapNode(cup(game, k));
    }
    // The newest summary on screen, or null if there is none.
    CollectDailyBonusDialog* summary() const {
        const auto found = dialogsOnScreen<CollectDailyBonusDialog>();
        return found.empty() ? nullptr : found.back();
    }
    // Steps real frames until `done`, for answers from the server thread.
    bool pumpUntil(const std::function<bool()>& done) {
        // The limit is in wall-clock time because the answer comes from another thread; the short
        // sleep lets that thread run between frames. Returns false on timeout, so callers wrap it
        // in an assertion.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Reads the dialog, so a reference must keep it alive even after it has left the scene.
    bool onScreen(const Dialog* dialog) const { return dialog->getParent() == scene_; }

    nettest::TestServer server_;
    // Keeps the game alive after it leaves the scene, so that tests can still ask for its parent
    // and scale.
    engine::RefPtr<Dialog> held_;
};

TEST_F(DailyBonusTest, GreetsWithTheStreakAndThePicksAndLaysOutTenCups) {
    TotalDailyBonusDialog* game = open({100, 200, 5000}, {1, 2, 3, 4, 5, 6, 7});
    ASSERT_NE(game, nullptr);
    engine::Node* background = picture(game, "big_dialog_bg.png");
    ASSERT_NE(background, nullptr);
    const engine::Size s = background->getContentSize();
    EXPECT_EQ(picture(game, "welcome_back_label.png")->getPosition(), Vec2(s.width / 2, s.height - 51));
    // Each line: three left-anchored labels, 5 points apart, the number in gold.
    struct Line {
        std::vector<std::string> texts;
        float y;
    };
    for (const Line& line : {Line{{"YOU'VE LOGGED IN FOR ", "3", " CONSECUTIVE DAYS"}, s.height - 125},
                             Line{{"PICKS", "3", " PRIZES NOW"}, s.height - 164}}) {
        std::vector<engine::LabelTTF*> labels;
        for (const std::string& text : line.texts) {
            engine::LabelTTF* l = nullptr;
            // The text alone is not enough: "3" occurs in both lines, as the streak and as the
            // number of picks, so the height has to match too.
            for (engine::Node* child : background->getChildren()) {
                auto* candidate = dynamic_cast<engine::LabelTTF*>(child);
                if (candidate && candidate->getString() == text && candidate->getPosition().y == line.y)
                    l = candidate;
            }
            ASSERT_NE(l, nullptr) << text;
            EXPECT_EQ(l->getAnchorPoint(), Vec2(0, 0.5f));
            EXPECT_EQ(l->getFontName(), "Arial");
            EXPECT_EQ(l->getFontSize(), 32);
            labels.push_back(l);
        }
        EXPECT_EQ(labels[1]->getColor(), (engine::Color3B{247, 197, 25}));
        EXPECT_EQ(labels[0]->getColor(), (engine::Color3B{184, 188, 224}));
        // Positions follow from the measured width of the label before, so the check holds for
        // whatever width the font gives.
        for (size_t i = 1; i < labels.size(); ++i) {
            EXPECT_FLOAT_EQ(labels[i]->getPositionX(),
                            labels[i - 1]->getPositionX() + labels[i - 1]->getContentSize().width + 5);
        }
        // Centred on the widest text the line can show, so a shorter one starts further right.
        EXPECT_GT(labels[0]->getPositionX(), 0);
        EXPECT_LT(labels[2]->getPositionX() + labels[2]->getContentSize().width, s.width / 2 + s.width / 2);
    }
    engine::Layer* area = game->getCupLayer();
    EXPECT_EQ(area->getContentSize(), (engine::Size{740, 320}));
    EXPECT_EQ(area->getPosition(), Vec2(s.width / 2, s.height - 380));
    const engine::Size c = cup(game, 0)->getContentSize();
    // The 120 is a margin of 60 on each side. What five cups leave of the remaining width is split
    // over the four gaps between them.
    const float gap = (740 - 120 - 5 * c.width) / 4;
    for (int k = 0; k < 10; ++k) {
        KVButton* b = cup(game, k);
        ASSERT_NE(b, nullptr) << k;
        // Cups are numbered left to right, five to a row, and row 1 lies above row 0 because y
        // grows upward. Cup 7, for example, is row 1, column 2.
        const int row = k / 5;
        const int column = k % 5;
        EXPECT_EQ(b->getPosition(), Vec2(c.width / 2 + 60 + column * (gap + c.width),
                                         c.height / 2 + 20 + row * (c.height + 10)))
            << k;
    }
    EXPECT_EQ(cup(game, 10), nullptr);
}

TEST_F(DailyBonusTest, ThreePicksRevealTheirPrizesAndTheLastIsAlwaysTheListsLast) {
    TotalDailyBonusDialog* game = open({100, 200, 5000}, {1, 2, 3, 4, 5, 6, 7});
    ASSERT_NE(game, nullptr);
    // Fixes the draws: 1 modulo 2 takes 200 from the three values, then 0 takes 100. The third
    // pick has one value left, so no number can change it.
    randomValues({1, 0});
    pick(game, {4, 0});
    ASSERT_NE(amountOn(game, 4), nullptr);
    EXPECT_EQ(amountOn(game, 4)->getString(), "$ 200");
    EXPECT_EQ(amountOn(game, 0)->getString(), "$ 100");
    EXPECT_FALSE(cup(game, 4)->isVisible());
    pick(game, {4});  // already picked: its button is gone, so the tap reaches no cup
    EXPECT_EQ(game->getPicksLeft(), 1);
    pick(game, {9});
    EXPECT_EQ(amountOn(game, 9)->getString(), "$ 5000");
    EXPECT_EQ(amountOn(game, 9)->getFontName(), "fonts/Bebas Neue.ttf");
    EXPECT_EQ(game->getTotal(), 5300);
    EXPECT_TRUE(data().dayBonusList.empty());
    // Three clicks for four taps: the tap on the hidden cup 4 makes no sound and uses up no pick.
    EXPECT_EQ(effectsPlayed("sound/click"), 3u);
    EXPECT_TRUE(logContains("collect index:9"));
}

TEST_F(DailyBonusTest, TheCupsLeftRevealByIndexATenthApartAndTheSummaryFollows) {
    TotalDailyBonusDialog* game = open({100, 200, 5000}, {1, 2, 3, 4, 5, 6, 7});
    ASSERT_NE(game, nullptr);
    // The random numbers are not fixed here, because the order of the prizes does not matter: all
    // three are taken and the total is 5300 either way.
    pick(game, {2, 7});
    pick(game, {9});
    const float revealStart = TotalDailyBonusDialog::kRevealDelaySeconds;
    std::map<int, float> revealedAt;
    CollectDailyBonusDialog* shown = nullptr;
    float summaryAt = -1;
    // Steps four seconds frame by frame and notes the first frame in which each cup's log line and
    // the summary appear. The log keeps its lines, so each time is recorded once only.
    for (int frame = 1; frame <= 60 * 4; ++frame) {
        step(1);
        const float now = frame / 60.0f;
        for (int k = 0; k < 10; ++k) {
            if (!revealedAt.count(k) && logContains("********index: " + std::to_string(k)))
                revealedAt[k] = now;
        }
        if (!shown && (shown = summary())) summaryAt = now;
    }
    // The offset is the cup's index times 0.1 s, not its place among the cups left: picked cups 2,
    // 7 and 9 leave holes in the timing, and cup 3 comes at 0.3 although it is the third to open.
    const std::map<int, float> expected = {{0, 0.0f}, {1, 0.1f}, {3, 0.3f}, {4, 0.4f},
                                           {5, 0.5f}, {6, 0.6f}, {8, 0.8f}};
    ASSERT_EQ(revealedAt.size(), expected.size());
    for (const auto& [k, offset] : expected) {
        // One and a half frames, 0.025 s, of tolerance: enough for rounding to whole frames, far
        // less than the 0.1 s between neighbours.
        EXPECT_NEAR(revealedAt[k] - revealStart, offset, 1.5f / 60) << k;
        ASSERT_NE(amountOn(game, k), nullptr) << k;
        EXPECT_EQ(amountOn(game, k)->getColor(), (engine::Color3B{204, 202, 202})) << k;
    }
    EXPECT_TRUE(data().dayMissBonusList.empty());
    ASSERT_NE(shown, nullptr);
    // The summary is timed from the start of the reveal, not from the last cup, which opened at
    // 0.8.
    EXPECT_NEAR(summaryAt - revealStart, 3.0f, 1.5f / 60);
    EXPECT_NE(label(shown, "$  5300"), nullptr);
    EXPECT_NE(label(shown, "4"), nullptr);  // tomorrow's picks, not today's 3
    EXPECT_EQ(label(shown, "3"), nullptr);
}

TEST_F(DailyBonusTest, ARevealedCupCarriesItsPlateAndAmountBelowItsMiddle) {
    TotalDailyBonusDialog* game = open({700}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_NE(game, nullptr);
    pick(game, {6});
    engine::LabelTTF* amount = amountOn(game, 6);
    ASSERT_NE(amount, nullptr);
    auto* revealed = dynamic_cast<engine::Sprite*>(amount->getParent());
    ASSERT_NE(revealed, nullptr);
    EXPECT_TRUE(dialogtest::shows(revealed->getSpriteFrame(), "enable_cup.png"));
    const engine::Size c = revealed->getContentSize();
    engine::Sprite* plate = picture(revealed, "daily_btn.png");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getPosition(), Vec2(c.width / 2, c.height / 2 - 50));
    EXPECT_EQ(amount->getPosition(), Vec2(c.width / 2, c.height / 2 - 52));
    EXPECT_EQ(amount->getFontSize(), 32);
    // A single pick ends the picking, so the reveal starts by itself after its delay; cup 0 is due
    // first, at offset 0.
    advance(1.0f);  // cup 0 has revealed what was missed
    engine::LabelTTF* missed = amountOn(game, 0);
    ASSERT_NE(missed, nullptr);
    auto* empty = dynamic_cast<engine::Sprite*>(missed->getParent());
    EXPECT_TRUE(dialogtest::shows(empty->getSpriteFrame(), "disable_cup.png"));
    EXPECT_NE(picture(empty, "daily_btn_disable.png"), nullptr);
    EXPECT_EQ(missed->getPosition(), Vec2(c.width / 2, c.height / 2 - 52));
}

TEST_F(DailyBonusTest, TheSummaryShowsTomorrowsPicksAndTheTotalWhereTheyBelong) {
    TotalDailyBonusDialog* game = open({100000, 50000}, {});
    ASSERT_NE(game, nullptr);
    pick(game, {0, 1});
    // The summary is due 3.5 s after the last pick, with or without cups to reveal; 3.6 leaves a
    // few frames to spare.
    advance(3.6f);
    CollectDailyBonusDialog* shown = summary();
    ASSERT_NE(shown, nullptr);
    engine::Node* background = picture(shown, "dialog_bg.png");
    ASSERT_NE(background, nullptr);
    const engine::Size s = background->getContentSize();
    EXPECT_EQ(picture(shown, "total_daily_bonus_label.png")->getPosition(), Vec2(s.width / 2, s.height - 51));
    EXPECT_EQ(button(shown, "close_btn.png")->getPosition(), Vec2(s.width / 2, 50));
    for (const char* text : {"COME BACK TOMORROW FOR ", "4", " PICKS"}) {
        engine::LabelTTF* l = label(shown, text);
        ASSERT_NE(l, nullptr) << text;
        EXPECT_EQ(l->getPositionY(), s.height - 190) << text;
        EXPECT_EQ(l->getAnchorPoint(), Vec2(0, 0.5f)) << text;
    }
    engine::Sprite* money = picture(shown, "total_daily_bonus_money_bg.png");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->getPosition(), Vec2(s.width / 2, s.height - 290));
    engine::LabelTTF* total = label(money, "$  150000");
    ASSERT_NE(total, nullptr);
    const engine::Size m = money->getContentSize();
    EXPECT_EQ(total->getPosition(), Vec2(m.width / 2, m.height / 2 - 2));
    EXPECT_EQ(total->getFontName(), "fonts/Bebas Neue.ttf");
    EXPECT_EQ(total->getFontSize(), 55);
    EXPECT_EQ(total->getColor(), (engine::Color3B{249, 199, 39}));
}

// With all ten cups picked the reveal has nothing to open, yet the summary must not depend on a
// last cup being revealed. The total is 1 + 2 + ... + 10 = 55.
TEST_F(DailyBonusTest, TenPicksLeaveNoCupToRevealAndTheSummaryComesThreeAndAHalfSecondsLater) {
    TotalDailyBonusDialog* game = open({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {});
    ASSERT_NE(game, nullptr);
    pick(game, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(game->getTotal(), 55);
    // The two advances bracket the moment: nothing at 3.4 s, the summary present at 3.55 s.
    advance(3.4f);
    EXPECT_EQ(summary(), nullptr);
    advance(0.15f);
    ASSERT_NE(summary(), nullptr);
    EXPECT_NE(label(summary(), "$  55"), nullptr);
    EXPECT_FALSE(logContains("********index:"));
}

// Between the last pick and the reveal the other cups are still visible and take taps. Such a tap
// plays its sound but must not draw a prize, open the cup or change the total of 100.
TEST_F(DailyBonusTest, ATapAfterTheLastPickOnlyClicks) {
    TotalDailyBonusDialog* game = open({100}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_NE(game, nullptr);
    pick(game, {5});
    pick(game, {6});
    EXPECT_EQ(effectsPlayed("sound/click"), 2u);
    EXPECT_EQ(game->getTotal(), 100);
    EXPECT_EQ(amountOn(game, 6), nullptr);
    EXPECT_FALSE(logContains("collect index:6"));
}

struct ShortCase {
    const char* name;
    std::vector<int> prizes;
    std::vector<int> missed;
    int amountsShown;  // unpicked cups that show an amount
};

// Reuses the dialog helpers of DailyBonusTest and adds the row as a test parameter.
class DailyBonusShortListsTest : public DailyBonusTest, public ::testing::WithParamInterface<ShortCase> {};

// The cups left may outnumber the missed amounts. They must still open, without an amount, and the
// summary must still come with its close button, the player's way out.
TEST_P(DailyBonusShortListsTest, AListTooShortNeverLeavesThePlayerStuck) {
    TotalDailyBonusDialog* game = open(GetParam().prizes, GetParam().missed);
    ASSERT_NE(game, nullptr);
    // One pick per prize on cups 0 to n - 1. For "no_picks" the list is empty and nothing is
    // tapped, so the game has to start the reveal without a last pick to trigger it.
    std::vector<int> cups(GetParam().prizes.size());
    std::iota(cups.begin(), cups.end(), 0);
    pick(game, cups);
    advance(3.6f);
    int shown = 0;
    for (size_t k = GetParam().prizes.size(); k < 10; ++k) {
        // The button goes for every unpicked cup, whether or not an amount was left for it.
        EXPECT_FALSE(cup(game, static_cast<int>(k))->isVisible()) << k;
        shown += amountOn(game, static_cast<int>(k)) != nullptr;
    }
    EXPECT_EQ(shown, GetParam().amountsShown);
    ASSERT_NE(summary(), nullptr);
    EXPECT_NE(button(summary(), "close_btn.png"), nullptr);
}

// In "two_missed_amounts" three cups are picked and seven are left: two show an amount and five
// open bare. The names become part of the test names, where GoogleTest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lists, DailyBonusShortListsTest,
                         ::testing::Values(ShortCase{"no_missed_amounts", {10, 20}, {}, 0},
                                           ShortCase{"two_missed_amounts", {10, 20, 30}, {1, 2}, 2},
                                           ShortCase{"no_picks", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10}),
                         [](const ::testing::TestParamInfo<ShortCase>& p) { return p.param.name; });

// --- collecting ------------------------------------------------------------------------------------

struct CollectCase {
    const char* name;
    int status;
    std::string body;
    bool payment;       // "PAYMENT" posted
    long long balance;  // afterwards
};

class DailyBonusCollectTest : public DailyBonusTest, public ::testing::WithParamInterface<CollectCase> {};

// Closing the summary sends the request. Once the answer is handled the game waits 0.2 s and then
// plays its exit, even when the answer could not be read.
TEST_P(DailyBonusCollectTest, ClosingTheSummaryCollectsAndTheGameLeavesAFifthOfASecondAfterTheAnswer) {
    // The answer is set before anything is tapped, because the close button sends the request at
    // once.
    server_.answer("/player/collectpreday", GetParam().body, GetParam().status);
    data().setCoin(1000);
    TotalDailyBonusDialog* game = open({100, 200}, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(game, nullptr);
    int payments = 0;
    // Registered with the game's container as the observer, the key by which it is removed at the
    // end. The callback writes to the local counter, so it must not outlive this test body.
    engine::NotificationCenter::getInstance()->addObserver(game->getContainer(), "PAYMENT",
                                                           [&payments](engine::Ref*) { ++payments; });
    pick(game, {0, 1});
    advance(3.6f);
    CollectDailyBonusDialog* shown = summary();
    ASSERT_NE(shown, nullptr);
    // The summary leaves the screen during the test but is tapped again and asked for its parent
    // afterwards, so it needs a reference of its own; held_ covers only the game.
    engine::RefPtr<Dialog> heldSummary(shown);
    KVButton* close = button(shown, "close_btn.png");
    tapNode(close);
    tapNode(close);  // a second tap during the exit sends nothing more
    // The trailing space matches the log line of either outcome, successful or failed, so one wait
    // serves all rows.
    ASSERT_TRUE(pumpUntil([&] { return logContains("m_collectDailyBonusAPI "); }));
    EXPECT_EQ(server_.received().size(), 1u);
    EXPECT_EQ(server_.received().at(0).query.at("playerId"), "20871");
    // The scale of the container shows whether the exit has started: unchanged 0.15 s after the
    // answer, changed by 0.25 s, and after another 0.4 s both dialogs are gone.
    advance(0.15f);
    EXPECT_FLOAT_EQ(game->getContainer()->getScale(), 1.0f);  // the exit has not begun
    advance(0.1f);
    EXPECT_NE(game->getContainer()->getScale(), 1.0f);
    advance(0.4f);
    EXPECT_FALSE(onScreen(game));
    EXPECT_FALSE(onScreen(shown));
    EXPECT_EQ(payments, GetParam().payment ? 1 : 0);
    EXPECT_EQ(data().getCoin(), GetParam().balance);
    engine::NotificationCenter::getInstance()->removeAllObservers(game->getContainer());
}

// newCredits replaces the balance and is not added to it: 1000 becomes 1300. The refusal still
// posts "PAYMENT" although the coins stay as they were, while a body that is not JSON changes
// nothing and posts nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, DailyBonusCollectTest,
    ::testing::Values(
        CollectCase{"credited", 200, R"({"status":"ok","newCredits":1300,"day_level2":3})", true, 1300},
        // Refused (nothing to collect): the balance stays, and the screens refresh.
        CollectCase{"refused", 409, R"({"status":"error","code":1007,"result":{"errorCode":1007}})", true,
                    1000},
        CollectCase{"not_json", 200, "<html>", false, 1000}),
    [](const ::testing::TestParamInfo<CollectCase>& p) { return p.param.name; });

// A request that gets no answer at all differs from a refusal: the game stays and shows a summary
// again with the same total, so the prize is not lost and the player can retry.
TEST_F(DailyBonusTest, AFailedCollectionBringsTheSummaryBackAndItsCloseTriesAgain) {
    server_.answer("/player/collectpreday", R"({"status":"ok","newCredits":1300,"day_level2":3})");
    // Replaces the address from SetUp with a port where nothing listens, so the connection itself
    // fails. The answer prepared on server_ is not reached until the address is switched back.
    setenv("SLOTS_LOBBY_URL", ("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/").c_str(), 1);
    TotalDailyBonusDialog* game = open({100}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_NE(game, nullptr);
    pick(game, {3});
    advance(3.6f);
    ASSERT_NE(summary(), nullptr);
    tapNode(button(summary(), "close_btn.png"));
    ASSERT_TRUE(pumpUntil([&] { return logContains("m_collectDailyBonusAPI failed"); }));
    settle();
    EXPECT_TRUE(onScreen(game));
    CollectDailyBonusDialog* again = summary();
    ASSERT_NE(again, nullptr);  // something to press
    EXPECT_NE(label(again, "$  100"), nullptr);

    // The address is changed while the game is already open, so the second attempt succeeds only
    // if it is read anew for the request.
    setenv("SLOTS_LOBBY_URL", server_.url("/").c_str(), 1);  // the network is back
    tapNode(button(again, "close_btn.png"));
    ASSERT_TRUE(pumpUntil([&] { return logContains("m_collectDailyBonusAPI successful"); }));
    // Covers the 0.2 s wait after the answer and the exit that follows.
    advance(0.6f);
    EXPECT_FALSE(onScreen(game));
    EXPECT_EQ(data().getCoin(), 1300);
}

TEST_F(DailyBonusTest, LeavingTheSceneCancelsThePendingCollection) {
    // The handler holds its answer back for 300 ms, which leaves time to take the game off the
    // scene while the request is under way.
    server_.route("/player/collectpreday", [](const nettest::Exchange&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return nettest::Reply{200, R"({"status":"ok","newCredits":1300,"day_level2":3})"};
    });
    TotalDailyBonusDialog* game = open({100}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_NE(game, nullptr);
    pick(game, {3});
    advance(3.6f);
    tapNode(button(summary(), "close_btn.png"));
    // Makes sure the request has reached the server before the game is removed; otherwise the test
    // could pass without a transfer to cancel.
    ASSERT_TRUE(server_.waitForRequests(1, 10));
    // held_ still refers to the game, so it is not destroyed here. The cancelling has to come from
    // leaving the scene, not from the destructor.
    game->removeFromParent();
    // Well past the answer, so the transfer has ended and handed its reference back.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
    // Used as a timer: frames keep running for 900 ms, three times the server's delay, so a
    // callback that had not been cancelled would get its chance to log and change the balance.
    ASSERT_TRUE(pumpUntil([until] { return std::chrono::steady_clock::now() > until; }));
    EXPECT_FALSE(logContains("m_collectDailyBonusAPI"));
    EXPECT_EQ(data().getCoin(), 0);
}

}  // namespace
