// The scheduler: update priorities, keyed timers with delay and repeat, pause, and callbacks that
// change the schedule while it runs.
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/testing/EngineTest.h"

using engine::RefPtr;
using engine::Scheduler;

namespace {

// Steps the Director's scheduler frame by frame and checks which callbacks ran, in what order and
// with what elapsed time. A frame lasts 1/60 s, so an expected frame number is a duration times
// 60. Most tests schedule on plain objects from target(), which the fixture keeps alive; the last
// ones use nodes, whose timers also depend on being in the running scene. Callbacks capture test
// locals by reference, so entries on the fixture's targets are removed in TearDown before the base
// class takes over.
class SchedulerTest : public engine::testing::EngineTest {
  protected:
    Scheduler& scheduler() { return *engine::Director::getInstance()->getScheduler(); }
    // Plain Refs as targets: the scheduler takes any Ref.
    engine::Ref* target(int i) {
        while (targets_.size() <= static_cast<size_t>(i)) targets_.emplace_back(engine::Integer::create(i));
        // The same index gives the same object for the whole test, because targets_ owns it and
        // growing the vector moves the RefPtrs, not the objects. Identity is what counts: a first
        // call with 3 fills slots 0 to 3 with Integers of value 3.
        return targets_[static_cast<size_t>(i)].get();
    }
    void TearDown() override {
        // The test body has returned by now and the locals its callbacks refer to are gone, so no
        // frame may run before these entries are removed.
        for (auto& t : targets_) scheduler().unscheduleAllForTarget(t.get());
        EngineTest::TearDown();
    }
    std::vector<std::string> calls;

  private:
    std::vector<RefPtr<engine::Integer>> targets_;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenByOrderOfScheduling) {
    // Scheduled first but expected last: lower numbers run earlier, and the two entries at 0 keep
    // the order in which they were added.
    scheduler().scheduleUpdate(target(0), 5, [&](float) { calls.push_back("p5"); });
    scheduler().scheduleUpdate(target(1), -1, [&](float) { calls.push_back("p-1"); });
    scheduler().scheduleUpdate(target(2), 0, [&](float) { calls.push_back("p0 first"); });
    scheduler().scheduleUpdate(target(3), 0, [&](float) { calls.push_back("p0 second"); });
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"p-1", "p0 first", "p0 second", "p5"}));
}

TEST_F(SchedulerTest, AnUpdateGetsTheFrameTime) {
    float seen = 0;
    scheduler().scheduleUpdate(target(0), 0, [&](float dt) { seen = dt; });
    step();
    EXPECT_FLOAT_EQ(seen, kFrame);
}

TEST_F(SchedulerTest, IntervalTimerWithDelayAndRepeatFiresOnTheRightFrames) {
    std::vector<unsigned> frames;
    std::vector<float> elapsed;
    // First call after 0.5 s, then every 0.25 s, three calls in all.
    scheduler().schedule(
        target(0), "t",
        [&](float e) {
            frames.push_back(engine::Director::getInstance()->getTotalFrames());
            elapsed.push_back(e);
        },
        0.25f, 2, 0.5f);
    // Runs a full second past the last expected call, so a fourth call would show up in the lists.
    step(120);
    // The 0.5 s delay is 30 frames and 0.25 s adds 15 each time; a repeat of 2 means two calls
    // after the first. The numbers are the Director's running total, so stepping before scheduling
    // would shift them.
    EXPECT_EQ(frames, (std::vector<unsigned>{30, 45, 60}));
    ASSERT_EQ(elapsed.size(), 3u);
    EXPECT_NEAR(elapsed[0], 0.5f, 1e-4f) << "time since scheduling";
    EXPECT_NEAR(elapsed[1], 0.25f, 1e-4f) << "time since the previous call";
    EXPECT_FALSE(scheduler().isScheduled(target(0), "t")) << "gone after its last call";
}

TEST_F(SchedulerTest, ATimerWithoutDelayFirstFiresAfterOneInterval) {
    int count = 0;
    scheduler().schedule(
        target(0), "t", [&](float) { ++count; }, 1.0f);
    // 59 frames are one short of 1.0 s. The call is due exactly on the 60th, so a timer that slips
    // a frame through float rounding fails here.
    step(59);
    EXPECT_EQ(count, 0);
    step(1);
    EXPECT_EQ(count, 1);
    step(60);
    EXPECT_EQ(count, 2);
}

TEST_F(SchedulerTest, OneShotFiresOnceAfterItsDelay) {
    int count = 0;
    scheduler().scheduleOnce(
        target(0), "once", [&](float) { ++count; }, 0.1f);
    // 0.1 s is 6 frames, so 5 are not enough and the next one fires.
    step(5);
    EXPECT_EQ(count, 0);
    step(1);
    EXPECT_EQ(count, 1);
    step(60);
    EXPECT_EQ(count, 1);
}

TEST_F(SchedulerTest, ATimerSlowerThanTheFrameRateSeesTheWholeElapsedTime) {
    float total = 0;
    scheduler().schedule(
        target(0), "every frame", [&](float e) { total += e; }, 0);
    // An interval of 0 fires every frame, and the elapsed times must add up to 90 / 60 = 1.5 s
    // with nothing lost or counted twice.
    step(90);
    EXPECT_NEAR(total, 1.5f, 1e-4f);
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesTheTimer) {
    int first = 0, second = 0;
    scheduler().schedule(
        target(0), "k", [&](float) { ++first; }, 0);
    // Same target and same key, so this takes the place of the first timer before a frame has run.
    scheduler().schedule(
        target(0), "k", [&](float) { ++second; }, 0);
    step(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 3);
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItself) {
    int count = 0;
    scheduler().schedule(
        target(0), "self",
        [&](float) {
            ++count;
            // Removes the entry whose callback is executing. If it stayed scheduled, the interval
            // of 0 would bring the count to 5.
            scheduler().unschedule(target(0), "self");
        },
        0);
    step(5);
    EXPECT_EQ(count, 1);
}

TEST_F(SchedulerTest, ACallbackMayRescheduleItsOwnKey) {
    std::vector<unsigned> frames;
    // A named std::function can capture itself by reference and pass itself on. It has to outlive
    // the timers that call it.
    std::function<void(float)> chain = [&](float) {
        frames.push_back(engine::Director::getInstance()->getTotalFrames());
        // The new timer counts from the frame in which it is made, so the calls land on 6, 12 and
        // 18; the size check ends the chain after three.
        if (frames.size() < 3) scheduler().scheduleOnce(target(0), "chain", chain, 0.1f);
    };
    scheduler().scheduleOnce(target(0), "chain", chain, 0.1f);
    step(60);
    EXPECT_EQ(frames, (std::vector<unsigned>{6, 12, 18}));
}

TEST_F(SchedulerTest, AnEntryRemovedDuringAFrameDoesNotRunLaterInThatFrame) {
    int victim = 0;
    // Priority 0 runs before the victim's update at priority 1 and before its timer, so both are
    // removed in the very first frame while still due.
    scheduler().scheduleUpdate(target(0), 0, [&](float) { scheduler().unscheduleAllForTarget(target(1)); });
    scheduler().scheduleUpdate(target(1), 1, [&](float) { ++victim; });
    scheduler().schedule(
        target(1), "timer", [&](float) { ++victim; }, 0);
    step(3);
    EXPECT_EQ(victim, 0);
    EXPECT_FALSE(scheduler().isUpdateScheduled(target(1)));
}

TEST_F(SchedulerTest, AnEntryAddedDuringAFrameFirstRunsInTheNextFrame) {
    std::vector<std::string> order;
    scheduler().scheduleUpdate(target(0), 0, [&](float) {
        order.push_back("spawner");
        // Spawns once; without the check the second frame would schedule both entries again.
        if (!scheduler().isUpdateScheduled(target(1))) {
            // Priority -10 sorts ahead of the spawner, whose turn has already come. The timer's
            // turn is still ahead in this frame, so its absence from the first result shows that
            // new entries wait.
            scheduler().scheduleUpdate(target(1), -10, [&](float) { order.push_back("early"); });
            scheduler().schedule(
                target(1), "t", [&](float) { order.push_back("timer"); }, 0);
        }
    });
    step();
    EXPECT_EQ(order, std::vector<std::string>{"spawner"});
    order.clear();
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"early", "spawner", "timer"}));
}

TEST_F(SchedulerTest, APausedTargetNeitherRunsNorAccumulatesTime) {
    int updates = 0, timer = 0;
    scheduler().scheduleUpdate(target(0), 0, [&](float) { ++updates; });
    scheduler().schedule(
        target(0), "t", [&](float) { ++timer; }, 0.5f);
    step(20);
    scheduler().pauseTarget(target(0));
    EXPECT_TRUE(scheduler().isTargetPaused(target(0)));
    // 100 frames are far more than the 0.5 s interval, so a timer that gathered time while paused
    // would fire on resuming.
    step(100);
    EXPECT_EQ(updates, 20);
    EXPECT_EQ(timer, 0);
    scheduler().resumeTarget(target(0));
    // 20 frames before the pause and 9 now make 29, one short of the interval.
    step(9);
    EXPECT_EQ(timer, 0);
    step(1);
    EXPECT_EQ(timer, 1) << "30 running frames make 0.5 s";
}

TEST_F(SchedulerTest, UnscheduleAllForTargetLeavesOtherTargetsAlone) {
    int a = 0, b = 0;
    scheduler().schedule(
        target(0), "x", [&](float) { ++a; }, 0);
    // The key is the same as on the other target, which shows that an entry is identified by
    // target and key together.
    scheduler().schedule(
        target(1), "x", [&](float) { ++b; }, 0);
    scheduler().unscheduleAllForTarget(target(0));
    step(2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
}

TEST_F(SchedulerTest, NodeTimersWaitUntilTheNodeRuns) {
    auto* node = engine::Node::create();
    // No parent owns the node yet, so without this reference it would die at the end of the first
    // frame.
    node->retain();
    int count = 0;
    node->schedule("t", [&](float) { ++count; });
    step(3);
    EXPECT_EQ(count, 0) << "off the tree: paused";
    runScene(engine::Scene::create());
    // Entering the running scene lets the timer go. The three frames spent off the tree are not
    // made up, hence a count of 3 and not 6.
    scene()->addChild(node);
    step(3);
    EXPECT_EQ(count, 3);
    node->removeFromParent();
    node->release();
}

class Ticker : public engine::Node {
  public:
    void update(float dt) override { total += dt; }
    float total = 0;
};

TEST_F(SchedulerTest, ScheduleUpdateCallsTheNodesUpdate) {
    runScene(engine::Scene::create());
    auto* ticker = engine::createRef<Ticker>();
    scene()->addChild(ticker);
    ticker->scheduleUpdate();
    step(30);
    EXPECT_NEAR(ticker->total, 0.5f, 1e-4f);
    ticker->unscheduleUpdate();
    // Another half second that must not be added: the total stays at 0.5 instead of reaching 1.0.
    step(30);
    EXPECT_NEAR(ticker->total, 0.5f, 1e-4f);
}

TEST_F(SchedulerTest, ANodeDestroyedWhileScheduledLeavesNothingBehind) {
    int count = 0;
    {
        RefPtr<engine::Node> node(engine::Node::create());
        runScene(engine::Scene::create());
        scene()->addChild(node.get());
        node->schedule("t", [&](float) { ++count; });
        // Passing false skips the cleanup on removal, so the timer entry is left for the node's
        // destruction to clear.
        node->removeFromParentAndCleanup(false);
    }
    step(5);
    EXPECT_EQ(count, 0);
}

}  // namespace
