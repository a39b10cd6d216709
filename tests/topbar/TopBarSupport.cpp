/*
 * Builds a running scene with one top bar over an account of known values, and lets tests tap the
 * bar and read its countdown. SetUp loads the atlases and fills the shared account before it makes
 * the bar, because a bar is not made without its atlas and takes its first values from the
 * account. TearDown clears the replaced random source and turns sound and music back on, since
 * these outlive a single test.
 */
#include "TopBarSupport.h"

#include <cstdint>

#include "app/Util.h"
#include "data/DataCenter.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/render/SpriteFrameCache.h"
#include "lobby/TopBar.h"
#include "ui/RandomSource.h"

void TopBarTest::SetUp() {
    KitTest::SetUp();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("ui/reskin/top.plist", "ui/reskin/top.pvr.ccz");
    frames->addSpriteFramesWithFile("ui/coin_anim.plist", "ui/coin_anim.png");
    DataCenter& account = data();
    account.setCoin(123456);
    account.level = 7;
    account.experience = 50;
    account.levelMaxXp = 200;
    account.bonusCreditsToAward = 2500;
    account.nextBonusAt = 0;
    account.setSoud(true);
    account.setMusic(true);
    runEmptyScene();
    bar_ = addBar();
}

void TopBarTest::TearDown() {
    RandomSource::replace(nullptr);
    data().setSoud(true);
    data().setMusic(true);
    KitTest::TearDown();
}

DataCenter& TopBarTest::data() {
    return *Singleton<DataCenter>::getInstance();
}

TopBar* TopBarTest::addBar() {
    TopBar* bar = TopBar::create(&delegate_);
    EXPECT_NE(bar, nullptr);
    if (!bar) return nullptr;
    bar->setPosition(480, 640 - bar->getContentSize().height / 2);
    scene()->addChild(bar, 2);
    return bar;
}

void TopBarTest::tapOn(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

std::string TopBarTest::countdownAfterTick(int seconds) {
    std::string shown;
    // A try counts only if the clock shows the same second before and after the 60 frames;
    // otherwise the text could be a second short. After five tries the last text is returned as it
    // is.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The clock the countdown reads.
        const int64_t before = Util::getCurrentTime() / 1000;
        data().nextBonusAt = static_cast<int>(before) + seconds;
        step(60);
        shown = bar_->getTimerLabel()->getString();
        if (Util::getCurrentTime() / 1000 == before) break;
    }
    return shown;
}
