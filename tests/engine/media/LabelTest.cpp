/*
 * These tests drive text labels, both outline-font and bitmap-font ones, through measuring,
 * wrapping, drawing and fallback. Each fixture starts a running scene. Tests that need pixels or a
 * redraw count put their label into it and then call step() or render(), while size and parser
 * checks work without drawing a frame. The bitmap tests first write a small font into the writable
 * directory, then load it by its bare name. Expected sizes come from the font's own metrics or
 * from comparing two labels, so few absolute glyph sizes are fixed here.
 */
#include <gtest/gtest.h>

#include "MediaFixtures.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/FontLibrary.h"

namespace engine::testing {
namespace {

// Runs the scene during SetUp so that a label added later is drawn by the next step() or render().
// A label left out of the scene can still be measured, but it takes no part in frames.
class LabelTest : public MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        scene_ = Scene::create();
        runScene(scene_);
    }
    // Adds the label to the running scene and hands back a borrowed pointer. Tests that must not
    // draw their label, or that need a fixed box, call LabelTTF::create directly instead.
    LabelTTF* label(const std::string& text, float size = 24) {
        LabelTTF* l = LabelTTF::create(text, kTestFont, size);
        scene_->addChild(l);
        return l;
    }
    Scene* scene_ = nullptr;
};

TEST_F(LabelTest, ContentSizeFollowsTheTextAndTheFont) {
    LabelTTF* l = label("12");
    const Size two = l->getContentSize();
    EXPECT_GT(two.width, 0);
    EXPECT_GT(two.height, 20) << "a 24-pixel font is at least that tall";
    l->setString("1234");
    const Size four = l->getContentSize();
    // Twice the digits should give about twice the width. The factor 1.8 leaves slack for rounding
    // and for the glyphs' side space, and the same slack applies to the two-line height below.
    EXPECT_GT(four.width, two.width * 1.8f);
    EXPECT_EQ(four.height, two.height);
    l->setString("12\n34");
    EXPECT_GT(l->getContentSize().height, two.height * 1.8f);
    EXPECT_LT(l->getContentSize().width, four.width);
    l->setFontSize(48);
    // Two lines at size 24 are about twice the height of one, and doubling the font size makes
    // that about four times. The bound of 3.5 again leaves room for rounding.
    EXPECT_GT(l->getContentSize().height, two.height * 3.5f) << "two lines at twice the size";
    l->setString("");
    EXPECT_EQ(l->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, AFixedBoxKeepsItsSizeAndWrapsInsideIt) {
    LabelTTF* l = LabelTTF::create("one two three four five six seven", kTestFont, 20, Size(120, 200),
                                   TextHAlignment::Center, TextVAlignment::Center);
    EXPECT_EQ(l->getContentSize(), Size(120, 200));
    // The label's style carries its 120 x 200 box, so measuring with that style must return the
    // box and not the extent of the text.
    const Size natural = measureText("one two three four five six seven", l->getTextStyle());
    EXPECT_EQ(natural, Size(120, 200));
    TextStyle oneLine = l->getTextStyle();
    // A height of 0 leaves the height free while the width still forces wrapping. Clearing both
    // dimensions afterwards gives the height of the unwrapped single line, which the wrapped
    // height is compared with.
    oneLine.dimensions = Size(120, 0);
    const float wrappedHeight = measureText(l->getString(), oneLine).height;
    oneLine.dimensions = Size();
    EXPECT_GT(wrappedHeight, measureText(l->getString(), oneLine).height * 2.5f)
        << "wrapped to several lines";
}

TEST_F(LabelTest, TextIsRasterisedOncePerChangeNotPerFrame) {
    LabelTTF* l = label("steady");
    step(10);
    // The count rises when a frame needs a new picture, not when a setter is called, so each check
    // has to follow a step().
    EXPECT_EQ(l->getRasterizeCount(), 1u);
    l->setString("steady");
    l->setColor(Color3B(255, 0, 0));
    l->setOpacity(100);
    step(5);
    EXPECT_EQ(l->getRasterizeCount(), 1u) << "same text, tint and opacity need no new picture";
    l->setString("changed");
    l->setFontFillColor(Color3B(0, 255, 0));
    step(3);
    EXPECT_EQ(l->getRasterizeCount(), 2u) << "two changes before one frame: one picture";
    // The shadow and the stroke each get a frame of their own, which takes the count from 2 to 4.
    // With both set before a single step, one picture would cover them and the count would be 3.
    l->enableShadow(Size(2, -2), 1.0f, 1.0f);
    step(1);
    l->enableStroke(Color3B(0, 0, 0), 2);
    step(1);
    EXPECT_EQ(l->getRasterizeCount(), 4u);
    l->setVisible(false);
    l->setString("hidden");
    step(3);
    EXPECT_EQ(l->getRasterizeCount(), 4u) << "an invisible label is not drawn";
}

TEST_F(LabelTest, ShadowAndStrokeWidenThePictureAroundTheContent) {
    LabelTTF* plain = label("Hi", 30);
    LabelTTF* decorated = label("Hi", 30);
    decorated->enableStroke(Color3B(255, 0, 0), 2);
    decorated->enableShadow(Size(3, -3), 1.0f, 1.0f);
    // No frame runs between the setters and getTexture(), so the picture returned here must
    // already include the decorations.
    Texture2D* a = plain->getTexture();
    Texture2D* b = decorated->getTexture();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(decorated->getContentSize().width, plain->getContentSize().width + 4) << "stroke on both sides";
    // The stroke counts towards the content size but the shadow only widens the picture. If the
    // plain text were 30 wide, the content would be 34 and the picture 34 + 3 for the offset + 2
    // for a blur of 1 on each side, 39 in all.
    EXPECT_EQ(b->getPixelsWide(), static_cast<int>(decorated->getContentSize().width) + 3 + 2)
        << "shadow offset and blur on the right, blur on the left";
}

TEST_F(LabelTest, TheFillColourIsInThePictureAndTheNodeColourTints) {
    LabelTTF* l = label("M", 60);
    l->setFontFillColor(Color3B(0, 0, 255));
    l->setPosition(200, 200);
    LabelTTF* tinted = label("M", 60);
    tinted->setColor(Color3B(255, 0, 0));
    tinted->setPosition(400, 200);
    render();
    int blue = 0;
    int red = 0;
    // Samples a 41 x 41 grid around each label's position. Only exact colours count, so
    // antialiased edge pixels, which mix with the black background, are left out and the threshold
    // of 50 is met by fully covered pixels alone.
    for (int dx = -20; dx <= 20; ++dx) {
        for (int dy = -20; dy <= 20; ++dy) {
            blue += designPixel(200.5f + dx, 200.5f + dy) == 0xFF0000FFu ? 1 : 0;
            red += designPixel(400.5f + dx, 200.5f + dy) == 0xFFFF0000u ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 50);
    EXPECT_GT(red, 50);
}

TEST_F(LabelTest, MissingFontsFallBackToTheDefaultFont) {
    const std::string defaultFont = FontLibrary::getInstance()->defaultFontPath();
    ASSERT_FALSE(defaultFont.empty());
    EXPECT_EQ(FontLibrary::getInstance()->resolve("Arial"), defaultFont);
    // This has to come before the labels with the missing font are made, because the log entry
    // they cause could match as well.
    EXPECT_FALSE(logContains("not found")) << "Arial is the default font, not a missing one";
    LabelTTF* a = LabelTTF::create("Same", "fonts/Nowhere.ttf", 20);
    // A second label with the same missing path, which must give the same size without adding a
    // second log entry.
    LabelTTF* b = LabelTTF::create("Same", "fonts/Nowhere.ttf", 20);
    LabelTTF* c = LabelTTF::create("Same", "Arial", 20);
    EXPECT_EQ(a->getContentSize(), c->getContentSize());
    EXPECT_EQ(b->getContentSize(), c->getContentSize());
    EXPECT_EQ(countLogsContaining("fonts/Nowhere.ttf"), 1u) << "reported once";
}

// Adds a generated 20-pixel font to the label fixture. A failed ASSERT in SetUp makes the test
// framework skip the test body, so no test runs against a font that was not written.
class BitmapFontTest : public LabelTest {
  protected:
    void SetUp() override {
        LabelTest::SetUp();
        ASSERT_TRUE(writeBitmapFont(writableDir(), "digits.fnt", 20));
    }
};

TEST_F(BitmapFontTest, ParsesTheTextFormat) {
    // The sample holds the awkward parts of the format: quoted values with spaces in them, a run
    // of several spaces between fields, and negative offsets.
    const std::string text =
        "info face=\"My Font\" size=32\n"
        "common lineHeight=36 base=29 scaleW=256 scaleH=256 pages=1\n"
        "page id=0 file=\"my font.png\"\n"
        "chars count=2\n"
        "char id=65 x=1 y=2 width=20 height=24 xoffset=-1 yoffset=5 xadvance=19 page=0\n"
        "char id=66   x=30 y=2 width=18 height=24 xoffset=0 yoffset=5 xadvance=18 page=0\n"
        "kerning first=65 second=66 amount=-2\n";
    BMFontConfiguration config;
    ASSERT_TRUE(BMFontConfiguration::parse(text, "/fonts/", config));
    EXPECT_EQ(config.lineHeight, 36);
    ASSERT_EQ(config.pages.size(), 1u);
    EXPECT_EQ(config.pages[0], "/fonts/my font.png");
    ASSERT_NE(config.glyph('A'), nullptr);
    EXPECT_EQ(config.glyph('A')->rect, Rect(1, 2, 20, 24));
    EXPECT_EQ(config.glyph('A')->xOffset, -1);
    EXPECT_EQ(config.glyph('B')->xAdvance, 18);
    EXPECT_EQ(config.kerningBetween('A', 'B'), -2);
    // Kerning depends on the order of the pair: the amount for A then B says nothing about B then
    // A, and an unlisted pair gives 0.
    EXPECT_EQ(config.kerningBetween('B', 'A'), 0);
    EXPECT_EQ(config.glyph('C'), nullptr);
    BMFontConfiguration empty;
    // A text that has only an info line is refused as a whole, unlike a single faulty line, which
    // is skipped.
    EXPECT_FALSE(BMFontConfiguration::parse("info face=x\n", "", empty));
}

// Numbers no glyph id, page or kerning pair can be (negative, huge, infinite, not a number) skip
// their line instead of being converted: the rest of the font still reads.
TEST_F(BitmapFontTest, NumbersOutOfRangeSkipTheirLine) {
    // The one valid glyph, 'A', stands before the faulty line in every round. Finding exactly one
    // glyph, one page and no kerning afterwards shows that the faulty line neither added an entry
    // nor stopped the parse.
    const std::string good = "char id=65 x=1 y=2 width=20 height=24 xadvance=19 page=0\n";
    const char* const faulty[] = {
        "char id=inf x=0 y=0 width=4 height=4 xadvance=4 page=0",
        "char id=-1 x=0 y=0 width=4 height=4 xadvance=4 page=0",
        "char id=1e30 x=0 y=0 width=4 height=4 xadvance=4 page=0",
        "char id=nan x=0 y=0 width=4 height=4 xadvance=4 page=0",
        "char id=66 x=0 y=0 width=4 height=4 xadvance=4 page=1e12",
        "char id=66 x=0 y=0 width=4 height=4 xadvance=4 page=-inf",
        "page id=nan file=\"x.png\"",
        "page id=256 file=\"x.png\"",
        "kerning first=inf second=65 amount=-2",
        "kerning first=65 second=-5 amount=-2",
    };
    for (const char* line : faulty) {
        SCOPED_TRACE(line);
        BMFontConfiguration config;
        const std::string text =
            "common lineHeight=36 base=29\npage id=0 file=\"f.png\"\n" + good + line + "\n";
        ASSERT_TRUE(BMFontConfiguration::parse(text, "/fonts/", config));
        EXPECT_EQ(config.glyphs.size(), 1u);
        ASSERT_NE(config.glyph('A'), nullptr);
        EXPECT_EQ(config.pages.size(), 1u);
        EXPECT_TRUE(config.kerning.empty());
    }
    // The largest accepted values: 1114111 is 0x10FFFF, the last Unicode code point, and page 255
    // is one below the page id 256 refused above. Code point 0 is valid in a kerning pair too.
    BMFontConfiguration edge;
    ASSERT_TRUE(
        BMFontConfiguration::parse("common lineHeight=1\nchar id=1114111 page=255 width=1 height=1\nkerning "
                                   "first=0 second=1114111 amount=3\n",
                                   "", edge));
    EXPECT_NE(edge.glyph(0x10FFFF), nullptr);
    EXPECT_EQ(edge.glyph(0x10FFFF)->page, 255);
    EXPECT_EQ(edge.kerningBetween(0, 0x10FFFF), 3);
}

TEST_F(BitmapFontTest, ContentSizeIsTheSumOfAdvancesAndTheLineHeight) {
    const BMFontConfiguration* config = BMFontConfiguration::cached(fixture("digits.fnt"));
    ASSERT_NE(config, nullptr);
    LabelBMFont* l = LabelBMFont::create("12", "digits.fnt");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getContentSize(),
              Size(config->glyph('1')->xAdvance + config->glyph('2')->xAdvance, config->lineHeight));
    l->setString("AV");
    // The -3 is the amount writeBitmapFont writes for the pair 65, 86, which is 'A' followed by
    // 'V'. Both places must change together.
    EXPECT_EQ(l->getContentSize().width, config->glyph('A')->xAdvance + config->glyph('V')->xAdvance - 3)
        << "kerning applies";
    l->setString("1\n22");
    // The width is that of the widest line, "22", and not a sum over both lines. The height counts
    // one line height per line.
    EXPECT_EQ(l->getContentSize(), Size(2 * config->glyph('2')->xAdvance, 2 * config->lineHeight));
    // The literal is split after \xAC because a hex escape takes in every hex digit that follows,
    // so a '1' directly behind it would become part of the escape.
    l->setString(
        "1\xE2\x82\xAC"
        "1");  // a euro sign the font lacks is skipped
    EXPECT_EQ(l->getContentSize().width, 2 * config->glyph('1')->xAdvance);
    // Skipping the glyph affects only the layout: the stored string keeps the euro sign's bytes.
    EXPECT_EQ(l->getString(),
              "1\xE2\x82\xAC"
              "1");
}

TEST_F(BitmapFontTest, DrawsItsGlyphs) {
    LabelBMFont* l = LabelBMFont::create("8", "digits.fnt");
    ASSERT_NE(l, nullptr);
    l->setPosition(300, 300);
    l->setScale(3);
    scene_->addChild(l);
    render();
    int lit = 0;
    for (int dx = -15; dx <= 15; ++dx) {
        for (int dy = -25; dy <= 25; ++dy)
            lit += (designPixel(300.5f + dx, 300.5f + dy) & 0xFFFFFF) > 0x808080 ? 1 : 0;
    }
    EXPECT_GT(lit, 40);
}

TEST_F(BitmapFontTest, AMissingFontFileGivesNoLabel) {
    EXPECT_EQ(LabelBMFont::create("1", "fonts/none.fnt"), nullptr);
    EXPECT_TRUE(logContains("none.fnt"));
}

}  // namespace
}  // namespace engine::testing
