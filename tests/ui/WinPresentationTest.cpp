// The win presentation on the main loop: the display panel's modes, the level-up, big-win and
// jackpot animations with their dollar streams and unveiled banners, the kind badge's flights and
// the coin shower. Pictures come from the generated resources.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "slots/AnimScreen.h"
#include "slots/CoinAnim.h"
#include "slots/CoveringScreen.h"
#include "slots/DisplayScreen.h"
#include "slots/KindWinLayer.h"
#include "ui/RandomSource.h"

namespace {

using engine::Color3B;
using engine::Size;
using engine::Vec2;

// Gold and white alternate in the level-up line and the big-win banners; red and pink belong to
// the jackpot banner.
const Color3B kGold(255, 240, 30);
const Color3B kWhite(255, 255, 255);
const Color3B kRed(230, 34, 62);
const Color3B kPink(243, 161, 173);

class WinPresentationTest : public uitest::KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        scene_ = runEmptyScene();
        // The sprite sheet is loaded before a test builds its widgets. If it is missing, the fatal
        // failure here makes gtest skip the test body, so one clear message appears instead of
        // many later ones.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/reskin/slot.plist"));
    }

    // Puts the panel in the middle of the 960 x 640 screen. ASSERT is not possible in a function
    // that returns a pointer, so a failed creation is reported here and null goes back to the
    // caller.
    DisplayScreen* addPanel() {
        DisplayScreen* panel = DisplayScreen::create();
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        panel->setPosition(480, 320);
        scene_->addChild(panel);
        return panel;
    }

    // Looks at direct children and compares the whole text. The result keeps the order of the
    // children, which the tests rely on when they address the dollar signs by index.
    static std::vector<engine::LabelTTF*> labelsIn(const engine::Node* container, const std::string& text) {
        std::vector<engine::LabelTTF*> found;
        for (engine::Node* child : container->getChildren()) {
            auto* label = dynamic_cast<engine::LabelTTF*>(child);
            if (label && label->getString() == text) found.push_back(label);
        }
        return found;
    }
    // The first covering window among the direct children, or null when no banner is present.
    static CoveringScreen* windowIn(const engine::Node* container) {
        for (engine::Node* child : container->getChildren()) {
            if (auto* window = dynamic_cast<CoveringScreen*>(child)) return window;
        }
        return nullptr;
    }
    // The dot after the stem makes the extension irrelevant and keeps longer names out:
    // "sound/five_of_kind" matches five_of_kind.mp3 but would not match five_of_kind_2.mp3.
    size_t effectsEndingIn(const std::string& stem) const {
        size_t n = 0;
        for (const engine::AudioEvent& e :
             engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->eventsOf(
                 engine::AudioEvent::Kind::PlayEffect)) {
            if (e.path.find(stem + ".") != std::string::npos) ++n;
        }
        return n;
    }

    engine::Scene* scene_ = nullptr;
};

// --- the panel's modes ----------------------------------------------------------------------------

TEST_F(WinPresentationTest, PanelStartsBlankWithItsLabelAndStripHidden) {
    DisplayScreen* panel = addPanel();
    const Size size = panel->getContentSize();
    EXPECT_EQ(size, Size(560, 52));
    EXPECT_EQ(panel->getMode(), DisplayModeBlank);
    engine::LabelTTF* label = panel->getMessageLabel();
    EXPECT_EQ(label->getString(), "MESSAGE");
    EXPECT_EQ(label->getFontName(), "fonts/HIGHSPEED.ttf");
    EXPECT_EQ(label->getFontSize(), 28);
    // The label stands two points above the middle, at (280, 28), while the strip is centred at
    // (280, 26). The strip is 24 narrower and 10 lower than the panel, which leaves a border of 12
    // at the sides and 5 above and below.
    EXPECT_EQ(label->getPosition(), Vec2(size.width / 2, size.height / 2 + 2));
    EXPECT_FALSE(label->isVisible());
    AnimScreen* strip = panel->getAnimScreen();
    EXPECT_EQ(strip->getViewSize(), Size(536, 42));
    EXPECT_EQ(strip->getPosition(), Vec2(size.width / 2, size.height / 2));
    EXPECT_EQ(strip->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(strip->isVisible());
}

TEST_F(WinPresentationTest, MessageAnimationAndBackToTheMessage) {
    DisplayScreen* panel = addPanel();
    // The colour goes to the message label and survives the setMsg that follows.
    panel->setColor(Color3B(26, 185, 33));
    panel->setMsg("JACKPOT  $ 1000");
    EXPECT_EQ(panel->getMode(), DisplayModeMessage);
    EXPECT_TRUE(panel->getMessageLabel()->isVisible());
    EXPECT_FALSE(panel->getAnimScreen()->isVisible());
    EXPECT_EQ(panel->getMessageLabel()->getString(), "JACKPOT  $ 1000");
    EXPECT_EQ(panel->getMessageLabel()->getColor(), Color3B(26, 185, 33));
    EXPECT_EQ(panel->getColor(), kWhite);  // the panel itself is not tinted

    panel->showLevelUp();
    EXPECT_EQ(panel->getMode(), DisplayModeAnimation);
    EXPECT_FALSE(panel->getMessageLabel()->isVisible());
    EXPECT_TRUE(panel->getAnimScreen()->isVisible());

    advance(2.5f);
    // Stopping does three things at once: it empties the strip, hides it and brings the message
    // back, because a message was set before the animation.
    panel->stopShowAnim();
    EXPECT_EQ(panel->getMode(), DisplayModeMessage);
    EXPECT_TRUE(panel->getMessageLabel()->isVisible());
    EXPECT_FALSE(panel->getAnimScreen()->isVisible());
    EXPECT_TRUE(panel->getAnimScreen()->getContainer()->getChildren().empty());
}

TEST_F(WinPresentationTest, JackpotUpdateDuringABigWinWaitsForTheAnimationToStop) {
    DisplayScreen* panel = addPanel();
    panel->setMsg("JACKPOT  $ 1000");
    panel->showBigWin(1);
    advance(1.0f);
    // A message that arrives during an animation is kept but not shown: mode, visibility and the
    // label's old text stay as they were until stopShowAnim applies the new one.
    panel->setMsg("JACKPOT  $ 2500");
    EXPECT_EQ(panel->getMode(), DisplayModeAnimation);
    EXPECT_FALSE(panel->getMessageLabel()->isVisible());
    EXPECT_EQ(panel->getMessageLabel()->getString(), "JACKPOT  $ 1000");
    advance(1.0f);
    // The animation runs on undisturbed.
    EXPECT_NE(windowIn(panel->getAnimScreen()->getContainer()), nullptr);
    // Two seconds in, even the first pair is still on its three-second flight, so none of the
    // twenty signs has been removed yet.
    EXPECT_EQ(labelsIn(panel->getAnimScreen()->getContainer(), "$").size(), 20u);

    advance(3.0f);
    panel->stopShowAnim();
    EXPECT_EQ(panel->getMode(), DisplayModeMessage);
    EXPECT_TRUE(panel->getMessageLabel()->isVisible());
    EXPECT_EQ(panel->getMessageLabel()->getString(), "JACKPOT  $ 2500");
}

TEST_F(WinPresentationTest, StopWithoutAMessageLeavesThePanelBlank) {
    DisplayScreen* panel = addPanel();
    // No message was set, so stopping has nothing to go back to. The mode becomes blank and the
    // label stays hidden, yet the emptied strip remains visible, unlike after a stop with a
    // message.
    panel->showWinJackpot(500);
    advance(0.5f);
    panel->stopShowAnim();
    EXPECT_EQ(panel->getMode(), DisplayModeBlank);
    EXPECT_FALSE(panel->getMessageLabel()->isVisible());
    EXPECT_TRUE(panel->getAnimScreen()->isVisible());
    EXPECT_TRUE(panel->getAnimScreen()->getContainer()->getChildren().empty());
    // Nothing left running: a later frame brings nothing back.
    advance(1.0f);
    EXPECT_TRUE(panel->getAnimScreen()->getContainer()->getChildren().empty());
}

TEST_F(WinPresentationTest, StopWithoutAnAnimationOnlyReappliesTheMessage) {
    DisplayScreen* panel = addPanel();
    // Harmless on a fresh panel: without a message it stays blank, and once there is one, the same
    // call leaves the panel in message mode with its text unchanged.
    panel->stopShowAnim();
    EXPECT_EQ(panel->getMode(), DisplayModeBlank);
    EXPECT_FALSE(panel->getMessageLabel()->isVisible());
    panel->setMsg("JACKPOT  $ 7");
    panel->stopShowAnim();
    EXPECT_EQ(panel->getMode(), DisplayModeMessage);
    EXPECT_EQ(panel->getMessageLabel()->getString(), "JACKPOT  $ 7");
}

TEST_F(WinPresentationTest, SetModeOneOnlyRecordsTheMode) {
    DisplayScreen* panel = addPanel();
    panel->setMsg("JACKPOT  $ 7");
    // Changes the recorded mode and nothing on the screen, so the label is still visible although
    // the mode says blank. Code that wants to hide the message cannot rely on this call.
    panel->setMode(DisplayModeBlank);
    EXPECT_EQ(panel->getMode(), DisplayModeBlank);
    EXPECT_TRUE(panel->getMessageLabel()->isVisible());
    EXPECT_FALSE(panel->getAnimScreen()->isVisible());
}

TEST_F(WinPresentationTest, ANewShowReplacesTheRunningAnimation) {
    DisplayScreen* panel = addPanel();
    panel->showBigWin(3);
    advance(1.0f);
    // Started while the mega win is still running. Had the old children stayed, the container
    // would hold 42 instead of 21, and the first window found would carry the mega-win text.
    panel->showWinJackpot(12345);
    engine::Node* container = panel->getAnimScreen()->getContainer();
    CoveringScreen* window = windowIn(container);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getLabel()->getString(), "YOU WIN $ 12345");
    EXPECT_EQ(container->getChildrenCount(), 21u);  // one window, ten pairs of signs
}

// --- the animations -------------------------------------------------------------------------------

TEST_F(WinPresentationTest, LevelUpBlinksItsLineInTheMiddleOfTheStrip) {
    AnimScreen* strip = AnimScreen::create(Size(536, 42));
    scene_->addChild(strip);
    strip->showLevelUp();
    const std::vector<engine::LabelTTF*> lines =
        labelsIn(strip->getContainer(), "************* LEVEL UP *************");
    ASSERT_EQ(lines.size(), 1u);
    // The middle of the 536 x 42 strip.
    EXPECT_EQ(lines[0]->getPosition(), Vec2(268, 21));
    EXPECT_EQ(lines[0]->getFontSize(), 30);
    // The samples fit a change of colour every quarter second: gold on the first frame, white at
    // about 0.3 s and gold again at about 0.55 s.
    step();
    EXPECT_EQ(lines[0]->getColor(), kGold);
    advance(0.3f);
    EXPECT_EQ(lines[0]->getColor(), kWhite);
    advance(0.25f);
    EXPECT_EQ(lines[0]->getColor(), kGold);
    // A second call replaces the line, so two blinking copies do not lie on top of each other.
    strip->showLevelUp();
    EXPECT_EQ(strip->getContainer()->getChildrenCount(), 1u);
}

struct BannerCase {
    const char* name;
    int kind;  // 0 and below: big win kinds; -1 marks the jackpot
    const char* text;
    // Seconds from the start during which the window has no width, so the text cannot be seen.
    float hiddenFor;
    // Seconds the window takes to open from no width to the full width of the text.
    float unveilSeconds;
    // The colour on the first frame; b has taken its place 0.3 s later.
    Color3B a;
    Color3B b;
};

class Banner : public WinPresentationTest, public ::testing::WithParamInterface<BannerCase> {
  protected:
    // Starts the animation of the current row on a strip in the running scene. The amount is fixed
    // and has to match the text in the jackpot row.
    AnimScreen* start() {
        const BannerCase& c = GetParam();
        AnimScreen* strip = AnimScreen::create(Size(536, 42));
        scene_->addChild(strip);
        if (c.kind == -1) {
            strip->showWinJackpot(98765);
        } else {
            strip->showBigWin(c.kind);
        }
        return strip;
    }
};

TEST_P(Banner, StaysHiddenThenOpensFromItsMiddleToTheWholeText) {
    const BannerCase& c = GetParam();
    AnimScreen* strip = start();
    CoveringScreen* window = windowIn(strip->getContainer());
    ASSERT_NE(window, nullptr);
    engine::LabelTTF* label = window->getLabel();
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_EQ(label->getParent(), window);
    EXPECT_EQ(window->getPosition(), Vec2(268, 21));
    EXPECT_EQ(window->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const Size full = label->getContentSize();

    // The three samples lie just before the opening, about half-way through it and just after its
    // end. For the plain big win that is 2.45 s, 3.55 s and 4.6 s, against an opening that runs
    // from 2.5 s to 4.5 s.
    advance(c.hiddenFor - 0.05f);
    EXPECT_EQ(window->getViewSize().width, 0.0f);
    advance(0.1f + c.unveilSeconds / 2);
    const float opening = window->getViewSize().width;
    EXPECT_GT(opening, 0.0f);
    EXPECT_LT(opening, full.width);
    // The label slides against the growing window so that the middle of the text stays in the
    // middle of the opening. With a text 400 wide and an opening of 210, x is 105 - 200 = -95,
    // which shows the part from 95 to 305; fully open, x is 0.
    EXPECT_FLOAT_EQ(label->getPosition().x, opening / 2 - full.width / 2);
    EXPECT_EQ(label->getPosition().y, 2.0f);
    advance(c.unveilSeconds / 2 + 0.05f);
    EXPECT_FLOAT_EQ(window->getViewSize().width, full.width);
    EXPECT_FLOAT_EQ(window->getViewSize().height, full.height);
    EXPECT_FLOAT_EQ(label->getPosition().x, 0.0f);
}

TEST_P(Banner, BlinksItsTextAndSignsInItsColours) {
    const BannerCase& c = GetParam();
    AnimScreen* strip = start();
    engine::LabelTTF* label = windowIn(strip->getContainer())->getLabel();
    const std::vector<engine::LabelTTF*> signs = labelsIn(strip->getContainer(), "$");
    // Checked before the signs are addressed by index, so that 0 and 19 are known to exist.
    ASSERT_EQ(signs.size(), 20u);
    step();
    EXPECT_EQ(label->getColor(), c.a);
    EXPECT_EQ(signs[0]->getColor(), c.a);
    // Text and signs change together. The last sign has not set off by now and is still
    // transparent, but its colour already follows the same rhythm.
    advance(0.3f);
    EXPECT_EQ(label->getColor(), c.b);
    EXPECT_EQ(signs[19]->getColor(), c.b);
}

// The rows cover both ends of the kind: 0 is treated like 1 and 5 like 3. The jackpot banner opens
// a second earlier than the others, and the plain big win unveils in two seconds where the rest
// take three.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Banner,
    ::testing::Values(BannerCase{"bigBelowOne", 0, "YOU GOT BIG WIN", 2.5f, 2.0f, kGold, kWhite},
                      BannerCase{"big", 1, "YOU GOT BIG WIN", 2.5f, 2.0f, kGold, kWhite},
                      BannerCase{"super", 2, "AWESOME, YOU GOT SUPER WIN", 2.5f, 3.0f, kGold, kWhite},
                      BannerCase{"mega", 3, "OH MY GOD, YOU GOT MEGA WIN", 2.5f, 3.0f, kGold, kWhite},
                      BannerCase{"megaAboveThree", 5, "OH MY GOD, YOU GOT MEGA WIN", 2.5f, 3.0f, kGold,
                                 kWhite},
                      BannerCase{"jackpot", -1, "YOU WIN $ 98765", 1.5f, 3.0f, kRed, kPink}),
    [](const ::testing::TestParamInfo<BannerCase>& param) { return std::string(param.param.name); });

TEST_F(WinPresentationTest, DollarSignsLeaveTheMiddlePairByPairAndVanish) {
    AnimScreen* strip = AnimScreen::create(Size(536, 42));
    scene_->addChild(strip);
    strip->showBigWin(1);
    // Held by reference because the signs leave the strip at the end of their flight, and their
    // last positions are still read after that.
    std::vector<engine::RefPtr<engine::LabelTTF>> signs;
    for (engine::LabelTTF* sign : labelsIn(strip->getContainer(), "$")) signs.emplace_back(sign);
    ASSERT_EQ(signs.size(), 20u);
    for (const auto& sign : signs) EXPECT_EQ(sign->getOpacity(), 0);
    // Pairs in order: left at the middle less 20, right at the middle.
    EXPECT_EQ(signs[0]->getPosition(), Vec2(248, 21));
    EXPECT_EQ(signs[1]->getPosition(), Vec2(268, 21));

    // The pairs set off a quarter second apart. At 0.1 s the first is visible and the second is
    // not; at 0.35 s the second has followed, while the third waits until about 0.5 s.
    advance(0.1f);
    EXPECT_EQ(signs[0]->getOpacity(), 255);
    EXPECT_EQ(signs[1]->getOpacity(), 255);
    EXPECT_EQ(signs[2]->getOpacity(), 0);
    advance(0.25f);
    EXPECT_EQ(signs[2]->getOpacity(), 255);
    EXPECT_EQ(signs[4]->getOpacity(), 0);

    // Half-way through the first pair's flight, each sign is half-way to its edge.
    const float w = signs[0]->getContentSize().width;
    // Brings the clock to 1.5 s, half of the three-second flight. With signs 20 wide the left one
    // has covered 139 of its 278 points and stands at 109, the right one 149 of 298 and stands at
    // 417. The tolerance of 3 allows for about two frames of movement.
    advance(0.01f + 1.5f - 0.35f - 0.01f);
    EXPECT_NEAR(signs[0]->getPosition().x, 248 - (268 + w / 2) / 2, 3.0f);
    EXPECT_NEAR(signs[1]->getPosition().x, 268 + (268 + 1.5f * w) / 2, 3.0f);

    // Brings the clock to 5.36 s. The tenth pair sets off at about 2.26 s and needs three seconds,
    // so it has been gone for a tenth of a second.
    advance(9 * 0.25f + 0.01f + 3.0f - 1.5f + 0.1f);
    EXPECT_TRUE(labelsIn(strip->getContainer(), "$").empty());
    EXPECT_EQ(signs[0]->getParent(), nullptr);
    // Both ends lie beyond the strip: for a sign 20 wide, -30 on the left and 566 on the right of
    // a strip that is 536 wide.
    EXPECT_NEAR(signs[0]->getPosition().x, -20 - w / 2, 0.01f);
    EXPECT_NEAR(signs[19]->getPosition().x, 268 + 268 + 1.5f * w, 0.01f);
    // The banner outlasts the signs; it stays until the animation is stopped or replaced.
    EXPECT_NE(windowIn(strip->getContainer()), nullptr);
}

// --- the kind badge -------------------------------------------------------------------------------

TEST_F(WinPresentationTest, FiveOfAKindTwiceShowsOneBadgeAndPlaysOneSound) {
    // Held by reference because the layer takes itself off the scene at the end, and the badge is
    // still read afterwards.
    engine::RefPtr<KindWinLayer> layer(KindWinLayer::create());
    ASSERT_TRUE(layer);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isPlistLoaded("ui/big_win_anim.plist"));
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isPlistLoaded("ui/coin_anim.plist"));
    // One screen width to the right of the middle, so the badge starts out of sight.
    EXPECT_EQ(layer->getBadge()->getPosition(), Vec2(1440, 320));
    layer->show5KindWin();
    // The second call finds the layer already showing: it adds no second layer and plays no second
    // sound.
    layer->show5KindWin();
    EXPECT_EQ(findAll<KindWinLayer>().size(), 1u);
    EXPECT_EQ(layer->getParent(), scene_);
    EXPECT_EQ(effectsEndingIn("sound/five_of_kind"), 1u);

    // Half-way through, the badge rests in the middle of the screen. A little over three seconds
    // after the start it has reached the point one screen width to the left, and the layer is
    // gone.
    advance(1.5f);
    EXPECT_EQ(layer->getBadge()->getPosition(), Vec2(480, 320));
    advance(1.55f);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(layer->getBadge()->getPosition(), Vec2(-480, 320));
    EXPECT_TRUE(findAll<KindWinLayer>().empty());
}

TEST_F(WinPresentationTest, FiveOfAKindBetweenTwoPointsOfTheMachine) {
    // The point is (267, 200). The badge stops 110 to its left at (157, 200) and ends at (47,
    // 200), with the same timing as the flight across the whole screen.
    const Vec2 p(167 + 100, 500 - 300);
    engine::RefPtr<KindWinLayer> layer(KindWinLayer::create(p));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getBadge()->getPosition(), p);
    layer->show5KindWin(p - Vec2(110, 0), p - Vec2(220, 0));
    EXPECT_EQ(effectsEndingIn("sound/five_of_kind"), 1u);
    advance(1.5f);
    EXPECT_EQ(layer->getBadge()->getPosition(), p - Vec2(110, 0));
    advance(1.55f);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(layer->getBadge()->getPosition(), p - Vec2(220, 0));
}

TEST_F(WinPresentationTest, SixOfAKindShowsItsOwnPictureAndSound) {
    engine::RefPtr<KindWinLayer> layer(KindWinLayer::create());
    ASSERT_TRUE(layer);
    // Read before the show, because create() gives the badge the picture for five and show6KindWin
    // exchanges it.
    const std::string fivePath = layer->getBadge()->getTexture()->getPath();
    layer->show6KindWin();
    layer->show6KindWin();
    const std::string sixPath = layer->getBadge()->getTexture()->getPath();
    EXPECT_NE(sixPath.find("ui/6_kind_win.png"), std::string::npos) << sixPath;
    EXPECT_NE(fivePath, sixPath);
    EXPECT_EQ(effectsEndingIn("sound/six_of_kind"), 1u);
    EXPECT_EQ(effectsEndingIn("sound/five_of_kind"), 0u);
    advance(1.5f);
    EXPECT_EQ(layer->getBadge()->getPosition(), Vec2(480, 320));
    advance(1.55f);
    EXPECT_EQ(layer->getParent(), nullptr);
}

// --- the coin shower ------------------------------------------------------------------------------

class CoinShowerTest : public WinPresentationTest {
  protected:
    void TearDown() override {
        // The coin tests install lambdas that refer to their local variables, which no longer
        // exist by now. The source is reset before the base class tears down, so nothing can draw
        // through them.
        RandomSource::replace(nullptr);
        WinPresentationTest::TearDown();
    }
    // Every coin of the layer, held so its end position can be read after it has gone.
    static std::vector<engine::RefPtr<engine::Sprite>> coinsOf(const CoinAnim* layer) {
        // Keeps the order in which the coins were added, so the first and last entries stand for
        // the first and last coin thrown.
        std::vector<engine::RefPtr<engine::Sprite>> coins;
        for (engine::Node* child : layer->getChildren()) {
            if (auto* coin = dynamic_cast<engine::Sprite*>(child)) coins.emplace_back(coin);
        }
        return coins;
    }
};

TEST_F(CoinShowerTest, FountainThrowsAHundredCoinsAndLeavesWhenTheLastHasLanded) {
    // A constant draw makes the hundred coins alike, so one expected position serves for the whole
    // loop.
    RandomSource::replace([] { return 1000u; });
    engine::RefPtr<CoinAnim> layer(CoinAnim::create());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_EQ(layer->getContentSize(), Size(960, 640));
    layer->showCoinsAnim(ShowCoinTypeFountain);
    // showCoinsAnim puts the layer into the running scene by itself; the test does not add it.
    EXPECT_EQ(layer->getParent(), scene_);
    const std::vector<engine::RefPtr<engine::Sprite>> coins = coinsOf(layer.get());
    ASSERT_EQ(coins.size(), 100u);
    EXPECT_EQ(layer->getCreatedCount(), 100);
    for (const auto& coin : coins) {
        EXPECT_EQ(coin->getPosition(), Vec2(480, -100));
        EXPECT_EQ(coin->getZOrder(), 5);
        EXPECT_EQ(coin->getRotation(), 1000.0f);
    }
    // r = 1000: no wait, a jump by (1000 mod 1600 - 800, -100).
    advance(1.05f);
    EXPECT_EQ(layer->getRemovedCount(), 100);
    EXPECT_EQ(layer->getParent(), nullptr);
    for (const auto& coin : coins) {
        EXPECT_EQ(coin->getParent(), nullptr);
        // The jump is 1000 - 800 = 200 to the right, from 480 to 680, and 100 down, from -100 to
        // -200.
        EXPECT_EQ(coin->getPosition(), Vec2(680, -200));
    }
}

TEST_F(CoinShowerTest, FromTheSidesEachCoinStartsOffOneEdgeAndCrossesOver) {
    uint32_t r = 1000;  // even draws start on the left, odd ones on the right
    // Captured by reference, so changing r between the two calls changes the draws of the second
    // hundred.
    RandomSource::replace([&r] { return r; });
    engine::RefPtr<CoinAnim> layer(CoinAnim::create());
    ASSERT_TRUE(layer);
    layer->showCoinsAnim(ShowCoinTypeSides);
    r = 1001;
    // A second call on the same layer adds its coins to those already there: 200 coins, still one
    // layer.
    layer->showCoinsAnim(ShowCoinTypeSides);
    const std::vector<engine::RefPtr<engine::Sprite>> coins = coinsOf(layer.get());
    ASSERT_EQ(coins.size(), 200u);
    EXPECT_EQ(findAll<CoinAnim>().size(), 1u);
    EXPECT_EQ(coins[0]->getPosition(), Vec2(-100, 0));
    EXPECT_EQ(coins[199]->getPosition(), Vec2(1060, 0));
    // r = 1001 waits 0.1 s; both halves have landed 1.1 s in.
    advance(1.15f);
    // The layer waits for the later half. The removed coins are counted over both calls, so it
    // leaves at 200 and not when the first hundred have landed.
    EXPECT_EQ(layer->getRemovedCount(), 200);
    EXPECT_EQ(layer->getParent(), nullptr);
    // d = 960 - 400 + (r mod 800)
    EXPECT_EQ(coins[0]->getPosition(), Vec2(-100 + 760, -100));
    // Draw 1000 gives a distance of 560 + 200 = 760 and takes the left coin from -100 to 660; draw
    // 1001 gives 761 and takes the right coin from 1060 to 299.
    EXPECT_EQ(coins[199]->getPosition(), Vec2(1060 - 761, -100));
}

TEST_F(CoinShowerTest, EachCoinLandsOneSecondAfterItsOwnWaitAndSpinsMeanwhile) {
    // Five draws per fountain coin (frame time, rotation, wait, jump, height): the waits alternate
    // between 0.2 s and 0.7 s, the frame times between 0.01 s and 0.06 s.
    uint32_t n = 0;
    // Counting up makes the draws predictable: coin 0 takes 0 to 4 and coin 1 takes 5 to 9, so
    // their waits come from 2 and 7, and the pattern repeats with every second coin.
    RandomSource::replace([&n] { return n++; });
    engine::RefPtr<CoinAnim> layer(CoinAnim::create());
    ASSERT_TRUE(layer);
    layer->showCoinsAnim(ShowCoinTypeFountain);
    const std::vector<engine::RefPtr<engine::Sprite>> coins = coinsOf(layer.get());
    ASSERT_EQ(coins.size(), 100u);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(coins[0]->isFrameDisplayed(frames->getSpriteFrameByName("coin_anim_0.png")));
    advance(0.1f);
    // Coin 0 is still waiting at 0.1 s, yet it shows another picture: the spinning does not wait
    // for the jump.
    EXPECT_FALSE(coins[0]->isFrameDisplayed(frames->getSpriteFrameByName("coin_anim_0.png")));
    // The coins land at 1.2 s or 1.7 s, depending on their wait. At 1.1 s none has landed, at 1.25
    // s the fifty early ones have, and at 1.75 s the others have followed.
    advance(1.0f);
    EXPECT_EQ(layer->getRemovedCount(), 0);
    advance(0.15f);
    EXPECT_EQ(layer->getRemovedCount(), 50);
    EXPECT_EQ(coins[0]->getParent(), nullptr);
    EXPECT_NE(coins[1]->getParent(), nullptr);
    // With half of the coins still flying, the layer must stay in the scene.
    ASSERT_NE(layer->getParent(), nullptr);
    advance(0.5f);
    EXPECT_EQ(layer->getRemovedCount(), 100);
    EXPECT_EQ(layer->getParent(), nullptr);
}

// --- pictures -------------------------------------------------------------------------------------

// The panel in each of its looks, for a person to check; each picture must differ from the blank one.
TEST_F(WinPresentationTest, ScreenshotsOfThePanelInEachAnimation) {
    DisplayScreen* panel = addPanel();
    panel->setScale(1.5f);
    const std::string blank = saveFrame("panel_blank");
    ASSERT_FALSE(blank.empty());
    // Drawn before the first look is shown; it is the reference for the comparisons below.
    const std::unique_ptr<engine::SoftwareRenderer> blankFrame = drawFrame();
    ASSERT_TRUE(blankFrame);

    struct Look {
        const char* name;
        std::function<void()> show;
        // Seconds to let pass before the picture is taken. The banner looks wait until the text is
        // fully open and a tenth of a second more: 2.5 + 2 + 0.1 = 4.6 for the big win and 1.5 + 3
        // + 0.1 = 4.6 for the jackpot. The dollar stream is taken at 1.2 s, while the banner is
        // still closed.
        float after;
    };
    const Look looks[] = {
        {"panel_message",
         [panel] {
             panel->setColor(Color3B(26, 185, 33));
             panel->setMsg("JACKPOT  $ 1234567");
         },
         0},
        {"panel_level_up", [panel] { panel->showLevelUp(); }, 0.1f},
        {"panel_big_win", [panel] { panel->showBigWin(1); }, 4.6f},
        {"panel_super_win", [panel] { panel->showBigWin(2); }, 5.6f},
        {"panel_mega_win", [panel] { panel->showBigWin(3); }, 5.6f},
        {"panel_jackpot_win", [panel] { panel->showWinJackpot(250000); }, 4.6f},
        {"panel_dollar_stream", [panel] { panel->showBigWin(1); }, 1.2f},
    };
    // The looks share one panel and run in order, so a look replaces the animation that the one
    // before it left running.
    for (const Look& look : looks) {
        look.show();
        advance(look.after);
        EXPECT_FALSE(saveFrame(look.name).empty()) << look.name;
        const std::unique_ptr<engine::SoftwareRenderer> frame = drawFrame();
        ASSERT_TRUE(frame);
        int changed = 0;
        // At one and a half times its size the panel covers 840 x 78 points, from 60 to 900 across
        // and from 281 to 359 in height; the scan adds about 30 above and below. Taking every
        // second pixel gives 29400 samples, of which more than 100 must differ.
        for (int y = 250; y < 390; y += 2) {
            for (int x = 60; x < 900; x += 2) changed += frame->pixelAt(x, y) != blankFrame->pixelAt(x, y);
        }
        EXPECT_GT(changed, 100) << look.name;
    }
}

}  // namespace
