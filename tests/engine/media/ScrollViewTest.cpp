/*
 * Drives a ScrollView with taps, drags and direct offsets, and checks which children are touched,
 * what is drawn and where the container ends up. The fixture makes a new scene and view for each
 * test. Its 200 wide window onto 600 wide content puts the horizontal bounds at -400 and 0, and
 * the expected offsets rest on these. Animated moves and the settling after a drag show up once a
 * test has advanced the time.
 */
#include <gtest/gtest.h>

#include "MediaFixtures.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/nodes/ControlButton.h"
#include "engine/nodes/ScrollView.h"

namespace engine::testing {
namespace {

// A 200 x 100 window at (100, 100) onto a 600 x 100 strip.
class ScrollViewTest : public MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        scene_ = Scene::create();
        runScene(scene_);
        view_ = ScrollView::create(Size(200, 100));
        view_->setPosition(100, 100);
        view_->getContainer()->setContentSize(Size(600, 100));
        scene_->addChild(view_);
    }
    // The action keeps the pointer, so the counter behind taps must live as long as the button can
    // be tapped.
    ControlButton* buttonAt(float x, float y, int* taps) {
        ControlButton* b = ControlButton::create();
        b->setPreferredSize(Size(40, 40));
        b->setPosition(x, y);
        b->addTargetWithActionForControlEvents(
            nullptr, [taps](Ref*, Control::EventType) { ++*taps; }, Control::TouchUpInside);
        view_->getContainer()->addChild(b);
        return b;
    }
    Scene* scene_ = nullptr;
    ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, ChildrenOutsideTheWindowGetNoTouches) {
    int inside = 0;
    int outside = 0;
    buttonAt(50, 50, &inside);    // world (150, 150): in the window
    buttonAt(350, 50, &outside);  // world (450, 150): scrolled out of view
    tap(Vec2(450, 150));
    tap(Vec2(150, 150));
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 0);
    // Moves the first button to world x -150 and the second to 150, so the same tap now has to
    // reach the other one.
    view_->setContentOffset(Vec2(-300, 0));
    tap(Vec2(150, 150));  // now the second button sits here
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(inside, 1);
}

TEST_F(ScrollViewTest, ClipsEverythingDrawnInside) {
    LayerColor* strip = LayerColor::create(Color4B(255, 255, 0, 255), 600, 100);
    view_->getContainer()->addChild(strip);
    // Covers world x 120 to 170 and y 0 to 300, while the window ends at y 100 and 200. As a
    // grandchild of the container it shows that the clip holds for the whole subtree.
    LayerColor* deep = LayerColor::create(Color4B(0, 255, 255, 255), 50, 300);
    deep->setPosition(20, -100);
    strip->addChild(deep);  // reaches below and above the window
    render();
    EXPECT_EQ(designPixel(200, 150), 0xFFFFFF00u);
    EXPECT_EQ(designPixel(290, 190), 0xFFFFFF00u);
    EXPECT_EQ(designPixel(310, 150), 0xFF000000u) << "right of the window";
    EXPECT_EQ(designPixel(130, 150), 0xFF00FFFFu) << "the grandchild inside";
    EXPECT_EQ(designPixel(130, 90), 0xFF000000u) << "the grandchild below the window";
    EXPECT_EQ(designPixel(130, 210), 0xFF000000u) << "the grandchild above the window";
    view_->setClippingToBounds(false);
    render();
    // The strip reaches to world x 700, so this pixel, black before, turns yellow once the clip is
    // off.
    EXPECT_EQ(designPixel(310, 150), 0xFFFFFF00u);
}

TEST_F(ScrollViewTest, OffsetsMoveTheContainerAtOnceOrOverTime) {
    view_->setContentOffset(Vec2(-50, 0));
    EXPECT_EQ(view_->getContentOffset(), Vec2(-50, 0));
    view_->setContentOffset(Vec2(-5000, 20));
    EXPECT_EQ(view_->getContentOffset(), Vec2(-5000, 20)) << "code may go past the bounds";
    int scrolled = 0;
    view_->setScrollHandler([&](ScrollView*) { ++scrolled; });
    view_->setContentOffset(Vec2(-100, 0), true);
    // Asking for the animation moves nothing yet; the old offset holds until time passes.
    EXPECT_EQ(view_->getContentOffset(), Vec2(-5000, 20));
    advance(ScrollView::kAnimationDuration);
    step(1);
    EXPECT_EQ(view_->getContentOffset(), Vec2(-100, 0));
    EXPECT_EQ(scrolled, 1);
}

TEST_F(ScrollViewTest, ADragScrollsAndTheReleaseSettlesWithinBounds) {
    view_->setDirection(ScrollView::Direction::Horizontal);
    touchBegin(Vec2(250, 150));
    touchMove(Vec2(200, 170));
    EXPECT_EQ(view_->getContentOffset(), Vec2(-50, 0)) << "horizontal only";
    EXPECT_TRUE(view_->isDragging());
    // The finger is now 150 to the right of where it went down, and the content follows although 0
    // is the bound.
    touchMove(Vec2(400, 170));
    EXPECT_EQ(view_->getContentOffset(), Vec2(150, 0)) << "past the start while dragging";
    touchEnd(Vec2(400, 170));
    EXPECT_FALSE(view_->isDragging());
    advance(0.5f);
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0));
    // Without bouncing the bound holds during the drag itself: the finger travels -1200, but the
    // offset stops at 200 - 600 = -400.
    view_->setBounceable(false);
    touchBegin(Vec2(250, 150));
    touchMove(Vec2(-950, 150));
    EXPECT_EQ(view_->getContentOffset(), Vec2(-400, 0)) << "stops at the far end";
    touchEnd(Vec2(-950, 150));
}

TEST_F(ScrollViewTest, TouchesOutsideTheWindowAreNotClaimedAndTouchCanBeSwitchedOff) {
    touchBegin(Vec2(50, 50));
    touchMove(Vec2(0, 50));
    touchEnd(Vec2(0, 50));
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0));
    view_->setTouchEnabled(false);
    // This drag starts inside the window and would scroll by -50 if touches were still enabled.
    touchBegin(Vec2(250, 150));
    touchMove(Vec2(200, 150));
    touchEnd(Vec2(200, 150));
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0));
}

}  // namespace
}  // namespace engine::testing
