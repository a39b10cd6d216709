/*
 * Shows a badge that springs in, waits and springs out, as one action sequence on the badge
 * sprite. Each show method first calls appear(), which joins the running scene and doubles as the
 * guard against overlapping shows. The sound and the flight follow only if that succeeded. The
 * last step of the flight removes the layer from its parent, which ends the show.
 */
#include "slots/KindWinLayer.h"

#include "data/Singleton.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/SoundManager.h"

namespace {

constexpr const char* kFiveBadge = "ui/5_kind_win.png";
constexpr const char* kSixBadge = "ui/6_kind_win.png";

engine::Size winSize() {
    return engine::Director::getInstance()->getWinSize();
}

}  // namespace

KindWinLayer* KindWinLayer::create() {
    const engine::Size win = winSize();
    // On a screen 960 wide the badge starts at x = 1440; flyThroughCentre() then brings it to 480
    // and takes it out to -480.
    return engine::createRef<KindWinLayer>(true, engine::Vec2(1.5f * win.width, 0.5f * win.height));
}

KindWinLayer* KindWinLayer::create(const engine::Vec2& point) {
    return engine::createRef<KindWinLayer>(false, point);
}

bool KindWinLayer::init(bool loadAtlases, const engine::Vec2& point) {
    if (!Layer::init()) return false;
    if (loadAtlases) {
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile("ui/big_win_anim.plist", "ui/big_win_anim.pvr.ccz");
        frames->addSpriteFramesWithFile("ui/coin_anim.plist", "ui/coin_anim.png");
    }
    // The layer starts with the five-of-a-kind picture whichever create() made it; show6KindWin()
    // swaps it later.
    badge_ = engine::Sprite::create(kFiveBadge);
    if (!badge_) return false;
    badge_->setPosition(point);
    addChild(badge_);
    return true;
}

bool KindWinLayer::appear() {
    // Having a parent counts as being shown, so a repeated call plays no second sound and starts
    // no second flight on the same badge.
    if (getParent()) return false;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    scene->addChild(this);
    return true;
}

// Runs for three seconds: one in, one at rest, one out. `period` is passed to both elastic eases,
// so the entry and the exit spring alike.
void KindWinLayer::fly(const engine::Vec2& in, const engine::Vec2& out, float period) {
    // The action holds the layer until it has taken the layer off the scene.
    badge_->runAction(engine::Sequence::create(
        engine::EaseElasticOut::create(engine::MoveTo::create(1.0f, in), period),
        engine::DelayTime::create(1.0f),
        engine::EaseElasticIn::create(engine::MoveTo::create(1.0f, out), period),
        engine::CallFuncO::create(
            [](engine::Ref* layer) { static_cast<KindWinLayer*>(layer)->removeFromParent(); }, this)));
}

void KindWinLayer::flyThroughCentre() {
    const engine::Size win = winSize();
    fly(engine::Vec2(win.width / 2, win.height / 2), engine::Vec2(-0.5f * win.width, 0.5f * win.height),
        1.0f);
}

void KindWinLayer::show5KindWin() {
    if (!appear()) return;
    Singleton<SoundManager>::getInstance()->playSound("sound/five_of_kind", false);
    flyThroughCentre();
}

void KindWinLayer::show5KindWin(const engine::Vec2& first, const engine::Vec2& second) {
    if (!appear()) return;
    Singleton<SoundManager>::getInstance()->playSound("sound/five_of_kind", false);
    fly(first, second, 0.5f);
}

void KindWinLayer::show6KindWin() {
    if (!appear()) return;
    // The picture changes after appear() has succeeded, so a refused call cannot alter a badge
    // already in flight.
    badge_->initWithFile(kSixBadge);
    Singleton<SoundManager>::getInstance()->playSound("sound/six_of_kind", false);
    flyThroughCentre();
}
