// The game's button: the dimmed pressed and disabled looks, per-state images with their fall-backs,
// replacing images both ways, titled buttons, and that pressing never enlarges a button.
#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "engine/base/Values.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/KVButton.h"

namespace {

using State = engine::Control::State;
using engine::Color3B;
using engine::Size;
using engine::Vec2;

const Color3B kWhite = Color3B::WHITE;

// The frames added in the set-up serve all tests of this fixture. The three help pictures share
// one size and are told apart by their frame, whereas the two music pictures differ in size, so a
// layout that follows the picture would show.
class KVButtonTest : public uitest::KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        scene_ = runEmptyScene();
        uitest::addFrame("help_btn.png", 84, 56);
        uitest::addFrame("help_btn_off.png", 84, 56, engine::Color4B(30, 30, 30, 255));
        uitest::addFrame("help_btn_gone.png", 84, 56, engine::Color4B(90, 0, 0, 255));
        uitest::addFrame("music_on_btn.png", 48, 48);
        uitest::addFrame("music_off_btn.png", 50, 46);
    }

    // Puts the button at a known point of the running scene, by default the spot that the touch
    // tests press. A null button is recorded as a failure and handed back as null instead of being
    // added.
    KVButton* place(KVButton* button, const Vec2& at = Vec2(480, 320)) {
        EXPECT_NE(button, nullptr);
        if (!button) return nullptr;
        button->setPosition(at);
        scene_->addChild(button);
        return button;
    }

    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    // Each entry is a pair of key and picture name. Note the swap in the loop: setObject takes the
    // value first and the key second.
    static engine::Dictionary* images(std::initializer_list<std::pair<const char*, const char*>> entries) {
        engine::Dictionary* d = engine::Dictionary::create();
        for (const auto& e : entries) d->setObject(engine::String::create(e.second), e.first);
        return d;
    }

    // The picture and tint a state shows.
    static void expectLook(const KVButton* button, State state, const std::string& frameName,
                           const Color3B& tint) {
        // ASSERT_NE leaves only this helper, not the calling test. The picture is compared by
        // frame object and the tint separately, so a state that shows the right picture without
        // dimming still fails.
        const engine::Scale9Sprite* background = button->getBackgroundSpriteForState(state);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getSpriteFrame(), frame(frameName)) << frameName;
        EXPECT_EQ(background->getColor(), tint) << frameName;
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(KVButtonTest, OneImageDimsForPressedAndDisabledAndTakesTheImageSize) {
    KVButton* button = place(KVButton::create("help_btn.png", true));
    expectLook(button, State::Normal, "help_btn.png", kWhite);
    expectLook(button, State::Highlighted, "help_btn.png", KVButton::kDimmed);
    expectLook(button, State::Disabled, "help_btn.png", KVButton::kDimmed);
    // Nobody sets a size in this test, so 84 x 56 comes from the picture.
    EXPECT_EQ(button->getPreferredSize(), Size(84, 56));
    EXPECT_EQ(button->getContentSize(), Size(84, 56));
    EXPECT_FALSE(button->getZoomOnTouchDown());
    // The button was made without a title, yet it has a title label for the normal state, with
    // Arial 30 as its default font.
    EXPECT_EQ(button->getTitleLabelForState(State::Normal)->getFontName(), "Arial");
    EXPECT_EQ(button->getTitleLabelForState(State::Normal)->getFontSize(), 30);
}

TEST_F(KVButtonTest, ImageFileWorksLikeAnAtlasFrame) {
    uitest::writePng(writableDir(), "ui/reskin/dlg_resume_btn.png", 200, 64);
    // With false as the last argument the name is a path. Size and dimming then have to come out
    // just as they do for an atlas frame.
    KVButton* button = place(KVButton::create("ui/reskin/dlg_resume_btn.png", false));
    EXPECT_EQ(button->getPreferredSize(), Size(200, 64));
    EXPECT_EQ(button->getBackgroundSpriteForState(State::Disabled)->getColor(), KVButton::kDimmed);
    // A picture that cannot be found yields null rather than an empty button, so callers have to
    // check the result.
    EXPECT_EQ(KVButton::create("ui/reskin/no_such_btn.png", false), nullptr);
}

TEST_F(KVButtonTest, PressingShowsThePressedLookAndFiresOnReleaseInside) {
    KVButton* button = place(KVButton::create("help_btn.png", true));
    int fired = 0;
    // The handler counts into a local variable by reference, so touches may only be sent while
    // this test function is still running.
    button->addTargetWithActionForControlEvents(
        button, [&fired](engine::Ref*, engine::Control::EventType) { ++fired; },
        engine::Control::TouchUpInside);
    touchBegin(Vec2(480, 320));
    EXPECT_EQ(button->getState(), State::Highlighted);
    // getBackgroundSprite() gives the sprite of the current state. Each state has its own sprite
    // and a state change swaps their visibility, so the pressed sprite must show and the normal
    // one must be hidden, or the two would overlap.
    EXPECT_TRUE(button->getBackgroundSprite()->isVisible());
    EXPECT_EQ(button->getBackgroundSprite()->getColor(), KVButton::kDimmed);
    EXPECT_FALSE(button->getBackgroundSpriteForState(State::Normal)->isVisible());
    touchEnd(Vec2(480, 320));
    // The count is read only after the release, since TouchUpInside belongs to the end of a touch
    // and not to its beginning.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(button->getState(), State::Normal);
    EXPECT_EQ(button->getBackgroundSprite()->getColor(), kWhite);
}

TEST_F(KVButtonTest, PressingNeverEnlargesTheButton) {
    KVButton* button = place(KVButton::create("help_btn.png", true));
    touchBegin(Vec2(480, 320));
    // A zoom would play out over several frames, so the scale is checked on each of the 30 frames
    // (half a second) for which the finger stays down. The ASSERT stops at the first bad frame and
    // names it.
    for (int frame = 0; frame < 30; ++frame) {
        step();
        ASSERT_EQ(button->getScale(), 1.0f) << "frame " << frame;
    }
    touchEnd(Vec2(480, 320));
    // The release gets its own 30 frames, because an animation back to the normal size could
    // change the scale as well.
    step(30);
    EXPECT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(button->getContentSize(), Size(84, 56));
}

TEST_F(KVButtonTest, DisabledButtonShowsTheDimmedLookAndIgnoresTouches) {
    KVButton* button = place(KVButton::create("help_btn.png", true));
    int fired = 0;
    button->addTargetWithActionForControlEvents(
        button, [&fired](engine::Ref*, engine::Control::EventType) { ++fired; },
        engine::Control::TouchUpInside);
    // Disabling changes the look at once, with no frame or touch in between. The tap then lands on
    // the centre of the button, where an enabled one would fire.
    button->setEnabled(false);
    EXPECT_EQ(button->getBackgroundSprite()->getColor(), KVButton::kDimmed);
    EXPECT_TRUE(button->getBackgroundSprite()->isVisible());
    tap(Vec2(480, 320));
    EXPECT_EQ(fired, 0);
}

// One set of dictionary keys with the look expected from it. In the case withHighlight, the
// pressed state shows its own picture untinted, while the disabled state has no key and shows the
// normal picture dimmed.
struct DictionaryCase {
    const char* name;
    const char* highlight;  // null: absent
    const char* disable;
    const char* shownPressed;
    // True when the state falls back to the normal picture and so needs the dimming to look
    // different; false when it has a picture of its own.
    bool pressedDimmed;
    const char* shownDisabled;
    bool disabledDimmed;
};

class KVButtonDictionary : public KVButtonTest, public ::testing::WithParamInterface<DictionaryCase> {
  protected:
    engine::Dictionary* caseImages() const {
        const DictionaryCase& c = GetParam();
        // The key "normal" is present in each case, since a button cannot be created without it. A
        // null highlight or disable leaves the key out altogether instead of storing an empty
        // entry.
        engine::Dictionary* d = images({{"normal", "help_btn.png"}});
        if (c.highlight) d->setObject(engine::String::create(c.highlight), "highlight");
        if (c.disable) d->setObject(engine::String::create(c.disable), "disable");
        return d;
    }
    // Shared by the creation test and the replacement test, so both ways of giving images are held
    // to the same fall-back rules.
    void expectCase(const KVButton* button) const {
        const DictionaryCase& c = GetParam();
        expectLook(button, State::Normal, "help_btn.png", kWhite);
        expectLook(button, State::Highlighted, c.shownPressed, c.pressedDimmed ? KVButton::kDimmed : kWhite);
        expectLook(button, State::Disabled, c.shownDisabled, c.disabledDimmed ? KVButton::kDimmed : kWhite);
    }
};

TEST_P(KVButtonDictionary, CreationFallsBackToTheDimmedNormalImage) {
    KVButton* button = place(KVButton::create(caseImages(), true));
    expectCase(button);
    EXPECT_EQ(button->getPreferredSize(), Size(84, 56));
}

TEST_P(KVButtonDictionary, ReplacingFollowsTheSameFallBacks) {
    // The button starts with another picture in all its states. A replacement that handled only
    // the keys present would leave the music picture in the states without a key, and expectCase
    // would catch that.
    KVButton* button = place(KVButton::create("music_on_btn.png", true));
    button->setBackgroundImage(caseImages(), true);
    expectCase(button);
}

// The last argument turns the name field into the test's suffix. GoogleTest requires such names to
// be unique and to consist of letters and digits, so a new case needs a name of that form.
INSTANTIATE_TEST_SUITE_P(
    Keys, KVButtonDictionary,
    ::testing::Values(DictionaryCase{"normalOnly", nullptr, nullptr, "help_btn.png", true, "help_btn.png",
                                     true},
                      DictionaryCase{"withHighlight", "help_btn_off.png", nullptr, "help_btn_off.png", false,
                                     "help_btn.png", true},
                      DictionaryCase{"withBoth", "help_btn_off.png", "help_btn_gone.png", "help_btn_off.png",
                                     false, "help_btn_gone.png", false}),
    [](const ::testing::TestParamInfo<DictionaryCase>& param) { return std::string(param.param.name); });

TEST_F(KVButtonTest, DictionaryWithoutNormalMakesNoButton) {
    // A highlight picture alone is not used in place of the missing normal one: creation gives
    // null.
    EXPECT_EQ(KVButton::create(images({{"highlight", "help_btn_off.png"}}), true), nullptr);
}

TEST_F(KVButtonTest, ReplacingWithOneImageSwitchesTheMusicButton) {
    // The first picture is 48 x 48 and the second 50 x 46. Their difference is what lets the last
    // check tell a kept size from one taken over from the new picture.
    KVButton* button = place(KVButton::create("music_on_btn.png", true));
    button->setBackgroundImage("music_off_btn.png", true);
    expectLook(button, State::Normal, "music_off_btn.png", kWhite);
    expectLook(button, State::Highlighted, "music_off_btn.png", KVButton::kDimmed);
    expectLook(button, State::Disabled, "music_off_btn.png", KVButton::kDimmed);
    // The preferred size stays: the new picture is laid out at the old size.
    EXPECT_EQ(button->getBackgroundSprite()->getContentSize(), Size(48, 48));
}

TEST_F(KVButtonTest, TitledButtonCentresItsShadowedTitleAndGreysItWhenPressedOrDisabled) {
    KVButton* button = place(KVButton::create("SPIN", "fonts/HIGHSPEED.ttf", 28, "help_btn.png", true));
    EXPECT_EQ(button->getTitleFontName(), "fonts/HIGHSPEED.ttf");
    EXPECT_EQ(button->getTitleFontSize(), 28);
    // No position was given, so the title goes to the middle of the 84 x 56 button: (42, 28).
    EXPECT_EQ(button->getTitlePosition(), Vec2(42, 28));
    for (State state : {State::Normal, State::Highlighted, State::Disabled}) {
        const engine::LabelTTF* title = button->getTitleLabelForState(state);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), "SPIN");
        EXPECT_EQ(title->getPosition(), Vec2(42, 28));
        const engine::TextShadow& shadow = title->getTextStyle().shadow;
        EXPECT_TRUE(shadow.enabled);
        EXPECT_EQ(shadow.offset, Size(2, -2));
        EXPECT_EQ(shadow.opacity, 1.0f);
        EXPECT_EQ(shadow.blur, 1.0f);
    }
    // Each state needs a label of its own, because the colour belongs to the label: one shared
    // label could not be white for normal and dimmed for pressed.
    EXPECT_NE(button->getTitleLabelForState(State::Normal),
              button->getTitleLabelForState(State::Highlighted));
    EXPECT_EQ(button->getTitleColorForState(State::Normal), kWhite);
    EXPECT_EQ(button->getTitleColorForState(State::Highlighted), KVButton::kDimmed);
    EXPECT_EQ(button->getTitleColorForState(State::Disabled), KVButton::kDimmed);
    expectLook(button, State::Highlighted, "help_btn.png", KVButton::kDimmed);

    // The checks above ask for the labels by state. From here on the label really on show is
    // followed through a press and a release, so the switch between them is tested too.
    touchBegin(Vec2(480, 320));
    EXPECT_EQ(button->getTitleLabel()->getColor(), KVButton::kDimmed);
    EXPECT_TRUE(button->getTitleLabel()->isVisible());
    touchEnd(Vec2(480, 320));
    EXPECT_EQ(button->getTitleLabel()->getColor(), kWhite);
}

TEST_F(KVButtonTest, TitledButtonWithAPositionKeepsIt) {
    // The overload with a position places the title at (10, 12) instead of the centre (42, 28),
    // and it does so for the disabled state as well.
    KVButton* button = place(KVButton::create("BET", "Arial", 20, Vec2(10, 12), "help_btn.png", true));
    EXPECT_EQ(button->getTitlePosition(), Vec2(10, 12));
    EXPECT_EQ(button->getTitleLabelForState(State::Disabled)->getPosition(), Vec2(10, 12));
}

TEST_F(KVButtonTest, SetTextChangesTheTitleOfEveryStateAndKeepsItsLook) {
    KVButton* button = place(KVButton::create("SPIN", "Arial", 28, "help_btn.png", true));
    button->setText("STOP");
    for (State state : {State::Normal, State::Highlighted, State::Disabled}) {
        EXPECT_EQ(button->getTitleForState(state), "STOP");
    }
    // Disabling brings up a label that was not on show when the text changed. It must carry the
    // new text and still have its dimmed colour, its shadow and its font size, so setText may not
    // rebuild it with default looks.
    button->setEnabled(false);
    EXPECT_EQ(button->getTitleLabel()->getString(), "STOP");
    EXPECT_EQ(button->getTitleLabel()->getColor(), KVButton::kDimmed);
    EXPECT_TRUE(button->getTitleLabel()->getTextStyle().shadow.enabled);
    EXPECT_EQ(button->getTitleFontSize(), 28);
}

TEST_F(KVButtonTest, BlankButtonIsAnInvisibleHitAreaOfThePreferredSize) {
    // Both ways of making a blank button are held to the same result. createAsView is given a
    // picture name and still ends up with no frame in its background.
    for (KVButton* button : {KVButton::create(), KVButton::createAsView("help_btn.png", true)}) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getBackgroundSprite()->getSpriteFrame(), nullptr);
        EXPECT_EQ(button->getTitleLabel()->getFontName(), "Arial");
        EXPECT_EQ(button->getTitleLabel()->getFontSize(), 30);
        EXPECT_EQ(button->getTitleLabel()->getString(), "");
    }
    // A blank button has no picture to take a size from, so the hit area is what setPreferredSize
    // says.
    KVButton* area = place(KVButton::create());
    area->setPreferredSize(Size(200, 50));
    int fired = 0;
    area->addTargetWithActionForControlEvents(
        area, [&fired](engine::Ref*, engine::Control::EventType) { ++fired; },
        engine::Control::TouchUpInside);
    // The area is centred on (480, 320) and covers x from 380 to 580 and y from 295 to 345. The
    // first tap at (575, 340) is 5 points inside the right and upper edges, the second at (585,
    // 320) is 5 points outside the right one, so exactly one of them fires.
    tap(Vec2(480 + 95, 320 + 20));
    tap(Vec2(480 + 105, 320));
    EXPECT_EQ(fired, 1);
}

}  // namespace
