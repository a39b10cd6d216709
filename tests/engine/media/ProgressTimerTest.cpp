/*
 * Checks which part of a picture a progress timer shows, mostly through the outline it computes
 * and once through drawn pixels. Outline points are fractions of the picture with y pointing up,
 * so they do not depend on its size of 200 x 20. A test sets the type, midpoint, direction and
 * percentage it needs and then reads the outline back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MediaFixtures.h"
#include "engine/actions/ColorActions.h"
#include "engine/core/Scene.h"
#include "engine/nodes/ProgressTimer.h"

namespace engine::testing {
namespace {

class ProgressTimerTest : public MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        ASSERT_TRUE(writeSolidPng(fixture("bar.png"), 200, 20, 0xFF00C000));
        timer_ = ProgressTimer::create(Sprite::create("bar.png"));
        ASSERT_NE(timer_, nullptr);
        scene_ = Scene::create();
        scene_->addChild(timer_);
        runScene(scene_);
    }
    Scene* scene_ = nullptr;
    ProgressTimer* timer_ = nullptr;
};

// One bar setting and the part of the picture it should show. A rate of 0 on an axis means that
// axis is always shown in full.
struct BarCase {
    Vec2 midpoint;
    Vec2 rate;
    float percent;
    Rect shown;  // normalised
};

TEST_F(ProgressTimerTest, BarsGrowFromTheirMidpointAlongTheirRate) {
    // In these cases the shown part starts at midpoint * (1 - percent / 100) on a changing axis. A
    // midpoint of 1 at 25 percent starts at 0.75 and ends at 1, and a midpoint of 0.5 at 50
    // percent runs from 0.25 to 0.75.
    const BarCase cases[] = {
        {Vec2(0, 0.5f), Vec2(1, 0), 25, Rect(0, 0, 0.25f, 1)},               // left to right
        {Vec2(1, 0.5f), Vec2(1, 0), 25, Rect(0.75f, 0, 0.25f, 1)},           // right to left
        {Vec2(0.5f, 0.5f), Vec2(1, 0), 50, Rect(0.25f, 0, 0.5f, 1)},         // from the centre
        {Vec2(0.5f, 0), Vec2(0, 1), 40, Rect(0, 0, 1, 0.4f)},                // bottom up
        {Vec2(0.5f, 0.5f), Vec2(1, 1), 50, Rect(0.25f, 0.25f, 0.5f, 0.5f)},  // both ways
    };
    timer_->setType(ProgressTimer::Type::Bar);
    for (const BarCase& c : cases) {
        timer_->setMidpoint(c.midpoint);
        timer_->setBarChangeRate(c.rate);
        timer_->setPercentage(c.percent);
        const std::vector<Vec2> o = timer_->shownOutline();
        ASSERT_EQ(o.size(), 4u);
        // Points 0 and 2 are opposite corners, lower left and upper right, so these two fix the
        // whole rectangle.
        EXPECT_FLOAT_EQ(o[0].x, c.shown.getMinX());
        EXPECT_FLOAT_EQ(o[0].y, c.shown.getMinY());
        EXPECT_FLOAT_EQ(o[2].x, c.shown.getMaxX());
        EXPECT_FLOAT_EQ(o[2].y, c.shown.getMaxY());
    }
}

TEST_F(ProgressTimerTest, PercentagesAreClampedAndZeroShowsNothing) {
    timer_->setPercentage(140);
    EXPECT_EQ(timer_->getPercentage(), 100);
    timer_->setPercentage(-3);
    EXPECT_EQ(timer_->getPercentage(), 0);
    // At 0 percent the outline has no points at all, so code that uses it must handle an empty
    // list.
    EXPECT_TRUE(timer_->shownOutline().empty());
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock) {
    timer_->setType(ProgressTimer::Type::Radial);
    timer_->setPercentage(25);
    std::vector<Vec2> o = timer_->shownOutline();
    ASSERT_EQ(o.size(), 4u) << "centre, top, top-right corner, right";
    EXPECT_EQ(o[0], Vec2(0.5f, 0.5f));
    EXPECT_EQ(o[1], Vec2(0.5f, 1));
    EXPECT_EQ(o[2], Vec2(1, 1));
    // A quarter turn ends in the middle of the right side. The end point is compared with a
    // tolerance, unlike the fixed centre, top and corner.
    EXPECT_NEAR(o[3].x, 1, 1e-5);
    EXPECT_NEAR(o[3].y, 0.5f, 1e-5);
    timer_->setPercentage(100);
    o = timer_->shownOutline();
    // The centre, the top, four corners and the top again make seven points.
    ASSERT_EQ(o.size(), 7u) << "all four corners and back to the top";
    EXPECT_NEAR(o.back().x, 0.5f, 1e-5);
    EXPECT_NEAR(o.back().y, 1, 1e-5);
    timer_->setReverseDirection(true);
    timer_->setPercentage(25);
    o = timer_->shownOutline();
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[2], Vec2(0, 1)) << "anticlockwise: the top-left corner first";
    EXPECT_NEAR(o[3].x, 0, 1e-5);
}

TEST_F(ProgressTimerTest, ABarAtAQuarterDrawsAQuarter) {
    timer_->setType(ProgressTimer::Type::Bar);
    timer_->setMidpoint(Vec2(0, 0.5f));
    timer_->setBarChangeRate(Vec2(1, 0));
    timer_->setPercentage(25);
    timer_->setPosition(480, 320);  // spans 380..580
    render();
    // A quarter of the 200-point bar is 50, so the shown part ends at x = 430. The samples lie 5
    // points inside each end of it and 5 points beyond, where the black background remains.
    EXPECT_EQ(designPixel(385, 320), 0xFF00C000u);
    EXPECT_EQ(designPixel(425, 320), 0xFF00C000u);
    EXPECT_EQ(designPixel(435, 320), 0xFF000000u);
}

TEST_F(ProgressTimerTest, ProgressToDrivesThePercentage) {
    timer_->setPercentage(10);
    timer_->runAction(ProgressTo::create(1.0f, 60));
    advance(0.5f);
    // Halfway from 10 to 60 is 35. The tolerance allows for time moving in whole frames, while the
    // end value must be met exactly.
    EXPECT_NEAR(timer_->getPercentage(), 35, 0.5);
    advance(0.5f);
    EXPECT_FLOAT_EQ(timer_->getPercentage(), 60);
}

}  // namespace
}  // namespace engine::testing
