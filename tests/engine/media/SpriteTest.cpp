/*
 * Checks sprites by their properties, by the blend modes they pass to the renderer and by the
 * pixels that come out. SetUp writes small pictures with plainly coloured halves and an atlas,
 * registers its frames and starts an empty scene, and place adds a sprite to that scene. Pixel
 * tests call render first and then read designPixel in design coordinates, y up. Tests with a
 * BlendRecorder visit the scene themselves and look at the recorded calls instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MediaFixtures.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine::testing {
namespace {

// ARGB with full alpha, as designPixel returns it, so the pixels can be compared exactly. Black is
// what remains where nothing was drawn.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlack = 0xFF000000;

// Remembers the blend mode of every draw.
class BlendRecorder : public NullRenderer {
  public:
    void drawTriangles(const Texture2D* t, const Vertex2D* v, size_t n, const int* i, size_t c,
                       BlendMode b) override {
        // The base class still has to see the call, because it keeps the drawCalls count that a
        // test below reads.
        NullRenderer::drawTriangles(t, v, n, i, c, b);
        modes.push_back(b);
    }
    std::vector<BlendMode> modes;
};

class SpriteTest : public MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        // "top.png": 20 x 40, red above blue, stored turned; "trim.png": a 10 x 10 green square
        // in the lower left of a 40 x 40 source.
        auto topRed = [](int, int y) { return y < 20 ? kRed : kBlue; };
        // The offset leads from the centre of the source to the centre of the trimmed picture:
        // (20, 20) plus (-15, -15) is (5, 5), so the green square fills 0 to 10 on both axes.
        ASSERT_TRUE(writeAtlas(writableDir(), "atlas.plist", "atlas.png", "atlas.png", 64, 64,
                               {{"top.png", Rect(0, 0, 20, 40), true, Vec2(), Size(), topRed},
                                {"trim.png", Rect(50, 0, 10, 10), false, Vec2(-15, -15), Size(40, 40),
                                 [](int, int) { return kGreen; }}}));
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist"));
        ASSERT_TRUE(writePng(fixture("lr.png"), 20, 20, [](int x, int) { return x < 10 ? kRed : kBlue; }));
        // Half transparent all over, which makes it the picture that needs blending even at full
        // opacity.
        ASSERT_TRUE(writePng(fixture("soft.png"), 4, 4, [](int, int) { return 0x80FFFFFFu; }));
        scene_ = Scene::create();
        runScene(scene_);
    }
    // The sprite must not be null. With the default anchor x and y give its centre, and the pixel
    // positions in the tests are worked out from that.
    Sprite* place(Sprite* sprite, float x, float y) {
        sprite->setPosition(x, y);
        scene_->addChild(sprite);
        return sprite;
    }
    Scene* scene_ = nullptr;
};

TEST_F(SpriteTest, ReinitialisingResetsTheLookButKeepsThePlace) {
    Sprite* s = place(Sprite::create("lr.png"), 100, 200);
    ASSERT_NE(s, nullptr);
    // These five settings all differ from the defaults, so a reset that forgets one of them is
    // caught.
    s->setAnchorPoint(Vec2(0, 1));
    s->setColor(Color3B(10, 20, 30));
    s->setOpacity(40);
    s->setFlipX(true);
    s->setBlendFunc(kBlendAdditive);
    ASSERT_TRUE(s->initWithSpriteFrameName("trim.png"));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getColor(), Color3B::WHITE);
    EXPECT_EQ(s->getOpacity(), 255);
    EXPECT_FALSE(s->isFlipX());
    EXPECT_EQ(s->getBlendFunc(), kBlendAlpha);
    EXPECT_EQ(s->getPosition(), Vec2(100, 200));
    EXPECT_EQ(s->getParent(), scene_);
    EXPECT_EQ(s->getContentSize(), Size(40, 40)) << "the untrimmed size";
    // A second start, now from a file, must also drop the 40 x 40 source size that came with the
    // trimmed frame.
    ASSERT_TRUE(s->initWithFile("lr.png"));
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
}

TEST_F(SpriteTest, AnUnknownFrameOrFileGivesNoSprite) {
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_TRUE(logContains("nope.png"));
    EXPECT_EQ(Sprite::create("nope.png"), nullptr);
    Sprite* s = Sprite::create("lr.png");
    EXPECT_FALSE(s->initWithSpriteFrameName("nope.png"));
}

TEST_F(SpriteTest, ATurnedFrameIsDrawnUpright) {
    Sprite* s = place(Sprite::createWithSpriteFrameName("top.png"), 100, 100);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(20, 40));
    render();
    // The sprite spans x 90 to 110 and y 80 to 120, with the colours meeting at y 100. Without
    // turning the frame back, the halves would lie side by side.
    EXPECT_EQ(designPixel(100, 110), kRed) << "upper half";
    EXPECT_EQ(designPixel(100, 90), kBlue) << "lower half";
    EXPECT_EQ(designPixel(100, 125), kBlack) << "above the sprite";
}

TEST_F(SpriteTest, ATrimmedFrameSitsAtItsOffset) {
    place(Sprite::createWithSpriteFrameName("trim.png"), 200, 200);  // spans 180..220
    render();
    EXPECT_EQ(designPixel(185, 185), kGreen) << "lower left of the source";
    // Still within the sprite's own 40 x 40 box, but outside the 10 x 10 square that was stored.
    EXPECT_EQ(designPixel(215, 215), kBlack) << "trimmed away";
}

TEST_F(SpriteTest, FlipsAndNegativeScalesMirror) {
    place(Sprite::create("lr.png"), 100, 100);
    Sprite* flipped = place(Sprite::create("lr.png"), 200, 100);
    flipped->setFlipX(true);
    Sprite* negative = place(Sprite::create("lr.png"), 300, 100);
    // A scale of -1 also reverses the winding of the triangles, so this fails if triangles facing
    // the other way are dropped.
    negative->setScaleX(-1);
    render();
    EXPECT_EQ(designPixel(95, 100), kRed);
    EXPECT_EQ(designPixel(105, 100), kBlue);
    EXPECT_EQ(designPixel(195, 100), kBlue);
    EXPECT_EQ(designPixel(205, 100), kRed);
    EXPECT_EQ(designPixel(295, 100), kBlue);
    EXPECT_EQ(designPixel(305, 100), kRed);
}

TEST_F(SpriteTest, RotationScaleTintAndOpacity) {
    Sprite* turned = place(Sprite::createWithSpriteFrameName("top.png"), 100, 300);
    turned->setRotation(90);  // clockwise: the red top now points right
    // The 20 x 40 frame becomes 40 x 80 and, once turned, covers x 60 to 140 and y 280 to 320.
    // Unturned it would reach up to 340 and colour the point (100, 325) checked below.
    turned->setScale(2);
    Sprite* tinted = place(Sprite::create("lr.png"), 300, 300);
    tinted->setColor(Color3B(128, 128, 128));
    Sprite* faint = place(Sprite::create("lr.png"), 400, 300);
    faint->setOpacity(0);
    Sprite* quarter = place(Sprite::create("lr.png"), 500, 300);
    quarter->setRotation(90);  // clockwise: the red left half now on top
    render();
    EXPECT_EQ(designPixel(500, 305), kRed);
    EXPECT_EQ(designPixel(500, 295), kBlue);
    EXPECT_EQ(designPixel(130, 300), kRed);
    EXPECT_EQ(designPixel(70, 300), kBlue);
    EXPECT_EQ(designPixel(100, 325), kBlack) << "twice as wide, but turned";
    // The tint multiplies: red 255 * 128 / 255 is 128, or 0x80, and blue stays 0.
    EXPECT_LE(colorDistance(designPixel(295, 300), 0xFF800000u), 1);
    EXPECT_EQ(designPixel(395, 300), kBlack) << "opacity zero draws nothing";
}

TEST_F(SpriteTest, OpaquePicturesSkipBlendingAndAdditiveAdds) {
    BlendRecorder recorder;
    place(Sprite::create("lr.png"), 100, 100);
    place(Sprite::create("soft.png"), 100, 100);
    Sprite* half = place(Sprite::create("lr.png"), 100, 100);
    half->setOpacity(128);
    Sprite* glow = place(Sprite::create("lr.png"), 100, 100);
    glow->setBlendFunc(BlendFunc{BlendFunc::kOne, BlendFunc::kOne});
    // Visits the scene directly instead of rendering a frame, so the recorder holds just the draws
    // of these four sprites, in the order they were added.
    scene_->visit(recorder, AffineTransform::identity());
    // The plain picture has no alpha and full opacity, so it is copied. The soft one blends
    // because of its texture, the third because of opacity 128, and the last adds because both
    // blend factors are one.
    EXPECT_EQ(recorder.modes, (std::vector<BlendMode>{BlendMode::Opaque, BlendMode::Alpha, BlendMode::Alpha,
                                                      BlendMode::Additive}));
}

TEST_F(SpriteTest, InvisibleSubtreesAreNotDrawn) {
    Sprite* parent = place(Sprite::create("lr.png"), 100, 100);
    parent->addChild(Sprite::create("lr.png"));
    parent->setVisible(false);
    place(Sprite::create("lr.png"), 200, 100);
    BlendRecorder recorder;
    scene_->visit(recorder, AffineTransform::identity());
    // One draw is left of three sprites: the child is visible itself but goes unseen with its
    // hidden parent.
    EXPECT_EQ(recorder.drawCalls, 1u);
}

TEST_F(SpriteTest, SettingAFrameKeepsTheLook) {
    Sprite* s = place(Sprite::create("lr.png"), 100, 100);
    s->setColor(Color3B(1, 2, 3));
    s->setAnchorPoint(Vec2(0, 0));
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("top.png");
    // Unlike the init calls, this swaps the picture alone: tint and anchor stay, while the content
    // size follows the new frame from 20 x 20 to 20 x 40.
    s->setSpriteFrame(frame);
    EXPECT_TRUE(s->isFrameDisplayed(frame));
    EXPECT_EQ(s->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(s->getContentSize(), Size(20, 40));
}

TEST_F(SpriteTest, AStretchedNineSliceShowsNoSeams) {
    // A single flat colour, so a gap between two slices or a wrongly blended edge stands out at
    // once.
    ASSERT_TRUE(writeSolidPng(fixture("face.png"), 30, 30, 0xFF20A040u));
    struct Case {
        Size size;
        Vec2 position;
        int surfaceWidth, surfaceHeight;
    };
    // The odd sizes and fractional positions, with scales of 1, 0.833 and 1.125, put the slice
    // edges between pixels, where rounding could leave a gap.
    const Case cases[] = {{Size(165, 51), Vec2(659.5f, 229.7f), 960, 640},
                          {Size(100, 37), Vec2(300.3f, 300.6f), 800, 600},
                          {Size(61, 90), Vec2(120.25f, 401.75f), 1280, 720}};
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        Scale9Sprite* face = Scale9Sprite::create("face.png");
        face->setPreferredSize(c.size);
        face->setPosition(c.position);
        scene->addChild(face);
        runScene(scene);
        SoftwareRenderer& r = render(c.surfaceWidth, c.surfaceHeight);
        const Letterbox& box = r.getLetterbox();
        // low is the upper left corner and high the lower right, because pixel rows count down.
        // Both are pulled in by one unit to leave the outer edge out. For the first case that
        // gives columns 578 to 741 and rows 385 to 434.
        const Vec2 low = box.toPixels(c.position - Vec2(c.size.width / 2 - 1, -(c.size.height / 2 - 1)));
        const Vec2 high = box.toPixels(c.position + Vec2(c.size.width / 2 - 1, -(c.size.height / 2 - 1)));
        int holes = 0;
        for (int y = static_cast<int>(low.y); y <= static_cast<int>(high.y); ++y) {
            for (int x = static_cast<int>(low.x); x <= static_cast<int>(high.x); ++x) {
                // A distance of up to 2 passes as rounding; a pixel where the black background
                // shows through is much further off.
                holes += colorDistance(r.pixelAt(x, y), 0xFF20A040u) > 2 ? 1 : 0;
            }
        }
        EXPECT_EQ(holes, 0) << c.size.width << " x " << c.size.height << " on " << c.surfaceWidth;
    }
}

}  // namespace
}  // namespace engine::testing
