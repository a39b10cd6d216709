// The top bar's coin fountain: twenty spinning coins fly one after another on a Bezier curve from
// the collect button into the balance, which counts up to the new balance half a second in.

#include "data/Singleton.h"
#include "engine/actions/Actions.h"
#include "lobby/TopBar.h"
#include "ui/CoinSpin.h"
#include "ui/KVButton.h"
#include "ui/NumberLabel.h"
#include "ui/RandomSource.h"
#include "ui/SoundManager.h"

namespace {

constexpr int kCoinZ = 2;
constexpr float kCoinSpacing = 0.05f;
constexpr float kFlightSeconds = 1.0f;
constexpr float kDipBelow = 100;
constexpr float kBalanceRefreshDelay = 0.5f;

}  // namespace

void TopBar::playCoinAnim() {
    Singleton<SoundManager>::getInstance()->playSound("sound/bonus_coins", false);
    const engine::Vec2 from = getCollectButton()->getPosition();
    const engine::Vec2 to = getCoinLabel()->getPosition();
    // Coin i waits i * 0.05 seconds: the first leaves at once, the twentieth after 0.95, landing
    // at 1.95. The balance refresh below therefore starts while coins are still in the air.
    for (int i = 0; i < kCoinCount; ++i) throwCoin(i, from, to);
    scheduleOnce(
        "coinRefresh", [this](float) { resetCoin(); }, kBalanceRefreshDelay);
}

void TopBar::throwCoin(int index, const engine::Vec2& from, const engine::Vec2& to) {
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("coin_anim_0.png");
    if (!coin) return;
    coin->setPosition(from);
    coin->setVisible(false);
    addChild(coin, kCoinZ);
    // Between 0.01 and 0.1, drawn for each coin so that they do not spin in step; a remainder of 3
    // gives 0.04.
    const float perFrame = static_cast<float>(RandomSource::next() % 10 + 1) * 0.01f;
    if (engine::Action* spin = coin_spin::forever(perFrame)) coin->runAction(spin);
    coin->setRotation(static_cast<float>(RandomSource::next()));
    coin->setScale(0.7f);
    const float dx = from.x - to.x;
    // Three quarters of the way to the balance and 100 below the start: from x = 800 to 245, the
    // control point is at 383.75. It serves as both Bezier control points.
    const engine::Vec2 control(from.x - 0.75f * dx, from.y - kDipBelow);
    // Each coin stays hidden until its delay is over and removes itself on landing, so no coins
    // pile up in the bar.
    coin->runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(index) * kCoinSpacing), engine::Show::create(),
        engine::Spawn::create(
            engine::BezierTo::create(kFlightSeconds, engine::BezierConfig{to, control, control}),
            engine::ScaleTo::create(kFlightSeconds, 0.3f)),
        engine::RemoveSelf::create()));
}
