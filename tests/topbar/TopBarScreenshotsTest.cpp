// The top bar over the lobby background in its countdown and collect states and during the coin
// fountain, drawn through the software renderer into <build>/screenshots/topbar/ for a person to look
// at. Each picture must differ from the bare background across the top strip only.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "TopBarSupport.h"
#include "data/DataCenter.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/services/FileUtils.h"
#include "lobby/TopBar.h"

namespace {

class TopBarScreenshots : public TopBarTest {
  protected:
    void SetUp() override {
        TopBarTest::SetUp();
        ASSERT_NE(bar_, nullptr);
        engine::Sprite* backdrop = engine::Sprite::create("ui/reskin/lobby_bg.jpg");
        ASSERT_NE(backdrop, nullptr);
        backdrop->setPosition(480, 320);
        scene()->addChild(backdrop, -1);
        engine::FileUtils::createDirectories(resDir() + "../screenshots/topbar/");
    }

    void shoot(const std::string& name) {
        EXPECT_FALSE(saveFrame("topbar/" + name).empty()) << name;
        const std::unique_ptr<engine::SoftwareRenderer> frame = drawFrame();
        ASSERT_TRUE(frame);
        // The bar covers the top strip; the middle of the screen is still the lobby.
        EXPECT_NE(frame->pixelAt(700, 10), frame->pixelAt(700, 320)) << name;
    }
};

TEST_F(TopBarScreenshots, Countdown) {
    data().nextBonusAt = static_cast<int>(time(nullptr)) + 3661;
    bar_->setCollectBtnVisible(false);
    advance(1.0f);
    shoot("countdown");
}

// With a three-digit level at its smaller scale and a nearly full bar.
TEST_F(TopBarScreenshots, CollectWithTheAward) {
    data().level = 101;
    data().experience = 190;
    bar_->updateAccount();
    bar_->setCollectBtnVisible(true);
    advance(1.0f);
    shoot("collect_award");
}

TEST_F(TopBarScreenshots, CollectWithItsPicture) {
    bar_->setCollectBtnVisible(true);
    advance(3.0f);
    ASSERT_TRUE(bar_->getCollectPicture()->isVisible());
    shoot("collect_picture");
}

TEST_F(TopBarScreenshots, CoinFountain) {
    bar_->setCollectBtnVisible(true);
    bar_->playCoinAnim();
    advance(0.6f);
    shoot("coin_fountain");
}

}  // namespace
