// Sections: texts and colours; blink; animations.
#include "slots/AnimScreen.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/LabelTTF.h"
#include "slots/CoveringScreen.h"
#include "ui/ScrollAction.h"
#include "ui/SetColorAction.h"

namespace {

// --- texts and colours ---------------------------------------------------------------------------

constexpr const char* kFont = "fonts/HIGHSPEED.ttf";
constexpr float kFontSize = 30;
constexpr const char* kLevelUpText = "************* LEVEL UP *************";
// Ten pairs started 0.25 s apart: the last one leaves at 9 * 0.25 = 2.25 s and is gone after about
// 5.26 s.
constexpr int kDollarPairs = 10;
constexpr float kDollarInterval = 0.25f;
constexpr float kDollarFlight = 3.0f;
// Just after the last dollar pair has left at 2.25 s; the jackpot banner, at 1.5 s, starts while
// pairs are still leaving.
constexpr float kBigWinDelay = 2.5f;
constexpr float kJackpotDelay = 1.5f;
constexpr float kJackpotUnveil = 3.0f;

// --- blink ---------------------------------------------------------------------------------------

engine::Action* blink(const engine::Color3B& a, const engine::Color3B& b) {
    // One round lasts 0.5 s, a quarter second per colour, and repeats until the node is removed or
    // its actions are stopped.
    return engine::RepeatForever::create(
        engine::Sequence::create(SetColorAction::create(a), engine::DelayTime::create(0.25f),
                                 SetColorAction::create(b), engine::DelayTime::create(0.25f)));
}

}  // namespace

// --- animations ----------------------------------------------------------------------------------

AnimScreen* AnimScreen::create(const engine::Size& viewSize) {
    return engine::createRef<AnimScreen>(viewSize);
}

// Gives the scroll view a container of exactly the view's size, so there is nothing to scroll;
// touch is switched off because the strip only plays animations. The strip is placed by its
// centre, while the container keeps its origin at the lower left corner.
bool AnimScreen::init(const engine::Size& viewSize) {
    engine::Node* container = engine::Node::create();
    if (!container) return false;
    container->setContentSize(viewSize);
    container->setAnchorPoint(engine::Vec2(0, 0));
    if (!ScrollView::init(viewSize, container)) return false;
    setTouchEnabled(false);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

engine::Size AnimScreen::area() const {
    return getContainer()->getContentSize();
}

// Values outside 1 to 3 fall into the nearest class: 0 reads as a big win, 7 as a mega win.
const char* AnimScreen::bigWinText(int kind) {
    if (kind >= 3) return "OH MY GOD, YOU GOT MEGA WIN";
    if (kind == 2) return "AWESOME, YOU GOT SUPER WIN";
    return "YOU GOT BIG WIN";
}

float AnimScreen::bigWinUnveilSeconds(int kind) {
    return kind >= 2 ? 3.0f : 2.0f;
}

void AnimScreen::stopAnim() {
    getContainer()->removeAllChildren();
}

void AnimScreen::showLevelUp() {
    static const Colors kLevelUp{engine::Color3B(255, 240, 30), engine::Color3B(255, 255, 255)};
    // Clears the old animation first; done after adding the label, it would remove the new one
    // too.
    stopAnim();
    engine::LabelTTF* label = engine::LabelTTF::create(kLevelUpText, kFont, kFontSize);
    if (!label) return;
    const engine::Size size = area();
    label->setPosition(size.width / 2, size.height / 2);
    getContainer()->addChild(label);
    label->runAction(blink(kLevelUp.a, kLevelUp.b));
}

// Creates all the signs at once, stacked near the middle and transparent, and lets a growing delay
// turn them into a stream running outwards to both sides. If a label cannot be made, the signs
// already added keep running.
void AnimScreen::dollarStream(const Colors& colors) {
    const engine::Size size = area();
    for (int i = 0; i < kDollarPairs; ++i) {
        for (bool left : {true, false}) {
            engine::LabelTTF* sign = engine::LabelTTF::create("$", kFont, kFontSize);
            if (!sign) return;
            const float w = sign->getContentSize().width;
            sign->setOpacity(0);
            sign->setPosition(left ? size.width / 2 - 20 : size.width / 2, size.height / 2);
            // The distance includes the sign's width so that it leaves the strip completely. With
            // a strip of 400 and a sign of 16, the left one goes from 180 to -28 and the right one
            // from 200 to 424.
            const engine::Vec2 flight = left ? engine::Vec2(-(size.width / 2) - w / 2, 0)
                                             : engine::Vec2(size.width / 2 + 1.5f * w, 0);
            getContainer()->addChild(sign);
            sign->runAction(blink(colors.a, colors.b));
            // The short fade reveals the sign when its turn comes, and RemoveSelf takes it off the
            // strip after the flight, ending its endless blink with it.
            sign->runAction(engine::Sequence::create(
                engine::DelayTime::create(static_cast<float>(i) * kDollarInterval),
                engine::FadeIn::create(0.01f), engine::MoveBy::create(kDollarFlight, flight),
                engine::RemoveSelf::create()));
        }
    }
}

// Places the label in a covering window at the centre of the strip and, after the delay, runs a
// horizontal scroll action on the window over the label's size. If either cannot be created, no
// banner appears.
void AnimScreen::banner(const std::string& text, float delay, float unveilSeconds, const Colors& colors) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, kFontSize);
    if (!label) return;
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setPosition(0, 2);
    CoveringScreen* window = CoveringScreen::create(label);
    if (!window) return;
    const engine::Size size = area();
    window->setPosition(size.width / 2, size.height / 2);
    getContainer()->addChild(window);
    window->addChild(label);
    window->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        ScrollAction::create(unveilSeconds, ScrollAction::kHorizontal, label->getContentSize())));
    // The blink runs on the label and the unveiling on the window, so the two do not disturb each
    // other; the blink starts at once, before the delay is over.
    label->runAction(blink(colors.a, colors.b));
}

void AnimScreen::showBigWin(int kind) {
    static const Colors kBigWin{engine::Color3B(255, 240, 30), engine::Color3B(255, 255, 255)};
    stopAnim();
    dollarStream(kBigWin);
    // A mega win starts its banner at 2.5 s and needs 3 s to unveil it, so it is complete at 5.5
    // s; a plain big win is complete at 4.5 s.
    banner(bigWinText(kind), kBigWinDelay, bigWinUnveilSeconds(kind), kBigWin);
}

void AnimScreen::showWinJackpot(int amount) {
    static const Colors kJackpot{engine::Color3B(230, 34, 62), engine::Color3B(243, 161, 173)};
    stopAnim();
    dollarStream(kJackpot);
    // The amount is written without separators: 1500 gives "YOU WIN $ 1500".
    banner("YOU WIN $ " + std::to_string(amount), kJackpotDelay, kJackpotUnveil, kJackpot);
}
