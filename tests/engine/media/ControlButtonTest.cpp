/*
 * Touches a 100 x 40 button in a running scene and checks what it shows, how it scales and which
 * events it reports. SetUp builds the button with a normal and a highlighted background and
 * registers a handler that appends each event to events_. The tests send touches at points inside
 * or outside the button's rectangle and then read events_, the title or the bounds. Zooming takes
 * several frames, so step() has to run before a scale is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MediaFixtures.h"
#include "engine/core/Scene.h"
#include "engine/nodes/ControlButton.h"

namespace engine::testing {
namespace {

using State = Control::State;

// The scene, button and sprites are kept as plain pointers into the node tree, so they hold only
// as long as their nodes do.
class ControlButtonTest : public MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        ASSERT_TRUE(writeSolidPng(fixture("normal.png"), 100, 40, 0xFF3060C0));
        ASSERT_TRUE(writeSolidPng(fixture("pressed.png"), 100, 40, 0xFF203080));
        scene_ = Scene::create();
        runScene(scene_);
        normal_ = Scale9Sprite::create("normal.png");
        pressed_ = Scale9Sprite::create("pressed.png");
        button_ = ControlButton::create(LabelTTF::create("OK", kTestFont, 20), normal_);
        ASSERT_NE(button_, nullptr);
        // Only the highlighted state gets a picture of its own, which leaves the disabled state to
        // show the fallback.
        button_->setBackgroundSpriteForState(pressed_, State::Highlighted);
        button_->setPreferredSize(Size(100, 40));
        button_->setPosition(480, 320);  // spans 430..530 x 300..340
        scene_->addChild(button_);
        // Registered with no target and every bit of the mask set, so no event can go unrecorded.
        // It runs before the handlers that tests add later.
        button_->addTargetWithActionForControlEvents(
            nullptr,
            [this](Ref* sender, Control::EventType e) {
                EXPECT_EQ(sender, button_);
                events_.push_back(e);
            },
            ~0u);
    }
    Scene* scene_ = nullptr;
    ControlButton* button_ = nullptr;
    Scale9Sprite* normal_ = nullptr;
    Scale9Sprite* pressed_ = nullptr;
    std::vector<Control::EventType> events_;
};

TEST_F(ControlButtonTest, ShowsTheBackgroundOfEachStateAndFallsBackToNormal) {
    EXPECT_TRUE(visibleOnScreen(normal_));
    EXPECT_FALSE(visibleOnScreen(pressed_));
    touchBegin(Vec2(480, 320));
    EXPECT_TRUE(button_->isHighlighted());
    EXPECT_TRUE(visibleOnScreen(pressed_));
    EXPECT_FALSE(visibleOnScreen(normal_));
    touchEnd(Vec2(480, 320));
    EXPECT_TRUE(visibleOnScreen(normal_));
    button_->setEnabled(false);
    // The getter returns the background in use for the current state, so the fallback shows up
    // here as well as on screen.
    EXPECT_EQ(button_->getBackgroundSprite(), normal_) << "no disabled picture: the normal one";
    EXPECT_TRUE(visibleOnScreen(normal_));
    EXPECT_EQ(pressed_->getContentSize(), Size(100, 40));
}

TEST_F(ControlButtonTest, TitleColoursAndTextsPerState) {
    button_->setTitleColorForState(Color3B(127, 127, 127), State::Highlighted);
    button_->setTitleColorForState(Color3B(50, 50, 50), State::Disabled);
    button_->setTitleForState("Wait", State::Disabled);
    // One label serves all states. The pointer taken here is read again after each change, so the
    // button must alter this label and not swap it for another.
    LabelTTF* title = button_->getTitleLabel();
    EXPECT_EQ(title->getColor(), Color3B::WHITE);
    EXPECT_EQ(findText("OK"), title);
    button_->setHighlighted(true);
    EXPECT_EQ(title->getColor(), Color3B(127, 127, 127));
    EXPECT_EQ(title->getString(), "OK") << "no highlighted title: the normal one";
    button_->setHighlighted(false);
    button_->setEnabled(false);
    EXPECT_EQ(title->getColor(), Color3B(50, 50, 50));
    EXPECT_EQ(title->getString(), "Wait");
    button_->setEnabled(true);
    EXPECT_EQ(title->getColor(), Color3B::WHITE);
    // Nothing was ever set for Selected, so text and colour both come from the normal state.
    EXPECT_EQ(button_->getTitleForState(State::Selected), "OK");
    EXPECT_EQ(button_->getTitleColorForState(State::Selected), Color3B::WHITE);
}

TEST_F(ControlButtonTest, PressingNeverEnlargesAButtonWithoutZoom) {
    button_->setZoomOnTouchDown(false);
    const Rect before = button_->boundingBox();
    touchBegin(Vec2(480, 320));
    // Thirty frames are more than the ten in which the zoom test reaches its full size, so a zoom
    // started by mistake would show here.
    step(30);
    EXPECT_EQ(button_->getScale(), 1.0f);
    EXPECT_EQ(button_->boundingBox(), before);
    // x = 700 lies beyond the right edge at 530. Leaving and coming back highlights the button a
    // second time, which must not start a zoom either.
    touchMove(Vec2(700, 320));
    touchMove(Vec2(480, 320));
    step(10);
    EXPECT_EQ(button_->boundingBox(), before);
    touchEnd(Vec2(480, 320));
    step(10);
    EXPECT_EQ(button_->boundingBox(), before);
}

TEST_F(ControlButtonTest, WithZoomAPressGrowsAndTheReleaseShrinksBack) {
    // No call switches the zoom on, so this also shows that it is the default.
    touchBegin(Vec2(480, 320));
    step(10);
    EXPECT_FLOAT_EQ(button_->getScale(), 1.1f);
    touchEnd(Vec2(480, 320));
    step(10);
    EXPECT_FLOAT_EQ(button_->getScale(), 1.0f);
}

TEST_F(ControlButtonTest, ReportsTheWholeTouch) {
    touchBegin(Vec2(480, 320));
    // Inside 430..530 x 300..340, so DragInside. The next point leaves (DragExit), the one after
    // stays out (DragOutside), and (500, 310) comes back in (DragEnter) for a release inside.
    touchMove(Vec2(490, 325));
    touchMove(Vec2(800, 100));
    touchMove(Vec2(810, 100));
    touchMove(Vec2(500, 310));
    touchEnd(Vec2(500, 310));
    using E = Control::EventType;
    EXPECT_EQ(events_, (std::vector<E>{E::TouchDown, E::DragInside, E::DragExit, E::DragOutside, E::DragEnter,
                                       E::TouchUpInside}));
    events_.clear();
    touchBegin(Vec2(480, 320));
    // One move straight out gives DragExit alone; DragOutside needs a further move while already
    // outside.
    touchMove(Vec2(100, 100));
    touchEnd(Vec2(100, 100));
    EXPECT_EQ(events_, (std::vector<E>{E::TouchDown, E::DragExit, E::TouchUpOutside}));
    events_.clear();
    touchBegin(Vec2(480, 320));
    // The finger is still over the button, yet a cancelled touch must not count as a release
    // inside.
    touchCancel(Vec2(480, 320));
    EXPECT_EQ(events_, (std::vector<E>{E::TouchDown, E::TouchCancel}));
    EXPECT_FALSE(button_->isHighlighted());
}

TEST_F(ControlButtonTest, TouchesOutsideOrOnADisabledButtonAreNotClaimed) {
    // One unit left of the edge at 430; the next tap is one unit above the edge at 340.
    tap(Vec2(429, 320));
    tap(Vec2(480, 341));
    EXPECT_TRUE(events_.empty());
    button_->setEnabled(false);
    tap(Vec2(480, 320));
    EXPECT_TRUE(events_.empty());
    // Enabled again before it is hidden, so that only the invisibility can be what stops the last
    // tap.
    button_->setEnabled(true);
    button_->setVisible(false);
    tap(Vec2(480, 320));
    EXPECT_TRUE(events_.empty());
}

TEST_F(ControlButtonTest, ADisabledButtonDoesNotActOnAReleaseBegunBefore) {
    touchBegin(Vec2(480, 320));
    // Disabling ends the touch in progress with TouchCancel at once, and the release that follows
    // reports nothing.
    button_->setEnabled(false);
    touchEnd(Vec2(480, 320));
    using E = Control::EventType;
    EXPECT_EQ(events_, (std::vector<E>{E::TouchDown, E::TouchCancel}));
}

TEST_F(ControlButtonTest, HandlersRegisterPerEventAndCanBeRemoved) {
    int upInside = 0;
    int other = 0;
    // A target of its own lets the later removal name these two handlers and leave the fixture's
    // handler alone.
    Ref* target = Node::create();
    button_->addTargetWithActionForControlEvents(
        target, [&](Ref*, Control::EventType) { ++upInside; }, Control::TouchUpInside);
    button_->addTargetWithActionForControlEvents(
        target, [&](Ref*, Control::EventType) { ++other; }, Control::TouchDown | Control::TouchUpOutside);
    tap(Vec2(480, 320));
    EXPECT_EQ(upInside, 1);
    EXPECT_EQ(other, 1);
    // The mask takes TouchUpInside from the first handler and TouchDown from the second, which
    // keeps TouchUpOutside. A full tap then changes neither count.
    button_->removeTargetWithActionForControlEvents(target, Control::TouchUpInside | Control::TouchDown);
    tap(Vec2(480, 320));
    EXPECT_EQ(upInside, 1);
    EXPECT_EQ(other, 1);
    // The finger jumps out without a move in between; where the touch ends decides that this is a
    // release outside.
    touchBegin(Vec2(480, 320));
    touchEnd(Vec2(0, 0));
    EXPECT_EQ(other, 2) << "touch up outside is still registered";
}

TEST_F(ControlButtonTest, AHandlerMayRemoveTheButton) {
    // The button leaves its parent while it is still sending the event, so it has to stay alive
    // until the sending is over.
    button_->addTargetWithActionForControlEvents(
        nullptr, [this](Ref*, Control::EventType) { button_->removeFromParent(); }, Control::TouchUpInside);
    tap(Vec2(480, 320));
    step(1);
    // Looks for the title in the scene instead of asking button_, which may no longer exist.
    EXPECT_EQ(findText("OK"), nullptr);
}

TEST_F(ControlButtonTest, ABlankButtonTakesItsPreferredSize) {
    ControlButton* blank = ControlButton::create();
    ASSERT_NE(blank, nullptr);
    blank->setPreferredSize(Size(200, 50));
    EXPECT_EQ(blank->getContentSize(), Size(200, 50));
    ControlButton* titled = ControlButton::create("Long enough title", kTestFont, 20);
    const Size titleSize = titled->getTitleLabel()->getContentSize();
    // The margins add 48 to the width and 24 to the height in all, so a title of 120 x 24 gives a
    // button of 168 x 48.
    EXPECT_EQ(titled->getContentSize(), Size(titleSize.width + 48, titleSize.height + 24))
        << "title plus margins";
    EXPECT_EQ(titled->getTitleLabel()->getPosition(),
              Vec2(titled->getContentSize().width / 2, titled->getContentSize().height / 2));
}

TEST_F(ControlButtonTest, ACallersLabelKeepsItsPosition) {
    LabelTTF* title = LabelTTF::create("Buy", kTestFont, 20);
    title->setPosition(30, 10);
    ControlButton* b = ControlButton::create(title, Scale9Sprite::create("normal.png"));
    b->setPreferredSize(Size(100, 40));
    // Changing the state lays the button out again. A title made by the button would sit at the
    // centre, (50, 20), but the caller's must stay at (30, 10).
    b->setHighlighted(true);
    EXPECT_EQ(title->getPosition(), Vec2(30, 10));
}

}  // namespace
}  // namespace engine::testing
