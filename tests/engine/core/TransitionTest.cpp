// Scene transitions: the callback order on both scenes, what is drawn meanwhile, and touches.
#include <gtest/gtest.h>

#include "Probes.h"
#include "RecordingRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Transitions.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using probes::JournaledScene;

namespace {

// Drives scene changes through the Director and checks them in the middle and at the end. A
// transition passed to replaceScene starts on the next step and then lasts its duration times 60
// frames, which is why many tests step once more than the duration needs; passed to runWithScene
// it starts at once. Both scenes stay active meanwhile, and the incoming one already counts as
// running. Journaled scenes write into one shared list, so the order of calls across scenes can be
// compared directly.
class TransitionTest : public engine::testing::EngineTest {
  protected:
    Director* director() { return Director::getInstance(); }
    // The scenes keep a raw pointer to this. As a fixture member it outlives the test body, so a
    // scene still running then can write to it during teardown.
    std::vector<std::string> journal;
};

TEST_F(TransitionTest, CallbacksRunInOrderOnBothScenes) {
    // Held here so that isRunning() can still be asked after the Director has dropped the scene.
    RefPtr<Scene> out(JournaledScene::create("out", &journal));
    auto* in = JournaledScene::create("in", &journal);
    director()->runWithScene(out.get());
    // Discards the calls from out's own entry, leaving those of the transition.
    journal.clear();
    director()->replaceScene(TransitionFade::create(0.6f, in));
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"out.onExitTransitionDidStart", "in.onEnter"}));
    EXPECT_EQ(director()->getRunningScene(), in) << "the scene coming in counts as running";
    EXPECT_NE(director()->getTransition(), nullptr);
    EXPECT_TRUE(out->isRunning()) << "still shown while it fades";
    // Together with the next single step this makes the 36 frames of 0.6 s, counted from after the
    // frame that started the fade.
    step(35);
    EXPECT_EQ(journal.size(), 2u) << "0.6 s is 36 frames";
    step(1);
    // The old scene is taken down and cleaned up before the new one hears that the transition has
    // finished.
    EXPECT_EQ(journal, (std::vector<std::string>{"out.onExitTransitionDidStart", "in.onEnter", "out.onExit",
                                                 "out.cleanup", "in.onEnterTransitionDidFinish"}));
    EXPECT_EQ(director()->getTransition(), nullptr);
    EXPECT_FALSE(out->isRunning());
}

TEST_F(TransitionTest, ATransitionAsTheFirstSceneEntersItsSceneAfterTheDuration) {
    auto* in = JournaledScene::create("in", &journal);
    director()->runWithScene(TransitionSlideInL::create(0.2f, in));
    // Entered before a frame has run, so the 12 frames of 0.2 s below need no extra starting step.
    EXPECT_EQ(journal, std::vector<std::string>{"in.onEnter"});
    step(12);
    EXPECT_EQ(journal, (std::vector<std::string>{"in.onEnter", "in.onEnterTransitionDidFinish"}));
}

TEST_F(TransitionTest, BothScenesKeepTheirTimersDuringTheTransition) {
    auto* out = Scene::create();
    auto* in = Scene::create();
    int outTicks = 0, inTicks = 0;
    out->schedule("t", [&](float) { ++outTicks; });
    in->schedule("t", [&](float) { ++inTicks; });
    director()->runWithScene(out);
    director()->replaceScene(TransitionFade::create(0.5f, in));
    // The frame that starts the fade: out is running and ticks, while in only enters now and
    // misses it. That is the difference between 11 and 10 below.
    step();
    step(10);
    EXPECT_EQ(outTicks, 11);
    EXPECT_EQ(inTicks, 10);
}

TEST_F(TransitionTest, SlideInsMoveBothScenesAndRestoreThem) {
    struct Case {
        const char* name;
        // Captureless lambdas convert to this pointer type and return the base class, so one table
        // can hold four different transitions.
        TransitionScene* (*make)(float, Scene*);
        // Where the incoming scene stands after half the time. It starts twice as far out, so the
        // slide from the left goes from -960 through -480 to 0.
        Vec2 inHalfway;
    };
    const Case cases[] = {
        {"left", [](float d, Scene* s) -> TransitionScene* { return TransitionSlideInL::create(d, s); },
         Vec2(-480, 0)},
        {"right", [](float d, Scene* s) -> TransitionScene* { return TransitionSlideInR::create(d, s); },
         Vec2(480, 0)},
        {"top", [](float d, Scene* s) -> TransitionScene* { return TransitionSlideInT::create(d, s); },
         Vec2(0, 320)},
        {"bottom", [](float d, Scene* s) -> TransitionScene* { return TransitionSlideInB::create(d, s); },
         Vec2(0, -320)},
    };
    director()->runWithScene(Scene::create());
    for (const Case& c : cases) {
        // From the second case on, this is the scene that slid in last time, so a scene left off
        // its origin would spoil the next case.
        Scene* out = director()->getRunningScene();
        auto* in = Scene::create();
        director()->replaceScene(c.make(1.0f, in));
        step(31);  // the start, then 0.5 s
        EXPECT_NEAR(in->getPositionX(), c.inHalfway.x, 0.1f) << c.name;
        EXPECT_NEAR(in->getPositionY(), c.inHalfway.y, 0.1f) << c.name;
        EXPECT_NEAR(out->getPositionX(), -c.inHalfway.x, 0.1f)
            << c.name << ": the old scene leaves the other way";
        EXPECT_NEAR(out->getPositionY(), -c.inHalfway.y, 0.1f) << c.name;
        // Completes the 1.0 s. The outgoing scene may be gone after this, so only the incoming one
        // is checked.
        step(30);
        EXPECT_EQ(in->getPosition(), Vec2(0, 0)) << c.name;
        EXPECT_EQ(director()->getTransition(), nullptr) << c.name;
    }
}

TEST_F(TransitionTest, CrossFadeDrawsTheIncomingSceneOverTheOutgoingOneWithRisingOpacity) {
    probes::RecordingRenderer recorder;
    director()->setRenderer(&recorder);
    auto* out = Scene::create();
    out->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    auto* in = Scene::create();
    in->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    director()->runWithScene(out);
    director()->replaceScene(TransitionFade::create(1.0f, in));
    step(31);
    // The recorder clears its list at the start of a frame, so these are the halfway frame's
    // draws: the outgoing layer first, the incoming one over it.
    ASSERT_EQ(recorder.draws.size(), 2u);
    EXPECT_EQ(recorder.draws[0].vertices[0].color, Color4B(255, 0, 0, 255));
    EXPECT_EQ(recorder.draws[1].vertices[0].color.b, 255);
    // Half of 255 is 127.5, and the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(recorder.draws[1].vertices[0].color.a, 128, 1);
    EXPECT_EQ(recorder.draws[1].blend, BlendMode::Alpha);
    step(30);
    // With the fade over, the outgoing scene is no longer drawn and the incoming one is back to
    // full alpha.
    ASSERT_EQ(recorder.draws.size(), 1u);
    EXPECT_EQ(recorder.draws[0].vertices[0].color, Color4B(0, 0, 255, 255));
    EXPECT_EQ(in->getChildren()[0]->getDisplayedOpacity(), 255) << "the fade never touched the nodes";
    // The recorder is a local, so the Director has to let go of it before the test returns.
    director()->setRenderer(nullptr);
}

TEST_F(TransitionTest, TouchesAreNotDispatchedDuringATransition) {
    auto* in = Scene::create();
    auto* pad = probes::TouchPad::create(Rect(0, 0, 960, 640));
    in->addChild(pad);
    director()->runWithScene(Scene::create());
    director()->replaceScene(TransitionFade::create(0.5f, in));
    step();
    tap(Vec2(100, 100));
    EXPECT_EQ(pad->began, 0);
    // 30 frames are the full 0.5 s after the starting step, so the same tap now reaches the pad.
    step(30);
    tap(Vec2(100, 100));
    EXPECT_EQ(pad->began, 1);
    EXPECT_EQ(pad->ended, 1);
}

TEST_F(TransitionTest, AReplaceDuringATransitionFinishesItFirst) {
    auto* out = JournaledScene::create("out", &journal);
    auto* middle = JournaledScene::create("middle", &journal);
    director()->runWithScene(out);
    director()->replaceScene(TransitionFade::create(1.0f, middle));
    // One frame to start and nine of the 60 the fade needs, so middle has entered but not
    // finished.
    step(10);
    journal.clear();
    auto* last = JournaledScene::create("last", &journal);
    director()->replaceScene(last);
    step();
    // The fade is wound up first: out leaves and middle finishes entering. Then middle goes
    // through a complete exit before last enters, so no scene skips a call of its life cycle.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"out.onExit", "out.cleanup", "middle.onEnterTransitionDidFinish",
                                        "middle.onExitTransitionDidStart", "middle.onExit", "middle.cleanup",
                                        "last.onEnter", "last.onEnterTransitionDidFinish"}));
    EXPECT_EQ(director()->getRunningScene(), last);
}

TEST_F(TransitionTest, ATransitionNeedsAScene) {
    EXPECT_EQ(TransitionFade::create(1, nullptr), nullptr);
    EXPECT_EQ(TransitionSlideInB::create(1, nullptr), nullptr);
    // The failed assertion is logged and execution carries on, so create() can return null to its
    // caller.
    EXPECT_TRUE(logContains("Assert failed"));
}

}  // namespace
