/*
 * Checks the software renderer by the pixels it leaves behind: letterboxing, blending, clipping,
 * texture sampling and saving the last frame. Some tests render a scene through the fixture,
 * others create a small renderer and run beginFrame, drawRect and endFrame before they read
 * pixelAt. The small ones have a design size equal to their surface, so one unit is one pixel.
 * Design y points up and pixel rows count down, so the expected rows are flipped against the drawn
 * positions.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <vector>

#include "MediaFixtures.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"

namespace engine::testing {
namespace {

struct LetterboxCase {
    int width, height;
    float scale, originX, originY;
};

TEST(Letterbox, ShowsTheWholeDesignCentredInAnySurface) {
    // The smaller of the two ratios decides the scale. For 1920 x 1080 these are 2 and 1.6875, so
    // the design becomes 1620 pixels wide and (1920 - 1620) / 2 = 150 is left on each side.
    const LetterboxCase cases[] = {
        {960, 640, 1.0f, 0, 0},
        {1920, 1280, 2.0f, 0, 0},
        {1920, 1080, 1.6875f, 150, 0},  // wider: bars left and right
        {480, 640, 0.5f, 0, 160},       // taller: bars top and bottom
    };
    for (const LetterboxCase& c : cases) {
        const Letterbox box(c.width, c.height, Size(960, 640));
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(box.originX, c.originX) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(box.originY, c.originY) << c.width << "x" << c.height;
        // With y up, (0, 640) is the top left corner of the design, so it has to land just where
        // the bars end.
        const Vec2 topLeft = box.toPixels(Vec2(0, 640));
        EXPECT_FLOAT_EQ(topLeft.x, c.originX);
        EXPECT_FLOAT_EQ(topLeft.y, c.originY);
    }
}

class SoftwareRendererTest : public MediaTest {};

// An upright rectangle as two triangles, texture row 0 at its top.
void drawRect(SoftwareRenderer& r, const Texture2D* texture, const Rect& area, const Color4B& color,
              BlendMode mode) {
    const float x0 = area.getMinX(), x1 = area.getMaxX(), y0 = area.getMinY(), y1 = area.getMaxY();
    const Vertex2D v[4] = {{Vec2(x0, y0), color, Vec2(0, 1)},
                           {Vec2(x1, y0), color, Vec2(1, 1)},
                           {Vec2(x0, y1), color, Vec2(0, 0)},
                           {Vec2(x1, y1), color, Vec2(1, 0)}};
    // The corners are numbered lower left, lower right, upper left, upper right. The two triangles
    // meet along the edge from 1 to 2 and run the same way round.
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    r.drawTriangles(texture, v, 4, idx, 6, mode);
}

TEST_F(SoftwareRendererTest, AgreesWithTheDirectorsViewport) {
    for (const auto& size : {Size(1920, 1080), Size(480, 640), Size(1024, 768)}) {
        // The viewport follows from the frame size, so the size must be set before it is read. At
        // 1024 x 768 the bars are about 42.67 pixels, which makes both sides agree on fractions
        // too.
        Director::getInstance()->setFrameSize(size.width, size.height);
        const Rect viewport = Director::getInstance()->getViewportRect();
        const Letterbox box(static_cast<int>(size.width), static_cast<int>(size.height), Size(960, 640));
        EXPECT_FLOAT_EQ(viewport.origin.x, box.originX);
        EXPECT_FLOAT_EQ(viewport.origin.y, box.originY);
        EXPECT_FLOAT_EQ(viewport.size.width, box.width);
        EXPECT_FLOAT_EQ(viewport.size.height, box.height);
    }
}

TEST_F(SoftwareRendererTest, FillsTheDesignAreaAndLeavesTheBarsBlack) {
    Scene* s = Scene::create();
    s->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    runScene(s);
    SoftwareRenderer& r = render(1920, 1080);
    EXPECT_EQ(r.pixelAt(100, 540), 0xFF000000u) << "left bar";
    EXPECT_EQ(r.pixelAt(1800, 540), 0xFF000000u) << "right bar";
    // The design area covers columns 150 to 1769 and rows 0 to 1079; this pixel and the next lie
    // one in from opposite corners.
    EXPECT_EQ(r.pixelAt(151, 1), 0xFFFF0000u);
    EXPECT_EQ(r.pixelAt(1768, 1078), 0xFFFF0000u);
}

TEST_F(SoftwareRendererTest, BlendsOpaqueAlphaAndAdditive) {
    auto r = SoftwareRenderer::create(64, 64, Size(64, 64));
    ASSERT_NE(r, nullptr);
    r->beginFrame(Color4B(100, 100, 100, 255));
    // Each quad is a strip 16 wide. The three calls fill columns 0 to 47, so the strip from 48 on
    // keeps the clear colour for the last check.
    auto quad = [&](float x, Color4B c, BlendMode mode) {
        drawRect(*r, nullptr, Rect(x, 0, 16, 64), c, mode);
    };
    quad(0, Color4B(200, 0, 0, 128), BlendMode::Opaque);
    quad(16, Color4B(200, 0, 0, 128), BlendMode::Alpha);
    quad(32, Color4B(100, 50, 0, 255), BlendMode::Additive);
    r->endFrame();
    EXPECT_LE(colorDistance(r->pixelAt(8, 32), 0xFFC80000u), 1) << "copied as it is";
    // Alpha 128 gives red 200 * 128 / 255 + 100 * 127 / 255, about 150 (0x96), and the other
    // channels about 50 (0x32).
    EXPECT_LE(colorDistance(r->pixelAt(24, 32), 0xFF963232u), 2) << "half of each";
    // The sums with the grey 100 are 200, 150 and 100, or C8, 96 and 64.
    EXPECT_LE(colorDistance(r->pixelAt(40, 32), 0xFFC89664u), 1) << "added";
    EXPECT_EQ(r->pixelAt(56, 32), 0xFF646464u) << "untouched";
}

TEST_F(SoftwareRendererTest, ClipsToNestedRectanglesAndDrawsNothingInAnEmptyOne) {
    auto r = SoftwareRenderer::create(100, 100, Size(100, 100));
    ASSERT_NE(r, nullptr);
    r->beginFrame(Color4B(0, 0, 0, 255));
    r->pushClip(Rect(10, 10, 50, 50));
    r->pushClip(Rect(30, 30, 100, 100));  // intersected: 30..60
    drawRect(*r, nullptr, Rect(0, 0, 100, 100), Color4B(255, 255, 255, 255), BlendMode::Opaque);
    r->pushClip(Rect(0, 0, 5, 5));  // outside the current clip: empty
    // An empty clip must not be taken for no clip at all, or this red would cover the white square
    // and the rest of the surface.
    drawRect(*r, nullptr, Rect(0, 0, 100, 100), Color4B(255, 0, 0, 255), BlendMode::Opaque);
    // Three pops answer the three pushes, so the clip stack is empty again before the frame ends.
    r->popClip();
    r->popClip();
    r->popClip();
    r->endFrame();
    // Design y is up: design (45, 45) is pixel (45, 54).
    EXPECT_EQ(r->pixelAt(45, 54), 0xFFFFFFFFu);
    // In design units the next three samples are (20, 20), (65, 65) and (2, 2). Each lies in
    // exactly one of the three pushed rectangles, so a clip that replaced the outer one instead of
    // narrowing it would be noticed.
    EXPECT_EQ(r->pixelAt(20, 79), 0xFF000000u) << "inside the outer clip only";
    EXPECT_EQ(r->pixelAt(65, 34), 0xFF000000u) << "inside the inner clip only";
    EXPECT_EQ(r->pixelAt(2, 97), 0xFF000000u) << "nothing drawn through an empty clip";
}

TEST_F(SoftwareRendererTest, DrawsTexturesWithTintAndUpsideDownUvs) {
    ASSERT_TRUE(
        writePng(fixture("halves.png"), 2, 2, [](int, int y) { return y == 0 ? 0xFFFFFFFFu : 0xFF0000FFu; }));
    Texture2D* texture = Texture2D::createWithFile(fixture("halves.png"));
    ASSERT_NE(texture, nullptr);
    auto r = SoftwareRenderer::create(40, 40, Size(40, 40));
    r->beginFrame(Color4B(0, 0, 0, 255));
    // Texture row 0 (white) is the top of the picture.
    drawRect(*r, texture, Rect(0, 0, 40, 40), Color4B(255, 128, 255, 255), BlendMode::Alpha);
    r->endFrame();
    // The two texel rows have their centres at pixel rows 10 and 30. Rows 5 and 35 lie outside
    // that span, so smoothing between white and blue does not reach them.
    EXPECT_LE(colorDistance(r->pixelAt(20, 5), 0xFFFF80FFu), 2) << "white top, tinted";
    EXPECT_LE(colorDistance(r->pixelAt(20, 35), 0xFF0000FFu), 2) << "blue bottom";
}

TEST_F(SoftwareRendererTest, LoadsJpegPicturesAsOpaqueWithTheirSize) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(picture, nullptr);
    SDL_FillRect(picture, nullptr, 0xFFE02020u);
    // JPEG is lossy even for a flat colour, hence the tolerance of 8 when the pixel is read back.
    // It also stores no alpha, so the texture must report none.
    ASSERT_EQ(IMG_SaveJPG(picture, fixture("bg.jpg").c_str(), 90), 0);
    SDL_FreeSurface(picture);
    Texture2D* texture = Texture2D::createWithFile(fixture("bg.jpg"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(30, 20));
    EXPECT_FALSE(texture->hasAlpha());
    auto r = SoftwareRenderer::create(30, 20, Size(30, 20));
    r->beginFrame(Color4B(0, 0, 0, 255));
    drawRect(*r, texture, Rect(0, 0, 30, 20), Color4B(255, 255, 255, 255), BlendMode::Opaque);
    r->endFrame();
    EXPECT_LE(colorDistance(r->pixelAt(15, 10), 0xFFE02020u), 8);
}

TEST_F(SoftwareRendererTest, AliasedSamplingKeepsHardEdgesAndAntiAliasedBlends) {
    ASSERT_TRUE(
        writePng(fixture("pair.png"), 2, 1, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0xFF0000FFu; }));
    Texture2D* texture = Texture2D::createWithFile(fixture("pair.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isAntiAlias()) << "smooth by default";
    // Draws the two texels across 40 pixels and returns one row. The texture is taken by
    // reference, so each call samples with the setting in force at that moment.
    auto stretched = [&] {
        auto r = SoftwareRenderer::create(40, 10, Size(40, 10));
        r->beginFrame(Color4B(0, 0, 0, 255));
        drawRect(*r, texture, Rect(0, 0, 40, 10), Color4B(255, 255, 255, 255), BlendMode::Opaque);
        r->endFrame();
        std::vector<uint32_t> row;
        for (int x = 0; x < 40; ++x) row.push_back(r->pixelAt(x, 5));
        return row;
    };
    // The texels are pure red and pure blue, so a pixel with a fair amount of both can only come
    // from blending them.
    auto mixed = [](uint32_t p) { return ((p >> 16) & 0xFF) > 40 && (p & 0xFF) > 40; };
    texture->setAliasTexParameters();
    for (uint32_t p : stretched()) EXPECT_FALSE(mixed(p)) << std::hex << p;
    texture->setAntiAliasTexParameters();
    const std::vector<uint32_t> smooth = stretched();
    // The centre of pixel 20 falls almost midway between the two texel centres, so smoothing gives
    // about half of each.
    EXPECT_TRUE(mixed(smooth[20])) << std::hex << smooth[20];
}

TEST_F(SoftwareRendererTest, CopiesAndSavesTheLastFrame) {
    Scene* s = Scene::create();
    s->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 480, 640));
    runScene(s);
    auto r = SoftwareRenderer::create(960, 640);
    Director::getInstance()->setRenderer(r.get());
    step(1);
    std::vector<uint32_t> pixels(960 * 640);
    // The capacity counts pixels, not bytes, and one too few is refused instead of copying a part.
    EXPECT_FALSE(copyLastFrame(pixels.data(), pixels.size() - 1)) << "too small a buffer";
    ASSERT_TRUE(copyLastFrame(pixels.data(), pixels.size()));
    // Pixels lie row by row without gaps, so row 320 starts at 320 * 960. The layer covers the
    // left 480 columns, which makes column 100 green and column 700 black.
    EXPECT_EQ(pixels[320 * 960 + 100], 0xFF00FF00u);
    EXPECT_EQ(pixels[320 * 960 + 700], 0xFF000000u);
    const std::string path = fixture("shot.png");
    ASSERT_TRUE(saveScreenshot(path));
    SDL_Surface* saved = IMG_Load(path.c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 960);
    EXPECT_EQ(saved->h, 640);
    SDL_FreeSurface(saved);
    // A missing folder is not created on the way; the save fails instead.
    EXPECT_FALSE(saveScreenshot(writableDir() + "no/such/dir/shot.png"));
    // The director was handed the raw pointer of r, so the fixture's renderer has to go back in
    // before r is destroyed at the end of the test.
    Director::getInstance()->setRenderer(&renderer());
    EXPECT_FALSE(saveScreenshot(path)) << "the null renderer has no pixels";
    EXPECT_TRUE(logContains("no software renderer"));
}

TEST_F(SoftwareRendererTest, RefusesAnEmptySurface) {
    EXPECT_EQ(SoftwareRenderer::create(0, 640), nullptr);
    EXPECT_TRUE(logContains("invalid surface size"));
}

}  // namespace
}  // namespace engine::testing
