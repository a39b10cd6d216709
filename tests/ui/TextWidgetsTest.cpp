// The kit's smaller text widgets: the glowing label, the coloured segments and the marquee ring.
#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "app/KVColor.h"
#include "engine/base/Values.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "ui/ColorTTFLabel.h"
#include "ui/LightLabelTTF.h"
#include "ui/MarqueeTTFLabel.h"

namespace {

using engine::Color3B;
using engine::Size;
using engine::Vec2;

// Source and destination both count in full, so the upper text is added to what lies below it and
// brightens it: 200 over 100 runs into the limit of 255.
constexpr engine::BlendFunc kAdditive{engine::BlendFunc::kOne, engine::BlendFunc::kOne};

class TextWidgetsTest : public uitest::KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // The scene is running before a widget is made, so a widget added to it is stepped and
        // drawn along with it.
        scene_ = runEmptyScene();
    }
    engine::Scene* scene_ = nullptr;
};

// --- glowing label --------------------------------------------------------------------------------

TEST_F(TextWidgetsTest, GlowLabelDrawsItsTextTwiceTheUpperCopyAdded) {
    LightLabelTTF* glow = LightLabelTTF::create("WIN", "fonts/HIGHSPEED.ttf", 30);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getAnchorPoint(), Vec2(0.5f, 0.5f));
    engine::LabelTTF* base = glow->getBaseLabel();
    engine::LabelTTF* upper = glow->getGlowLabel();
    EXPECT_EQ(base->getString(), "WIN");
    EXPECT_EQ(upper->getString(), "WIN");
    ASSERT_EQ(glow->getChildrenCount(), 2u);
    EXPECT_EQ(glow->getChildren()[0], base);  // drawn first
    EXPECT_EQ(glow->getChildren()[1], upper);
    // With equal z orders, the order of the children decides which copy is drawn first. The
    // additive copy must come second, or it would have no text beneath it to brighten.
    EXPECT_EQ(base->getZOrder(), upper->getZOrder());
    EXPECT_EQ(upper->getBlendFunc(), kAdditive);
    EXPECT_NE(base->getBlendFunc(), kAdditive);
    const Size size = base->getContentSize();
    EXPECT_EQ(glow->getContentSize(), size);
    // The widget takes the size of its text, and both copies sit in the middle of that size, so
    // they cover each other exactly.
    EXPECT_EQ(base->getPosition(), Vec2(size.width / 2, size.height / 2));
    EXPECT_EQ(upper->getPosition(), base->getPosition());
}

TEST_F(TextWidgetsTest, GlowLabelChangesReachBothCopiesAndKeepTheGlow) {
    LightLabelTTF* glow = LightLabelTTF::create("WIN", "fonts/HIGHSPEED.ttf", 30);
    ASSERT_NE(glow, nullptr);
    // Kept before the text changes, to show that the widget's own size follows the longer text and
    // that the copies are centred again in the new width.
    const float narrow = glow->getContentSize().width;
    glow->setString("BIG WIN");
    EXPECT_EQ(glow->getString(), "BIG WIN");
    EXPECT_EQ(glow->getBaseLabel()->getString(), "BIG WIN");
    EXPECT_EQ(glow->getGlowLabel()->getString(), "BIG WIN");
    EXPECT_GT(glow->getContentSize().width, narrow);
    EXPECT_EQ(glow->getBaseLabel()->getPosition().x, glow->getContentSize().width / 2);
    glow->setColor(Color3B(255, 240, 30));
    glow->setOpacity(90);
    for (engine::LabelTTF* copy : {glow->getBaseLabel(), glow->getGlowLabel()}) {
        EXPECT_EQ(copy->getColor(), Color3B(255, 240, 30));
        EXPECT_EQ(copy->getOpacity(), 90);
    }
    // Looked at after the text, the colour and the opacity have changed, since the glow has to
    // outlive all three.
    EXPECT_EQ(glow->getGlowLabel()->getBlendFunc(), kAdditive);
    glow->setHorizontalAlignment(engine::TextHAlignment::Left);
    EXPECT_EQ(glow->getBaseLabel()->getHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(glow->getGlowLabel()->getHorizontalAlignment(), engine::TextHAlignment::Left);
}

// --- coloured segments ----------------------------------------------------------------------------

engine::Dictionary* segment(const std::string& text, const Color3B* color) {
    engine::Dictionary* d = engine::Dictionary::create();
    d->setObject(engine::String::create(text), "content");
    if (color) d->setObject(KVColor3B::create(*color), "color");
    return d;
}

TEST_F(TextWidgetsTest, SegmentsLineUpLeftToRightInTheirColours) {
    ColorTTFLabel* line = ColorTTFLabel::create("Arial", 24);
    ASSERT_NE(line, nullptr);
    const Color3B red(255, 0, 0);
    engine::Array* segments = engine::Array::create();
    segments->addObject(segment("YOU WIN ", &red));
    segments->addObject(segment("500", nullptr));
    line->setString(segments);
    ASSERT_EQ(line->getChildrenCount(), 2u);
    // The casts are unchecked and rely on the line having one LabelTTF child per segment, in the
    // order of the array.
    auto* first = static_cast<engine::LabelTTF*>(line->getChildren()[0]);
    auto* second = static_cast<engine::LabelTTF*>(line->getChildren()[1]);
    const float w1 = first->getContentSize().width;
    const float w2 = second->getContentSize().width;
    EXPECT_EQ(first->getColor(), red);
    EXPECT_EQ(second->getColor(), Color3B::WHITE);
    // Labels are placed by their middle. With widths of 100 and 40 the first stands at 50, the
    // second at 100 + 20 = 120, and the running width is 140.
    EXPECT_FLOAT_EQ(first->getPosition().x, w1 / 2);
    EXPECT_FLOAT_EQ(second->getPosition().x, w1 + w2 / 2);
    EXPECT_FLOAT_EQ(line->getRunningWidth(), w1 + w2);
    EXPECT_FLOAT_EQ(line->getContentSize().width, w1 + w2);
    EXPECT_EQ(line->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // A second set joins the same line.
    line->setString(segments);
    // setString appends and does not replace. In the same example the third label starts at 140,
    // so its middle is at 190, and the running width doubles to 280. Starting over takes a
    // resetString.
    EXPECT_EQ(line->getChildrenCount(), 4u);
    EXPECT_FLOAT_EQ(line->getRunningWidth(), 2 * (w1 + w2));
    EXPECT_FLOAT_EQ(line->getChildren()[2]->getPosition().x, w1 + w2 + w1 / 2);

    // Besides removing the labels this puts the running width back to 0; otherwise the next text
    // would start behind the gap the old ones left.
    line->resetString();
    EXPECT_EQ(line->getChildrenCount(), 0u);
    EXPECT_EQ(line->getRunningWidth(), 0.0f);
    line->appendString("COINS", Color3B(0, 255, 0));
    ASSERT_EQ(line->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(line->getChildren()[0]->getPosition().x, line->getRunningWidth() / 2);
    EXPECT_EQ(line->getChildren()[0]->getColor(), Color3B(0, 255, 0));
}

// --- marquee --------------------------------------------------------------------------------------

TEST_F(TextWidgetsTest, MarqueeLaysFiveCopiesSideBySide) {
    MarqueeTTFLabel* marquee = MarqueeTTFLabel::create(Size(300, 40), 50, 24);
    ASSERT_NE(marquee, nullptr);
    EXPECT_EQ(marquee->getViewSize(), Size(300, 40));
    EXPECT_EQ(marquee->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Creating the marquee does not start it; the first setString does.
    EXPECT_FALSE(marquee->isStarted());
    marquee->setString("TOURNAMENT STARTS SOON");
    EXPECT_TRUE(marquee->isStarted());
    const float ew = marquee->getElementWidth();
    // One element is the text plus the gap of 50. For a text 200 wide that makes 250, and the five
    // copies have their middles at 125, 375, 625, 875 and 1125.
    EXPECT_FLOAT_EQ(ew, marquee->getCopy(0)->getContentSize().width + 50);
    const float eh = marquee->getCopy(0)->getContentSize().height;
    for (int i = 0; i < MarqueeTTFLabel::kCopies; ++i) {
        EXPECT_EQ(marquee->getCopy(i)->getString(), "TOURNAMENT STARTS SOON");
        EXPECT_FLOAT_EQ(marquee->getCopy(i)->getPosition().x, ew / 2 + ew * static_cast<float>(i));
        EXPECT_FLOAT_EQ(marquee->getCopy(i)->getPosition().y, eh / 2);
    }
    marquee->setColor(Color3B(10, 200, 30));
    for (int i = 0; i < MarqueeTTFLabel::kCopies; ++i) {
        EXPECT_EQ(marquee->getCopy(i)->getColor(), Color3B(10, 200, 30));
    }
}

TEST_F(TextWidgetsTest, MarqueeScrollsAPointPerDrawnFrameAndMovesTheLeftCopyAhead) {
    MarqueeTTFLabel* marquee = MarqueeTTFLabel::create(Size(300, 40), 50, 24);
    // Has to hang in the running scene, since the scrolling goes by frames.
    scene_->addChild(marquee);
    step(5);
    EXPECT_EQ(marquee->getScrollOffset(), 0.0f);  // nothing scrolls before a text is set
    marquee->setString("JACKPOT");
    const float ew = marquee->getElementWidth();
    step(10);
    EXPECT_EQ(marquee->getScrollOffset(), -10.0f);
    // The content trails the counter by one point: after ten frames the counter reads -10 while
    // the content still stands at -9.
    EXPECT_EQ(marquee->getContentOffset(), Vec2(-9, 0));
    // Two element widths in, copy 0 has left the view on the left and stands five places on.
    const int frames = static_cast<int>(2 * ew) + 2 - 10;
    // The ten frames already run are taken off the total. With an element of 150 that total is
    // 302, so 292 remain. Copy 0, first at 75, then stands at 825, right behind copy 4 at 675,
    // while copy 1 keeps its place at 225.
    step(frames);
    EXPECT_FLOAT_EQ(marquee->getCopy(0)->getPosition().x, ew / 2 + 5 * ew);
    EXPECT_FLOAT_EQ(marquee->getCopy(1)->getPosition().x, ew / 2 + ew);
    // A hidden marquee stands still, so its offset is the same ten frames later.
    marquee->setVisible(false);
    const float offset = marquee->getScrollOffset();
    step(10);
    EXPECT_EQ(marquee->getScrollOffset(), offset);
}

}  // namespace
