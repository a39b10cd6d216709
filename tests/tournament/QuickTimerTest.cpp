// The flip-clock countdown: clamps at creation, ticks, the cards that flip (only the changed ones,
// each in 0.6 s), resetTimer and fixTimer's tolerance, and the end of the count.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "TournamentTest.h"
#include "engine/core/Scene.h"
#include "tournament/QuickTimeCard.h"
#include "tournament/QuickTimeCardPart.h"
#include "tournament/QuickTimer.h"
#include "tournament/QuickTimerDelegate.h"

namespace tourtest {
namespace {

// The tests put a real countdown or a single card into a scene, move time with advance() and read
// back the digits the cards hold, so they check what a player would see and not just the seconds
// left. Time starts to count at start(); before that a timer keeps its first value. Creation and
// resetTimer share the same limits, but a reset also ticks once immediately, so its results are
// one second lower. This delegate only counts its calls, which lets the tests tell one
// end-of-count message from repeated ones.
struct CountingDelegate : QuickTimerDelegate {
    void onTimesUp() override { ++calls; }
    int calls = 0;
};

class QuickTimerTest : public TournamentTest {
  protected:
    QuickTimer* makeTimer(int seconds, QuickTimerDelegate* delegate = nullptr) {
        QuickTimer* timer = QuickTimer::create(seconds, delegate);
        EXPECT_NE(timer, nullptr);
        if (timer) scene_->addChild(timer);
        return timer;
    }
    // The four digits as "mm:ss".
    static std::string shown(const QuickTimer* timer) {
        // Cards 0 and 1 hold the minutes and 2 and 3 the seconds, so the colon goes in before card
        // 2: 65 s reads "01:05".
        std::string text;
        for (int i = 0; i < 4; ++i) {
            if (i == 2) text += ':';
            text += static_cast<char>('0' + timer->getCard(i)->getDigit());
        }
        return text;
    }
    static std::array<bool, 4> flipping(const QuickTimer* timer) {
        std::array<bool, 4> out{};
        for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = timer->getCard(i)->isFlipping();
        return out;
    }
};

struct CreationCase {
    int seconds;
    const char* shows;
    const char* log;  // nullptr: no clamp log
};

class QuickTimerCreation : public QuickTimerTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(QuickTimerCreation, ShowsTheClampedTime) {
    const CreationCase& c = GetParam();
    QuickTimer* timer = makeTimer(c.seconds);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(shown(timer), c.shows);
    // Both messages are checked in each case, so a clamp that logs the wrong one, or logs when
    // nothing was clamped, fails too.
    for (const char* line : {"server time error > max", "server time error < min"}) {
        EXPECT_EQ(logContains(line), c.log != nullptr && std::string(c.log) == line) << line;
    }
    // The first digits are simply there; a new timer must not start with a flip.
    EXPECT_EQ(flipping(timer), (std::array<bool, 4>{}));
}

// 99:59 is 5999 s, the most four cards can show. 5999 therefore passes without a log and 6000 is
// the first value to be cut.
INSTANTIATE_TEST_SUITE_P(Clamps, QuickTimerCreation,
                         ::testing::Values(CreationCase{7200, "99:59", "server time error > max"},
                                           CreationCase{6000, "99:59", "server time error > max"},
                                           CreationCase{5999, "99:59", nullptr},
                                           CreationCase{65, "01:05", nullptr},
                                           CreationCase{0, "00:00", nullptr},
                                           CreationCase{-3, "00:00", "server time error < min"}));

TEST_F(QuickTimerTest, CardsSitOnTheBackgroundInTheirColumns) {
    QuickTimer* timer = makeTimer(65);
    ASSERT_NE(timer, nullptr);
    // The height is cut to a whole number, so a background 101 high would give 50.5 + 4 = 54.5 and
    // place the cards at 54.
    const float y = static_cast<float>(static_cast<int>(timer->getContentSize().height / 2 + 4));
    // Cards of a pair are 32 apart; between the minutes and the seconds the step is 40.
    const float xs[] = {18, 50, 90, 122};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(timer->getCard(i)->getPositionX(), xs[i]);
        EXPECT_FLOAT_EQ(timer->getCard(i)->getPositionY(), y);
        EXPECT_FLOAT_EQ(timer->getCard(i)->getScaleY(), 0.96f);
    }
}

struct TickCase {
    int seconds;
    const char* after;
    std::array<bool, 4> flips;  // minutes tens, minutes units, seconds tens, seconds units
};

class QuickTimerTick : public QuickTimerTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(QuickTimerTick, FlipsOnlyTheChangedCards) {
    const TickCase& c = GetParam();
    QuickTimer* timer = makeTimer(c.seconds);
    ASSERT_NE(timer, nullptr);
    timer->start();
    advance(1.0f);
    EXPECT_EQ(shown(timer), c.after);
    // The digits are already new when the flip begins, so the text and the running animation are
    // checked at the same moment.
    EXPECT_EQ(flipping(timer), c.flips);
    // Each flip takes 0.6 s; the next tick comes 0.4 s after that.
    advance(0.55f);
    EXPECT_EQ(flipping(timer), c.flips);
    advance(0.1f);
    EXPECT_EQ(flipping(timer), (std::array<bool, 4>{}));
}

// The cases cover each kind of borrow: 65 changes one digit, 10 changes both seconds, 60 goes from
// 01:00 to 00:59 and leaves the tens of minutes alone, and 600 goes from 10:00 to 09:59 and
// changes all four.
INSTANTIATE_TEST_SUITE_P(Ticks, QuickTimerTick,
                         ::testing::Values(TickCase{65, "01:04", {false, false, false, true}},
                                           TickCase{60, "00:59", {false, true, true, true}},
                                           TickCase{600, "09:59", {true, true, true, true}},
                                           TickCase{11, "00:10", {false, false, false, true}},
                                           TickCase{10, "00:09", {false, false, true, true}}));

TEST_F(QuickTimerTest, AFlipFoldsTheOldUpperHalfThenUnfoldsTheNewLowerHalf) {
    QuickTimeCard* card = QuickTimeCard::create(3);
    ASSERT_NE(card, nullptr);
    scene_->addChild(card);
    // The flip draws on one extra child, so the number of children shows when the overlay comes
    // and when it is gone.
    const size_t before = card->getChildren().size();
    card->setTCNumber(4);
    EXPECT_EQ(card->getDigit(), 4);
    ASSERT_EQ(card->getChildren().size(), before + 1);
    engine::Node* overlay = card->getChildren().back();
    EXPECT_EQ(overlay->getZOrder(), QuickTimeCard::kOverlayZ);
    advance(0.15f);
    // The flip has two halves of 0.3 s. At 0.15 s the fold is halfway, so the scale is about 0.5;
    // the check 0.3 s later falls in the middle of the unfolding.
    EXPECT_NEAR(overlay->getScaleY(), 0.5f, 0.05f);
    // An anchor of 0 fixes the lower edge of the upper half, which is the card's middle line; with
    // an anchor of 1 the lower half hangs from that same line.
    EXPECT_FLOAT_EQ(overlay->getAnchorPoint().y, 0);  // still the old upper half
    advance(0.3f);
    EXPECT_NEAR(overlay->getScaleY(), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(overlay->getAnchorPoint().y, 1);  // now the new lower half, hanging
    advance(0.2f);
    // 0.65 s have passed, just over the full flip, and the overlay must have been removed.
    EXPECT_EQ(card->getChildren().size(), before);
    EXPECT_FALSE(card->isFlipping());
}

struct IllegalCase {
    int digit;
    bool logged;
};

class QuickTimeCardDigits : public QuickTimerTest, public ::testing::WithParamInterface<IllegalCase> {};

TEST_P(QuickTimeCardDigits, RefusesOrIgnoresWithoutFlipping) {
    QuickTimeCard* card = QuickTimeCard::create(5);
    ASSERT_NE(card, nullptr);
    scene_->addChild(card);
    card->setTCNumber(GetParam().digit);
    EXPECT_EQ(card->getDigit(), 5);
    EXPECT_FALSE(card->isFlipping());
    EXPECT_EQ(logContains("TCNumber=" + std::to_string(GetParam().digit) + " is illegal"), GetParam().logged);
}

// 5 is the digit already on the card, so it is passed over without a log; the other values are
// outside 0 to 9 and are reported.
INSTANTIATE_TEST_SUITE_P(Digits, QuickTimeCardDigits,
                         ::testing::Values(IllegalCase{10, true}, IllegalCase{-1, true},
                                           IllegalCase{100, true}, IllegalCase{5, false}));

TEST_F(QuickTimerTest, ResetShowsOneSecondLessAtOnceAndKeepsTicking) {
    QuickTimer* timer = makeTimer(30);
    ASSERT_NE(timer, nullptr);
    timer->start();
    // 125 becomes 124 through the immediate tick, which reads 02:04.
    timer->resetTimer(125);
    EXPECT_EQ(timer->getRemaining(), 124);
    EXPECT_EQ(shown(timer), "02:04");
    advance(1.0f);
    EXPECT_EQ(shown(timer), "02:03");
}

TEST_F(QuickTimerTest, ResetBeyondTheCardsIsClampedLikeCreation) {
    QuickTimer* timer = makeTimer(30);
    ASSERT_NE(timer, nullptr);
    timer->resetTimer(100000);
    // 100000 is first cut to 5999, and the immediate tick then leaves 5998. For -20 the value is
    // raised to 0, and the tick must not take it below that.
    EXPECT_EQ(shown(timer), "99:58");
    EXPECT_TRUE(logContains("server time error > max"));
    timer->resetTimer(-20);
    EXPECT_EQ(shown(timer), "00:00");
    EXPECT_TRUE(logContains("server time error < min"));
}

struct FixCase {
    int target;
    bool resets;
};

class QuickTimerFix : public QuickTimerTest, public ::testing::WithParamInterface<FixCase> {};

TEST_P(QuickTimerFix, CorrectsOnlyADriftOfMoreThanFourSeconds) {
    QuickTimer* timer = makeTimer(100);
    ASSERT_NE(timer, nullptr);
    timer->start();
    timer->fixTimer(GetParam().target);
    // A difference of exactly four, as with 104 and 96, is still accepted. From five on the timer
    // is reset, with its usual tick: 105 gives 104 and 95 gives 94.
    EXPECT_EQ(timer->getRemaining(), GetParam().resets ? GetParam().target - 1 : 100);
}

INSTANTIATE_TEST_SUITE_P(Tolerance, QuickTimerFix,
                         ::testing::Values(FixCase{103, false}, FixCase{97, false}, FixCase{104, false},
                                           FixCase{96, false}, FixCase{105, true}, FixCase{95, true},
                                           FixCase{40, true}));

TEST_F(QuickTimerTest, AtZeroStopsAndTellsTheDelegateOnce) {
    CountingDelegate delegate;
    QuickTimer* timer = makeTimer(2, &delegate);
    ASSERT_NE(timer, nullptr);
    timer->start();
    advance(2.0f);
    EXPECT_EQ(shown(timer), "00:00");
    // Reaching 00:00 is not yet the end: the delegate hears of it on the following tick, a full
    // second later, so that the last second is shown in full.
    EXPECT_EQ(delegate.calls, 0);
    advance(1.0f);
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_FALSE(timer->isTicking());
    advance(5.0f);
    EXPECT_EQ(delegate.calls, 1);
}

TEST_F(QuickTimerTest, AResetToZeroTellsTheDelegateOnceAndAResetLaterStartsAgain) {
    CountingDelegate delegate;
    QuickTimer* timer = makeTimer(10, &delegate);
    ASSERT_NE(timer, nullptr);
    timer->start();
    // The immediate tick finds nothing left, so the delegate is called inside resetTimer itself
    // and not a second later.
    timer->resetTimer(0);
    EXPECT_EQ(delegate.calls, 1);
    advance(3.0f);
    EXPECT_EQ(delegate.calls, 1);
    timer->resetTimer(5);
    // The count had stopped at zero, so the reset has to start the ticking again without another
    // call to start(). 5 becomes 4 at once and 3 after one second.
    EXPECT_TRUE(timer->isTicking());
    advance(1.0f);
    EXPECT_EQ(shown(timer), "00:03");
}

TEST_F(QuickTimerTest, WithoutADelegateTheEndIsQuiet) {
    QuickTimer* timer = makeTimer(1);
    ASSERT_NE(timer, nullptr);
    timer->start();
    // The count reaches 0 after one second and ends on the next tick, so 3 s go well past the
    // point where a delegate would have been called.
    advance(3.0f);
    EXPECT_EQ(shown(timer), "00:00");
    EXPECT_FALSE(timer->isTicking());
}

}  // namespace
}  // namespace tourtest
