// The sprite-moved reel: it starts moving after its 0.2 s lift, falls while moving, lands with the
// result in its upper half, and a delayed stop is one tagged action that a new stop replaces.
#include <gtest/gtest.h>

#include "ReelFixture.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Values.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "slots/SlotsItem.h"
#include "slots/SlotsWheel.h"

namespace {

class WheelTest : public reeltest::ReelTest {
  protected:
    // Returns null when the wheel can't be created, which the tests check first. The callback
    // writes "stopped" with its frame into the fixture's events, and the one frame run here comes
    // before a test gives its first order.
    SlotsWheel* addWheel() {
        SlotsWheel* wheel =
            SlotsWheel::create(engine::Size(105, 273), 3, reeltest::ozItems(), "oz_item_bg.png");
        if (!wheel) return nullptr;
        wheel->setStopedCallBack(engine::CallFuncO::create(
            [this](engine::Ref*) {
                events_.push_back({"stopped", now()});
            },
            engine::Integer::create(0)));
        scene()->addChild(wheel);
        frame();
        return wheel;
    }
};

// Three rows need 2 * 3 + 1 = 7 cells. With cells of 91 points the centres run from 45.5 to 591.5.
TEST_F(WheelTest, HoldsTwiceTheRowsPlusOneCellsStackedFromTheBottom) {
    SlotsWheel* wheel = addWheel();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->getItems().size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(wheel->getItems()[i]->getPosition().y, 45.5f + 91.0f * i);
}

// The lift lasts 0.2 s, or 12 frames, and isMoving stays false for that time. After it a cell
// falls 91 / 1.5 = 60.67 points a frame.
TEST_F(WheelTest, MovesAfterTheLiftAndFallsTwoThirdsOfACellAFrame) {
    SlotsWheel* wheel = addWheel();
    ASSERT_NE(wheel, nullptr);
    wheel->start();
    EXPECT_EQ(framesUntil([&] { return wheel->isMoving(); }), 12);
    const float before = wheel->getItems()[3]->getPosition().y;
    frame();
    EXPECT_NEAR(wheel->getItems()[3]->getPosition().y, before - 91.0f / 1.5f, 0.01f);
    frame(30);
    // A falling cell goes back to the top once it has left the box. Its upper edge must therefore
    // never be found below 0, nor its centre at or above seven cells, 637 points.
    for (const SlotsItem* cell : wheel->getItems()) {
        EXPECT_GE(cell->getPosition().y + 45.5f, 0.0f);
        EXPECT_LT(cell->getPosition().y, 91.0f * 7);
    }
}

TEST_F(WheelTest, LandsOnTheResultAndReportsStoppedAfterTheLanding) {
    SlotsWheel* wheel = addWheel();
    ASSERT_NE(wheel, nullptr);
    wheel->start();
    // Twelve frames of lift and eight of falling, so the stop meets a wheel that is moving.
    frame(20);
    wheel->stop({10, 4, 2}, 0);
    EXPECT_FALSE(wheel->isMoving());
    EXPECT_EQ(framesUntil([&] { return wheel->isStoped(); }), 18);
    EXPECT_EQ(count("stopped"), 1);
    // Row r of the result lands on cell 5 - r: id 10 of the top row on cell 5, id 4 on cell 4 and
    // id 2 on cell 3. These cells come to rest at 45.5, 136.5 and 227.5, inside the visible box.
    const auto& cells = wheel->getItems();
    EXPECT_EQ(cells[5]->getImageName(), "oz_item_scatter.png");
    EXPECT_EQ(cells[4]->getImageName(), "oz_item_8.png");
    EXPECT_EQ(cells[3]->getImageName(), "oz_item_6.png");
    for (int j = 3; j < 6; ++j) EXPECT_NEAR(cells[j]->getPosition().y, 45.5f + 91.0f * (j - 3), 0.01f);
    EXPECT_EQ(cells[5]->getZOrder(), 102);
    EXPECT_EQ(cells[0]->getZOrder(), 0);
}

TEST_F(WheelTest, ADelayedStopIsOneTaggedActionThatAnImmediateStopReplaces) {
    SlotsWheel* wheel = addWheel();
    ASSERT_NE(wheel, nullptr);
    wheel->start();
    frame(15);
    wheel->stop({1, 1, 1}, 0.5f);
    EXPECT_NE(wheel->getActionByTag(SlotsWheel::kStopActionTag), nullptr);
    frame(5);
    EXPECT_TRUE(wheel->isMoving());
    // The pending stop still has 25 of its 30 frames to go. The immediate stop removes it by its
    // tag, and the 60 frames below would otherwise bring a second "stopped".
    wheel->stop({2, 2, 2}, 0);
    EXPECT_EQ(wheel->getActionByTag(SlotsWheel::kStopActionTag), nullptr);
    frame(60);
    EXPECT_EQ(count("stopped"), 1);
    EXPECT_EQ(wheel->getItems()[4]->getImageName(), "oz_item_6.png");
}

// Each row has two cells, the landed one at 5 - row and the home one at 2 - row; hiding row 0
// therefore hides cells 5 and 2.
TEST_F(WheelTest, RowOperationsActOnTheLandedAndTheHomeCellOfARow) {
    SlotsWheel* wheel = addWheel();
    ASSERT_NE(wheel, nullptr);
    wheel->hideItem(0);
    EXPECT_FALSE(wheel->getItems()[5]->getSymbol()->isVisible());
    EXPECT_FALSE(wheel->getItems()[2]->getSymbol()->isVisible());
    wheel->showAllItem();
    // initial fills the home cells, so id 3 of the top row goes to cell 2 and id 5 of the bottom
    // row to cell 0. The reset below fills the landed cells and puts them at their resting places.
    wheel->initial({3, 4, 5});
    EXPECT_EQ(wheel->getItems()[2]->getImageName(), "oz_item_7.png");
    EXPECT_EQ(wheel->getItems()[0]->getImageName(), "oz_item_11.png");
    wheel->reset({6, 7, 8});
    EXPECT_EQ(wheel->getItems()[5]->getImageName(), "oz_item_9.png");
    EXPECT_NEAR(wheel->getItems()[5]->getPosition().y, 45.5f + 91.0f * 2, 0.01f);
    EXPECT_FLOAT_EQ(wheel->getItemPosition(2).y - wheel->getItemPosition(0).y, -182.0f);
}

}  // namespace

namespace {

// Keeps each clip rectangle and then hands it to the base renderer, whose clipDepth the test
// reads. Without that call the depth would no longer match the clips pushed.
class ClipRecorder : public engine::NullRenderer {
  public:
    void pushClip(const engine::Rect& rect) override {
        clips.push_back(rect);
        NullRenderer::pushClip(rect);
    }
    std::vector<engine::Rect> clips;
};

TEST_F(WheelTest, IsPlacedByItsCentreAndClipsToItsBoxWidenedToTheRight) {
    SlotsWheel* wheel = addWheel();
    ASSERT_NE(wheel, nullptr);
    wheel->setPosition(engine::Vec2(327, 353));
    wheel->setScale(2.0f);
    ClipRecorder recorder;
    scene()->visit(recorder, engine::AffineTransform::identity());
    ASSERT_EQ(recorder.clips.size(), 1u);
    const engine::Rect& clip = recorder.clips[0];
    // At scale 2 the box is 210 by 546 points around (327, 353), so its left edge is 222 and its
    // lower edge 80. The factor 1.7 widens it to 357 points, and since the left edge stays put the
    // extra width lies on the right.
    EXPECT_FLOAT_EQ(clip.origin.x, 327 - 105);
    EXPECT_FLOAT_EQ(clip.origin.y, 353 - 273);
    EXPECT_FLOAT_EQ(clip.size.width, 105 * 2 * 1.7f);
    EXPECT_FLOAT_EQ(clip.size.height, 273 * 2);
    // A depth of 0 after the visit means that the clip pushed was popped again.
    EXPECT_EQ(recorder.clipDepth, 0);
}

}  // namespace
