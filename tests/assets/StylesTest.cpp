/*
 * Draws pictures from small recipes onto in-memory canvases and judges them by their pixels,
 * without reference images. The fixture supplies a text painter and a recipe builder; tests change
 * one field of a recipe, draw both versions and count the pixels that differ. The limits are
 * loose, so a style can be restyled without breaking them as long as its visible promise holds.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

#include "Styles.h"

namespace assets {
namespace {

class Styles : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        text = std::make_unique<TextPainter>(SLOTS_TEST_FONT);
        ASSERT_NE(text->font(20), nullptr) << "test font " << SLOTS_TEST_FONT;
    }
    void TearDown() override {
        // The painter goes before TTF_Quit, since any font it still holds has to be closed while
        // SDL_ttf is running.
        text.reset();
        TTF_Quit();
    }

    PictureRecipe recipe(const std::string& style, int w = 96, int h = 64, const std::string& label = "AB") {
        PictureRecipe s;
        s.name = "thing_" + style + ".png";
        s.width = w;
        s.height = h;
        s.style = style;
        s.colour = {40, 120, 200, 255};
        s.label = label;
        return s;
    }

    // Counts pixels with any opacity, whatever their colour; a new canvas is expected to give 0.
    static int inked(const Canvas& c) {
        int n = 0;
        for (int y = 0; y < c.height(); ++y) {
            for (int x = 0; x < c.width(); ++x) n += c.pixel(x, y).a > 0 ? 1 : 0;
        }
        return n;
    }

    // Walks the size of the first canvas, so both have to be equally large.
    static int differences(const Canvas& a, const Canvas& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) == b.pixel(x, y) ? 0 : 1;
        }
        return n;
    }

    std::unique_ptr<TextPainter> text;
};

TEST_F(Styles, EveryFamilyDrawsSomething) {
    for (const std::string& style : styleNames()) {
        Canvas c(96, 64);
        ASSERT_TRUE(drawPicture(recipe(style), *text, c)) << style;
        EXPECT_GT(inked(c), 40) << style << " left the picture (nearly) empty";
    }
}

TEST_F(Styles, AnUnknownFamilyDrawsNothing) {
    Canvas c(20, 20);
    EXPECT_FALSE(hasStyle("nosuch"));
    EXPECT_FALSE(drawPicture(recipe("nosuch", 20, 20), *text, c));
    EXPECT_EQ(inked(c), 0);
}

TEST_F(Styles, AFrameIsSeeThroughInsideItsWindowOnly) {
    PictureRecipe frame = recipe("frame", 120, 100, "");
    // The option reads width x height @ centre: 80 wide around x 60 spans 20 to 100, and 50 high
    // around y 60 spans 35 to 85. The point (25, 40) lies just inside that corner, so it would
    // fail if 60,60 were taken as the top left.
    frame.options["hole"] = "80x50@60,60";
    Canvas c(120, 100);
    ASSERT_TRUE(drawPicture(frame, *text, c));
    EXPECT_EQ(c.pixel(60, 60).a, 0);
    EXPECT_EQ(c.pixel(25, 40).a, 0) << "window reaches x 20..100, y 35..85";
    EXPECT_EQ(c.pixel(60, 15).a, 255);
    EXPECT_EQ(c.pixel(10, 60).a, 255);
}

TEST_F(Styles, ButtonsCarryTheirLabel) {
    Canvas withLabel(120, 50), without(120, 50);
    drawPicture(recipe("button", 120, 50, "SPIN"), *text, withLabel);
    drawPicture(recipe("button", 120, 50, ""), *text, without);
    // Only the label differs between the two recipes, so the differing pixels come from the text.
    EXPECT_GT(differences(withLabel, without), 100);
}

TEST_F(Styles, SymbolsDifferBySymbolAndByTheme) {
    Canvas wild(100, 80), seven(100, 80), otherTheme(100, 80);
    drawPicture(recipe("symbol", 100, 80, "WILD"), *text, wild);
    drawPicture(recipe("symbol", 100, 80, "7"), *text, seven);
    PictureRecipe other = recipe("symbol", 100, 80, "WILD");
    other.colour = {200, 60, 30, 255};
    drawPicture(other, *text, otherTheme);
    EXPECT_FALSE(wild.pixel(30, 40) == seven.pixel(30, 40)) << "inner colour follows the symbol";
    EXPECT_FALSE(wild.pixel(6, 40) == otherTheme.pixel(6, 40)) << "outer colour follows the theme";
}

TEST_F(Styles, FramesOfAnAnimationDifferFromEachOther) {
    PictureRecipe first = recipe("symbol", 100, 80, "WILD"), later = first;
    // Index 5 of 10 is compared with index 0; everything else in the recipes is equal.
    first.count = later.count = 10;
    later.index = 5;
    Canvas a(100, 80), b(100, 80);
    drawPicture(first, *text, a);
    drawPicture(later, *text, b);
    EXPECT_GT(differences(a, b), 50);
}

TEST_F(Styles, ACoinTurnsEdgeOnHalfwayThroughItsFrames) {
    PictureRecipe face = recipe("coin", 48, 48, ""), edge = face;
    face.count = edge.count = 20;
    edge.index = 10;
    Canvas a(48, 48), b(48, 48);
    drawPicture(face, *text, a);
    drawPicture(edge, *text, b);
    // Measures the coin along row 24, the middle of the 48 pixel canvas: nearly the full width at
    // frame 0, a thin strip at frame 10 of 20.
    auto width = [](const Canvas& c) {
        int n = 0;
        for (int x = 0; x < c.width(); ++x) n += c.pixel(x, 24).a > 0 ? 1 : 0;
        return n;
    };
    EXPECT_GT(width(a), 40);
    EXPECT_LT(width(b), 12);
}

TEST_F(Styles, FlipCardHalvesMeetOnTheDigitsMiddle) {
    Canvas upper(28, 22), lower(28, 22), blankUpper(28, 22);
    drawPicture(recipe("card-up", 28, 22, "8"), *text, upper);
    drawPicture(recipe("card-down", 28, 22, "8"), *text, lower);
    drawPicture(recipe("card-up", 28, 22, ""), *text, blankUpper);
    // The blank card shares the style and size, so it isolates the digit's own pixels from the
    // card's.
    EXPECT_GT(differences(upper, blankUpper), 20) << "the upper half shows the top of the digit";
    EXPECT_GT(differences(upper, lower), 20);
}

}  // namespace
}  // namespace assets
