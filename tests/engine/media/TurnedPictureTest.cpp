// Pictures drawn at an angle (rotated sprites, coins, particles) through the software renderer.
#include <gtest/gtest.h>

#include <cmath>

#include "MediaFixtures.h"
#include "engine/render/Texture2D.h"

namespace engine::testing {
namespace {

// Supplies a picture whose four quarters differ, so that a wrong turn or a mirrored picture puts a
// wrong colour at a sampled point.
class TurnedPictureTest : public MediaTest {
  protected:
    // A 2 x 2 picture: red top left, green top right, blue bottom left, white bottom right.
    Texture2D* quarters() {
        const std::string path = fixture("quarters.png");
        EXPECT_TRUE(writePng(path, 2, 2, [](int x, int y) {
            static const uint32_t colours[2][2] = {{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFFFFFFFFu}};
            return colours[y][x];
        }));
        Texture2D* t = Texture2D::createWithFile(path);
        // Nearest sampling keeps each quarter one pure colour when two texels are stretched over
        // 60 points; smoothing would mix them and the exact comparisons would fail.
        t->setAliasTexParameters();
        return t;
    }
};

// The picture as a square of `side` points around `centre`, turned `degrees` clockwise.
void drawTurned(SoftwareRenderer& r, const Texture2D* texture, Vec2 centre, float side, float degrees,
                const Color4B& color, BlendMode mode) {
    // The formula in `at` turns anticlockwise for a positive angle, hence the minus. At 90 degrees
    // and side 60, c is 0 and s is -30, so the top-left corner (-1, 1) lands at (+30, +30) from
    // the centre, the top right.
    const float a = -degrees * static_cast<float>(M_PI) / 180.0f;  // clockwise on a y-up design
    const float c = std::cos(a) * side / 2, s = std::sin(a) * side / 2;
    auto at = [&](float dx, float dy) {
        return Vec2(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
    };
    // Texture rows run downwards while design y runs up, so the bottom corners take v = 1 and the
    // top ones v = 0.
    const Vertex2D v[4] = {{at(-1, -1), color, Vec2(0, 1)},
                           {at(1, -1), color, Vec2(1, 1)},
                           {at(-1, 1), color, Vec2(0, 0)},
                           {at(1, 1), color, Vec2(1, 0)}};
    // Both triangles use the edge between corners 1 and 2, the diagonal on which a pixel could be
    // drawn twice or missed.
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    r.drawTriangles(texture, v, 4, idx, 6, mode);
}

// Design (x, y) with y up to the pixel of a 100 x 100 surface.
uint32_t at(const SoftwareRenderer& r, float x, float y) {
    // Row 0 is the top, so design y = 2 reads row 98. y must be above 0, as 0 would give row 100,
    // one past the last.
    return r.pixelAt(static_cast<int>(x), static_cast<int>(100 - y));
}

TEST_F(TurnedPictureTest, TexelsTurnWithThePicture) {
    Texture2D* texture = quarters();
    auto r = SoftwareRenderer::create(100, 100, Size(100, 100));
    r->beginFrame(Color4B(0, 0, 0, 255));
    drawTurned(*r, texture, Vec2(50, 50), 60, 90 + 20, Color4B(255, 255, 255, 255), BlendMode::Alpha);
    r->endFrame();
    // Turned a quarter and a bit clockwise: the top-left quarter is now top right, and so on.
    auto quarterCentre = [](float dx, float dy) {
        // Only the extra 20 degrees are applied here, because the table below already has the
        // colours moved by the quarter turn. 15 is a quarter of the side: (1, 1) gives about
        // (69.2, 59.0), which must be red.
        const float a = -20.0f * static_cast<float>(M_PI) / 180.0f;
        return Vec2(50 + 15 * (dx * std::cos(a) - dy * std::sin(a)),
                    50 + 15 * (dx * std::sin(a) + dy * std::cos(a)));
    };
    const struct {
        float dx, dy;
        uint32_t colour;
    } cases[] = {{1, 1, 0xFFFF0000u}, {1, -1, 0xFF00FF00u}, {-1, 1, 0xFF0000FFu}, {-1, -1, 0xFFFFFFFFu}};
    for (const auto& c : cases) {
        const Vec2 p = quarterCentre(c.dx, c.dy);
        EXPECT_EQ(at(*r, p.x, p.y), c.colour) << c.dx << "," << c.dy;
    }
    EXPECT_EQ(at(*r, 2, 2), 0xFF000000u) << "outside the picture";
}

TEST_F(TurnedPictureTest, HalfTransparentPictureCoversItsAreaOnceWithNoSeam) {
    ASSERT_TRUE(writeSolidPng(fixture("white.png"), 4, 4, 0xFFFFFFFFu));
    Texture2D* texture = Texture2D::createWithFile(fixture("white.png"));
    auto r = SoftwareRenderer::create(100, 100, Size(100, 100));
    r->beginFrame(Color4B(0, 0, 0, 255));
    drawTurned(*r, texture, Vec2(50, 50), 40, 30, Color4B(255, 255, 255, 128), BlendMode::Alpha);
    r->endFrame();
    int covered = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const uint32_t p = r->pixelAt(x, y);
            if (p == 0xFF000000u) continue;
            ++covered;
            // Drawn twice along the diagonal the two triangles share would be 0xC0.
            ASSERT_LE(colorDistance(p, 0xFF808080u), 1) << "pixel " << x << "," << y;
        }
    }
    // A turned edge takes or leaves whole pixels, so the count may differ a little from 1600.
    EXPECT_NEAR(covered, 40 * 40, 40) << "one pixel per point of the area";
}

TEST_F(TurnedPictureTest, StaysInsideTheClip) {
    ASSERT_TRUE(writeSolidPng(fixture("white.png"), 4, 4, 0xFFFFFFFFu));
    Texture2D* texture = Texture2D::createWithFile(fixture("white.png"));
    auto r = SoftwareRenderer::create(100, 100, Size(100, 100));
    r->beginFrame(Color4B(0, 0, 0, 255));
    r->pushClip(Rect(50, 0, 50, 100));
    // At 45 degrees the square reaches 42.4 points from its centre, from x = 7.6 to 92.4 at mid
    // height. The points at 40 and 49 would therefore be white without the clip.
    drawTurned(*r, texture, Vec2(50, 50), 60, 45, Color4B(255, 255, 255, 255), BlendMode::Opaque);
    r->popClip();
    r->endFrame();
    EXPECT_EQ(at(*r, 49, 50), 0xFF000000u) << "left of the clip";
    EXPECT_EQ(at(*r, 51, 50), 0xFFFFFFFFu);
    EXPECT_EQ(at(*r, 40, 50), 0xFF000000u);
}

TEST_F(TurnedPictureTest, TintsAndAdds) {
    ASSERT_TRUE(writeSolidPng(fixture("grey.png"), 4, 4, 0xFF808080u));
    Texture2D* texture = Texture2D::createWithFile(fixture("grey.png"));
    auto r = SoftwareRenderer::create(100, 100, Size(100, 100));
    r->beginFrame(Color4B(40, 40, 40, 255));
    drawTurned(*r, texture, Vec2(25, 50), 30, 30, Color4B(255, 0, 255, 255), BlendMode::Alpha);
    // Each channel becomes 40 + 128 = 168, which is 0xA8. The two squares reach 21.2 points from
    // their centres and so do not overlap.
    drawTurned(*r, texture, Vec2(75, 50), 30, 30, Color4B(255, 255, 255, 255), BlendMode::Additive);
    r->endFrame();
    EXPECT_LE(colorDistance(at(*r, 25, 50), 0xFF800080u), 1) << "tinted: green taken out";
    EXPECT_LE(colorDistance(at(*r, 75, 50), 0xFFA8A8A8u), 1) << "added onto the background";
}

}  // namespace
}  // namespace engine::testing
