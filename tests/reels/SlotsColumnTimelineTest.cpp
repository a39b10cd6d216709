// The reel's timeline in frames of the fixed-step director: constant travel, the snap frame, one
// bounce per stop, the settle 0.2 s (12 frames) after the snap, and how stop orders replace each other.
#include <gtest/gtest.h>

#include "ReelFixture.h"
#include "slots/SlotsColumn.h"
#include "slots/SlotsItem.h"

using reeltest::Event;

namespace {

// Symbol ids in strip order. The strip has no 10, the id that shows as oz_item_scatter.png, so a
// scatter on the reel can come only from a stop order's result; the test on the next spin depends
// on that.
const std::vector<int> kStrip = {5, 5, 3, 3, 3, 4, 4, 4, 1, 1, 1, 9, 9, 9};

// One reel size with the numbers it must produce. For ThreeRowsOf91, h = 273 / 3 = 91 and the
// order comes at 400, so the stop index is trunc(4.39) + 3 + 2 = 9 and the target is 9 * 91 = 819.
// Ten frames reach 800, the eleventh 840, and the twelfth starts past the target and snaps.
struct TimelineCase {
    const char* name;
    float width;
    float height;
    int rows;
    int framesBeforeStop;  // spinning frames between start and the stop order
    int stopIndex;         // where the reel comes to rest
    int snapFrame;         // frames from the stop order to the snap
};

// Worked by hand: after n frames the offset is -40 n; the stop order sets the element to rest on
// to trunc(40 n / h) + rows + 2 and the reel snaps in the first frame that starts at or past it.
const TimelineCase kTimelines[] = {
    {"ThreeRowsOf91", 105, 273, 3, 10, 9, 12},  // 400 -> 819: 11 frames of travel, snap in the 12th
    {"ThreeRowsOf82", 100, 246, 3, 3, 6, 11},   // 120 -> 492
    {"FourRowsOf76", 102, 304, 4, 1, 6, 12},    // 40 -> 456
    {"FourRowsOf78", 102, 312, 4, 10, 11, 13},  // 400 -> 858
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TimelineCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const TimelineCase& c, std::ostream* out) {
    *out << c.name;
}

class ReelTimeline : public reeltest::ReelTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(ReelTimeline, TravelsAtFortyPointsSnapsBouncesOnceAndSettlesTwelveFramesLater) {
    // One run goes through the whole life of a stop: order, travel, snap, bounce, settle, and then
    // a long rest in which nothing may happen again.
    const TimelineCase& c = GetParam();
    SlotsColumn* reel = addColumn(c.width, c.height, c.rows, kStrip);
    ASSERT_NE(reel, nullptr);
    const float h = c.height / c.rows;
    reel->start();
    frame(c.framesBeforeStop);
    std::vector<int> result(c.rows, 9);
    reel->stop(result, 0);
    // A stop with delay 0 is performed inside the call. The sound and the willStop callback
    // therefore carry the frame of the order itself and not that of the snap, which comes 11 to 13
    // frames later.
    const int stopFrame = now();
    EXPECT_EQ(reel->getStopIndex(), c.stopIndex);
    EXPECT_EQ(eventsNamed("SlotBounce"), (std::vector<Event>{{"SlotBounce", stopFrame}}));
    EXPECT_EQ(eventsNamed("willStop:7"), (std::vector<Event>{{"willStop:7", stopFrame}}));

    std::vector<float> offsets;
    // framesUntil tests the condition before it runs a frame, so the first sample is the offset at
    // the stop order and the last is the offset after the snap.
    const int snap = framesUntil([&] {
        offsets.push_back(reel->getContentOffset().y);
        return reel->isBounced();
    });
    EXPECT_EQ(snap, c.snapFrame);
    EXPECT_FLOAT_EQ(reel->getContentOffset().y, -c.stopIndex * h);
    // The last sample is left out because the snap is no full step: in ThreeRowsOf91 the offset
    // goes from -840 back to -819, a difference of +21. The loop also leaves out the first
    // difference.
    for (size_t i = 2; i + 1 < offsets.size(); ++i) {
        EXPECT_FLOAT_EQ(offsets[i] - offsets[i - 1], -40.0f) << "frame " << i;
    }

    // The bounce: a quarter cell down in 0.1 s, back in 0.1 s.
    const SlotsItem* bottom = reel->getItemAtRow(c.rows - 1);
    // Rows count from the top, so the last row shows the element at the stop index itself. Its
    // centre in content coordinates is half a cell above that element's lower edge: 45.5 + 9 * 91
    // = 864.5 for ThreeRowsOf91.
    const float restY = h / 2 + h * c.stopIndex;
    EXPECT_FLOAT_EQ(bottom->getPosition().y, restY);
    // Six frames are 0.1 s, the lowest point of the bounce: 864.5 - 22.75 = 841.75 in the first
    // case. The offset is already final here; it is the cell that moves.
    frame(6);
    EXPECT_NEAR(bottom->getPosition().y, restY - h / 4, 0.01f);
    EXPECT_FALSE(reel->isStoped());
    // Eleven frames after the snap the reel must still count as moving. The single frame that
    // follows is the twelfth, so a settle one frame early or late fails here.
    frame(5);
    EXPECT_FALSE(reel->isStoped());
    EXPECT_EQ(count("SlotBounce2"), 0);
    frame(1);
    // Counted from the order: in ThreeRowsOf91 the snap comes 12 frames after it and the settle 12
    // frames after that, 24 in all.
    const int settleFrame = stopFrame + c.snapFrame + 12;
    EXPECT_TRUE(reel->isStoped());
    EXPECT_EQ(eventsNamed("SlotBounce2"), (std::vector<Event>{{"SlotBounce2", settleFrame}}));
    EXPECT_EQ(eventsNamed("stopped:7"), (std::vector<Event>{{"stopped:7", settleFrame}}));
    EXPECT_FLOAT_EQ(bottom->getPosition().y, restY);

    // The snap test stays true on every later frame; nothing plays again.
    frame(120);
    EXPECT_EQ(count("SlotBounce"), 1);
    EXPECT_EQ(count("SlotBounce2"), 1);
    EXPECT_EQ(count("stopped:7"), 1);
    EXPECT_FLOAT_EQ(bottom->getPosition().y, restY);
    EXPECT_FLOAT_EQ(reel->getContentOffset().y, -c.stopIndex * h);
}

// The generator puts the case name into the test name. GoogleTest accepts just letters, digits and
// underscores there, and the names must differ from each other.
INSTANTIATE_TEST_SUITE_P(Reels, ReelTimeline, ::testing::ValuesIn(kTimelines),
                         [](const auto& param) { return std::string(param.param.name); });

// A delay in seconds and the frames it lasts at 60 frames a second: 0.5 s gives 30.
struct DelayCase {
    float delay;
    int framesUntilOrder;
};

void PrintTo(const DelayCase& c, std::ostream* out) {
    *out << "delay " << c.delay;
}

class ReelStopDelay : public reeltest::ReelTest, public ::testing::WithParamInterface<DelayCase> {};

// The reel keeps rolling while an order is pending, so the end of isRolling marks the frame in
// which the order is performed. With delay 0 the condition already holds before a frame has run,
// which gives 0.
TEST_P(ReelStopDelay, PerformsTheStopOrderAfterTheDelay) {
    SlotsColumn* reel = addColumn(105, 273, 3, kStrip);
    ASSERT_NE(reel, nullptr);
    reel->start();
    frame(4);
    const int ordered = now();
    reel->stop({1, 2, 3}, GetParam().delay);
    EXPECT_EQ(framesUntil([&] { return !reel->isRolling(); }), GetParam().framesUntilOrder);
    EXPECT_EQ(eventsNamed("willStop:7"),
              (std::vector<Event>{{"willStop:7", ordered + GetParam().framesUntilOrder}}));
    EXPECT_EQ(count("SlotBounce"), 1);
}

INSTANTIATE_TEST_SUITE_P(Reels, ReelStopDelay, ::testing::Values(DelayCase{0, 0}, DelayCase{0.5f, 30}));

using ReelStops = reeltest::ReelTest;

// The first order would fall due 30 frames after it was given, and the second replaces it after
// 10. The 60 frames that follow run well past that moment, so an order left pending would show up
// as a second willStop, sound or stopped callback.
TEST_F(ReelStops, ASecondStopOrderCancelsAPendingFirst) {
    SlotsColumn* reel = addColumn(105, 273, 3, kStrip);
    ASSERT_NE(reel, nullptr);
    reel->start();
    frame(3);
    reel->stop({1, 1, 1}, 0.5f);
    frame(10);
    EXPECT_TRUE(reel->isRolling());
    reel->stop({4, 9, 2}, 0);
    frame(60);
    EXPECT_EQ(count("willStop:7"), 1);
    EXPECT_EQ(count("SlotBounce"), 1);
    EXPECT_EQ(count("stopped:7"), 1);
    // Row 0 is the top row and takes the first id of the result: 4, 9 and 2 give these three
    // pictures from top to bottom.
    EXPECT_EQ(reel->getItemAtRow(0)->getImageName(), "oz_item_8.png");
    EXPECT_EQ(reel->getItemAtRow(1)->getImageName(), "oz_item_wild.png");
    EXPECT_EQ(reel->getItemAtRow(2)->getImageName(), "oz_item_6.png");
}

// A delay of 0.25 s is 15 frames.
TEST_F(ReelStops, ADelayedStartWaitsAndAStopCancelsIt) {
    SlotsColumn* reel = addColumn(105, 273, 3, kStrip);
    ASSERT_NE(reel, nullptr);
    reel->start(0.25f);
    EXPECT_EQ(framesUntil([&] { return reel->isRolling(); }), 15);

    SlotsColumn* other = addColumn(105, 273, 3, kStrip);
    ASSERT_NE(other, nullptr);
    other->start(0.25f);
    // The stop falls due at 0.1 s, before the start at 0.25 s. After 30 frames both moments have
    // passed, so a start that had survived the stop would leave the reel rolling with no order
    // left to end it.
    other->stop({1, 2, 3}, 0.1f);
    frame(30);
    EXPECT_FALSE(other->isRolling());
    EXPECT_TRUE(other->isStoped());
}

// From offset 0 the stop index is trunc(0) + 3 + 2 = 5, so the reel still travels 455 points. It
// ends both bounced and stopped, but neither the second sound nor the stopped callback follows, so
// a caller can't wait for that callback here.
TEST_F(ReelStops, AStopOrderForAReelAtRestScrollsOnWithoutBounceOrStoppedCallback) {
    SlotsColumn* reel = addColumn(105, 273, 3, kStrip);
    ASSERT_NE(reel, nullptr);
    reel->stop({9, 9, 9}, 0);
    EXPECT_EQ(count("willStop:7"), 1);
    EXPECT_EQ(reel->getStopIndex(), 5);
    frame(60);
    EXPECT_FLOAT_EQ(reel->getContentOffset().y, -5 * 91.0f);
    EXPECT_EQ(count("SlotBounce"), 1);
    EXPECT_EQ(count("SlotBounce2"), 0);
    EXPECT_EQ(count("stopped:7"), 0);
    EXPECT_TRUE(reel->isBounced());
    EXPECT_TRUE(reel->isStoped());
}

// Clearing the callback must not hold up the settling: the state and the second sound still come,
// and just the report is missing.
TEST_F(ReelStops, AReelWithoutAStoppedCallbackStillSettles) {
    SlotsColumn* reel = addColumn(105, 273, 3, kStrip);
    ASSERT_NE(reel, nullptr);
    reel->setStopedCallBack(nullptr);
    reel->start();
    frame(5);
    reel->stop({1, 2, 3}, 0);
    frame(40);
    EXPECT_TRUE(reel->isStoped());
    EXPECT_EQ(count("SlotBounce2"), 1);
    EXPECT_EQ(count("stopped:7"), 0);
}

TEST_F(ReelStops, TheNextSpinContinuesFromTheRestingOffsetAndNeverShowsTheOldResult) {
    SlotsColumn* reel = addColumn(105, 273, 3, kStrip);
    ASSERT_NE(reel, nullptr);
    reel->start();
    frame(10);
    reel->stop({10, 10, 10}, 0);
    frame(40);
    const float rested = reel->getContentOffset().y;
    // The start clears the stopped and bounced states at once, before a frame runs. The offset
    // isn't reset: it goes on from the old rest at -819 to -859.
    reel->start();
    EXPECT_FALSE(reel->isStoped());
    EXPECT_FALSE(reel->isBounced());
    frame(2);
    EXPECT_FLOAT_EQ(reel->getContentOffset().y, rested - 40);
    frame(20);  // every cell has been placed again
    int scatters = 0;
    // The count covers the whole pool of cells, not just the visible rows, so a scatter left from
    // the old result is noticed even while it waits outside the window.
    for (int i = 0; i < 40; ++i) {
        frame();
        for (const SlotsItem* cell : reel->getItems())
            scatters += cell->getImageName() == "oz_item_scatter.png";
    }
    EXPECT_EQ(scatters, 0) << "the strip holds no scatter, so none may pass by";
}

}  // namespace

namespace {

// The reel reuses a small pool of cells, and a start from a high stop index first moves the
// content back down. The test compares what is on screen just before and just after that move.
TEST_F(ReelStops, AReelFarUpItsColumnStartsAgainLowerWithTheSamePicture) {
    SlotsColumn* reel = addColumn(105, 273, 3, kStrip, engine::Vec2(327, 353));
    ASSERT_NE(reel, nullptr);
    reel->start();
    // At 40 points a frame this covers about kRebaseElements cells of 91 points. The integer
    // division drops less than one frame, under half a cell, and the stop adds five elements, so
    // the resting index still reaches the limit.
    frame(SlotsColumn::kRebaseElements * 91 / 40);
    reel->stop({10, 4, 2}, 0);
    frame(40);
    ASSERT_TRUE(reel->isStoped());
    const int farIndex = reel->getStopIndex();
    ASSERT_GE(farIndex, SlotsColumn::kRebaseElements);
    // The cells and their world positions are noted before the restart, because the move changes
    // both the offset and the positions inside the content.
    std::vector<SlotsItem*> cells;
    std::vector<engine::Vec2> centres;
    for (int row = 0; row < 3; ++row) {
        cells.push_back(reel->getItemAtRow(row));
        centres.push_back(reel->getItemPosition(row));
    }

    reel->start();
    EXPECT_LT(reel->getStopIndex(), 10);
    // The pool has five cells, so a shift by a multiple of five keeps each cell on its row. Any
    // other shift would put a different cell, with a different picture, in its place.
    EXPECT_EQ((farIndex - reel->getStopIndex()) % 5, 0) << "moved by whole pools";
    for (int row = 0; row < 3; ++row) {
        const SlotsItem* cell = reel->getItemAtRow(row);
        EXPECT_EQ(cell, cells[static_cast<size_t>(row)]);
        // Positions inside the parent differ after the move, so the comparison has to be made in
        // world space, where nothing may jump.
        const engine::Vec2 shown = cell->getParent()->convertToWorldSpace(cell->getPosition());
        EXPECT_FLOAT_EQ(shown.y, centres[static_cast<size_t>(row)].y) << row;
    }
    EXPECT_EQ(reel->getItemAtRow(0)->getImageName(), "oz_item_scatter.png");
    frame(10);
    // A normal spin after the move proves that the travel and the stop work from the lowered index
    // as well.
    reel->stop({1, 2, 3}, 0);
    frame(40);
    EXPECT_TRUE(reel->isStoped());
    EXPECT_FLOAT_EQ(reel->getContentOffset().y, -reel->getStopIndex() * 91.0f);
    EXPECT_EQ(reel->getItemAtRow(2)->getImageName(), "oz_item_7.png");
}

}  // namespace
