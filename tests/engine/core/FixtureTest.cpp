// The test fixture itself: time in whole frames, queries over the running scene, taps on any
// surface size, captured logs.
#include <gtest/gtest.h>

#include <string>

#include "Probes.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TextHolder.h"
#include "engine/testing/EngineTest.h"

using engine::Director;
using engine::Node;
using engine::Vec2;

namespace {

// Tests the helpers that other tests rely on: advance(), the searches through the running scene,
// tap() and the captured log. Caption is a minimal node with a text, so that findAll and findText
// have something to match. The scene tests call runScene first, since the searches and taps work
// on the running scene.
class Caption : public Node, public engine::TextHolder {
  public:
    static Caption* create(const std::string& text) {
        auto* caption = engine::createRef<Caption>();
        caption->text_ = text;
        return caption;
    }
    const std::string& getString() const override { return text_; }

  private:
    std::string text_;
};

class FixtureTest : public engine::testing::EngineTest {
  protected:
    // Frames are counted by the director, not by the fixture, so advance() is checked from
    // outside.
    unsigned frames() const { return Director::getInstance()->getTotalFrames(); }
};

TEST_F(FixtureTest, AdvanceStepsTheWholeFramesThatCoverTheTime) {
    runScene(engine::Scene::create());
    struct Case {
        float seconds;
        unsigned frames;
    };
    // Time is rounded up to whole frames of 1/60 s: 0.01 s is 0.6 of a frame and takes 1, 0.02 s
    // is 1.2 and takes 2. Exact multiples such as 0.5 s must stay at 30 and not gain a frame from
    // float error.
    for (const Case c :
         {Case{0.5f, 30}, Case{1.0f, 60}, Case{2.5f, 150}, Case{kFrame, 1}, Case{0.01f, 1}, Case{0.02f, 2}}) {
        const unsigned before = frames();
        advance(c.seconds);
        EXPECT_EQ(frames() - before, c.frames) << c.seconds << " s";
    }
}

TEST_F(FixtureTest, QueriesWalkTheRunningSceneInDrawingOrder) {
    runScene(engine::Scene::create());
    auto* panel = Node::create();
    scene()->addChild(panel);
    auto* front = Caption::create("front");
    auto* back = Caption::create("back");
    // Added first but with the higher z order, so the expected result differs from the order of
    // adding.
    panel->addChild(front, 1, 11);
    panel->addChild(back, -1, 12);
    auto* loose = Caption::create("loose");  // never added

    const auto captions = findAll<Caption>();
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], back);
    EXPECT_EQ(captions[1], front);
    EXPECT_EQ(findText("front"), front);
    EXPECT_EQ(findText("loose"), nullptr);
    EXPECT_EQ(findByTag(12), back);
    EXPECT_EQ(findByTag(99), nullptr);

    EXPECT_TRUE(visibleOnScreen(front));
    panel->setVisible(false);
    EXPECT_FALSE(visibleOnScreen(front)) << "a hidden ancestor hides it";
    EXPECT_FALSE(visibleOnScreen(loose)) << "not in the running scene";
    EXPECT_FALSE(visibleOnScreen(nullptr));
}

TEST_F(FixtureTest, TapsLandOnTheirDesignPointWhateverTheSurface) {
    runScene(engine::Scene::create());
    // The pad covers 100 to 110 on both axes: the tap at 105 hits and the one at 150 misses, so
    // each surface adds exactly one. The second surface has bars at the sides, the third above and
    // below.
    auto* pad = probes::TouchPad::create(engine::Rect(100, 100, 10, 10));
    scene()->addChild(pad);
    for (const engine::Size surface :
         {engine::Size(960, 640), engine::Size(1920, 1080), engine::Size(600, 900)}) {
        Director::getInstance()->setFrameSize(surface.width, surface.height);
        const int endedBefore = pad->ended;
        tap(Vec2(105, 105));
        tap(Vec2(150, 150));
        EXPECT_EQ(pad->ended, endedBefore + 1) << surface.width << " x " << surface.height;
    }
}

TEST_F(FixtureTest, LogsAreCapturedCountedAndCleared) {
    engine::log("reel %d stopped", 1);
    engine::log("reel %d stopped", 2);
    engine::log("spin done");
    // Lines are counted by substring, after formatting.
    EXPECT_EQ(countLogsContaining("stopped"), 2u);
    EXPECT_TRUE(logContains("reel 2"));
    clearLogs();
    EXPECT_TRUE(logs().empty());
    EXPECT_FALSE(logContains("spin done"));
}

}  // namespace
