// The director: scene changes and their callbacks, the frame loop (pause, stop, end), the
// letterbox mapping of surface pixels and the draw path.
#include <gtest/gtest.h>

#include "Probes.h"
#include "RecordingRenderer.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using probes::JournaledScene;

namespace {

// Drives the director through its public calls and checks the outcome frame by frame. runWithScene
// acts at once on an idle director, while replaceScene, pushScene, popScene and end only leave a
// request that a later step() carries out, so most tests act, step and then compare. Journaled
// scenes append their life-cycle calls to the shared journal, which is cleared once the set-up
// calls no longer matter. The later tests cover time, the pixel mapping, the recorded draw calls
// and the back key.
class DirectorTest : public engine::testing::EngineTest {
  protected:
    Director* director() { return Director::getInstance(); }
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, TheFirstSceneEntersAtOnce) {
    auto* first = JournaledScene::create("first", &journal);
    director()->runWithScene(first);
    EXPECT_EQ(director()->getRunningScene(), first);
    // No step() comes before this check: both enter calls run inside runWithScene itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.onEnter", "first.onEnterTransitionDidFinish"}));
}

TEST_F(DirectorTest, APlainReplaceExitsTheOldSceneBeforeTheNewOneEnters) {
    director()->runWithScene(JournaledScene::create("old", &journal));
    journal.clear();
    director()->replaceScene(JournaledScene::create("new", &journal));
    EXPECT_TRUE(journal.empty()) << "takes effect in the next frame";
    step();
    // The old scene is exited and cleaned up before the new one hears anything, so code in the new
    // scene's onEnter finds that clean-up done.
    EXPECT_EQ(journal, (std::vector<std::string>{"old.onExitTransitionDidStart", "old.onExit", "old.cleanup",
                                                 "new.onEnter", "new.onEnterTransitionDidFinish"}));
}

TEST_F(DirectorTest, ASceneMayReplaceItselfFromItsOwnTimer) {
    bool oldDead = false;
    auto* old = Scene::create();
    old->addChild(probes::MortalNode::create(&oldDead));
    director()->runWithScene(old);
    auto* next = Scene::create();
    // The request comes from a callback that the old scene owns, so the swap has to wait until
    // that callback has returned.
    old->scheduleOnce(
        "leave", [next](float) { Director::getInstance()->replaceScene(next); }, 0.1f);
    // Nothing else holds the next scene until the timer fires, and the pool is drained each frame,
    // so without this reference the lambda would use a dead pointer.
    next->retain();
    // At 1/60 s a frame, 0.1 s is six frames: the timer, the swap and the old scene's death must
    // fit into these steps.
    step(6);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_TRUE(oldDead) << "the old scene went with the frame";
    next->release();
}

TEST_F(DirectorTest, TheLastSceneRequestOfAFrameWins) {
    director()->runWithScene(Scene::create());
    // The second request pushes this scene out of the queue, so the test holds its own reference
    // to be able to ask about it afterwards.
    RefPtr<Scene> a(Scene::create());
    auto* b = Scene::create();
    director()->replaceScene(a.get());
    director()->replaceScene(b);
    step();
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
}

TEST_F(DirectorTest, PushCoversAndPopReturnsWithoutCleaningTheCoveredScene) {
    auto* base = JournaledScene::create("base", &journal);
    director()->runWithScene(base);
    int ticks = 0;
    base->schedule("tick", [&](float) { ++ticks; });
    director()->pushScene(JournaledScene::create("top", &journal));
    step();
    EXPECT_EQ(ticks, 1) << "the push happens after this frame's timers";
    step(5);
    EXPECT_EQ(ticks, 1) << "covered: paused";
    journal.clear();
    director()->popScene();
    step();
    // Only the popped scene is cleaned up. The covered one gets its enter calls a second time, so
    // a scene's onEnter must cope with running more than once.
    EXPECT_EQ(journal, (std::vector<std::string>{"top.onExitTransitionDidStart", "top.onExit", "top.cleanup",
                                                 "base.onEnter", "base.onEnterTransitionDidFinish"}));
    step(2);
    // One tick from before the cover plus two now. The step that carried out the pop added none,
    // because the timers run before the scene change.
    EXPECT_EQ(ticks, 3) << "its timers survived the cover";
    EXPECT_EQ(director()->getRunningScene(), base);
}

TEST_F(DirectorTest, PopOfTheLastSceneEnds) {
    director()->runWithScene(Scene::create());
    director()->popScene();
    step(2);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, EndExitsTheSceneAndCallsTheEndHandlerNextFrame) {
    director()->runWithScene(JournaledScene::create("only", &journal));
    int handled = 0;
    director()->setEndHandler([&] { ++handled; });
    director()->end();
    // end() only records the request, so the caller can finish its own work before the handler
    // runs.
    EXPECT_EQ(handled, 0);
    journal.clear();
    step();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"only.onExitTransitionDidStart", "only.onExit", "only.cleanup"}));
    // More frames after the end must not run the handler again.
    step(3);
    EXPECT_EQ(handled, 1);
}

TEST_F(DirectorTest, PauseFreezesTimeButKeepsDrawing) {
    director()->runWithScene(Scene::create());
    auto* node = Node::create();
    scene()->addChild(node);
    // 60 points in one second is one point a frame: 10 after ten frames, still 10 after the twenty
    // paused ones, and 60 after fifty more.
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    step(10);
    const size_t framesBefore = renderer().frames;
    director()->pause();
    step(20);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
    EXPECT_EQ(renderer().frames, framesBefore + 20);
    director()->resume();
    step(50);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(DirectorTest, AStoppedAnimationNeitherAdvancesNorDrawsButStillDrainsThePool) {
    director()->runWithScene(Scene::create());
    int ticks = 0;
    scene()->schedule("t", [&](float) { ++ticks; });
    director()->stopAnimation();
    const size_t frames = renderer().frames;
    bool dead = false;
    // Only the autorelease pool holds this object, so its death proves that the pool was drained
    // while the loop stood still.
    probes::DeathFlag::create(&dead);
    step(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(renderer().frames, frames);
    EXPECT_TRUE(dead);
    director()->startAnimation();
    step();
    // The five stopped frames are not made up for: the first step after the restart gives a single
    // tick.
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, TheRealClockStartsWithOneAnimationInterval) {
    director()->setAnimationInterval(1.0 / 30);
    director()->setAnimationInterval(-1);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30) << "a bad interval is ignored";
    director()->runWithScene(Scene::create());
    // The main loop is called directly, since this test is about the real clock and not the
    // fixture's fixed frames. The first frame has no earlier time to measure from and takes the
    // interval as its delta.
    director()->mainLoop();
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.0f / 30);
    director()->mainLoop();
    // From the second frame on the delta is measured, so the test can only check its upper limit.
    EXPECT_LE(director()->getDeltaTime(), Director::kMaxRealDelta);
}

TEST_F(DirectorTest, LetterboxMapsSurfacePixelsToDesignPoints) {
    // Surface pixels count y downwards from the top, design points count it upwards from the
    // bottom of a 960 x 640 space.
    struct Case {
        float w, h;
        Vec2 pixel;
        Vec2 design;
    };
    // The scale is the smaller of width/960 and height/640. For 1920 x 1080 that is 1.6875, so the
    // picture is 1620 px wide and leaves (1920 - 1620) / 2 = 150 px each side. For 960 x 960 it is
    // 1, with bars of 160 px, so pixel row 0 lies at 640 + 160 = 800.
    const Case cases[] = {
        {960, 640, Vec2(0, 0), Vec2(0, 640)},  // same size: only y flips
        {960, 640, Vec2(480, 320), Vec2(480, 320)},
        {1920, 1280, Vec2(1920, 1280), Vec2(960, 0)},  // twice as large
        {1920, 1080, Vec2(150, 0), Vec2(0, 640)},      // wider: bars left and right, 150 px each
        {1920, 1080, Vec2(960, 540), Vec2(480, 320)},
        {960, 960, Vec2(0, 160), Vec2(0, 640)},  // taller: bars above and below
        {960, 960, Vec2(0, 0), Vec2(0, 800)},    // in the bar: outside the design space
    };
    for (const Case& c : cases) {
        director()->setFrameSize(c.w, c.h);
        const Vec2 design = director()->convertToDesign(c.pixel);
        EXPECT_NEAR(design.x, c.design.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(design.y, c.design.y, 1e-3f) << c.w << "x" << c.h;
        // The way back must also hold for the point in the bar, so neither conversion may clamp to
        // the design space.
        const Vec2 back = director()->convertToFrame(design);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
    }
    director()->setFrameSize(1920, 1080);
    EXPECT_EQ(director()->getViewportRect(), Rect(150, 0, 1620, 1080));
    director()->setFrameSize(0, 100);
    EXPECT_EQ(director()->getFrameSize(), Size(1920, 1080)) << "a bad size is refused";
}

TEST_F(DirectorTest, LayerColorDrawsItsRectangleInWorldSpaceWithItsDisplayedColour) {
    probes::RecordingRenderer recorder;
    director()->setRenderer(&recorder);
    director()->runWithScene(Scene::create());
    auto* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    auto* layer = LayerColor::create(Color4B(10, 20, 30, 255), 200, 100);
    parent->addChild(layer);
    scene()->addChild(parent);
    scene()->addChild(LayerColor::create(Color4B(0, 0, 0, 0)));  // fully transparent: skipped
    step();
    ASSERT_EQ(recorder.draws.size(), 1u);
    const auto& draw = recorder.draws[0];
    EXPECT_EQ(draw.blend, BlendMode::Alpha);
    ASSERT_EQ(draw.indices.size(), 6u);
    ASSERT_EQ(draw.vertices.size(), 4u);
    // The layer sits at its parent's origin, so its corners are (100, 50) and that plus its size
    // of 200 x 100. Four vertices and six indices make two triangles.
    EXPECT_EQ(draw.vertices[0].position, Vec2(100, 50));
    EXPECT_EQ(draw.vertices[2].position, Vec2(300, 150));
    // Alpha is the layer's own 255 scaled by the parent's 128/255.
    EXPECT_EQ(draw.vertices[0].color, Color4B(10, 20, 30, 128));
    parent->setOpacity(255);
    step();
    // Still one draw after a second frame, so the recorder holds the latest frame only.
    ASSERT_EQ(recorder.draws.size(), 1u);
    EXPECT_EQ(recorder.draws[0].blend, BlendMode::Opaque) << "an opaque fill needs no blending";
    // The recorder lives on this function's stack, so the director has to let go of it before the
    // test returns.
    director()->setRenderer(nullptr);
    EXPECT_NE(director()->getRenderer(), &recorder);
}

TEST_F(DirectorTest, BackKeyReachesEveryKeypadLayerOfTheRunningScene) {
    struct BackLayer : Layer {
        // Must be set before a back key arrives, as the handler writes through it unchecked.
        int* count = nullptr;
        void keyBackClicked() override { ++*count; }
    };
    director()->runWithScene(Scene::create());
    int enabled = 0, disabled = 0;
    auto* a = createRef<BackLayer>();
    a->count = &enabled;
    a->setKeypadEnabled(true);
    auto* b = createRef<BackLayer>();
    b->count = &disabled;
    auto* c = createRef<BackLayer>();
    c->count = &enabled;
    c->setKeypadEnabled(true);
    scene()->addChild(a);
    scene()->addChild(b);
    // Nested below another layer, to show that the key also reaches layers deeper in the tree.
    a->addChild(c);
    pressBack();
    EXPECT_EQ(enabled, 2);
    EXPECT_EQ(disabled, 0);
    c->removeFromParent();
    pressBack();
    EXPECT_EQ(enabled, 3);
}

}  // namespace
