/*
 * Checks particle systems and frame animations by advancing a running scene and looking at the
 * state they reach. The particle tests write a plist with known numbers, load it and compare
 * counts, life and colour with what those numbers predict. A separate group feeds plist text
 * straight to the parser, without an engine fixture. The animation tests build a four-frame atlas
 * and ask the sprite which frame it displays, so most of them never render a picture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "MediaFixtures.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine::testing {
namespace {

// Starts an empty running scene. A particle system made by a test gets time, and is drawn, only
// once it has been added to that scene.
class ParticleTest : public MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        scene_ = Scene::create();
        runScene(scene_);
    }
    // 20 particles living 2 s: ten a second; a fall of gravity -100 from a speed of 0.
    void writeFountain(const std::string& name, float duration, const std::string& texture) {
        // The stream closes when the method returns, so the file is complete before a test loads
        // it. The tests pass a duration of -1 for a system that keeps emitting.
        std::ofstream out(fixture(name));
        out << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
            << "<key>maxParticles</key><real>20</real>"
            << "<key>duration</key><real>" << duration << "</real>"
            << "<key>particleLifespan</key><real>2</real>"
            << "<key>particleLifespanVariance</key><real>0</real>"
            << "<key>emitterType</key><real>0</real>"
            << "<key>angle</key><real>90</real><key>angleVariance</key><real>0</real>"
            << "<key>speed</key><real>0</real><key>speedVariance</key><real>0</real>"
            << "<key>gravityx</key><real>0</real><key>gravityy</key><real>-100</real>"
            << "<key>startParticleSize</key><real>16</real>"
            << "<key>finishParticleSize</key><real>4</real>"
            << "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>"
            << "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>"
            << "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0</real>"
            << "<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>0</real>"
            << "<key>blendFuncSource</key><integer>770</integer>"
            << "<key>blendFuncDestination</key><integer>1</integer>"
            << "<key>textureFileName</key><string>" << texture << "</string>"
            << "</dict></plist>";
    }
    Scene* scene_ = nullptr;
};

TEST_F(ParticleTest, ReadsTheCommonKeys) {
    ASSERT_TRUE(writeSolidPng(fixture("dot.png"), 8, 8, 0xFFFFFFFF));
    writeFountain("fountain.plist", -1, "dot.png");
    ParticleSystem* p = ParticleSystem::create("fountain.plist");
    ASSERT_NE(p, nullptr);
    const ParticleConfig& c = p->getConfig();
    EXPECT_EQ(c.maxParticles, 20u);
    // The rate is derived, not read from the file: 20 particles at most, each living 2 s, give 10
    // a second.
    EXPECT_FLOAT_EQ(c.emissionRate(), 10);
    EXPECT_EQ(c.gravity, Vec2(0, -100));
    // The file's factors 770 and 1 are the OpenGL numbers for source alpha and one, which together
    // add light to the background.
    EXPECT_EQ(c.blend, kBlendAdditive);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.8f);
    // The plist names only "dot.png", but the configuration holds the full path next to the plist.
    EXPECT_EQ(c.textureFile, fixture("dot.png"));
    EXPECT_EQ(p->getTexture()->getPath(), fixture("dot.png"));
}

TEST_F(ParticleTest, EmitsAtItsRateUpToItsMaximumAndParticlesFall) {
    writeFountain("fountain.plist", -1, "missing.png");
    ParticleSystem* p = ParticleSystem::create("fountain.plist");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getTexture(), nullptr) << "a missing picture is replaced by a soft dot";
    scene_->addChild(p);
    advance(1.0f);
    // Ten a second for one second, with a tolerance of one for where the frame boundaries fall.
    EXPECT_NEAR(static_cast<double>(p->getParticleCount()), 10, 1);
    advance(3.0f);
    // After 4 s about 40 particles have been emitted and those older than 2 s are gone, which
    // leaves the system at its maximum.
    EXPECT_EQ(p->getParticleCount(), 20u) << "the oldest die as new ones come";
    EXPECT_TRUE(p->isActive());
}

TEST_F(ParticleTest, ADurationEndsEmissionAndAutoRemovalTakesTheSystemAway) {
    writeFountain("burst.plist", 0.5f, "missing.png");
    ParticleSystem* p = ParticleSystem::create("burst.plist");
    p->setAutoRemoveOnFinish(true);
    scene_->addChild(p);
    advance(0.6f);
    EXPECT_FALSE(p->isActive());
    // Emission stopped at 0.5 s, but the particles already out live for 2 s. An inactive system
    // therefore has to stay in the scene until they are gone.
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), scene_);
    // The last particle is born by 0.5 s and dies by 2.5 s, and the clock now stands at 2.7 s. The
    // scene is searched instead of asking p, which may no longer exist once it has been removed.
    advance(2.1f);
    EXPECT_TRUE(findAll<ParticleSystem>().empty());
}

TEST_F(ParticleTest, DrawsAdditively) {
    writeFountain("fountain.plist", -1, "missing.png");
    ParticleSystem* p = ParticleSystem::create("fountain.plist");
    p->setPosition(480, 320);
    scene_->addChild(p);
    advance(0.5f);
    render();
    // Particles start at rest and fall 50 * t * t points, so at 0.5 s the oldest is 12.5 points
    // down and one aged 0.2 s is 2 points down, at the sampled spot. The shift picks the red
    // channel, which is 1 from start to finish.
    EXPECT_GT((designPixel(480, 318) >> 16) & 0xFF, 0x40u) << "orange light near the source";
}

TEST_F(ParticleTest, AnUnreadablePlistGivesNoSystem) {
    EXPECT_EQ(ParticleSystem::create("nothing.plist"), nullptr);
    // The temporary stream is destroyed at the end of this statement, so the file is written out
    // before it is read. It is a well-formed plist with no particle keys, a different refusal from
    // the missing file above.
    std::ofstream(fixture("empty.plist")) << "<plist><dict></dict></plist>";
    EXPECT_EQ(ParticleSystem::create("empty.plist"), nullptr);
    EXPECT_TRUE(logContains("not a particle system"));
}

// Numbers no particle count or blend factor can be (not a number, infinite, negative, past what a
// system can hold) are not converted: the count refuses the file, a factor keeps its default.
TEST(ParticleConfigTest, NumbersOutOfRangeAreNotConverted) {
    // Gives false when either the XML parse or the conversion fails. The entries themselves are
    // well-formed XML, so a refusal in the loops below comes from the number.
    const auto read = [](const std::string& entries, ParticleConfig& out) {
        PlistValue root;
        const std::string xml = "<plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
        return parsePropertyList(xml, root) && ParticleConfig::fromPlist(root, "/p/", out);
    };
    ParticleConfig c;
    for (const char* count : {"nan", "inf", "-inf", "-3", "0.5", "1e12", "100001"}) {
        SCOPED_TRACE(count);
        EXPECT_FALSE(read(std::string("<key>maxParticles</key><real>") + count + "</real>", c));
    }
    // The largest accepted count, one below the last value refused in the loop.
    ASSERT_TRUE(read("<key>maxParticles</key><real>100000</real>", c));
    EXPECT_EQ(c.maxParticles, 100000u);
    for (const char* factor : {"nan", "inf", "-1", "1e30", "65536"}) {
        SCOPED_TRACE(factor);
        ASSERT_TRUE(
            read(std::string("<key>maxParticles</key><real>5</real><key>blendFuncSource</key><real>") +
                     factor + "</real><key>blendFuncDestination</key><real>" + factor + "</real>",
                 c));
        // The count of 5 is valid, so the file is accepted, and both faulty factors fall back to
        // the additive default.
        EXPECT_EQ(c.blend, kBlendAdditive);
    }
    // Valid factors other than the default, 1 and 771, must come through. This shows that the loop
    // above did not pass merely because the factors were never read.
    ASSERT_TRUE(
        read("<key>maxParticles</key><real>5</real><key>blendFuncSource</key><integer>1</integer>"
             "<key>blendFuncDestination</key><integer>771</integer>",
             c));
    EXPECT_EQ(c.blend, (BlendFunc{BlendFunc::kOne, BlendFunc::kOneMinusSrcAlpha}));
}

// Puts a sprite showing its own 6 x 6 picture into the scene, next to an atlas strip of four 10 x
// 10 frames. The frames are all white: tests tell them apart by frame, not by pixels, and the
// differing size shows whether the sprite's own picture is back.
class AnimateTest : public MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        std::vector<AtlasFrame> frames;
        for (int i = 0; i < 4; ++i) {
            frames.push_back({"f" + std::to_string(i) + ".png", Rect(static_cast<float>(i) * 10, 0, 10, 10),
                              false, Vec2(), Size(), [](int, int) { return 0xFFFFFFFFu; }});
        }
        ASSERT_TRUE(writeAtlas(writableDir(), "anim.plist", "anim.png", "anim.png", 40, 10, frames));
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("anim.plist"));
        ASSERT_TRUE(writeSolidPng(fixture("own.png"), 6, 6, 0xFF123456));
        sprite_ = Sprite::create("own.png");
        Scene* s = Scene::create();
        s->addChild(sprite_);
        runScene(s);
    }
    SpriteFrame* frame(int i) {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName("f" + std::to_string(i) + ".png");
    }
    Animation* animation(float delay, unsigned loops) {
        return Animation::createWithSpriteFrames({frame(0), frame(1), frame(2), frame(3)}, delay, loops);
    }
    // Gives the index of the atlas frame on display, or -1 when it is none of them, as with the
    // sprite's own picture.
    int shownFrame() {
        for (int i = 0; i < 4; ++i) {
            if (sprite_->isFrameDisplayed(frame(i))) return i;
        }
        return -1;
    }
    Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndKeepsTheLast) {
    Animation* a = animation(0.1f, 1);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.4f);
    sprite_->runAction(Animate::create(a));
    step(1);
    EXPECT_EQ(shownFrame(), 0);
    // One step has already run, so seen[i] is the state after i + 2 steps. seen[3] is at 5/60 s,
    // just before the first change at 0.1 s, and seen[23] is at 25/60 s, just past the whole
    // length of 0.4 s.
    std::vector<int> seen;
    for (int i = 0; i < 24; ++i) {
        step(1);
        seen.push_back(shownFrame());
    }
    // Frames 2..25 at 1/60 s: frame k shows from k*6 frames on.
    EXPECT_EQ(seen[3], 0);
    EXPECT_EQ(seen[4], 1);   // t = 6/60
    EXPECT_EQ(seen[10], 2);  // t = 12/60
    EXPECT_EQ(seen[16], 3);  // t = 18/60
    EXPECT_EQ(seen[23], 3) << "the last frame stays";
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsAndRestoresTheOriginalFrame) {
    // Taken before the action starts, since the sprite shows atlas frames from then on.
    SpriteFrame* own = sprite_->getSpriteFrame();
    Animation* a = animation(0.1f, 2);
    a->setRestoreOriginalFrame(true);
    Animate* play = Animate::create(a);
    // Four frames of 0.1 s, played twice. The animation's own duration covers a single loop, while
    // the action's covers them all.
    EXPECT_FLOAT_EQ(play->getDuration(), 0.8f);
    sprite_->runAction(play);
    // 0.45 s is 0.05 s into the second loop, so the first frame shows again. The next advance
    // reaches 0.85 s, past the end at 0.8 s, and the original frame returns.
    advance(0.45f);
    EXPECT_EQ(shownFrame(), 0) << "second loop";
    advance(0.4f);
    EXPECT_TRUE(sprite_->isFrameDisplayed(own));
    EXPECT_EQ(sprite_->getContentSize(), Size(6, 6));
}

TEST_F(AnimateTest, StoppingRestoresTooAndEmptyAnimationsAreRefused) {
    SpriteFrame* own = sprite_->getSpriteFrame();
    Animation* a = animation(0.1f, 1);
    a->setRestoreOriginalFrame(true);
    sprite_->runAction(Animate::create(a));
    advance(0.15f);
    EXPECT_EQ(shownFrame(), 1);
    // At 0.15 s the action is in its second frame. Stopping it there must restore the original
    // just as finishing does.
    sprite_->stopAllActions();
    EXPECT_TRUE(sprite_->isFrameDisplayed(own));
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::testing
