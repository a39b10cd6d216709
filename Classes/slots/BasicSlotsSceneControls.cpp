// The bottom bar's handlers and the states of its controls. Sections: handlers; paging; states.
#include <algorithm>

#include "data/DataCenter.h"
#include "engine/base/Log.h"
#include "slots/BasicSlotsScene.h"
#include "ui/KVButton.h"
#include "ui/SoundManager.h"

namespace {

constexpr const char* kClickSound = "sound/click";
constexpr const char* kBeeSound = "sound/bee";
// Delays below this, zero and negatives included, take the immediate path in lockAllButton and
// unlockSpin. lockAllButton(0) relies on it to have the buttons disabled before the call returns.
constexpr float kNoDelay = 0.0001f;

SoundManager* sound() {
    return Singleton<SoundManager>::getInstance();
}

const std::vector<int>& betLevels() {
    return Singleton<DataCenter>::getInstance()->betLevels;
}

}  // namespace

// --- handlers --------------------------------------------------------------------------------------

void BasicSlotsScene::spinAction() {
    // The sound comes before the balance check, so a press that ends in the coin offer is still
    // heard. onSpin runs only when the balance covers the total bet.
    sound()->playSpin();
    if (checkCoinsEnoughAndShowBuy()) onSpin();
}

void BasicSlotsScene::stopAction() {
    sound()->playSpin();
    onStop();
}

// Unlike spinAction, nothing sounds here until the balance check has passed. onStartAutoSpin
// already calls spin(), and showStopAutoSpin comes after it so that buttonMode_ ends as the
// stop-auto mode whatever the spin set before.
void BasicSlotsScene::autoSpinAction() {
    engine::log("autoSpinAction");
    if (!checkCoinsEnoughAndShowBuy()) return;
    sound()->playSound(kBeeSound, false);
    onStartAutoSpin();
    showStopAutoSpin();
}

// Raises a flag and swaps the two buttons; spinMode_ stays on auto here, so ending the run is left
// to the machine through stopAutoRequested_ and the hook. The AutoSpin button becomes visible but
// keeps the disabled state showStopAutoSpin gave it until an unlock.
void BasicSlotsScene::stopAutoSpinAction() {
    engine::log("stop auto spin");
    sound()->playSound(kBeeSound, false);
    stopAutoRequested_ = true;
    getButton(BottomBarButton::StopAutoSpin)->setVisible(false);
    getButton(BottomBarButton::AutoSpin)->setVisible(true);
    onStopAutoSpin();
}

void BasicSlotsScene::helpAction() {
    sound()->playSound(kClickSound, false);
    onHelp();
}

// Steps to the next level and wraps from the last to the first: with levels 10, 20, 50, a bet of
// 50 becomes 10. A bet that is not in the list, or an empty list, leaves the bet and labels as
// they are.
void BasicSlotsScene::addBetAction() {
    sound()->playSound(kClickSound, false);
    const std::vector<int>& levels = betLevels();
    auto at = std::find(levels.begin(), levels.end(), bet_);
    if (at == levels.end()) return;
    // Stepping is valid because the end iterator was ruled out above; the result may now be the
    // end, which the next line turns into the wrap.
    ++at;
    bet_ = at == levels.end() ? levels.front() : *at;
    setBet();
    setTotalBet();
}

// Mirror of addBetAction: with levels 10, 20, 50, a bet of 10 becomes 50.
void BasicSlotsScene::reduceBetAction() {
    sound()->playSound(kClickSound, false);
    const std::vector<int>& levels = betLevels();
    auto at = std::find(levels.begin(), levels.end(), bet_);
    if (at == levels.end()) return;
    bet_ = at == levels.begin() ? levels.back() : *(at - 1);
    setBet();
    setTotalBet();
}

void BasicSlotsScene::addLineAction() {
    sound()->playSound(kClickSound, false);
    // Lines cycle through 1 to maxLines_: with 20 lines, 20 is followed by 1, and reduceLineAction
    // goes from 1 back to 20. initTotalLine has to set maxLines_ beforehand.
    lines_ = lines_ >= maxLines_ ? 1 : lines_ + 1;
    setLine();
    setTotalBet();
}

void BasicSlotsScene::reduceLineAction() {
    sound()->playSound(kClickSound, false);
    lines_ = lines_ <= 1 ? maxLines_ : lines_ - 1;
    setLine();
    setTotalBet();
}

void BasicSlotsScene::onStartAutoSpin() {
    // Cleared before spin() so that a stop asked for in an earlier run cannot end this one.
    stopAutoRequested_ = false;
    spinMode_ = kSpinModeAuto;
    spin();
}

// --- paging ----------------------------------------------------------------------------------------

void BasicSlotsScene::prePageAction() {
    switchPage(true);
}

void BasicSlotsScene::nextPageAction() {
    switchPage(false);
}

// Common path of both page buttons. paging_ guards against a second switch starting while the page
// hooks are still running; such a nested call clicks and locks the buttons, then returns.
void BasicSlotsScene::switchPage(bool previous) {
    sound()->playSound(kClickSound, false);
    lockAllButton(0);
    if (paging_) return;
    paging_ = true;
    // The page may take this machine off the screen (and let it go) while it asks.
    engine::RefPtr<BasicSlotsScene> self(this);
    stopWinSound();
    // Going back hides this machine before the page moves; going forward moves first and hides
    // afterwards. In the forward case unShow still runs on this object after the hook, and both
    // cases write paging_ at the end, which is why self must outlive them.
    if (previous) {
        unShow();
        gotoPrePage();
    } else {
        gotoNextPage();
        unShow();
    }
    paging_ = false;
}

// --- states ----------------------------------------------------------------------------------------

void BasicSlotsScene::setButtonsEnabled(bool enabled, bool includeStops) {
    // The two stop buttons are skipped unless includeStops is set. A lock therefore leaves them as
    // they were, so a running spin can still be stopped, while unlockAllButton enables all eleven.
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const auto which = static_cast<BottomBarButton>(i);
        const bool isStop = which == BottomBarButton::Stop || which == BottomBarButton::StopAutoSpin;
        if (!isStop || includeStops) buttons_[i]->setEnabled(enabled);
    }
}

void BasicSlotsScene::lockAllButton(float delay) {
    if (delay < kNoDelay) {
        setButtonsEnabled(false, false);
        return;
    }
    // The delayed lock runs through this node's scheduler, so the buttons keep their present state
    // until the delay has passed.
    scheduleOnce(
        "lockAllButton", [this](float) { setButtonsEnabled(false, false); }, delay);
}

void BasicSlotsScene::unlockAllButton() {
    setButtonsEnabled(true, true);
}

void BasicSlotsScene::unlockSpin(float delay) {
    if (delay < kNoDelay) {
        unlockAllButton();
        return;
    }
    scheduleOnce(
        "unlockSpin", [this](float) { unlockAllButton(); }, delay);
}

// Swaps visibility only. showStop disabled the spin button, so it accepts presses again only after
// an unlock.
void BasicSlotsScene::showSpin() {
    buttonMode_ = kButtonModeSpin;
    getButton(BottomBarButton::Spin)->setVisible(true);
    getButton(BottomBarButton::Stop)->setVisible(false);
}

void BasicSlotsScene::showStop() {
    buttonMode_ = kButtonModeStop;
    KVButton* spinButton = getButton(BottomBarButton::Spin);
    spinButton->setVisible(false);
    // Disabled as well as hidden, so that a later showSpin does not bring back a button that can
    // be pressed before the controls are unlocked.
    spinButton->setEnabled(false);
    KVButton* stopButton = getButton(BottomBarButton::Stop);
    stopButton->setVisible(true);
    stopButton->setEnabled(true);
}

void BasicSlotsScene::showStopAutoSpin() {
    buttonMode_ = kButtonModeStopAutoSpin;
    lockAllButton(0);
    getButton(BottomBarButton::AutoSpin)->setVisible(false);
    KVButton* stopAuto = getButton(BottomBarButton::StopAutoSpin);
    // lockAllButton does not touch the stop buttons, so this one has to be enabled explicitly.
    stopAuto->setEnabled(true);
    stopAuto->setVisible(true);
}

void BasicSlotsScene::stopWinSound() {
    sound()->stopSound(m_winSoundID);
}
