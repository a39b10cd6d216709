// When actions happen: exact ends on a fixed step, delays and calls on the right frame, stopping
// chains, and actions that remove their own node.
#include <gtest/gtest.h>

#include "Probes.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Keeps one node in a running scene for the tests to act on. Steps are 1/60 s, so a delay of d
// seconds is expected to end on frame d * 60 after the start.
class ActionTimingTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        runScene(Scene::create());
        node = Node::create();
        scene()->addChild(node);
    }
    // A running total that does not restart per test, so tests subtract the value they read at the
    // start.
    unsigned frame() const { return Director::getInstance()->getTotalFrames(); }
    Node* node = nullptr;
};

// The odd decimals are there to expose rounding: adding up sixty float steps could end slightly
// off, while the test wants start plus distance. Frame 59 must still be short of it, which rules
// out ending early.
TEST_F(ActionTimingTest, OneSecondMoveEndsExactlyOnTargetAfterSixtyFrames) {
    node->setPosition(Vec2(13.7f, -4.1f));
    node->runAction(MoveBy::create(1.0f, Vec2(100.3f, 250.9f)));
    step(59);
    EXPECT_NE(node->getPosition(), Vec2(13.7f, -4.1f) + Vec2(100.3f, 250.9f));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(node->getPosition(), Vec2(13.7f, -4.1f) + Vec2(100.3f, 250.9f));
    EXPECT_EQ(node->numberOfRunningActions(), 0u) << "a finished action is released";
}

TEST_F(ActionTimingTest, MoveToLandsExactlyOnItsPoint) {
    node->setPosition(Vec2(0.1f, 0.7f));
    node->runAction(MoveTo::create(0.5f, Vec2(0.3f, 123.456f)));
    step(30);
    EXPECT_EQ(node->getPosition(), Vec2(0.3f, 123.456f));
}

TEST_F(ActionTimingTest, TheFirstStepComesInTheFrameAfterTheStart) {
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    step(1);
    // One frame of a 60 unit move in one second is 1 unit.
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4f);
}

TEST_F(ActionTimingTest, DelayThenCallFiresOnTheRightFrame) {
    struct Case {
        float delay;
        unsigned frame;
    };
    // 0.01 s is less than a frame and 0 s is nothing at all, yet both fire on frame 1, since no
    // action runs before its first step.
    for (const Case c : {Case{0.5f, 30}, Case{1.0f, 60}, Case{0.25f, 15}, Case{0.01f, 1}, Case{0.0f, 1}}) {
        unsigned firedAt = 0;
        int fired = 0;
        const unsigned start = frame();
        node->runAction(Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] {
                                             ++fired;
                                             firedAt = frame() - start;
                                         })));
        // 70 frames outlast the longest delay, 60. The call refers to this round's local
        // variables, so it has to be over before the round ends.
        step(70);
        EXPECT_EQ(fired, 1) << "delay " << c.delay;
        EXPECT_EQ(firedAt, c.frame) << "delay " << c.delay;
    }
}

TEST_F(ActionTimingTest, CallsBetweenDelaysFireAtTheirOwnTimes) {
    std::vector<unsigned> frames;
    // Builds a separate call for each place in the sequence and records absolute frame numbers,
    // made relative further down.
    auto mark = [&] { return CallFunc::create([&] { frames.push_back(frame()); }); };
    const unsigned start = frame();
    node->runAction(Sequence::create({mark(), DelayTime::create(0.2f), mark(), DelayTime::create(0.3f),
                                      mark(), DelayTime::create(0.5f), mark()}));
    step(120);
    for (unsigned& f : frames) f -= start;
    // The calls are due at 0, 0.2, 0.5 and 1.0 s, which is frames 0, 12, 30 and 60; the first can
    // come no sooner than frame 1.
    EXPECT_EQ(frames, (std::vector<unsigned>{1, 12, 30, 60}));
}

TEST_F(ActionTimingTest, StopAllActionsCancelsAPendingChain) {
    int fired = 0;
    node->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++fired; })));
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++fired; })));
    // The earliest call is due on frame 30, so after 20 frames both chains are still waiting. The
    // 120 frames that follow would reach either one if it had survived.
    step(20);
    node->stopAllActions();
    step(120);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ACallMayStopTheRestOfItsOwnChain) {
    int after = 0;
    // The chain is stopped from inside its own step. The second call takes no time and would run
    // in that same step, the last one 0.1 s later; neither may happen.
    node->runAction(Sequence::create({CallFunc::create([&] { node->stopAllActions(); }),
                                      CallFunc::create([&] { ++after; }), DelayTime::create(0.1f),
                                      CallFunc::create([&] { ++after; })}));
    step(30);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTimingTest, ASequenceThatRemovesItsOwnNodeIsSafe) {
    bool dead = false;
    auto* mortal = probes::MortalNode::create(&dead);
    scene()->addChild(mortal);
    int afterRemoval = 0;
    mortal->runAction(Sequence::create(
        {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++afterRemoval; })}));
    // 0.1 s is 6 frames: after 5 the node must still be there, and the sixth removes it. The test
    // holds no reference of its own, so removal from the scene should end its life.
    step(5);
    EXPECT_FALSE(dead);
    step(1);
    EXPECT_TRUE(dead) << "released when its step was over";
    step(10);
    EXPECT_EQ(afterRemoval, 0) << "cleanup stopped the rest of the chain";
}

TEST_F(ActionTimingTest, ACallFuncNMayRemoveItsNodeWithoutCleanup) {
    bool dead = false;
    auto* mortal = probes::MortalNode::create(&dead);
    scene()->addChild(mortal);
    int calls = 0;
    mortal->runAction(Sequence::create(CallFuncN::create([&](Node* n) {
                                           ++calls;
                                           // Passing false leaves the node's actions alone on
                                           // removal, so the half-second delay is still pending.
                                           // Two frames later the node must be gone all the same:
                                           // a waiting action may not keep it alive.
                                           n->removeFromParentAndCleanup(false);
                                       }),
                                       DelayTime::create(0.5f)));
    step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(dead);
}

TEST_F(ActionTimingTest, StopActionByTagStopsOnlyThatAction) {
    auto* move = MoveBy::create(1, Vec2(60, 0));
    move->setTag(7);
    node->runAction(move);
    node->runAction(RotateBy::create(1, 60));
    EXPECT_EQ(node->getActionByTag(7), move);
    step(30);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    step(30);
    // The move stopped after 30 of its 60 frames and stays at 30, while the rotation, which has no
    // tag 7, runs on to its full 60 degrees.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_FLOAT_EQ(node->getRotation(), 60);
}

TEST_F(ActionTimingTest, AnActionStartedInsideACallFirstStepsNextFrame) {
    node->runAction(CallFunc::create([&] { node->runAction(MoveBy::create(1, Vec2(60, 0))); }));
    // This frame makes the call and starts the move, which gets no step yet. The move then needs
    // its own full 60 frames.
    step(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    step(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionTimingTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    std::vector<unsigned> frames;
    const unsigned start = frame();
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] {
                                                        frames.push_back(frame() - start);
                                                    })),
                                   3));
    // Long enough for a fourth and later round, at frame 60 and on, to show up if the count were
    // ignored.
    step(120);
    EXPECT_EQ(frames, (std::vector<unsigned>{15, 30, 45}));
}

TEST_F(ActionTimingTest, RepeatForeverKeepsItsRhythmAcrossRounds) {
    std::vector<unsigned> frames;
    const unsigned start = frame();
    node->runAction(RepeatForever::create(Sequence::create(
        CallFunc::create([&] { frames.push_back(frame() - start); }), DelayTime::create(0.25f))));
    step(61);
    // Rounds start every 0.25 s of the action's own time; only the very first call waits for the
    // first step.
    EXPECT_EQ(frames, (std::vector<unsigned>{1, 15, 30, 45, 60}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, SpawnEndsWithItsLongestPart) {
    int done = 0;
    node->runAction(
        Sequence::create(Spawn::create(MoveBy::create(0.5f, Vec2(50, 0)), RotateBy::create(1.0f, 90)),
                         CallFunc::create([&] { ++done; })));
    // The move is over after 30 frames, but the spawn lasts as long as the rotation, so the call
    // behind it has to wait for frame 60.
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_EQ(done, 0);
    step(30);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(done, 1);
}

TEST_F(ActionTimingTest, ActionsOfANodeOffTheTreeWaitForItToEnter) {
    auto* offTree = Node::create();
    // Without a parent nothing else holds the node across the frames below. The reference is given
    // back once the scene has taken it as a child.
    offTree->retain();
    offTree->runAction(MoveBy::create(1, Vec2(60, 0)));
    step(30);
    EXPECT_FLOAT_EQ(offTree->getPositionX(), 0);
    scene()->addChild(offTree);
    offTree->release();
    // The 30 frames spent off the tree count for nothing, so the move takes a full second from
    // here.
    step(60);
    EXPECT_FLOAT_EQ(offTree->getPositionX(), 60);
}

TEST_F(ActionTimingTest, CallFuncOKeepsItsObjectAliveUntilTheActionGoes) {
    bool dead = false;
    Ref* seen = nullptr;
    node->runAction(
        Sequence::create(DelayTime::create(0.5f),
                         CallFuncO::create([&](Ref* o) { seen = o; }, probes::DeathFlag::create(&dead))));
    // One frame short of 0.5 s, so the call is still to come.
    step(29);
    EXPECT_FALSE(dead) << "retained by the pending call";
    EXPECT_EQ(seen, nullptr);
    step(1);
    // By now the object is gone, so the pointer may be compared with null but not followed.
    EXPECT_NE(seen, nullptr);
    EXPECT_TRUE(dead) << "released with the finished action";
}

// Covers a null part, an empty list, a repeat count of 0 and a missing inner action. Each must
// give null rather than a half-built action, and running null gives null back. The log check at
// the end is met by a single failed assertion from the whole group.
TEST_F(ActionTimingTest, BadCompositionsFailToCreate) {
    EXPECT_EQ(Sequence::create({DelayTime::create(1), nullptr}), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Repeat::create(DelayTime::create(1), 0), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_TRUE(logContains("Assert failed"));
}

TEST_F(ActionTimingTest, OneActionCannotRunOnTwoNodesAtOnce) {
    auto* other = Node::create();
    scene()->addChild(other);
    auto* move = MoveBy::create(1, Vec2(60, 0));
    node->runAction(move);
    // The move already belongs to the first node. The second start is turned down with a log
    // message, and the other node gains no action.
    other->runAction(move);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    EXPECT_TRUE(logContains("one node at a time"));
}

}  // namespace
