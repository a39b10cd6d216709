/*
 * Draws simple shapes on small canvases and reads single pixels back to check coverage, colour and
 * blending. Each test builds its own canvas, so none depends on what another has painted. Exact
 * colours are compared where a shape covers the pixel fully, and ranges where edges or mixing
 * involve rounding.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "Canvas.h"

namespace assets {
namespace {

const Rgba kRed = {200, 20, 20, 255};

TEST(Canvas, StartsFullyTransparent) {
    Canvas c(8, 6);
    ASSERT_NE(c.surface(), nullptr);
    EXPECT_EQ(c.surface()->format->format, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) EXPECT_EQ(c.pixel(x, y).a, 0);
    }
}

TEST(Canvas, RoundRectFillsItsInsideAndLeavesItsCornersAndOutside) {
    Canvas c(40, 30);
    c.roundRect({5.5f, 5, 30, 20}, 8, kRed, kRed);
    EXPECT_EQ(c.pixel(20, 15), kRed);
    EXPECT_EQ(c.pixel(2, 2).a, 0) << "outside the box";
    EXPECT_EQ(c.pixel(5, 5).a, 0) << "cut away by the corner radius";
    const uint8_t edge = c.pixel(5, 15).a;  // its centre lies on the left edge
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255) << "edges are anti-aliased";
}

TEST(Canvas, GradientRunsFromTopToBottom) {
    Canvas c(10, 100);
    c.roundRect(c.bounds(), 0, {0, 0, 0, 255}, {255, 255, 255, 255});
    // Over 100 rows from 0 to 255, row 2 comes to about 6 and row 97 to about 249.
    EXPECT_LT(c.pixel(5, 2).r, 20);
    EXPECT_GT(c.pixel(5, 97).r, 235);
    EXPECT_LT(c.pixel(5, 40).r, c.pixel(5, 60).r);
}

TEST(Canvas, HalfTransparentPaintMixesWithWhatIsBelow) {
    Canvas c(4, 4);
    c.roundRect(c.bounds(), 0, {0, 0, 255, 255}, {0, 0, 255, 255});
    c.roundRect(c.bounds(), 0, {255, 0, 0, 128}, {255, 0, 0, 128});
    const Rgba p = c.pixel(1, 1);
    EXPECT_EQ(p.a, 255);
    // Alpha 128 of 255 leaves 128 of the red and 127 of the blue below.
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.b, 127, 2);
}

TEST(Canvas, ClearCutsATransparentWindow) {
    Canvas c(50, 50);
    c.roundRect(c.bounds(), 0, kRed, kRed);
    c.clear({10, 10, 30, 30}, 0);
    EXPECT_EQ(c.pixel(25, 25).a, 0);
    EXPECT_EQ(c.pixel(5, 25), kRed);
}

TEST(Canvas, BlitCompositesAnotherPictureAtAnOffsetAndClips) {
    Canvas source(4, 4);
    source.roundRect(source.bounds(), 0, kRed, kRed);
    Canvas target(6, 6);
    target.blit(source.surface(), 4, 4);
    // Only the source's top left 2 x 2 pixels fit on the 6 x 6 target; the rest is clipped.
    EXPECT_EQ(target.pixel(5, 5), kRed);
    EXPECT_EQ(target.pixel(3, 3).a, 0);
}

TEST(Canvas, PolygonCoversItsInsideOnly) {
    Canvas c(20, 20);
    c.polygon({{2, 2}, {18, 2}, {2, 18}}, kRed);
    // The slanted side runs along x + y = 20, so (5, 5) lies inside and (16, 16) outside.
    EXPECT_EQ(c.pixel(5, 5), kRed);
    EXPECT_EQ(c.pixel(16, 16).a, 0);
}

}  // namespace
}  // namespace assets
