// The machine layer on its own: controls and their states, bet and line stepping, money in 64 bits,
// the jackpot line between machines, tips, light shows and the prompts. A probe machine stands in
// for a themed one and counts the hooks it is asked for.
#include <gtest/gtest.h>

#include <algorithm>

#include "MachineFixture.h"
#include "data/DataCenter.h"
#include "dialogs/ConnectionErrorDialog.h"
#include "dialogs/LoadingSceneHandOver.h"
#include "dialogs/MaintenanceDialog.h"
#include "dialogs/RateDialog.h"
#include "dialogs/StoreDialog.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Values.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/NotificationCenter.h"
#include "slots/BasicSlotsScene.h"
#include "slots/DisplayScreen.h"
#include "slots/SlotsSceneDelegate.h"
#include "ui/KVButton.h"
#include "ui/NumberLabel.h"

namespace machinetest {
namespace {

// Answers the machine's hooks with counters and rolls nothing, so a test sees which hook was
// reached and how often. Both onSpin() and spin() add to `spins`; a count of 1 after a press
// therefore means that just one of them ran.
class ProbeMachine : public BasicSlotsScene {
  public:
    static ProbeMachine* create(int lines) {
        auto* machine = new ProbeMachine();
        // Stored before init(), so that a call to getTotalLineCount() made from there gets the
        // test's number and not the default 30.
        machine->lineCount = lines;
        if (machine->init()) {
            // The caller gets a machine it does not own: the autorelease pool drops the first
            // hold, and a machine that must live on needs a parent or retain().
            machine->autorelease();
            return machine;
        }
        delete machine;
        return nullptr;
    }

    int lineCount = 30;
    int spins = 0;
    int stops = 0;
    int helps = 0;
    int lineStops = 0;
    int jackpotBanners = 0;

  protected:
    void stopAnimLine() override { ++lineStops; }
    void onSpin() override { ++spins; }
    void onStop() override { ++stops; }
    void onHelp() override { ++helps; }
    void gotoPrePage() override {
        if (delegate_) delegate_->prePage();
    }
    void gotoNextPage() override {
        if (delegate_) delegate_->nextPage();
    }
    void playWinJackpotAnim() override { ++jackpotBanners; }
    void spin() override { ++spins; }
    int getTotalLineCount() override { return lineCount; }
};

// A page layer that counts what it was asked for; `reenter` presses the machine's button again from
// inside the page switch.
struct CountingPages : SlotsSceneDelegate {
    int previous = 0;
    int next = 0;
    int particles = 0;
    BasicSlotsScene* reenter = nullptr;
    void playParticleAnim() override { ++particles; }
    void prePage() override { ++previous; }
    void nextPage() override {
        ++next;
        // Calls back into the machine while it is still switching. `next` is raised first, so a
        // nested switch that got through would show in the count.
        if (reenter) reenter->nextPageAction();
    }
};

class MachineLayer : public MachineTest {
  protected:
    ProbeMachine* make(int lines = 30) {
        ProbeMachine* machine = ProbeMachine::create(lines);
        present(machine);
        return machine;
    }

    // Cuts the texture's path down to start at ui/reskin/, so comparisons do not depend on where
    // the resources lie. The light's texture must come from that folder; with no texture the
    // result is empty.
    static std::string lightFile(BasicSlotsScene* machine) {
        const engine::Texture2D* texture = machine->getLight()->getTexture();
        if (!texture) return "";
        const std::string& path = texture->getPath();
        return path.substr(path.find("ui/reskin/"));
    }
};

// --- bet and lines -----------------------------------------------------------------------------------

struct BetCase {
    int start;
    bool up;
    int expected;
};

class BetStepping : public MachineLayer, public ::testing::WithParamInterface<BetCase> {};

TEST_P(BetStepping, StepsThroughTheListAndWraps) {
    ProbeMachine* machine = make();
    const BetCase& c = GetParam();
    while (machine->getBet() != c.start && machine->getBet() != 1000) machine->addBetAction();
    // True just for 777, where the loop above gave up at 1000; without that stop it would go round
    // the list for ever.
    if (machine->getBet() != c.start) {
        // A start value outside the list: put it there through the balance of the list's order.
        data().betLevels.push_back(c.start);
        while (machine->getBet() != c.start) machine->addBetAction();
        // 777 was appended after 1000, a step up reached it, and now it leaves the list again
        // while the machine keeps it as its bet. The step under test thus starts from a value the
        // list does not hold.
        data().betLevels.pop_back();
    }
    c.up ? machine->addBetAction() : machine->reduceBetAction();
    EXPECT_EQ(machine->getBet(), c.expected);
    EXPECT_EQ(textOf(machine->getBetLabel()), std::to_string(c.expected));
    EXPECT_EQ(textOf(machine->getTotalBetLabel()), std::to_string(30LL * c.expected));
}

// Inside the list a step moves to the neighbour, and the two ends join: 1000 goes up to 100, 100
// goes down to 1000. A bet that is not in the list stays as it is in both directions.
INSTANTIATE_TEST_SUITE_P(Bets, BetStepping,
                         ::testing::Values(BetCase{100, true, 200}, BetCase{500, true, 1000},
                                           BetCase{1000, true, 100}, BetCase{200, false, 100},
                                           BetCase{100, false, 1000}, BetCase{777, true, 777},
                                           BetCase{777, false, 777}));

struct LineCase {
    int maxLines;
    int pressesUp;
    int pressesDown;
    int expected;
};

class LineStepping : public MachineLayer, public ::testing::WithParamInterface<LineCase> {};

// A machine starts with its full count of lines, so the first press up wraps to 1. Going down, 49
// presses take 50 lines to 1 and the 50th wraps back to 50.
TEST_P(LineStepping, WrapsAtBothEnds) {
    const LineCase& c = GetParam();
    ProbeMachine* machine = make(c.maxLines);
    EXPECT_EQ(machine->getLinesCount(), c.maxLines);
    for (int i = 0; i < c.pressesUp; ++i) machine->addLineAction();
    for (int i = 0; i < c.pressesDown; ++i) machine->reduceLineAction();
    EXPECT_EQ(machine->getLinesCount(), c.expected);
    EXPECT_EQ(textOf(machine->getLinesLabel()), std::to_string(c.expected));
    EXPECT_EQ(textOf(machine->getTotalBetLabel()), std::to_string(100LL * c.expected));
}

INSTANTIATE_TEST_SUITE_P(Lines, LineStepping,
                         ::testing::Values(LineCase{30, 1, 0, 1}, LineCase{50, 1, 0, 1},
                                           LineCase{50, 2, 0, 2}, LineCase{30, 1, 1, 30},
                                           LineCase{30, 0, 1, 29}, LineCase{50, 0, 50, 50},
                                           LineCase{30, 0, 29, 1}));

TEST_F(MachineLayer, ButtonsOfTheBarReachTheirHandlers) {
    ProbeMachine* machine = make();
    press(machine, BottomBarButton::Help);
    press(machine, BottomBarButton::BetUp);
    press(machine, BottomBarButton::LinesDown);
    press(machine, BottomBarButton::Spin);
    EXPECT_EQ(machine->helps, 1);
    EXPECT_EQ(machine->getBet(), 200);
    EXPECT_EQ(machine->getLinesCount(), 29);
    EXPECT_EQ(machine->spins, 1);
    // Help, bet and lines share the click while Spin has its own sound, so four presses give three
    // clicks.
    EXPECT_EQ(effectsPlayed("sound/click"), 3u);
    EXPECT_EQ(effectsPlayed("sound/spin"), 1u);
}

// --- money -------------------------------------------------------------------------------------------

TEST_F(MachineLayer, TheStakeIsComputedIn64Bits) {
    // 50 lines at 100000000 cost 5000000000, beyond the 2147483647 that 32 signed bits hold. The
    // level is set before the machine is made, so the machine starts with it.
    data().betLevels = {100000000};
    ProbeMachine* machine = make(50);
    EXPECT_EQ(machine->getTotalBet(), 5000000000LL);
    EXPECT_EQ(textOf(machine->getTotalBetLabel()), "5000000000");
    // One coin short of the stake has to fail and the exact stake has to pass, leaving a balance
    // of 0 once it is taken.
    data().setCoin(4999999999LL);
    EXPECT_FALSE(machine->checkCoinsEnoughAndShowBuy());
    data().setCoin(5000000000LL);
    EXPECT_TRUE(machine->checkCoinsEnoughAndShowBuy());
    machine->reduceCredits(machine->getTotalBet());
    EXPECT_EQ(data().getCoin(), 0);
}

TEST_F(MachineLayer, ShortCoinsPlayTheNoCoinsSoundOpenTheStoreAndDoNotSpin) {
    ProbeMachine* machine = make();
    // One coin below the stake of 30 * 100 = 3000.
    data().setCoin(2999);
    press(machine, BottomBarButton::Spin);
    EXPECT_EQ(machine->spins, 0);
    EXPECT_EQ(effectsPlayed("sound/you_need_more_coins"), 1u);
    EXPECT_EQ(findAll<StoreDialog>().size(), 1u);
    step();
    press(machine, BottomBarButton::AutoSpin);
    EXPECT_EQ(machine->getSpinMode(), BasicSlotsScene::kSpinModeManual);
    EXPECT_EQ(effectsPlayed("sound/bee"), 0u);
}

TEST_F(MachineLayer, WinLabelSetsZeroAtOnceAndCountsUpOtherwise) {
    ProbeMachine* machine = make();
    machine->setWin(500, true, 2.0f);
    step();
    // One frame into the two-second count the label is still below 500; after 2.1 more seconds it
    // has arrived.
    EXPECT_LT(machine->getWinLabel()->getCurrentValue(), 500);
    advance(2.1f);
    EXPECT_EQ(machine->getWinLabel()->getCurrentValue(), 500);
    machine->setWin(0, true, 2.0f);
    // Read without letting time pass, so a zero that counted down would fail here.
    EXPECT_EQ(machine->getWinLabel()->getCurrentValue(), 0);
    // Amounts below zero are treated in two ways: setWin() turns -5 into 0, while addWin() ignores
    // -30 and keeps the 30 won before.
    machine->setWin(-5, true, 2.0f);
    EXPECT_EQ(machine->getWin(), 0);
    machine->addWin(30);
    machine->addWin(-30);
    EXPECT_EQ(machine->getWin(), 30);
}

TEST_F(MachineLayer, PaymentRefreshesTheCoinsLabel) {
    ProbeMachine* machine = make();
    data().setCoin(123456);
    machine->syncAccount();
    advance(2.1f);
    EXPECT_EQ(machine->getCoinsLabel()->getCurrentValue(), 123456);
    machine->addExp(3000);
    EXPECT_EQ(data().experience, 3000);
}

// --- control states ----------------------------------------------------------------------------------

struct Visibility {
    bool spin, stop, autoSpin, stopAuto;
};

TEST_F(MachineLayer, SpinControlModesShowTheirButtons) {
    ProbeMachine* machine = make();
    auto seen = [machine] {
        return Visibility{machine->getButton(BottomBarButton::Spin)->isVisible(),
                          machine->getButton(BottomBarButton::Stop)->isVisible(),
                          machine->getButton(BottomBarButton::AutoSpin)->isVisible(),
                          machine->getButton(BottomBarButton::StopAutoSpin)->isVisible()};
    };
    Visibility start = seen();
    EXPECT_TRUE(start.spin && !start.stop && start.autoSpin && !start.stopAuto);

    machine->showStop();
    Visibility stop = seen();
    EXPECT_EQ(machine->getButtonMode(), BasicSlotsScene::kButtonModeStop);
    EXPECT_TRUE(!stop.spin && stop.stop && stop.autoSpin);
    EXPECT_FALSE(machine->getButton(BottomBarButton::Spin)->isEnabled());
    EXPECT_TRUE(machine->getButton(BottomBarButton::Stop)->isEnabled());

    machine->showSpin();
    EXPECT_EQ(machine->getButtonMode(), BasicSlotsScene::kButtonModeSpin);
    EXPECT_TRUE(seen().spin && !seen().stop);

    machine->showStopAutoSpin();
    Visibility autoOn = seen();
    EXPECT_EQ(machine->getButtonMode(), BasicSlotsScene::kButtonModeStopAutoSpin);
    EXPECT_TRUE(!autoOn.autoSpin && autoOn.stopAuto);
    EXPECT_TRUE(machine->getButton(BottomBarButton::StopAutoSpin)->isEnabled());
    // These six are disabled during auto spin, which keeps bet, lines and page from being changed
    // by a press; StopAutoSpin stays usable as the way out.
    for (BottomBarButton b : {BottomBarButton::Spin, BottomBarButton::Help, BottomBarButton::BetUp,
                              BottomBarButton::LinesDown, BottomBarButton::Previous, BottomBarButton::Next})
        EXPECT_FALSE(machine->getButton(b)->isEnabled());

    machine->stopAutoSpinAction();
    EXPECT_TRUE(seen().autoSpin && !seen().stopAuto);
}

TEST_F(MachineLayer, LockSparesTheStopButtonsAndUnlockWaitsForItsDelay) {
    ProbeMachine* machine = make();
    machine->showStop();
    // lockSpin() leaves Stop usable, so a spin can still be stopped while the other controls are
    // locked.
    machine->lockSpin();
    EXPECT_FALSE(machine->getButton(BottomBarButton::Help)->isEnabled());
    EXPECT_TRUE(machine->getButton(BottomBarButton::Stop)->isEnabled());
    // The unlock is timed: still locked after 0.45 seconds, open after 0.55.
    machine->unlockSpin(0.5f);
    advance(0.45f);
    EXPECT_FALSE(machine->getButton(BottomBarButton::Help)->isEnabled());
    advance(0.1f);
    EXPECT_TRUE(machine->getButton(BottomBarButton::Help)->isEnabled());
    // Here the delay comes before the lock, not after it: the button works at 0.9 seconds and is
    // disabled at 1.05.
    machine->lockAllButton(1.0f);
    advance(0.9f);
    EXPECT_TRUE(machine->getButton(BottomBarButton::BetUp)->isEnabled());
    advance(0.15f);
    EXPECT_FALSE(machine->getButton(BottomBarButton::BetUp)->isEnabled());
}

TEST_F(MachineLayer, AMachineStartsLockedUntilShown) {
    ProbeMachine* machine = ProbeMachine::create(30);
    // The test sets the lock itself; onShow(), reached through present(), is what lifts it.
    machine->lockSpin();
    EXPECT_FALSE(machine->getButton(BottomBarButton::Spin)->isEnabled());
    present(machine);
    EXPECT_TRUE(machine->isShown());
    EXPECT_TRUE(machine->getButton(BottomBarButton::Spin)->isEnabled());
    EXPECT_TRUE(logContains(" on show"));
}

// --- paging ------------------------------------------------------------------------------------------

TEST_F(MachineLayer, PagingTwiceQuicklySwitchesOnce) {
    ProbeMachine* machine = make();
    CountingPages pages;
    machine->setDelegate(&pages);
    press(machine, BottomBarButton::Next);
    // The first press leaves the machine locked and not shown, so the second does nothing: one
    // page switch and one call to stopAnimLine().
    press(machine, BottomBarButton::Next);
    EXPECT_EQ(pages.next, 1);
    EXPECT_FALSE(machine->isShown());
    EXPECT_EQ(machine->lineStops, 1);

    // Showing the machine again is what allows another switch.
    machine->onShow();
    pages.reenter = machine;
    machine->nextPageAction();
    EXPECT_EQ(pages.next, 2) << "a press from inside the switch is ignored";
    press(machine, BottomBarButton::Previous);
    EXPECT_EQ(pages.previous, 0) << "the buttons stay locked after a switch";
    machine->onShow();
    press(machine, BottomBarButton::Previous);
    EXPECT_EQ(pages.previous, 1);
}

// A page that takes the machine off the screen and lets the last hold on it go while it asks: the
// machine must not touch itself afterwards (the sanitizer pass sees a use after free if it does).
struct ReleasingPages : CountingPages {
    BasicSlotsScene* machine = nullptr;
    void nextPage() override {
        // Counts first, then drops two holds on the machine: the scene's through
        // removeFromParent() and the test's through release(). The machine's own code that led
        // here has still to return after that, which is the moment this test is about.
        CountingPages::nextPage();
        machine->removeFromParent();
        machine->release();
    }
};

TEST_F(MachineLayer, APageThatLetsTheMachineGoWhileSwitchingIsSafe) {
    ProbeMachine* machine = make();
    step();  // the autorelease pool lets go of the new machine: the scene and this test hold it
    // Pairs with release() in ReleasingPages. The `machine` pointer must not be used after the
    // press below, which is why the holder is fetched first.
    machine->retain();
    ReleasingPages pages;
    pages.machine = machine;
    machine->setDelegate(&pages);
    engine::Node* holder = machine->getParent();
    press(machine, BottomBarButton::Next);
    EXPECT_EQ(pages.next, 1);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    step();
}

// --- jackpot -----------------------------------------------------------------------------------------

TEST_F(MachineLayer, JackpotChangeReachesOtherMachinesSilently) {
    ProbeMachine* shown = make();
    ProbeMachine* hidden = ProbeMachine::create(50);
    shown->getParent()->addChild(hidden);
    // Brings the second machine to life without showing it: it joins the same scene and its entry
    // is completed by hand, because the scene's own entry has already run.
    hidden->onEnterTransitionDidFinish();
    // Set before the listener is added, so `heard` counts the change below alone.
    hidden->setJackpotLb(10, true);

    int heard = 0;
    engine::Node* listener = engine::Node::create();
    engine::NotificationCenter::getInstance()->addObserver(
        listener, "JACKPOT_CHANGE", [&heard](engine::Ref* text) {
            // The new amount travels as decimal text in an engine::String, here one too large for
            // 32 bits.
            ++heard;
            EXPECT_EQ(static_cast<engine::String*>(text)->getString(), "9876543210123");
        });
    shown->setJackpotLb(9876543210123LL, false);
    // Removed before `heard` goes out of scope, as the lambda holds a reference to it.
    engine::NotificationCenter::getInstance()->removeAllObservers(listener);

    EXPECT_EQ(heard, 1);
    EXPECT_EQ(shown->getDisplay()->getMsg(), "JACKPOT  $ 9876543210123");
    EXPECT_EQ(hidden->getJackpot(), 9876543210123LL);
    EXPECT_EQ(hidden->getDisplay()->getMsg(), "JACKPOT  $ 10") << "the panel waits for the next showing";
    hidden->onShow();
    EXPECT_EQ(hidden->getDisplay()->getMsg(), "JACKPOT  $ 9876543210123");
}

TEST_F(MachineLayer, AJackpotTextThatIsNoNumberChangesNothing) {
    ProbeMachine* machine = make();
    machine->setJackpotLb(500, true);
    // Nothing, trailing letters, letters alone and more digits than 64 bits hold: each leaves 500
    // in place.
    for (const char* text : {"", "12abc", "abc", "99999999999999999999999"}) {
        machine->updateJackpot(engine::String::create(text));
        EXPECT_EQ(machine->getJackpot(), 500) << text;
    }
    // A null text just has to be accepted; a leading minus sign, by contrast, makes a valid
    // number.
    machine->updateJackpot(nullptr);
    machine->updateJackpot(engine::String::create("-42"));
    EXPECT_EQ(machine->getJackpot(), -42);
}

// --- tips and shows ----------------------------------------------------------------------------------

TEST_F(MachineLayer, TipsForLinesAndGoodLuck) {
    ProbeMachine* machine = make();
    EXPECT_EQ(textOf(machine->getTipLabel()), "Good Luck ...");
    machine->setTip(3, 150);
    EXPECT_EQ(textOf(machine->getTipLabel()), "LINE 3   PAYS 150");
    machine->setTip(0, 150);
    EXPECT_EQ(textOf(machine->getTipLabel()), "");
    machine->setTipGoodLuck();
    EXPECT_EQ(textOf(machine->getTipLabel()), "Good Luck ...");
}

struct ShowCase {
    int kind;
    const char* prefix;
    const char* tip;
    float seconds;
};

class WinShows : public MachineLayer, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(WinShows, LightsAlternateUntilTheShowEnds) {
    const ShowCase& c = GetParam();
    ProbeMachine* machine = make();
    machine->showWinType(c.kind);
    EXPECT_EQ(textOf(machine->getTipLabel()), c.tip);
    EXPECT_EQ(machine->getDisplay()->getMode(), DisplayModeAnimation);
    // One of two sounds is played; the sum accepts either but not both.
    EXPECT_EQ(
        effectsPlayed("sound/win_sound/big_win_sound_0") + effectsPlayed("sound/win_sound/big_win_sound_1"),
        1u);
    const std::string prefix = c.prefix;
    // The picture changes every half second, beginning with 2: seen at 0.5, 1.0, 1.5 and 2.0
    // seconds.
    const char* expected[] = {"2.png", "1.png", "2.png", "1.png"};
    for (const char* suffix : expected) {
        advance(0.5f);
        EXPECT_EQ(lightFile(machine), prefix + suffix);
    }
    // The loop has used 2 of the show's seconds. A 5 second show leaves 3.05 to wait, so the check
    // falls 0.05 after the end.
    advance(c.seconds - 2.0f + 0.05f);
    EXPECT_EQ(lightFile(machine), "ui/reskin/normal_light.png");
    EXPECT_EQ(machine->getDisplay()->getMode(), DisplayModeMessage);
}

// Kind 0 is shown like 1 and kind 9 like 3, so these values outside 1 to 3 still get a show.
INSTANTIATE_TEST_SUITE_P(Kinds, WinShows,
                         ::testing::Values(ShowCase{0, "ui/reskin/big_light_", "Big Win !", 5},
                                           ShowCase{1, "ui/reskin/big_light_", "Big Win !", 5},
                                           ShowCase{2, "ui/reskin/super_light_", "Super Win !", 7},
                                           ShowCase{3, "ui/reskin/mega_light_", "Mega Win !", 7},
                                           ShowCase{9, "ui/reskin/mega_light_", "Mega Win !", 7}));

TEST_F(MachineLayer, JackpotShowAnnouncesTheAnswersBalanceWithoutCountingTheWinTwice) {
    ProbeMachine* machine = make();
    // 3000000000 of the 3000001000 is the win. Adding it again would give 6000001000, so the coins
    // have to stay as they are while PAYMENT goes out once.
    data().setCoin(3000001000LL);  // the answer's balance, jackpot win included
    machine->setJackpotWinCount(3000000000LL);
    int payments = 0;
    engine::Node* listener = engine::Node::create();
    engine::NotificationCenter::getInstance()->addObserver(listener, "PAYMENT",
                                                           [&payments](engine::Ref*) { ++payments; });
    machine->showWinJackpot();
    engine::NotificationCenter::getInstance()->removeAllObservers(listener);
    EXPECT_EQ(data().getCoin(), 3000001000LL);
    EXPECT_EQ(payments, 1);
    EXPECT_EQ(machine->jackpotBanners, 1);
    EXPECT_EQ(textOf(machine->getTipLabel()), "Congratulations  ! You Win Jackpot  !!!");
    advance(0.5f);
    EXPECT_EQ(lightFile(machine), "ui/reskin/jackpot_light_2.png");
    // 11.9 seconds after the start the lights still run, and at 12.1 they are back to normal,
    // which puts the end at about 12 seconds.
    advance(11.4f);
    EXPECT_NE(lightFile(machine), "ui/reskin/normal_light.png");
    advance(0.2f);
    EXPECT_EQ(lightFile(machine), "ui/reskin/normal_light.png");
}

TEST_F(MachineLayer, LevelUpShowsItsBannerForTwoAndAHalfSeconds) {
    ProbeMachine* machine = make();
    machine->updateLevel();
    EXPECT_EQ(textOf(machine->getTipLabel()), "Level Up !!!");
    EXPECT_EQ(machine->getDisplay()->getMode(), DisplayModeAnimation);
    advance(2.45f);
    EXPECT_EQ(machine->getDisplay()->getMode(), DisplayModeAnimation);
    advance(0.1f);
    EXPECT_EQ(machine->getDisplay()->getMode(), DisplayModeMessage);
}

TEST_F(MachineLayer, UnShowStopsTheLights) {
    ProbeMachine* machine = make();
    machine->showWinType(1);
    advance(0.5f);
    machine->unShow();
    // Read after unShow(), so the comparison is with whatever picture that call leaves, which need
    // not be the normal light.
    const std::string before = lightFile(machine);
    advance(1.0f);
    EXPECT_EQ(lightFile(machine), before);
}

// --- prompts and dialogs -----------------------------------------------------------------------------

struct AdCase {
    int interval;
    int spins;
    size_t shown;
};

class Interstitials : public MachineLayer, public ::testing::WithParamInterface<AdCase> {};

TEST_P(Interstitials, EveryIntervalthSpinAsksTheHost) {
    const AdCase& c = GetParam();
    ProbeMachine* machine = make();
    data().adInterval = c.interval;
    for (int i = 0; i < c.spins; ++i) machine->showAppLovin();
    const std::vector<std::string> lines = logs();
    // std::count compares whole lines, so the jni: line is not counted as the plain one.
    EXPECT_EQ(static_cast<size_t>(std::count(lines.begin(), lines.end(), "showAppLovin")), c.shown);
    EXPECT_EQ(static_cast<size_t>(std::count(lines.begin(), lines.end(), "jni:showAppLovin")), c.shown);
}

// With an interval of 3, seven spins ask on the 3rd and 6th, so twice. An interval of 0 or below
// turns the asking off, and 9 spins do not reach an interval of 10.
INSTANTIATE_TEST_SUITE_P(Intervals, Interstitials,
                         ::testing::Values(AdCase{3, 7, 2}, AdCase{1, 4, 4}, AdCase{0, 5, 0},
                                           AdCase{-2, 5, 0}, AdCase{10, 9, 0}));

TEST_F(MachineLayer, RateRunsTheCallbackWhenNoPromptIsDue) {
    ProbeMachine* machine = make();
    int ran = 0;
    // rateType is 0 after the fixture's reset, so no prompt is due and the callback runs without a
    // dialog. A null callback is accepted too.
    machine->showRate(engine::CallFunc::create([&ran] { ++ran; }));
    step();
    EXPECT_EQ(ran, 1);
    machine->showRate(nullptr);
    step();
    EXPECT_EQ(ran, 1);
}

TEST_F(MachineLayer, ADueRatePromptTakesTheCallbackAndRunsItOnlyWhenClosed) {
    ProbeMachine* machine = make();
    data().rateType = 1;
    data().rateFreq = 1;
    int ran = 0;
    machine->showRate(engine::CallFunc::create([&ran] { ++ran; }));
    advance(0.5f);
    ASSERT_EQ(findAll<RateDialog>().size(), 1u);
    // Half a second on, the dialog is up and the callback still waits; it would have run by now
    // had it been started beside the dialog.
    EXPECT_EQ(ran, 0);
    findAll<RateDialog>().front()->resumeAction();
    advance(1.0f);
    EXPECT_EQ(ran, 1);
}

// A scene known by its tag 4242, which the test reads back to see that the running scene was
// replaced.
engine::Scene* loadingStandIn() {
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(4242);
    return scene;
}

TEST_F(MachineLayer, TheConnectionErrorDialogLeadsBackToTheLoadingScene) {
    ProbeMachine* machine = make();
    setLoadingSceneFactory(loadingStandIn);
    machine->showConnectionErrorDialog();
    advance(0.5f);
    ASSERT_EQ(findAll<ConnectionErrorDialog>().size(), 1u);
    findAll<ConnectionErrorDialog>().front()->restartAction();
    advance(1.0f);
    EXPECT_TRUE(logContains("onConnectError"));
    EXPECT_EQ(scene()->getTag(), 4242);
    // The factory is registered outside the fixture's reset, so it is cleared here and does not
    // reach later tests.
    setLoadingSceneFactory(nullptr);
}

TEST_F(MachineLayer, WithoutALoadingSceneTheConnectionErrorStaysOnTheMachine) {
    ProbeMachine* machine = make();
    setLoadingSceneFactory(nullptr);
    engine::Scene* before = scene();
    // Called directly, without a dialog. With no factory there is no scene to change to, so the
    // machine stays and the log says why.
    machine->onConnectError();
    advance(1.0f);
    EXPECT_EQ(scene(), before);
    EXPECT_TRUE(logContains("onConnectError: no loading scene is registered"));
}

TEST_F(MachineLayer, MaintenanceOpensItsDialog) {
    ProbeMachine* machine = make();
    // The same call checks and opens: false and no dialog while the flag is down, true and one
    // dialog once it is set.
    EXPECT_FALSE(machine->checkMaintenance());
    data().underMaintenance = true;
    data().maintenanceTime = 600;
    EXPECT_TRUE(machine->checkMaintenance());
    ASSERT_EQ(findAll<MaintenanceDialog>().size(), 1u);
    EXPECT_EQ(findAll<MaintenanceDialog>().front()->getSeconds(), 600);
}

TEST_F(MachineLayer, PrintMatrixWritesRowsAcrossReels) {
    // The outer list holds five reels of three rows, and the log turns it round: its first line
    // takes entry 0 of each reel, 1, 4, 7, 10 and 2.
    BasicSlotsScene::printMatrix({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 1}, {2, 3, 4}});
    const std::vector<std::string> lines = logs();
    auto first = std::find(lines.begin(), lines.end(), "-----MATRIX------");
    ASSERT_NE(first, lines.end());
    // Makes sure that first[1] to first[4] exist before they are read.
    ASSERT_GE(lines.end() - first, 5);
    EXPECT_EQ(first[1], "1 -- 4 -- 7 -- 10 -- 2 -- ");
    EXPECT_EQ(first[2], "2 -- 5 -- 8 -- 11 -- 3 -- ");
    EXPECT_EQ(first[3], "3 -- 6 -- 9 -- 1 -- 4 -- ");
    EXPECT_EQ(first[4], "-----MATRIX------");
}

}  // namespace
}  // namespace machinetest
