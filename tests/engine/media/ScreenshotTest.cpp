// Renders the media showcase through the software renderer and compares it with the reference
// picture. After an intended change of the picture, rewrite the reference with
//     SLOTS_UPDATE_REFERENCES=1 ctest --test-dir <build> -R MediaScreenshot
// and look at tests/engine/media/reference/*.png before committing it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "MediaFixtures.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/nodes/ControlButton.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/FileUtils.h"

namespace engine::testing {
namespace {

// ---- pictures of the showcase ----

// An arrow pointing up on a blue tile, so turns and flips show.
uint32_t arrowPixel(int x, int y) {
    // The head opens downwards by one pixel a side per row: row 8 has the tip alone, row 39
    // reaches 31 pixels either side of column 40. The shaft below it covers columns 32 to 48.
    const int cx = x - 40;
    const bool head = y >= 8 && y < 40 && std::abs(cx) <= (y - 8);
    const bool shaft = y >= 40 && y < 72 && std::abs(cx) <= 8;
    if (head || shaft) return 0xFFFFD000;
    const bool border = x < 3 || y < 3 || x > 76 || y > 76;
    return border ? 0xFF102060 : 0xFF3070E0;
}

// A rounded panel with a light border: the nine-slice button face.
uint32_t panelPixel(int x, int y) {
    const int w = 60, h = 40, r = 10;
    // dx and dy measure how far a pixel reaches into the outer r pixels and are 0 between them:
    // column 0 gives 10, column 9 gives 1, column 50 gives 1 and column 59 gives 10, so both sides
    // mirror each other.
    const int dx = x < r ? r - x : (x >= w - r ? x - (w - r - 1) : 0);
    const int dy = y < r ? r - y : (y >= h - r ? y - (h - r - 1) : 0);
    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    // In the corner (0, 0) d is about 14.1 and the pixel stays clear; at (0, 20) it is exactly 10
    // and still belongs to the panel.
    if (d > r) return 0x00000000;
    if (d > r - 3 || (dx == 0 && dy == 0 && (x < 3 || y < 3 || x >= w - 3 || y >= h - 3))) return 0xFFF0F0F0;
    return y < h / 2 ? 0xFF30A050 : 0xFF208040;
}

// Green climbs from 120 at the left to 239 at column 299, so a bar squeezed to 25 % looks
// different from one cut there: column 74 holds 149 when cut and nearly 239 when squeezed.
uint32_t barPixel(int x, int y) {
    const uint32_t g = static_cast<uint32_t>(120 + x * 120 / 300);
    return (y < 3 || y > 26) ? 0xFFFFFFFF : (0xFF000000 | (g << 8) | 0x20);
}

uint32_t checkerPixel(int x, int y) {
    return ((x / 10 + y / 10) % 2) ? 0xFFE0E0E0 : 0xFF606060;
}

// SetUp writes the pictures, the atlas and the bitmap font to disk before a scene is built, and
// the helpers make nodes from them. sprite, caption and button add what they make to the given
// parent at once, so the order of the calls decides what lies on top.
class MediaScreenshot : public MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        ASSERT_TRUE(writeAtlas(writableDir(), "showcase.plist", "showcase.pvr.ccz", "showcase.png", 512, 256,
                               {{"arrow.png", Rect(0, 0, 80, 80), false, Vec2(), Size(), arrowPixel},
                                {"panel.png", Rect(90, 0, 60, 40), true, Vec2(), Size(), panelPixel},
                                {"bar.png", Rect(0, 100, 300, 30), false, Vec2(), Size(), barPixel}}));
        ASSERT_TRUE(writePng(fixture("checker.png"), 100, 100, checkerPixel));
        ASSERT_TRUE(writeBitmapFont(writableDir(), "show.fnt", 32));
        // Has to follow writeAtlas, which makes the file read here. The sprites created by frame
        // name below find their frames in this cache.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("showcase.plist"));
    }

    // Hands the sprite back after adding it, so a caller can tint, turn or fade it. The frame must
    // be a name registered in SetUp, because an unknown one yields null instead of a sprite.
    Sprite* sprite(Node* parent, const char* frame, float x, float y) {
        Sprite* s = Sprite::createWithSpriteFrameName(frame);
        s->setPosition(x, y);
        parent->addChild(s);
        return s;
    }

    void caption(Node* parent, const char* text, float x, float y) {
        LabelTTF* l = LabelTTF::create(text, kTestFont, 14);
        l->setPosition(x, y);
        parent->addChild(l);
    }

    ControlButton* button(Node* parent, const char* title, float x, float y) {
        // The stretchable middle leaves 12 pixels on each side of the 60 x 40 panel (12 + 36 + 12
        // and 12 + 16 + 12). That is more than the corner radius of 10, so the round corners keep
        // their shape at 180 x 60.
        Scale9Sprite* normal = Scale9Sprite::createWithSpriteFrameName("panel.png", Rect(12, 12, 36, 16));
        LabelTTF* label = LabelTTF::create(title, kTestFont, 24);
        label->setPosition(90, 30);  // a caller's title keeps its place: the centre of 180 x 60
        label->enableShadow(Size(2, -2), 1.0f, 1.0f);
        ControlButton* b = ControlButton::create(label, normal);
        // Each state gets a sprite of its own, since the tint belongs to the sprite and not to the
        // frame they share.
        Scale9Sprite* dim = Scale9Sprite::createWithSpriteFrameName("panel.png", Rect(12, 12, 36, 16));
        dim->setColor(Color3B(127, 127, 127));
        b->setBackgroundSpriteForState(dim, Control::State::Highlighted);
        Scale9Sprite* off = Scale9Sprite::createWithSpriteFrameName("panel.png", Rect(12, 12, 36, 16));
        off->setColor(Color3B(90, 90, 90));
        b->setBackgroundSpriteForState(off, Control::State::Disabled);
        b->setTitleColorForState(Color3B(127, 127, 127), Control::State::Highlighted);
        b->setTitleColorForState(Color3B(150, 150, 150), Control::State::Disabled);
        b->setZoomOnTouchDown(false);
        b->setPreferredSize(Size(180, 60));
        b->setPosition(x, y);
        parent->addChild(b);
        return b;
    }

    // Lays out four rows on the 960 x 640 design, y up. Both reference pictures are taken from
    // this scene, so moving a node here changes both.
    Scene* buildShowcase() {
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(Color4B(40, 44, 52, 255)));
        // Row 1: sprites.
        sprite(s, "arrow.png", 90, 550);
        caption(s, "atlas frame", 90, 490);
        Sprite* turned = sprite(s, "arrow.png", 250, 550);
        turned->setRotation(30);
        turned->setScale(1.2f, 0.8f);
        caption(s, "rotated, scaled", 250, 490);
        sprite(s, "arrow.png", 410, 550)->setColor(Color3B(255, 90, 90));
        caption(s, "tinted", 410, 490);
        // Goes in before the arrow at the same spot, so that its squares show through the half
        // transparent tile.
        Sprite* checker = Sprite::create("checker.png");
        checker->setPosition(570, 550);
        s->addChild(checker);
        sprite(s, "arrow.png", 570, 550)->setOpacity(128);
        caption(s, "half transparent", 570, 490);
        sprite(s, "arrow.png", 730, 550);
        // Shifted by (30, -20), so it covers 50 x 60 units of the arrow before it and adds to that
        // as well as to the background.
        Sprite* glow = sprite(s, "arrow.png", 760, 530);
        glow->setBlendFunc(kBlendAdditive);
        caption(s, "additive", 745, 480);
        Sprite* flipped = sprite(s, "arrow.png", 880, 550);
        flipped->setFlipY(true);
        caption(s, "flipped", 880, 490);
        // Row 2: text.
        LabelTTF* fancy = LabelTTF::create("Shadow & Stroke", kTestFont, 44);
        fancy->setFontFillColor(Color3B(255, 220, 60));
        fancy->enableStroke(Color3B(200, 30, 30), 2);
        fancy->enableShadow(Size(4, -4), 0.8f, 2.0f);
        fancy->setPosition(260, 410);
        s->addChild(fancy);
        LabelBMFont* digits = LabelBMFont::create("BMFont 1,234,567", "show.fnt");
        digits->setPosition(710, 410);
        digits->setColor(Color3B(120, 255, 200));
        s->addChild(digits);
        // Row 3: nine-slice buttons in each state.
        button(s, "PLAY", 170, 290);
        button(s, "PLAY", 480, 290)->setHighlighted(true);
        button(s, "PLAY", 790, 290)->setEnabled(false);
        caption(s, "normal", 170, 245);
        caption(s, "highlighted", 480, 245);
        caption(s, "disabled", 790, 245);
        // Row 4: a bar at 25 % over its dimmed track, and a clipping scroll view.
        Sprite* track = sprite(s, "bar.png", 220, 130);
        track->setColor(Color3B(60, 60, 60));
        ProgressTimer* bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("bar.png"));
        bar->setType(ProgressTimer::Type::Bar);
        // Midpoint x 0 and a change rate of (1, 0) make the bar grow from its left edge, in width
        // alone. It spans 70 to 370, so 25 % ends at x 145 and the track shows from there on.
        bar->setMidpoint(Vec2(0, 0.5f));
        bar->setBarChangeRate(Vec2(1, 0));
        bar->setPercentage(25);
        bar->setPosition(220, 130);
        s->addChild(bar);
        caption(s, "progress 25 %", 220, 95);
        // Two units larger than the dark layer on each side. The white rim left over would be
        // painted across if the view failed to clip.
        LayerColor* frame = LayerColor::create(Color4B(255, 255, 255, 255), 264, 124);
        frame->setPosition(578, 68);
        s->addChild(frame);
        LayerColor* inside = LayerColor::create(Color4B(20, 20, 20, 255), 260, 120);
        inside->setPosition(580, 70);
        s->addChild(inside);
        ScrollView* view = ScrollView::create(Size(260, 120));
        view->setPosition(580, 70);
        for (int i = 0; i < 7; ++i) {
            Sprite* tile = Sprite::createWithSpriteFrameName("arrow.png");
            tile->setPosition(static_cast<float>(50 + i * 90), 60);
            tile->setColor(
                Color3B(static_cast<uint8_t>(255 - i * 30), static_cast<uint8_t>(100 + i * 20), 200));
            view->getContainer()->addChild(tile);
        }
        view->getContainer()->setContentSize(Size(640, 120));
        // Makes the window cut on three sides: the first tile moves to -60..20 and the fourth to
        // 210..290 in a width of 260, and the tops reach 125 in a height of 120.
        view->setContentOffset(Vec2(-70, 25));
        s->addChild(view);
        caption(s, "scroll view clips", 710, 40);
        return s;
    }
};

// Channels further apart than this count as a differing pixel; a few may differ (edge rounding).
constexpr int kChannelTolerance = 24;
// For 960 x 640 pixels this allows 1228 differing ones, for 800 x 600 it allows 960.
constexpr double kMaxDifferingShare = 0.002;

// Both surfaces must hold 32-bit pixels in the same channel order, and b must be at least as large
// as a, because the loops run over the size of a. The caller compares the sizes first.
double differingShare(SDL_Surface* a, SDL_Surface* b) {
    size_t differing = 0;
    for (int y = 0; y < a->h; ++y) {
        // pitch counts bytes and may exceed four times the width, so the row is found on a byte
        // pointer before the cast.
        const auto* ra =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) differing += colorDistance(ra[x], rb[x]) > kChannelTolerance ? 1 : 0;
    }
    return static_cast<double>(differing) / (static_cast<double>(a->w) * a->h);
}

// Converts whatever format the file decodes to into ARGB8888, so that two pictures can be compared
// word by word. Gives null if loading or converting fails; otherwise the caller has to free the
// surface.
SDL_Surface* loadArgb(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

// With SLOTS_UPDATE_REFERENCES=1 the shot is copied over the reference and nothing is compared, so
// such a run accepts whatever was drawn. A failed ASSERT leaves this helper but not the test that
// called it, which is why the call stands last there.
void compareWithReference(const std::string& name, const std::string& shot) {
    const std::string reference = std::string(SLOTS_MEDIA_REFERENCE_DIR) + "/" + name + ".png";
    const char* update = std::getenv("SLOTS_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        FileUtils::createDirectories(SLOTS_MEDIA_REFERENCE_DIR);
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(
            FileUtils::getInstance()->getStringFromFile(shot), reference));
        std::printf("rewrote %s\n", reference.c_str());
        return;
    }
    SDL_Surface* expected = loadArgb(reference);
    ASSERT_NE(expected, nullptr) << "no reference " << reference
                                 << "; create it with SLOTS_UPDATE_REFERENCES=1";
    SDL_Surface* actual = loadArgb(shot);
    ASSERT_NE(actual, nullptr);
    ASSERT_EQ(actual->w, expected->w);
    ASSERT_EQ(actual->h, expected->h);
    EXPECT_LE(differingShare(actual, expected), kMaxDifferingShare) << shot << " differs from " << reference;
    SDL_FreeSurface(expected);
    SDL_FreeSurface(actual);
}

std::string shotPath(const std::string& name) {
    FileUtils::createDirectories(SLOTS_MEDIA_SCREENSHOT_DIR);
    return std::string(SLOTS_MEDIA_SCREENSHOT_DIR) + "/" + name + ".png";
}

TEST_F(MediaScreenshot, ShowcaseMatchesTheReference) {
    runScene(buildShowcase());
    step(1);
    const std::string shot = shotPath("media-showcase");
    ASSERT_TRUE(screenshot(shot));
    compareWithReference("media-showcase", shot);
}

TEST_F(MediaScreenshot, LetterboxedShowcaseMatchesTheReference) {
    runScene(buildShowcase());
    step(1);
    const std::string shot = shotPath("media-showcase-letterbox");
    // The scale is 800 / 960, about 0.833, so the picture is 533.3 pixels high with bars of 33.3
    // above and below. This covers drawing at a fractional scale and origin.
    ASSERT_TRUE(screenshot(shot, 800, 600));
    compareWithReference("media-showcase-letterbox", shot);
}

}  // namespace
}  // namespace engine::testing
