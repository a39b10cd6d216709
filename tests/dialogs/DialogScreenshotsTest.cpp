// Every message dialog over a test scene, drawn through the software renderer and written to
// <build>/screenshots/ for a person to look at. Each picture must show the dimmer over the scene
// and a panel in the middle.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DialogTestSupport.h"
#include "data/DataCenter.h"
#include "dialogs/ConfirmDialog.h"
#include "dialogs/ConnectionErrorDialog.h"
#include "dialogs/FacebookDialog.h"
#include "dialogs/GameExitDialog.h"
#include "dialogs/MaintenanceDialog.h"
#include "dialogs/RateDialog.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/UpgradeDialog.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

// The dialog is made through a function because the parameters are built before any fixture has
// run. Creation has to wait until the scene and the atlas are there.
struct Shot {
    const char* name;
    std::function<Dialog*()> make;
};

class DialogScreenshots : public dialogtest::DialogTest, public ::testing::WithParamInterface<Shot> {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // These flags are static and outlive a test. If one were left set by an earlier dialog,
        // create() would return null and the picture would fail.
        GameExitDialog::s_bIsShown = false;
        RateDialog::s_isShown = false;
        // Set before any dialog is made, because the settings dialog shows the player's id.
        Singleton<DataCenter>::getInstance()->playerId = "20871";
        // The picture gives the corners some brightness. On a black scene the dimmer would change
        // nothing and the comparison below could not hold.
        engine::Sprite* backdrop = engine::Sprite::create("ui/reskin/lobby_bg.jpg");
        ASSERT_NE(backdrop, nullptr);
        backdrop->setPosition(480, 320);
        scene_->addChild(backdrop);
        engine::LabelTTF* marker = engine::LabelTTF::create("TEST SCENE", "Arial", 40);
        marker->setPosition(150, 600);
        scene_->addChild(marker);
    }
};

// Draws the same scene without and then with the dialog and compares the two frames, so the test
// needs no stored reference picture.
TEST_P(DialogScreenshots, DimsTheSceneAndShowsItsPanel) {
    const std::unique_ptr<engine::SoftwareRenderer> before = drawFrame();
    ASSERT_TRUE(before);
    Dialog* dialog = GetParam().make();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    // Long enough for the entry to finish, so the panel is drawn at rest.
    advance(0.5f);
    EXPECT_FALSE(saveFrame(std::string("dialog_") + GetParam().name).empty());
    const std::unique_ptr<engine::SoftwareRenderer> after = drawFrame();
    ASSERT_TRUE(after);

    // The corner keeps the scene's hue but darker; the middle shows something else entirely.
    const uint32_t plain = before->pixelAt(10, 630);
    // The same corner in both frames, far from the panel, so the dimmer is what makes the
    // difference.
    const uint32_t dimmed = after->pixelAt(10, 630);
    auto brightness = [](uint32_t argb) {
        return ((argb >> 16) & 0xff) + ((argb >> 8) & 0xff) + (argb & 0xff);
    };
    EXPECT_LT(brightness(dimmed), brightness(plain));
    // The lower bound rules out an opaque black cover. At the default opacity of 120 about 135/255
    // of the light remains: a plain sum of 600 falls to about 318, which lies between 150 and 600.
    EXPECT_GT(brightness(dimmed), brightness(plain) / 4);
    int changed = 0;
    // Samples every fourth pixel of the middle: 340 / 4 = 85 rows and 560 / 4 = 140 columns, so
    // 11900 points. More than 5950 of them must differ.
    for (int y = 150; y < 490; y += 4) {
        for (int x = 200; x < 760; x += 4) changed += before->pixelAt(x, y) != after->pixelAt(x, y);
    }
    EXPECT_GT(changed, 85 * 140 / 2);
}

// Each name serves as part of the test name and of the picture's file name, so it has to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogScreenshots,
    ::testing::Values(
        Shot{"connection_error", [] { return ConnectionErrorDialog::create(); }},
        Shot{"maintenance", [] { return MaintenanceDialog::create(5400); }},
        Shot{"maintenance_no_countdown", [] { return MaintenanceDialog::create(0); }},
        Shot{"exit", [] { return GameExitDialog::create(); }},
        Shot{"rate", [] { return RateDialog::create(); }},
        Shot{"upgrade_force",
             [] { return UpgradeDialog::createForce("A new version is ready.\nPlease upgrade."); }},
        Shot{"upgrade_suggest", [] { return UpgradeDialog::createSuggest("A new version is ready."); }},
        Shot{"settings_guest",
             [] {
                 // The flag is set inside the function, right before creation, because it decides
                 // which Facebook button the dialog gets. It lives in a singleton, so each of the
                 // two settings shots sets it explicitly.
                 Singleton<DataCenter>::getInstance()->setFacebookUser(false);
                 return SettingsDialog::create();
             }},
        Shot{"settings_facebook",
             [] {
                 Singleton<DataCenter>::getInstance()->setFacebookUser(true);
                 return SettingsDialog::create();
             }},
        Shot{"confirm_one",
             [] {
                 return ConfirmDialog::create("NOTICE", "Your coins have arrived.",
                                              "ui/reskin/dlg_resume_btn.png", nullptr);
             }},
        Shot{"confirm_two",
             [] {
                 return ConfirmDialog::create("LEAVE?", "Do you want to leave the machine?",
                                              "ui/reskin/dlg_resume_btn.png", "ui/reskin/dlg_quit_btn.png",
                                              nullptr, nullptr);
             }},
        Shot{"facebook", [] { return FacebookDialog::create(nullptr, nullptr); }}),
    [](const ::testing::TestParamInfo<Shot>& param) { return std::string(param.param.name); });

}  // namespace
