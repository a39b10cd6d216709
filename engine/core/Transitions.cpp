/*
 * Plays a timed change from one scene to another. begin() notes where both scenes stand and
 * schedules update(), which adds up the time and passes the progress to apply() for moving the
 * scenes. visit() passes the same progress to drawScenes(), so a subclass overrides whichever of
 * the two its look needs. finish() must follow begin(), because it puts back the positions noted
 * there.
 */
#include "engine/core/Transitions.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/OpacityRenderer.h"

namespace engine {

// --- TransitionScene -------------------------------------------------------------------------------

bool TransitionScene::init(float duration, Scene* inScene) {
    if (!inScene) {
        log("Assert failed: %s", "a transition needs the scene it leads to");
        return false;
    }
    if (!Scene::init()) return false;
    // A negative duration becomes 0, which isFinished() reports as over at once, so getProgress()
    // returns 1 before it can divide by zero.
    duration_ = std::max(duration, 0.0f);
    inScene_.reset(inScene);
    return true;
}

float TransitionScene::getProgress() const {
    if (isFinished()) return 1;
    return std::clamp(static_cast<float>(elapsed_ / duration_), 0.0f, 1.0f);
}

// The epsilon lets a sum of frame times that lands just short of the duration through rounding
// still count as the end.
bool TransitionScene::isFinished() const {
    return elapsed_ + ActionInterval::kTimeEpsilon >= duration_;
}

void TransitionScene::begin(Scene* outScene) {
    outScene_.reset(outScene);
    inStart_ = inScene_->getPosition();
    if (outScene_) outStart_ = outScene_->getPosition();
    elapsed_ = 0;
    scheduleUpdate();
    // Sets the starting look now, so a draw before the first update does not show a sliding scene
    // already at its resting place.
    apply(0);
}

void TransitionScene::finish() {
    unscheduleUpdate();
    inScene_->setPosition(inStart_);
    if (outScene_) outScene_->setPosition(outStart_);
}

// Does not end the transition itself: time may run past the duration, and progress then stays at 1
// until finish() is called.
void TransitionScene::update(float dt) {
    elapsed_ += dt;
    apply(getProgress());
}

void TransitionScene::apply(float) {}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    drawScenes(renderer, parentToWorld, getProgress());
}

void TransitionScene::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float) {
    if (outScene_) outScene_->visit(renderer, parentToWorld);
    inScene_->visit(renderer, parentToWorld);
}

// --- TransitionFade --------------------------------------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return createRef<TransitionFade>(duration, scene);
}

// Only the incoming scene is faded; at progress 0.25 it is drawn at a quarter of its opacity over
// the outgoing scene at its own.
void TransitionFade::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float progress) {
    if (getOutScene()) getOutScene()->visit(renderer, parentToWorld);
    OpacityRenderer fading(renderer, progress);
    getInScene()->visit(fading, parentToWorld);
}

// --- TransitionSlideIn -----------------------------------------------------------------------------

bool TransitionSlideIn::init(float duration, Scene* scene, From from) {
    from_ = from;
    return TransitionScene::init(duration, scene);
}

// Both scenes move by the same amount, so they stay one window apart. With a width of 800,
// From::Left and progress 0.25, the incoming scene is 600 left of its resting place and the
// outgoing one 200 right of its own.
void TransitionSlideIn::apply(float progress) {
    const Size win = Director::getInstance()->getWinSize();
    // Where the incoming scene starts, relative to its resting place.
    Vec2 edge;
    switch (from_) {
        case From::Left:
            edge = Vec2(-win.width, 0);
            break;
        case From::Right:
            edge = Vec2(win.width, 0);
            break;
        case From::Top:
            edge = Vec2(0, win.height);
            break;
        case From::Bottom:
            edge = Vec2(0, -win.height);
            break;
    }
    getInScene()->setPosition(inStart() + edge * (1 - progress));
    if (getOutScene()) getOutScene()->setPosition(outStart() - edge * progress);
}

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene) {
    return createRef<TransitionSlideInL>(duration, scene, From::Left);
}
TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene) {
    return createRef<TransitionSlideInR>(duration, scene, From::Right);
}
TransitionSlideInT* TransitionSlideInT::create(float duration, Scene* scene) {
    return createRef<TransitionSlideInT>(duration, scene, From::Top);
}
TransitionSlideInB* TransitionSlideInB::create(float duration, Scene* scene) {
    return createRef<TransitionSlideInB>(duration, scene, From::Bottom);
}

}  // namespace engine
