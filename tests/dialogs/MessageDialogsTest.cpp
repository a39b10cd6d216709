// Every message dialog over a running test scene: texts and layout, what each button does (sounds,
// host calls, callbacks, closing), the shown-flags of the exit and rate dialogs, the maintenance
// countdown and the settings dialog's Facebook row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "data/DataCenter.h"
#include "dialogs/ConfirmDialog.h"
#include "dialogs/ConnectionErrorDialog.h"
#include "dialogs/FacebookDialog.h"
#include "dialogs/GameExitDialog.h"
#include "dialogs/LoadingSceneHandOver.h"
#include "dialogs/MaintenanceDialog.h"
#include "dialogs/RateDialog.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/UpgradeDialog.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "ui/KVButton.h"

namespace {

using dialogtest::button;
using dialogtest::label;
using dialogtest::picture;
using engine::Size;
using engine::Vec2;

// Positions on this background are in its own space: x = 320 is its middle, and the title row at y
// = 389 is 440 - 51.
const Size kBackground(640, 440);  // the generated "dialog_bg.png"
const Vec2 kReskinnedCentre(480, 320);

class MessageDialogsTest : public dialogtest::DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Both flags are static and block create() while set, so a dialog left open by an earlier
        // test would make the next one null.
        GameExitDialog::s_bIsShown = false;
        RateDialog::s_isShown = false;
    }

    // The panel background of a dialog (the atlas layout's coordinate space).
    static engine::Node* background(Dialog* dialog) {
        // Found by its picture. Dialogs built in the atlas layout place their parts on this node,
        // while others place them on the panel in window coordinates, so the expected parent
        // matters for each position.
        return picture(dialog->getContainer(), "dialog_bg.png");
    }

    static void expectAt(const engine::Node* node, engine::Node* parent, const Vec2& position) {
        // Stops just this helper when the lookup found nothing; the calling test continues. The
        // parent is checked together with the position because a position has meaning just
        // relative to it.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), parent);
        EXPECT_EQ(node->getPosition(), position);
    }
    static void expectMessage(const engine::LabelTTF* message, float fontSize, const Size& box) {
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getFontName(), "Arial");
        EXPECT_EQ(message->getFontSize(), fontSize);
        EXPECT_EQ(message->getDimensions(), box);
        EXPECT_EQ(message->getHorizontalAlignment(), engine::TextHAlignment::Center);
        EXPECT_EQ(message->getVerticalAlignment(), engine::TextVAlignment::Center);
    }

    // Brings a dialog to rest on the scene and clears the logs, so that later counts cover the
    // test's own taps and not the entry. It returns the concrete type, so calls can be chained on
    // create(). A null dialog is reported and passed on.
    template <typename D>
    D* shown(D* dialog) {
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->show();
        settle();
        clearLogs();
        return dialog;
    }
    bool onScreen(const Dialog* dialog) const { return dialog->getParent() == scene_; }

    // A member, so it outlives the actions that hold a reference to it. The framework makes a
    // fresh fixture for each test, so it starts at zero.
    int calls_ = 0;
};

// --- connection error -----------------------------------------------------------------------------

TEST_F(MessageDialogsTest, ConnectionErrorLayout) {
    ConnectionErrorDialog* dialog = shown(ConnectionErrorDialog::create());
    engine::Node* bg = background(dialog);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getParent(), dialog->getContainer());
    EXPECT_EQ(bg->getPosition(), kReskinnedCentre);
    EXPECT_EQ(bg->getContentSize(), kBackground);
    expectAt(picture(dialog, "error.png"), bg, Vec2(320, 440 - 51));
    engine::LabelTTF* message =
        label(dialog, "Unable to reach game server.\nplease check your network\nand try again.");
    expectMessage(message, 35, Size(520, 200));
    expectAt(message, bg, Vec2(320, 220));
    // The two buttons stand 120 units to either side of the middle, at 320 - 120 and 320 + 120.
    expectAt(button(dialog, "restart_btn.png"), bg, Vec2(200, 51));
    expectAt(button(dialog, "feedback_btn.png"), bg, Vec2(440, 51));
}

TEST_F(MessageDialogsTest, ConnectionErrorRestartClosesAndRunsTheCallbackOnce) {
    ConnectionErrorDialog* dialog = shown(ConnectionErrorDialog::create(counting(calls_)));
    engine::RefPtr<Dialog> held(dialog);
    KVButton* restart = button(dialog, "restart_btn.png");
    tapNode(restart);
    // The callback has run by the end of the tap, before the exit is over, unlike the rate dialog,
    // which waits until it has gone.
    EXPECT_EQ(calls_, 1);
    // The button is still on screen while the dialog leaves. A second press must not run the
    // callback again.
    tapNode(restart);  // during the exit animation
    settle();
    EXPECT_EQ(calls_, 1);
    EXPECT_FALSE(onScreen(dialog));
    // The buttons of this dialog are silent, unlike most dialogs in this file.
    EXPECT_EQ(effectsPlayed("sound/click"), 0u);
}

TEST_F(MessageDialogsTest, ConnectionErrorWithoutCallbackJustCloses) {
    ConnectionErrorDialog* dialog = shown(ConnectionErrorDialog::create());
    engine::RefPtr<Dialog> held(dialog);
    tapNode(button(dialog, "restart_btn.png"));
    settle();
    EXPECT_FALSE(onScreen(dialog));
}

TEST_F(MessageDialogsTest, ConnectionErrorFeedbackClosesAndAsksTheHost) {
    ConnectionErrorDialog* dialog = shown(ConnectionErrorDialog::create(counting(calls_)));
    engine::RefPtr<Dialog> held(dialog);
    tapNode(button(dialog, "feedback_btn.png"));
    settle();
    EXPECT_EQ(hostCalls("feedback"), 1u);
    // The feedback button closes the dialog as well but leaves the callback alone, which belongs
    // to the restart button.
    EXPECT_EQ(calls_, 0);
    EXPECT_FALSE(onScreen(dialog));
    EXPECT_EQ(effectsPlayed("sound/click"), 0u);
}

// --- maintenance ----------------------------------------------------------------------------------

TEST_F(MessageDialogsTest, MaintenanceCountsDownThreeSecondsThenStops) {
    // Follows the timer on a clock that starts at show(): 3 at 0.5 s, 2 at 1.5 s, 1 at 2.5 s.
    MaintenanceDialog* dialog = MaintenanceDialog::create(3);
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    engine::LabelTTF* countdown = dialog->getCountdownLabel();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getString(), "00:00:03");
    advance(0.5f);
    EXPECT_EQ(countdown->getString(), "00:00:03");
    advance(1.0f);
    EXPECT_EQ(countdown->getString(), "00:00:02");
    advance(1.0f);
    EXPECT_EQ(countdown->getString(), "00:00:01");
    advance(1.0f);
    // The third tick brings the seconds to 0 but does not rewrite the label, so the text stays at
    // one second while the counter reads zero. Text and counter must be checked separately.
    EXPECT_EQ(countdown->getString(), "00:00:01");
    EXPECT_EQ(dialog->getSeconds(), 0);
    // Three more seconds would take a running timer to -3; the unchanged zero proves that it has
    // been stopped.
    advance(3.0f);
    EXPECT_EQ(countdown->getString(), "00:00:01");
    EXPECT_EQ(dialog->getSeconds(), 0);  // the timer has stopped
}

TEST_F(MessageDialogsTest, MaintenanceLayoutWithACountdown) {
    MaintenanceDialog* dialog = shown(MaintenanceDialog::create(3725));
    engine::Node* bg = background(dialog);
    engine::LabelTTF* title = label(dialog, "SERVER MAINTENACE");
    expectAt(title, bg, Vec2(320, 389));
    EXPECT_EQ(title->getFontName(), "Arial");
    EXPECT_EQ(title->getFontSize(), 40);
    EXPECT_TRUE(title->getTextStyle().stroke.enabled);
    EXPECT_EQ(title->getTextStyle().stroke.color, engine::Color3B::WHITE);
    EXPECT_EQ(title->getTextStyle().stroke.width, 1.0f);
    engine::LabelTTF* message = label(dialog, "Server is down for maintenance,\nplease try again later.");
    expectMessage(message, 32, Size(600, 250));
    expectAt(message, bg, Vec2(320, 250));
    engine::LabelTTF* countdown = dialog->getCountdownLabel();
    expectAt(countdown, bg, Vec2(320, 170));
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, shown with two digits for each part.
    EXPECT_EQ(countdown->getString(), "01:02:05");
    EXPECT_EQ(countdown->getFontName(), "fonts/Bebas Neue.ttf");
    EXPECT_EQ(countdown->getFontSize(), 40);
    EXPECT_EQ(countdown->getColor(), engine::Color3B(255, 0, 0));
    expectAt(button(dialog, "exit_btn.png"), bg, Vec2(633, 422));
    expectAt(button(dialog, "close_btn.png"), bg, Vec2(320, 50));
}

TEST_F(MessageDialogsTest, MaintenanceWithoutTimeHasNoCountdownAndACentredMessage) {
    // Zero and a negative time are handled alike: no label, and the message moves from y = 250
    // down to 220, the middle of the background.
    for (int seconds : {0, -5}) {
        MaintenanceDialog* dialog = shown(MaintenanceDialog::create(seconds));
        EXPECT_EQ(dialog->getCountdownLabel(), nullptr);
        expectAt(label(dialog, "Server is down for maintenance,\nplease try again later."),
                 background(dialog), Vec2(320, 220));
        advance(2.0f);
        // The timer starts even without a countdown and stops after its first tick: 0 becomes -1
        // and -5 becomes -6. By now 2.5 s have passed since show(), enough for a second tick if it
        // were still running.
        EXPECT_EQ(dialog->getSeconds(), seconds - 1);  // one tick, then the timer stopped
        dialog->dismiss();
        settle();
    }
}

TEST_F(MessageDialogsTest, MaintenanceButtonsBothEndTheGame) {
    for (const char* image : {"exit_btn.png", "close_btn.png"}) {
        // The first button has ended the game, so the director has to be reset before the second
        // is tried, and scene_ must point to the new running scene.
        engine::Director::getInstance()->resetForTests();
        scene_ = runEmptyScene();
        MaintenanceDialog* dialog = shown(MaintenanceDialog::create(10));
        engine::RefPtr<Dialog> held(dialog);
        tapNode(button(dialog, image));
        EXPECT_TRUE(gameEnded()) << image;
        EXPECT_FALSE(dialog->isEnabled()) << image;  // dismissing
        // The entry takes half a second and the timer ticks once a second, so the press comes
        // before the first tick and the count is untouched.
        EXPECT_EQ(dialog->getSeconds(), 10) << image;
    }
}

// --- exit -----------------------------------------------------------------------------------------

// A screen whose back key opens the exit dialog, as the loading scene and the lobby do.
class BackKeyLayer : public engine::Layer {
  public:
    static BackKeyLayer* create() { return engine::createRef<BackKeyLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        // Without this the layer would not be told of the back key.
        setKeypadEnabled(true);
        return true;
    }
    void keyBackClicked() override {
        // create() returns null while an exit dialog is showing, which is what makes a second
        // press harmless.
        if (GameExitDialog* dialog = GameExitDialog::create()) dialog->show();
    }
};

TEST_F(MessageDialogsTest, TwoBackKeysOpenOneExitDialogAndResumeAllowsTheNext) {
    scene_->addChild(BackKeyLayer::create());
    pressBack();
    // Pressed without a pause, so the second key arrives while the first dialog is still entering.
    pressBack();
    settle();
    std::vector<GameExitDialog*> dialogs = findAll<GameExitDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(GameExitDialog::s_bIsShown);

    tapNode(button(dialogs[0], "ui/reskin/dlg_resume_btn.png"));
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    settle();
    EXPECT_TRUE(findAll<GameExitDialog>().empty());
    // Closing clears the flag, which lets the next back key open a new dialog below.
    EXPECT_FALSE(GameExitDialog::s_bIsShown);

    pressBack();
    settle();
    EXPECT_EQ(findAll<GameExitDialog>().size(), 1u);
}

TEST_F(MessageDialogsTest, ExitFlagIsSetFromTheStartOfShowing) {
    GameExitDialog* dialog = GameExitDialog::create();
    ASSERT_NE(dialog, nullptr);
    // Creating the dialog does not claim the flag; showing it does, and before the entry has
    // finished. A dialog that is made but not shown therefore blocks no other.
    EXPECT_FALSE(GameExitDialog::s_bIsShown);
    dialog->show();
    EXPECT_TRUE(GameExitDialog::s_bIsShown);
    EXPECT_EQ(GameExitDialog::create(), nullptr);
}

TEST_F(MessageDialogsTest, ExitDialogWithoutASceneShowsNothingAndKeepsTheFlagClear) {
    engine::RefPtr<GameExitDialog> dialog(GameExitDialog::create());
    ASSERT_TRUE(dialog);
    // Leaves the director without a running scene after the dialog has been made, so show() has
    // nothing to attach it to.
    engine::Director::getInstance()->resetForTests();
    dialog->show();
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The style stays 0, so the show was given up before it began. Were the flag set all the same,
    // nothing would clear it and no exit dialog could open again.
    EXPECT_EQ(dialog->getShowStyle(), 0);
    EXPECT_FALSE(GameExitDialog::s_bIsShown);
    EXPECT_NE(GameExitDialog::create(), nullptr);
}

TEST_F(MessageDialogsTest, ExitLayoutAndQuit) {
    GameExitDialog* dialog = shown(GameExitDialog::create());
    engine::Node* panel = dialog->getContainer();
    // Here the background is one part among others: title, message and buttons are placed on the
    // panel in window coordinates and not on the background.
    expectAt(picture(dialog, "dialog_bg.png"), panel, kReskinnedCentre);
    expectAt(picture(dialog, "ui/reskin/dlg_message_title.png"), panel, Vec2(480, 506));
    engine::LabelTTF* message = label(dialog, "Wanna take a break?");
    expectMessage(message, 35, Size(520, 200));
    expectAt(message, panel, Vec2(480, 316));
    expectAt(button(dialog, "ui/reskin/dlg_resume_btn.png"), panel, Vec2(330, 155));
    KVButton* quit = button(dialog, "ui/reskin/dlg_quit_btn.png");
    expectAt(quit, panel, Vec2(630, 155));
    tapNode(quit);
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    EXPECT_TRUE(gameEnded());
}

TEST_F(MessageDialogsTest, ExitDialogLeavingWithItsSceneClearsTheFlag) {
    shown(GameExitDialog::create());
    ASSERT_TRUE(GameExitDialog::s_bIsShown);
    // The scene is replaced without a dismissal, so the closing hooks are not what may be relied
    // on to clear the flag. If it stayed set, the back key would stop working in the next scene.
    runScene(engine::Scene::create());
    advance(0.1f);
    EXPECT_FALSE(GameExitDialog::s_bIsShown);
    EXPECT_NE(GameExitDialog::create(), nullptr);
}

// --- rate -----------------------------------------------------------------------------------------

TEST_F(MessageDialogsTest, RateLayout) {
    RateDialog* dialog = shown(RateDialog::create());
    engine::Node* panel = dialog->getContainer();
    expectAt(picture(dialog, "ui/reskin/dlg_message_title.png"), panel, Vec2(480, 506));
    engine::LabelTTF* message =
        label(dialog, "We hope you are enjoying the\n game as much as we are.\nplease rate us!");
    expectMessage(message, 35, Size(520, 200));
    expectAt(message, panel, Vec2(480, 316));
    expectAt(button(dialog, "ui/reskin/dlg_resume_btn.png"), panel, Vec2(330, 166));
    expectAt(button(dialog, "ui/reskin/dlg_rate_btn.png"), panel, Vec2(630, 166));
}

TEST_F(MessageDialogsTest, RateFlagIsSetWhenTheEntryHasFinished) {
    RateDialog* dialog = RateDialog::create();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    // This flag is set later than that of the exit dialog: at the end of the entry and not at the
    // start of showing.
    EXPECT_FALSE(RateDialog::s_isShown);
    settle();
    EXPECT_TRUE(RateDialog::s_isShown);
    EXPECT_EQ(RateDialog::create(), nullptr);
}

struct RateCase {
    const char* name;
    const char* image;
    // Whether the button asks the host to rate and marks the player as having rated. Closing and
    // the callback are the same for both buttons.
    bool rates;
};

class RateButton : public MessageDialogsTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateButton, ClosesAndRunsTheCallbackExactlyOnce) {
    const RateCase& c = GetParam();
    RateDialog* dialog = shown(RateDialog::create());
    engine::RefPtr<Dialog> held(dialog);
    // Handed over after showing, since create() takes no callback; it has to be set before the
    // dialog closes.
    dialog->setCallBack(counting(calls_));
    KVButton* pressed = button(dialog, c.image);
    tapNode(pressed);
    // The press alone does not run it; it waits for the end of the exit animation.
    EXPECT_EQ(calls_, 0);  // runs when the dialog has gone
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    EXPECT_EQ(hostCalls("rate"), c.rates ? 1u : 0u);
    EXPECT_EQ(Singleton<DataCenter>::getInstance()->isRated(), c.rates);
    // A second press in the short time while the dialog is still visible must neither add a
    // callback run nor restart the exit.
    tapNode(pressed);  // again, during the exit animation
    settle();
    EXPECT_EQ(calls_, 1);
    EXPECT_FALSE(onScreen(dialog));
    EXPECT_FALSE(RateDialog::s_isShown);
    // The dialog lets go of the action after running it, so nothing is left that could run a
    // second time in the following second.
    EXPECT_FALSE(dialog->hasCallBack());
    advance(1.0f);
    EXPECT_EQ(calls_, 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RateButton,
                         ::testing::Values(RateCase{"resume", "ui/reskin/dlg_resume_btn.png", false},
                                           RateCase{"rate", "ui/reskin/dlg_rate_btn.png", true}),
                         [](const ::testing::TestParamInfo<RateCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(MessageDialogsTest, RateDialogTornDownWithItsSceneNeverRunsTheCallback) {
    RateDialog* dialog = shown(RateDialog::create());
    dialog->setCallBack(counting(calls_));
    // Replacing the scene takes the dialog away without dismissing it. The flag must be cleared
    // all the same, but the callback belongs to a real closing and must stay silent.
    runScene(engine::Scene::create());
    advance(1.0f);
    EXPECT_EQ(calls_, 0);
    EXPECT_FALSE(RateDialog::s_isShown);
    EXPECT_NE(RateDialog::create(), nullptr);
}

TEST_F(MessageDialogsTest, RateCallbackReplacedReleasesTheOldOne) {
    RateDialog* dialog = shown(RateDialog::create());
    int first = 0;
    dialog->setCallBack(counting(first));
    // The second callback takes the place of the first and does not join it, so closing runs one
    // action.
    dialog->setCallBack(counting(calls_));
    // Closed from code and not by a button: the callback hangs on the dialog's disappearance,
    // whatever caused it.
    dialog->dismiss();
    settle();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(calls_, 1);
}

// --- upgrade --------------------------------------------------------------------------------------

TEST_F(MessageDialogsTest, ForcedUpgradeHasOnlyTheUpgradeButton) {
    UpgradeDialog* dialog = shown(UpgradeDialog::createForce("A new version is out."));
    engine::RefPtr<Dialog> held(dialog);
    engine::Node* panel = dialog->getContainer();
    expectAt(picture(dialog, "ui/reskin/dlg_upgrade_title.png"), panel, Vec2(480, 506));
    engine::LabelTTF* message = label(dialog, "A new version is out.");
    expectMessage(message, 35, Size(520, 200));
    expectAt(message, panel, Vec2(480, 316));
    // Without a resume button the upgrade button moves to the middle, x = 480, and is scaled to
    // 0.9. The suggested form puts it at 630 in full size, next to resume.
    EXPECT_EQ(button(dialog, "ui/reskin/dlg_resume_btn.png"), nullptr);
    KVButton* upgrade = button(dialog, "ui/reskin/dlg_upgrade_btn.png");
    expectAt(upgrade, panel, Vec2(480, 155));
    EXPECT_FLOAT_EQ(upgrade->getScale(), 0.9f);
    tapNode(upgrade);
    settle();
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    // Either host method will do, since which one is used is not the point here, but the sum must
    // show exactly one request.
    EXPECT_EQ(hostCalls("updateMe") + hostCalls("updateUrl"), 1u);
    EXPECT_FALSE(onScreen(dialog));
}

TEST_F(MessageDialogsTest, SuggestedUpgradeCanBeResumed) {
    UpgradeDialog* dialog = shown(UpgradeDialog::createSuggest("Try the new version."));
    engine::RefPtr<Dialog> held(dialog);
    engine::Node* panel = dialog->getContainer();
    KVButton* upgrade = button(dialog, "ui/reskin/dlg_upgrade_btn.png");
    expectAt(upgrade, panel, Vec2(630, 155));
    EXPECT_EQ(upgrade->getScale(), 1.0f);
    KVButton* resume = button(dialog, "ui/reskin/dlg_resume_btn.png");
    expectAt(resume, panel, Vec2(330, 155));
    tapNode(resume);
    settle();
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    // Resuming closes the dialog without asking the host for an update by either method.
    EXPECT_EQ(hostCalls("updateMe") + hostCalls("updateUrl"), 0u);
    EXPECT_FALSE(onScreen(dialog));
}

// --- settings -------------------------------------------------------------------------------------

class SettingsTest : public MessageDialogsTest {
  protected:
    void SetUp() override {
        MessageDialogsTest::SetUp();
        // Set before the dialog is made, because the footer shows this id.
        Singleton<DataCenter>::getInstance()->playerId = "P-20871";
        // The loading scene is made through a replaceable function. Here it gives an empty scene
        // with a known tag, so a test can tell from the running scene whether a restart took
        // place.
        setLoadingSceneFactory([]() -> engine::Scene* {
            engine::Scene* loading = engine::Scene::create();
            loading->setTag(kLoadingTag);
            return loading;
        });
    }
    void TearDown() override {
        // The factory is not part of the fixture and would otherwise stay in force for later
        // tests.
        setLoadingSceneFactory(nullptr);
        MessageDialogsTest::TearDown();
    }
    // A compile-time constant, so the factory lambda can use it without a capture.
    static constexpr int kLoadingTag = 6101;
};

TEST_F(SettingsTest, Layout) {
    SettingsDialog* dialog = shown(SettingsDialog::create());
    engine::Node* bg = background(dialog);
    expectAt(picture(dialog, "option_label.png"), bg, Vec2(320, 389));
    expectAt(button(dialog, "exit_btn.png"), bg, Vec2(633, 422));
    struct Row {
        const char* caption;
        float captionY;
        const char* image;
        float buttonY;
    };
    // One row for each caption and its button. The button's centre is 2 units above the caption's,
    // as in 308 and 310.
    for (const Row& row : {Row{"FEEDBACK", 308, "option_support_btn.png", 310},
                           Row{"RATE US", 235, "ui/reskin/option_rate_btn.png", 237},
                           Row{"FACEBOOK", 162, "facebook_connect_btn.png", 164}}) {
        engine::LabelTTF* caption = label(dialog, row.caption);
        expectAt(caption, bg, Vec2(140, row.captionY));
        EXPECT_EQ(caption->getFontSize(), 32);
        EXPECT_EQ(caption->getTextStyle().stroke.color, engine::Color3B(176, 179, 241));
        EXPECT_EQ(caption->getTextStyle().stroke.width, 2.0f);
        expectAt(button(dialog, row.image), bg, Vec2(500, row.buttonY));
    }
    engine::LabelTTF* policy = label(dialog, "Privacy Policy");
    ASSERT_NE(policy, nullptr);
    // The link is a button whose caption is the text, so the label's parent is what takes the tap
    // and holds the place on the background.
    auto* link = dynamic_cast<KVButton*>(policy->getParent());
    ASSERT_NE(link, nullptr);
    expectAt(link, bg, Vec2(320, 101));
    EXPECT_EQ(link->getPreferredSize(), Size(200, 50));
    // The caption sits in the middle of its 200 by 50 button, at half of each side.
    EXPECT_EQ(policy->getPosition(), Vec2(100, 25));
    EXPECT_EQ(policy->getFontFillColor(), engine::Color3B(255, 255, 0));
    // The search starts at the caption because the underline is its child. It is a single "_"
    // stretched sideways: its own width times its X scale must equal the width of the text,
    // whatever the font measures.
    engine::LabelTTF* underline = label(policy, "_");
    ASSERT_NE(underline, nullptr);
    EXPECT_NEAR(underline->getContentSize().width * underline->getScaleX(), policy->getContentSize().width,
                0.01f);
    EXPECT_EQ(underline->getPosition(),
              Vec2(policy->getContentSize().width / 2, policy->getContentSize().height / 2 - 3));

    struct Footer {
        const char* text;
        Vec2 at;
        engine::Color3B colour;
    };
    for (const Footer& f : {Footer{"USER ID:", Vec2(80, 40), engine::Color3B(215, 215, 215)},
                            Footer{"P-20871", Vec2(200, 40), engine::Color3B(176, 179, 241)},
                            Footer{"VERSION:", Vec2(455, 40), engine::Color3B(215, 215, 215)},
                            Footer{"3.3.2", Vec2(575, 40), engine::Color3B(176, 179, 241)}}) {
        // Found by the exact text, so this also checks the player's id set in SetUp and the
        // version in its dotted form.
        engine::LabelTTF* footer = label(dialog, f.text);
        expectAt(footer, bg, f.at);
        EXPECT_EQ(footer->getFontSize(), 26) << f.text;
        EXPECT_EQ(footer->getFontFillColor(), f.colour) << f.text;
        EXPECT_EQ(footer->getTextStyle().stroke.color, engine::Color3B::WHITE) << f.text;
        EXPECT_EQ(footer->getTextStyle().stroke.width, 1.0f) << f.text;
    }
}

TEST_F(SettingsTest, VersionTextPutsAPointBetweenTheDigits) {
    // The digits are split one by one, so 332 becomes 3.3.2, and a single digit gets no point at
    // all.
    EXPECT_EQ(SettingsDialog::versionText(332), "3.3.2");
    EXPECT_EQ(SettingsDialog::versionText(7), "7");
}

TEST_F(SettingsTest, FeedbackAndRateKeepTheDialogOpen) {
    SettingsDialog* dialog = shown(SettingsDialog::create());
    tapNode(button(dialog, "option_support_btn.png"));
    EXPECT_EQ(hostCalls("feedback"), 1u);
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    tapNode(button(dialog, "ui/reskin/option_rate_btn.png"));
    EXPECT_EQ(hostCalls("rate"), 1u);
    // The logs are not cleared between the two presses, so the count of one is the click from
    // feedback and shows that rating added none.
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);  // rating makes no sound
    settle();
    EXPECT_TRUE(onScreen(dialog));
    EXPECT_TRUE(dialog->isEnabled());
}

TEST_F(SettingsTest, PrivacyLinkOpensThePolicy) {
    SettingsDialog* dialog = shown(SettingsDialog::create());
    tapNode(label(dialog, "Privacy Policy")->getParent());
    EXPECT_EQ(hostCalls("openURL"), 1u);
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    EXPECT_TRUE(onScreen(dialog));
}

TEST_F(SettingsTest, CloseButtonClicksAndCloses) {
    SettingsDialog* dialog = shown(SettingsDialog::create());
    engine::RefPtr<Dialog> held(dialog);
    tapNode(button(dialog, "exit_btn.png"));
    settle();
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    EXPECT_FALSE(onScreen(dialog));
}

TEST_F(SettingsTest, GuestConnectsToFacebookAndTheDialogCloses) {
    // Set before creation, as the dialog picks its Facebook button then: connect for a guest, log
    // out for a Facebook player. The other one must be absent.
    Singleton<DataCenter>::getInstance()->setFacebookUser(false);
    SettingsDialog* dialog = shown(SettingsDialog::create());
    engine::RefPtr<Dialog> held(dialog);
    EXPECT_EQ(button(dialog, "facebook_logout_btn.png"), nullptr);
    tapNode(button(dialog, "facebook_connect_btn.png"));
    settle();
    EXPECT_EQ(hostCalls("loginFacebook"), 1u);
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    EXPECT_FALSE(onScreen(dialog));
    // Connecting closes the dialog but does not leave for the loading scene; that is the result of
    // logging out.
    EXPECT_NE(engine::Director::getInstance()->getRunningScene()->getTag(), kLoadingTag);
}

TEST_F(SettingsTest, FacebookPlayerLogsOutToAFreshLoadingScene) {
    Singleton<DataCenter>::getInstance()->setFacebookUser(true);
    SettingsDialog* dialog = shown(SettingsDialog::create());
    EXPECT_EQ(button(dialog, "facebook_connect_btn.png"), nullptr);
    tapNode(button(dialog, "facebook_logout_btn.png"));
    // The player is turned back into a guest and the host is told within the press, before the
    // scene changes.
    EXPECT_FALSE(Singleton<DataCenter>::getInstance()->isFacebookUser());
    EXPECT_EQ(hostCalls("logoutFacebook"), 1u);
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    // Gives the change of scene time to happen. The dialog goes with the old scene and is not
    // touched after this.
    advance(1.0f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getTag(), kLoadingTag);
}

// --- confirm and Facebook -------------------------------------------------------------------------

TEST_F(MessageDialogsTest, ConfirmWithOneButtonRunsItsCallbackAndCloses) {
    // The button's image is written to the writable folder before the dialog is made, so that it
    // can be loaded by this name.
    uitest::writePng(writableDir(), "ui/ok_btn.png", 180, 60);
    ConfirmDialog* dialog =
        shown(ConfirmDialog::create("NOTICE", "Something happened.", "ui/ok_btn.png", counting(calls_)));
    engine::RefPtr<Dialog> held(dialog);
    engine::Node* bg = background(dialog);
    engine::LabelTTF* title = label(dialog, "NOTICE");
    expectAt(title, bg, Vec2(320, 389));
    EXPECT_EQ(title->getFontSize(), 40);
    engine::LabelTTF* message = label(dialog, "Something happened.");
    expectMessage(message, 32, Size(600, 250));
    expectAt(message, bg, Vec2(320, 250));
    KVButton* ok = button(dialog, "ui/ok_btn.png");
    // A lone button stands in the middle. With two they move 125 units to either side, to 195 and
    // 445.
    expectAt(ok, bg, Vec2(320, 51));
    tapNode(ok);
    settle();
    EXPECT_EQ(calls_, 1);
    EXPECT_FALSE(onScreen(dialog));
}

TEST_F(MessageDialogsTest, ConfirmWithTwoButtonsRunsTheOnePressed) {
    uitest::writePng(writableDir(), "ui/yes_btn.png", 180, 60);
    // The two buttons need images of different names, since the lookup tells them apart by file
    // path.
    uitest::writePng(writableDir(), "ui/no_btn.png", 180, 60, engine::Color4B(200, 40, 40, 255));
    int left = 0;
    ConfirmDialog* dialog = shown(ConfirmDialog::create("SURE?", "Really?", "ui/yes_btn.png", "ui/no_btn.png",
                                                        counting(left), counting(calls_)));
    engine::RefPtr<Dialog> held(dialog);
    engine::Node* bg = background(dialog);
    // The form with two buttons has its own layout: the title is at y = 169 and the message at
    // 220, not at 389 and 250 as with one button.
    expectAt(label(dialog, "SURE?"), bg, Vec2(320, 169));
    expectAt(label(dialog, "Really?"), bg, Vec2(320, 220));
    expectAt(button(dialog, "ui/yes_btn.png"), bg, Vec2(195, 51));
    KVButton* no = button(dialog, "ui/no_btn.png");
    expectAt(no, bg, Vec2(445, 51));
    tapNode(no);
    settle();
    // Each button has its own callback, so pressing the right one must leave the left counter at
    // zero.
    EXPECT_EQ(left, 0);
    EXPECT_EQ(calls_, 1);
    EXPECT_FALSE(onScreen(dialog));
}

TEST_F(MessageDialogsTest, FacebookDialogCloseRunsTheCloseCallback) {
    // The first callback is for logging in and the second for closing. Separate counters show that
    // the close button runs its own and not the other.
    int login = 0;
    FacebookDialog* dialog = shown(FacebookDialog::create(counting(login), counting(calls_)));
    engine::RefPtr<Dialog> held(dialog);
    engine::Node* bg = background(dialog);
    engine::LabelTTF* title = label(dialog, "FACEBOOK LOGIN");
    expectAt(title, bg, Vec2(320, 169));
    EXPECT_EQ(title->getFontSize(), 40);
    KVButton* close = button(dialog, "close_btn.png");
    expectAt(close, bg, Vec2(320, 50));
    tapNode(close);
    settle();
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(login, 0);
    EXPECT_FALSE(onScreen(dialog));
}

TEST_F(MessageDialogsTest, FacebookDialogLoginButtonRunsTheLoginCallback) {
    int login = 0;
    FacebookDialog* dialog = shown(FacebookDialog::create(counting(login), counting(calls_)));
    engine::RefPtr<Dialog> held(dialog);
    KVButton* connect = button(dialog, "facebook_connect_btn.png");
    expectAt(connect, background(dialog), Vec2(320, 260));
    tapNode(connect);
    settle();
    EXPECT_EQ(login, 1);
    // The login press also closes the dialog, yet the close callback stays silent: it belongs to
    // the close button and not to closing as such.
    EXPECT_EQ(calls_, 0);
    EXPECT_FALSE(onScreen(dialog));
}

}  // namespace
