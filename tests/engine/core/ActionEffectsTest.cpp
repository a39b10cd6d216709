// What each action does to its node, mid-way and at the end, and the shape of the easing curves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/actions/Actions.h"
#include "engine/core/PercentageHolder.h"
#include "engine/core/Scene.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Puts a fresh node into a running scene before each test. Being in the running tree matters,
// because actions on a node outside it do not advance. The tests count time in frames of 1/60 s,
// so step(30) is half a second. The scene owns the node; the pointer here is a plain one.
class ActionEffectsTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        runScene(Scene::create());
        node = Node::create();
        scene()->addChild(node);
    }
    Node* node = nullptr;
};

// A node that is also a PercentageHolder, which is what the progress actions look for. It stores
// the value as given, without clamping, so the tests see exactly what the action wrote.
class Bar : public Node, public PercentageHolder {
  public:
    void setPercentage(float p) override { percentage = p; }
    float getPercentage() const override { return percentage; }
    float percentage = 0;
};

TEST_F(ActionEffectsTest, IntervalActionsHalfwayAndAtTheEnd) {
    struct Case {
        const char* name;
        // Runs before the action starts, since relative actions take their starting value from the
        // node at that point.
        std::function<void(Node*)> prepare;
        std::function<Action*()> make;  // all last 1 s
        std::function<float(Node*)> read;
        float halfway;
        float end;
    };
    auto x = [](Node* n) { return n->getPositionX(); };
    auto y = [](Node* n) { return n->getPositionY(); };
    auto none = [](Node*) {};
    // The halfway figures follow from the start state. ScaleBy takes y from 4 to 4 * 0.5 = 2, so 3
    // in the middle. RotateTo goes from 350 to 10 by adding 20, and the angle is not wrapped: 360,
    // then 370. JumpTo makes two jumps, so halfway it touches down between them at y = 10.
    const Case cases[] = {
        {"ScaleTo", none, [] { return ScaleTo::create(1, 3); }, [](Node* n) { return n->getScaleX(); }, 2, 3},
        {"ScaleBy", [](Node* n) { n->setScale(2, 4); }, [] { return ScaleBy::create(1, 2, 0.5f); },
         [](Node* n) { return n->getScaleY(); }, 3, 2},
        {"RotateBy", [](Node* n) { n->setRotation(10); }, [] { return RotateBy::create(1, 400); },
         [](Node* n) { return n->getRotation(); }, 210, 410},
        {"RotateTo takes the short way", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1, 10); }, [](Node* n) { return n->getRotation(); }, 360, 370},
        {"JumpBy peaks mid-arc", none, [] { return JumpBy::create(1, Vec2(100, 0), 80, 1); }, y, 80, 0},
        {"JumpBy moves along", none, [] { return JumpBy::create(1, Vec2(100, 0), 80, 1); }, x, 50, 100},
        {"JumpTo", [](Node* n) { n->setPosition(10, 10); },
         [] { return JumpTo::create(1, Vec2(30, 10), 20, 2); }, y, 10, 10},
        {"BezierBy", none,
         [] {
             // The end point comes first, then the two control points. At half time each control
             // point weighs 3/8, so y is 37.5 + 37.5 = 75.
             return BezierBy::create(1, BezierConfig{Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)});
         },
         y, 75, 0},
        {"BezierTo", [](Node* n) { n->setPosition(100, 0); },
         [] {
             // Here the points are absolute. Measured from the start at x = 100 the curve has
             // covered 37.5 + 12.5 = 50 by half time, hence 150.
             return BezierTo::create(1, BezierConfig{Vec2(200, 0), Vec2(100, 100), Vec2(200, 100)});
         },
         x, 150, 200},
        {"FadeTo", [](Node* n) { n->setOpacity(200); }, [] { return FadeTo::create(1, 100); },
         [](Node* n) { return float(n->getOpacity()); }, 150, 100},
        {"FadeIn starts transparent", [](Node* n) { n->setOpacity(255); }, [] { return FadeIn::create(1); },
         [](Node* n) { return float(n->getOpacity()); }, 128, 255},
        {"FadeOut", none, [] { return FadeOut::create(1); }, [](Node* n) { return float(n->getOpacity()); },
         128, 0},
        {"TintTo", [](Node* n) { n->setColor(Color3B(0, 0, 0)); },
         [] { return TintTo::create(1, 200, 100, 50); }, [](Node* n) { return float(n->getColor().r); }, 100,
         200},
        {"OrbitCamera flattens x", none, [] { return OrbitCamera::create(1, 1, 0, 0, 90, 0, 0); },
         [](Node* n) { return n->getScaleX(); }, std::cos(static_cast<float>(M_PI) / 4), 0},
    };
    for (const Case& c : cases) {
        // A new target for each case, so no scale, colour or leftover action carries over to the
        // next one.
        auto* target = Node::create();
        scene()->addChild(target);
        c.prepare(target);
        target->runAction(c.make());
        step(30);
        // Opacity and colour are bytes: half a unit of rounding.
        EXPECT_NEAR(c.read(target), c.halfway, 0.01f + std::fabs(c.halfway) * 0.005f) << c.name << " halfway";
        step(30);
        // Much tighter than the halfway check: an action has to land on its end value, not merely
        // near it.
        EXPECT_NEAR(c.read(target), c.end, 1e-4f) << c.name << " at the end";
        EXPECT_EQ(target->numberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionEffectsTest, InstantActionsApplyAtOnce) {
    node->runAction(Sequence::create({Hide::create(), Place::create(Vec2(5, 6))}));
    // Both actions take no time, so one frame must get through the whole sequence.
    step();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    node->runAction(Show::create());
    step();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionEffectsTest, ProgressActionsFillAPercentageHolder) {
    auto* bar = createRef<Bar>();
    scene()->addChild(bar);
    bar->percentage = 20;
    // ProgressTo starts from the bar's current value: 20 + (100 - 20) / 2 = 60 after half a
    // second.
    bar->runAction(ProgressTo::create(1, 100));
    step(30);
    EXPECT_NEAR(bar->percentage, 60, 0.01f);
    step(30);
    EXPECT_FLOAT_EQ(bar->percentage, 100);
    // Lasts 0.5 s, so the 30 frames below cover all of it.
    bar->runAction(ProgressFromTo::create(0.5f, 100, 0));
    step(30);
    EXPECT_FLOAT_EQ(bar->percentage, 0);
}

TEST_F(ActionEffectsTest, ProgressLeavesOtherNodesAlone) {
    node->setPosition(1, 2);
    // This node holds no percentage. The action still has to run out its 6 frames and leave,
    // without touching anything else on the node.
    node->runAction(ProgressTo::create(0.1f, 50));
    step(10);
    EXPECT_EQ(node->getPosition(), Vec2(1, 2));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

class EasingTest : public ActionEffectsTest {
  protected:
    // Moves a new node by 100 under the given easing and returns its x after that many frames, so
    // the result reads as the curve's value in percent at time frames / 60.
    float at(const std::function<ActionInterval*(ActionInterval*)>& ease, int frames) {
        auto* n = Node::create();
        scene()->addChild(n);
        n->runAction(ease(MoveBy::create(1, Vec2(100, 0))));
        step(frames);
        return n->getPositionX();
    }
};

TEST_F(EasingTest, CurvesHaveTheirKnownValues) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> ease;
        int frames;
        float x;
    };
    // With rate 2, EaseIn squares the time (0.5 gives 0.25) and EaseOut takes its root (0.25 gives
    // 0.5). EaseInOut does half of each: at 0.25 it is 0.5 * 0.5 * 0.5 = 0.125, and 0.75 mirrors
    // that to 0.875. The sine curve at half time is sin 45 degrees, 0.7071.
    const Case cases[] = {
        {"EaseIn rate 2 at 0.5", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 30, 25},
        {"EaseOut rate 2 at 0.25", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 15, 50},
        {"EaseInOut rate 2 at 0.25", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 15, 12.5f},
        {"EaseInOut rate 2 at 0.75", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 45, 87.5f},
        {"EaseSineOut at 0.5", [](ActionInterval* a) { return EaseSineOut::create(a); }, 30, 70.71f},
    };
    for (const Case& c : cases) EXPECT_NEAR(at(c.ease, c.frames), c.x, 0.05f) << c.name;
}

TEST_F(EasingTest, OvershootingCurvesPassTheTargetAndSettleOnIt) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> ease;
    };
    const Case cases[] = {
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.3f); }},
        {"EaseElasticOut long period", [](ActionInterval* a) { return EaseElasticOut::create(a, 1.0f); }},
    };
    for (const Case& c : cases) {
        auto* n = Node::create();
        scene()->addChild(n);
        n->runAction(c.ease(MoveBy::create(1, Vec2(100, 0))));
        float highest = 0;
        for (int i = 0; i < 60; ++i) {
            // One frame at a time, because the overshoot lies somewhere inside the second and
            // would not show in a single longer step.
            step();
            highest = std::max(highest, n->getPositionX());
        }
        EXPECT_GT(highest, 100.5f) << c.name;
        EXPECT_FLOAT_EQ(n->getPositionX(), 100) << c.name;
    }
}

TEST_F(EasingTest, ElasticInDipsBelowTheStartAndEndsOnTarget) {
    auto* n = Node::create();
    scene()->addChild(n);
    n->runAction(EaseElasticIn::create(MoveBy::create(1, Vec2(100, 0)), 0.3f));
    // Starting at 0, the node's own starting x, means just a real dip below the start can lower
    // it.
    float lowest = 0;
    for (int i = 0; i < 60; ++i) {
        step();
        lowest = std::min(lowest, n->getPositionX());
    }
    EXPECT_LT(lowest, -0.5f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
}

TEST_F(EasingTest, AnEasedSequenceStillRunsItsCallsInOrder) {
    std::vector<int> order;
    // Cubing the time leaves the inner sequence at 0.125 of its length when half the time has
    // passed, yet at full length by frame 30. Both calls must therefore have fired by then, and
    // comparing the whole vector also catches a call made twice.
    node->runAction(EaseIn::create(
        Sequence::create({CallFunc::create([&] { order.push_back(1); }), DelayTime::create(0.5f),
                          CallFunc::create([&] { order.push_back(2); })}),
        3));
    step(30);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
