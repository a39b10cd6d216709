// The store (with and without an offer row), the first-purchase offer and the daily bonus (while
// picking, after the reveal, and its summary) over a lobby backdrop, drawn through the software
// renderer into <build>/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "StoreFixture.h"
#include "data/DataCenter.h"
#include "dialogs/FirstPaymentDialog.h"
#include "dialogs/StoreDialog.h"
#include "dialogs/TotalDailyBonusDialog.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/FileUtils.h"

namespace {

DataCenter& data() {
    return *Singleton<DataCenter>::getInstance();
}

class StoreScreenshots;

// One picture to take. The dialog is built by a function rather than stored, because the
// parameters are made before SetUp has filled the data and opened the scene. A null play means the
// picture is taken as soon as the entry animation is over.
struct Shot {
    const char* name;
    std::function<Dialog*()> open;
    // What happens on screen before the picture (after the entry animation).
    std::function<void(Dialog*, StoreScreenshots&)> play;
};

class StoreScreenshots : public dialogtest::StoreFixture, public ::testing::WithParamInterface<Shot> {
  protected:
    // The base SetUp runs first because it clears the very fields filled here. The backdrop joins
    // the scene before the test opens a dialog, so the dialog is drawn over it; 480, 320 is the
    // middle of the 960 x 640 surface.
    void SetUp() override {
        StoreFixture::SetUp();
        engine::FileUtils::createDirectories(resDir() + "../screenshots/store/");
        engine::Sprite* backdrop = engine::Sprite::create("ui/reskin/lobby_bg.jpg");
        ASSERT_NE(backdrop, nullptr);
        backdrop->setPosition(480, 320);
        scene_->addChild(backdrop);
        data().storeProducts = packages(5);
        data().dayBonusList = {2500, 1000, 500};
        data().dayMissBonusList = {100, 200, 300, 400, 5000, 600, 700};
        data().dailyBonusDay = 3;
        data().dailyBonusNextCount = 4;
    }

  public:
    // Taps cups in the given order, finding each by its tag, kCupTag plus the cup's index. The
    // cast is unchecked, so only shots that open a TotalDailyBonusDialog may call this.
    void pickCups(Dialog* dialog, std::initializer_list<int> cups) {
        auto* game = static_cast<TotalDailyBonusDialog*>(dialog);
        for (int k : cups) tapNode(game->getCupLayer()->getChildByTag(TotalDailyBonusDialog::kCupTag + k));
    }
    // Public, like pickCups, because the lambdas in the shots are not members of the fixture.
    void wait(float seconds) { advance(seconds); }
};

TEST_P(StoreScreenshots, ShowsThePanelOverTheDimmedLobby) {
    Dialog* dialog = GetParam().open();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    settle();
    // Runs after settle, so that taps and waits start from a panel at rest instead of one still
    // moving in.
    if (GetParam().play) GetParam().play(dialog, *this);
    const std::unique_ptr<engine::SoftwareRenderer> frame = drawFrame();
    ASSERT_TRUE(frame);
    EXPECT_FALSE(saveFrame(std::string("store/") + GetParam().name).empty());
    // The panel covers the middle of the screen: its centre is not the dimmed backdrop's.
    auto brightness = [](uint32_t argb) {
        // Adds the three colour channels and ignores alpha: 0xff102030 gives 16 + 32 + 48 = 96,
        // and black gives 0 whatever its alpha.
        return ((argb >> 16) & 0xff) + ((argb >> 8) & 0xff) + (argb & 0xff);
    };
    EXPECT_GT(brightness(frame->pixelAt(480, 320)), 0);
}

// A shot's name serves twice, as the test's suffix and as the picture's name under store/. It must
// therefore be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, StoreScreenshots,
    ::testing::Values(Shot{"store",
                           [] {
                               // With all five offers bought none is left to show, which gives the
                               // store without its offer row. The next shot marks only 3 and 4,
                               // leaving 0, 1 and 2 open.
                               dialogtest::StoreFixture::setOffers({0, 1, 2, 3, 4});
                               return StoreDialog::create();
                           },
                           nullptr},
                      Shot{"store_with_offer",
                           [] {
                               dialogtest::StoreFixture::setOffers({3, 4});
                               return StoreDialog::create();
                           },
                           [](Dialog*, StoreScreenshots& screen) {
                               screen.wait(StoreDialog::kOfferFadeSeconds);
                           }},
                      Shot{"first_payment",
                           [] {
                               dialogtest::StoreFixture::setOffers({3, 4});
                               return FirstPaymentDialog::create();
                           },
                           nullptr},
                      Shot{"daily_bonus_picking", [] { return TotalDailyBonusDialog::create(); },
                           [](Dialog* d, StoreScreenshots& screen) {
                               // Two picks leave the game unfinished, so the picture still shows
                               // the picking stage; the third pick in the later shots leads to the
                               // reveal.
                               screen.pickCups(d, {1, 8});
                           }},
                      Shot{"daily_bonus_revealed", [] { return TotalDailyBonusDialog::create(); },
                           [](Dialog* d, StoreScreenshots& screen) {
                               screen.pickCups(d, {1, 8, 4});
                               screen.wait(1.6f);
                           }},
                      Shot{"daily_bonus_summary", [] { return TotalDailyBonusDialog::create(); },
                           [](Dialog* d, StoreScreenshots& screen) {
                               screen.pickCups(d, {1, 8, 4});
                               // The same three picks as the revealed shot, but 4 seconds instead
                               // of 1.6 carry the dialog past the reveal to its summary.
                               screen.wait(4.0f);
                           }}),
    [](const ::testing::TestParamInfo<Shot>& p) { return p.param.name; });

}  // namespace
