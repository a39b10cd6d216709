/*
 * Throws a batch of coins across the screen and takes the layer away when the last one is gone. A
 * show call puts the layer on the running scene if it has no parent, then gives each coin a random
 * spin, tilt, wait and arc. The coin's own action sequence ends by removing it and counting it.
 * Two running totals, coins made and coins removed, decide when the layer leaves, so a second show
 * during the first simply extends its stay.
 */
#include "slots/CoinAnim.h"


#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/CoinSpin.h"
#include "ui/RandomSource.h"

namespace {

constexpr int kCoinZ = 5;

}  // namespace

CoinAnim* CoinAnim::create() {
    return engine::createRef<CoinAnim>();
}

// The backing colour has zero alpha, so the scene below stays visible. The atlas has to be loaded
// before throwCoin() asks for its first frame by name.
bool CoinAnim::init() {
    if (!LayerColor::init(engine::Color4B(0, 0, 0, 0))) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/coin_anim.plist",
                                                                     "ui/coin_anim.png");
    return true;
}

void CoinAnim::showCoinsAnim(int type) {
    if (!getParent()) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // Without a running scene nothing is thrown and both totals stay as they were.
        if (!scene) return;
        scene->addChild(this);
    }
    for (int i = 0; i < kCoinsPerShow; ++i) throwCoin(type);
}

void CoinAnim::throwCoin(int type) {
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("coin_anim_0.png");
    // A coin that could not be made is left out of created_; counting it would keep the layer
    // waiting for a landing that never comes.
    if (!coin) return;
    ++created_;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    addChild(coin, kCoinZ);
    // Between 0.01 and 0.10 seconds a frame: a draw of 24 gives 24 % 10 + 1 = 5, so 0.05.
    const float perFrame = static_cast<float>(RandomSource::next() % 10 + 1) * 0.01f;
    if (engine::Action* spin = coin_spin::forever(perFrame)) coin->runAction(spin);
    coin->setRotation(static_cast<float>(RandomSource::next()));
    // A wait of 0 to 0.9 seconds plus the one-second jump means a coin lands within about two
    // seconds.
    const float wait = static_cast<float>(RandomSource::next() % 10) / 10;

    engine::Vec2 delta;
    float height = 0;
    if (type != ShowCoinTypeSides) {
        coin->setPosition(win.width / 2, -100);
        delta = engine::Vec2(static_cast<float>(static_cast<int>(RandomSource::next() % 1600) - 800), -100);
        height = static_cast<float>(RandomSource::next() % 300 + 400);
    } else {
        const bool fromLeft = RandomSource::next() % 2 == 0;
        // On a screen 960 wide, d runs from 560 to 1359: a coin from the left starts at -100 and
        // lands between 460 and 1259, one from the right mirrors that.
        const int d = static_cast<int>(win.width) - 400 + static_cast<int>(RandomSource::next() % 800);
        coin->setPosition(fromLeft ? -100 : win.width + 100, 0);
        delta = engine::Vec2(static_cast<float>(fromLeft ? d : -d), -100);
        height = static_cast<float>(RandomSource::next() % 200 + 400);
    }
    // Removal and the count happen in one step: a removal with cleanup would stop anything after it.
    coin->runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                             engine::JumpBy::create(1.0f, delta, height, 1),
                                             engine::CallFuncN::create([this](engine::Node* node) {
                                                 node->removeFromParent();
                                                 onCoinRemoved();
                                             })));
}

void CoinAnim::onCoinRemoved() {
    ++removed_;
    // After two overlapping shows of 100 coins the totals meet at 200, not at 100, so the first
    // batch cannot remove the layer from under the second.
    if (removed_ != created_) return;
    engine::RefPtr<CoinAnim> keepAlive(this);  // the scene may hold the last reference
    removeFromParent();
}
