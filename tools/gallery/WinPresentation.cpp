/*
 * Shows a spin in two phases: spinStarted() clears the last celebration, and present() shows the
 * outcome. The display panel carries text and banner, while the sounds come from the shared
 * SoundManager. Both phases need a successful init(), which creates the panel.
 */
#include "WinPresentation.h"

#include "data/Singleton.h"
#include "engine/base/Log.h"
#include "slots/AnimScreen.h"
#include "slots/CoinAnim.h"
#include "slots/DisplayScreen.h"
#include "ui/SoundManager.h"

namespace gallery {

namespace {

SoundManager* sound() {
    return Singleton<SoundManager>::getInstance();
}

// The effect of the highest of the four small win classes reached.
void playWinSound(int winClasses) {
    // The count stands for the highest class reached, so 3 plays the middle effect. A count of 0
    // or 1 falls through to the tiny one.
    if (winClasses >= 4) {
        sound()->playHighWin();
    } else if (winClasses == 3) {
        sound()->playMiddleWin();
    } else if (winClasses == 2) {
        sound()->playSmallWin();
    } else {
        sound()->playTinyWin();
    }
}

}  // namespace

WinPresentation* WinPresentation::create() {
    return engine::createRef<WinPresentation>();
}

bool WinPresentation::init() {
    if (!Node::init()) return false;
    display_ = DisplayScreen::create();
    if (!display_) return false;
    display_->setMsg("PRESS SPIN");
    addChild(display_);
    return true;
}

void WinPresentation::spinStarted() {
    sound()->playSpin();
    // Stops the previous spin's animation before the new message is set.
    display_->stopShowAnim();
    display_->setMsg("GOOD LUCK");
}

void WinPresentation::present(const SpinOutcome& outcome) {
    sound()->playRollStop();
    // A spin without a win gets the stop sound and a message, but no coins.
    if (outcome.totalWin <= 0) {
        display_->setMsg("NO WIN");
        return;
    }
    display_->setMsg("WIN " + std::to_string(outcome.totalWin));
    // A big win replaces the smaller win sound instead of adding to it.
    if (outcome.bigWinClasses > 0) {
        engine::log("gallery: showing %s", AnimScreen::bigWinText(outcome.bigWinClasses));
        display_->showBigWin(outcome.bigWinClasses);
        sound()->playBigWin();
    } else {
        playWinSound(outcome.winClasses);
    }
    // Both kinds of win reach this; if the coins cannot be created they are simply left out.
    if (CoinAnim* coins = CoinAnim::create()) coins->showCoinsAnim(ShowCoinTypeFountain);
}

}  // namespace gallery
