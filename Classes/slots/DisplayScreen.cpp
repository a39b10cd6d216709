/*
 * Switches one panel between a text label and an animation strip. Both children are built once and
 * hidden, and setMode() then flips their visibility. The event methods enter animation mode before
 * starting the strip, and stopShowAnim() returns to the stored message.
 */
#include "slots/DisplayScreen.h"

#include "engine/nodes/Creation.h"
#include "engine/nodes/LabelTTF.h"
#include "slots/AnimScreen.h"

namespace {

constexpr const char* kBackground = "jackpot_bg.png";
constexpr engine::Size kStripSize{536, 42};

}  // namespace

DisplayScreen* DisplayScreen::create() {
    return engine::createInitialised<DisplayScreen>([](DisplayScreen& panel) { return panel.initPanel(); });
}

bool DisplayScreen::initPanel() {
    if (!initWithSpriteFrameName(kBackground)) return false;
    const engine::Size size = getContentSize();
    messageLabel_ = engine::LabelTTF::create("MESSAGE", "fonts/HIGHSPEED.ttf", 28);
    strip_ = AnimScreen::create(kStripSize);
    // Both children must exist, since later calls use them without a check.
    if (!messageLabel_ || !strip_) return false;
    messageLabel_->setPosition(size.width / 2, size.height / 2 + 2);
    messageLabel_->setVisible(false);
    addChild(messageLabel_);
    strip_->setPosition(size.width / 2, size.height / 2);
    strip_->setVisible(false);
    addChild(strip_);
    return true;
}

void DisplayScreen::setColor(const engine::Color3B& color) {
    // Re-initialising the sprite resets its own tint through here, before the label exists.
    if (!messageLabel_) {
        Sprite::setColor(color);
        return;
    }
    messageLabel_->setColor(color);
}

void DisplayScreen::setMsg(const std::string& text) {
    message_ = text;
    // During an animation the text is just stored; stopShowAnim() later hands it to the label
    // through setMode().
    if (mode_ != DisplayModeAnimation) setMode(DisplayModeMessage);
}

void DisplayScreen::setMode(int mode) {
    // Any value other than the two tested below is recorded but leaves both children as they are.
    mode_ = mode;
    if (mode == DisplayModeMessage) {
        messageLabel_->setVisible(true);
        strip_->setVisible(false);
        messageLabel_->setString(message_);
    } else if (mode == DisplayModeAnimation) {
        strip_->setVisible(true);
        messageLabel_->setVisible(false);
    }
}

void DisplayScreen::showLevelUp() {
    setMode(DisplayModeAnimation);
    strip_->showLevelUp();
}

void DisplayScreen::showBigWin(int kind) {
    setMode(DisplayModeAnimation);
    strip_->showBigWin(kind);
}

void DisplayScreen::showWinJackpot(int amount) {
    setMode(DisplayModeAnimation);
    strip_->showWinJackpot(amount);
}

void DisplayScreen::stopShowAnim() {
    strip_->stopAnim();
    // With no message the mode becomes blank, which also lets the next setMsg() show its text at
    // once.
    setMode(message_.empty() ? DisplayModeBlank : DisplayModeMessage);
}
