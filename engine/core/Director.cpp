// Sections: instance; scenes; frame loop; window; host input; reset.
#include "engine/core/Director.h"

#include <algorithm>
#include <chrono>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transitions.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

// --- instance --------------------------------------------------------------------------------------

Director* Director::getInstance() {
    // Never destroyed: nodes may still be released during static destruction.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(ActionManager::create()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      nullRenderer_(std::make_unique<NullRenderer>()),
      renderer_(nullRenderer_.get()) {
    registerActionManager();
}

Director::~Director() = default;

// The action manager is ticked as an ordinary scheduler target, so skipping the scheduler while
// paused freezes actions too. This must be called again after anything that clears the scheduler,
// as resetForTests does.
void Director::registerActionManager() {
    ActionManager* actions = actionManager_.get();
    scheduler_->scheduleUpdate(actions, Scheduler::kPrioritySystem,
                               [actions](float dt) { actions->update(dt); });
}

// --- scenes ----------------------------------------------------------------------------------------

Scene* Director::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Assert failed: %s", "runWithScene needs a scene");
        return;
    }
    // A running transition counts as a running scene, so the call is queued like any other
    // replacement.
    if (!stack_.empty() || transition_) {
        log("Assert failed: %s", "runWithScene while a scene runs: replacing it instead");
        replaceScene(scene);
        return;
    }
    if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
        startTransition(transition);
        return;
    }
    stack_.emplace_back(scene);
    enterScene(scene);
}

void Director::replaceScene(Scene* scene) {
    request(PendingKind::Replace, scene);
}
void Director::pushScene(Scene* scene) {
    request(PendingKind::Push, scene);
}
void Director::popScene() {
    request(PendingKind::Pop, nullptr);
}

void Director::request(PendingKind kind, Scene* scene) {
    if (kind != PendingKind::Pop && !scene) {
        log("Assert failed: %s", "a scene change needs a scene");
        return;
    }
    pendingKind_ = kind;
    // Overwrites whatever was asked for earlier. For a pop the null also drops a scene left over
    // from an earlier replace or push.
    pending_.reset(scene);
}

void Director::enterScene(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// Cleanup is skipped when a scene is merely covered by a push: its timers and actions are then
// paused, not removed, and go on when it enters again.
void Director::exitScene(Scene* scene, bool cleanup) {
    scene->onExitTransitionDidStart();
    scene->onExit();
    if (cleanup) scene->cleanup();
}

void Director::applyPendingScene() {
    if (pendingKind_ == PendingKind::None) return;
    // The request is taken out before any callback runs. If the new scene calls replaceScene from
    // its onEnter, that lands in the emptied slot and is applied in the next frame.
    const PendingKind kind = std::exchange(pendingKind_, PendingKind::None);
    RefPtr<Scene> next = std::move(pending_);
    pending_.reset();
    // A change that arrives in mid-transition ends the transition first, so the scene on top of
    // the stack has fully entered before it is replaced, covered or popped.
    if (transition_) finishTransition();
    // Touches in progress are cancelled while the scene that received them is still in place.
    touchDispatcher_->cancelAll();
    switch (kind) {
        case PendingKind::Replace:
            replaceNow(next.get());
            break;
        case PendingKind::Push:
            pushNow(next.get());
            break;
        case PendingKind::Pop:
            popNow();
            break;
        case PendingKind::None:
            break;
    }
}

void Director::replaceNow(Scene* next) {
    // Replacing the top scene with itself does nothing; otherwise it would be cleaned up and then
    // entered again without its timers and actions.
    if (!stack_.empty() && stack_.back() == next) return;
    if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
        startTransition(transition);
        return;
    }
    if (!stack_.empty()) {
        // This reference keeps the old scene alive through its exit callbacks once the stack has
        // let go of it.
        RefPtr<Scene> old = stack_.back();
        stack_.pop_back();
        exitScene(old.get(), true);
    }
    stack_.emplace_back(next);
    enterScene(next);
}

void Director::pushNow(Scene* next) {
    if (!stack_.empty()) exitScene(stack_.back().get(), false);
    stack_.emplace_back(next);
    enterScene(next);
}

void Director::popNow() {
    // The last scene is not popped here. It stays on the stack until the next frame, where endNow
    // drops it.
    if (stack_.size() <= 1) {
        end();
        return;
    }
    RefPtr<Scene> old = stack_.back();
    stack_.pop_back();
    exitScene(old.get(), true);
    enterScene(stack_.back().get());
}

// Puts the incoming scene on the stack at once, so getRunningScene already returns it, while the
// outgoing one leaves the stack and is kept by the transition. Each side gets half of its
// callbacks here: the outgoing scene onExitTransitionDidStart, the incoming one onEnter.
// finishTransition delivers the rest.
void Director::startTransition(TransitionScene* transition) {
    RefPtr<Scene> out;
    if (!stack_.empty()) {
        out = stack_.back();
        stack_.pop_back();
    }
    Scene* in = transition->getInScene();
    transition_.reset(transition);
    stack_.emplace_back(in);
    transition->begin(out.get());
    transition->onEnter();
    if (out) out->onExitTransitionDidStart();
    in->onEnter();
}

void Director::finishTransition() {
    // Moved to a local first, so callbacks below see no transition in progress, while the object
    // itself lives until this method returns.
    RefPtr<TransitionScene> transition = std::move(transition_);
    transition_.reset();
    transition->finish();
    // There is no outgoing scene when the transition was the first scene to run.
    if (Scene* out = transition->getOutScene()) {
        out->onExit();
        out->cleanup();
    }
    transition->getInScene()->onEnterTransitionDidFinish();
    transition->onExit();
    transition->cleanup();
}

// --- frame loop ------------------------------------------------------------------------------------

void Director::mainLoop() {
    const int64_t now = frameClock_ ? frameClock_()
                                    : std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count();
    float dt = static_cast<float>(animationInterval_);
    // The first frame after a start has no earlier reading to subtract, so it uses the nominal
    // interval instead.
    if (clockStarted_) dt = static_cast<float>(static_cast<double>(now - lastFrameNanos_) * 1e-9);
    lastFrameNanos_ = now;
    clockStarted_ = true;
    // A clock that steps back gives 0, and a stall of 3 seconds counts as 0.25, so timers and
    // actions never see a huge jump.
    mainLoop(std::clamp(dt, 0.0f, kMaxRealDelta));
}

void Director::mainLoop(float dt) {
    // Tested before animating_, so an end request is honoured even while the animation is stopped.
    if (endRequested_) {
        endNow();
        return;
    }
    if (ended_) return;
    if (animating_) {
        lastDelta_ = dt;
        ++totalFrames_;
        if (!paused_) scheduler_->update(dt);
        // Comes after the update, which may have completed the transition, and before the pending
        // change, so a finished transition is closed before another scene moves in.
        if (transition_ && transition_->isFinished()) finishTransition();
        applyPendingScene();
        drawFrame();
    }
    // Drained last, so objects autoreleased during the frame stay valid until it has been drawn.
    // Stopped frames drain too, which keeps such objects from piling up.
    AutoreleasePool::current().drain();
}

void Director::drawFrame() {
    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    // During a transition the transition itself is the root that gets visited, in place of the
    // running scene.
    Scene* root = transition_ ? transition_.get() : getRunningScene();
    if (root) root->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
}

void Director::startAnimation() {
    animating_ = true;
    clockStarted_ = false;  // no catch-up for the time spent stopped
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) animationInterval_ = seconds;
}

void Director::endNow() {
    endRequested_ = false;
    // Set before the scenes are dropped, so touchRoot already gives null while they exit. The
    // handler runs last, when scenes and pool have been emptied.
    ended_ = true;
    dropScenes();
    AutoreleasePool::current().drain();
    if (endHandler_) endHandler_();
}

void Director::dropScenes() {
    pendingKind_ = PendingKind::None;
    pending_.reset();
    if (transition_) finishTransition();
    touchDispatcher_->reset();
    while (!stack_.empty()) {
        RefPtr<Scene> scene = stack_.back();
        stack_.pop_back();
        // Scenes covered by a push have already exited and need just their cleanup; the one on top
        // is still running and gets the full exit.
        if (scene->isRunning()) {
            exitScene(scene.get(), true);
        } else {
            scene->cleanup();
        }
    }
}

// --- window ----------------------------------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        log("Assert failed: %s", "the frame size must be positive");
        return;
    }
    frameSize_ = Size(width, height);
}

float Director::getViewportScale() const {
    // The smaller ratio makes both sides fit. A 1920 x 1080 surface gives min(2, 1.6875) = 1.6875.
    return std::min(frameSize_.width / kDesignSize.width, frameSize_.height / kDesignSize.height);
}

Rect Director::getViewportRect() const {
    const float scale = getViewportScale();
    // At that scale the design space takes 1620 x 1080 pixels, leaving a bar of (1920 - 1620) / 2
    // = 150 on the left and right.
    const Size shown = kDesignSize * scale;
    return Rect((frameSize_.width - shown.width) / 2, (frameSize_.height - shown.height) / 2, shown.width,
                shown.height);
}

Vec2 Director::convertToDesign(const Vec2& pixelPoint) const {
    const float scale = getViewportScale();
    const Rect view = getViewportRect();
    // On the same surface, pixel (960, 540) becomes x = 810 / 1.6875 = 480 and y = 640 - 320 =
    // 320, the centre. Pixels in the bars are not clamped and fall outside the design range.
    return Vec2((pixelPoint.x - view.origin.x) / scale,
                kDesignSize.height - (pixelPoint.y - view.origin.y) / scale);
}

Vec2 Director::convertToFrame(const Vec2& designPoint) const {
    const float scale = getViewportScale();
    const Rect view = getViewportRect();
    return Vec2(designPoint.x * scale + view.origin.x,
                (kDesignSize.height - designPoint.y) * scale + view.origin.y);
}

// --- host input ------------------------------------------------------------------------------------

Scene* Director::touchRoot() const {
    // Without a root, new touches and the back key reach no scene during a transition or after the
    // end. Moves, ends and cancels go by touch id and need no root.
    return transition_ || ended_ ? nullptr : getRunningScene();
}

void Director::handleTouchesBegin(int id, float pixelX, float pixelY) {
    touchDispatcher_->touchBegan(touchRoot(), id, convertToDesign(Vec2(pixelX, pixelY)));
}

void Director::handleTouchesMove(int id, float pixelX, float pixelY) {
    touchDispatcher_->touchMoved(id, convertToDesign(Vec2(pixelX, pixelY)));
}

void Director::handleTouchesEnd(int id, float pixelX, float pixelY) {
    touchDispatcher_->touchEnded(id, convertToDesign(Vec2(pixelX, pixelY)));
}

void Director::handleTouchesCancel(int id, float pixelX, float pixelY) {
    touchDispatcher_->touchCancelled(id, convertToDesign(Vec2(pixelX, pixelY)));
}

void Director::handleKeyBack() {
    touchDispatcher_->keyBack(touchRoot());
}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer ? renderer : nullRenderer_.get();
}

// --- reset -----------------------------------------------------------------------------------------

void Director::resetForTests() {
    // Scenes go first, so their exit callbacks still find the scheduler and action manager in
    // working order.
    dropScenes();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    // unscheduleAll also removed the action manager's own update; without this line actions would
    // no longer advance.
    registerActionManager();
    paused_ = false;
    animating_ = true;
    endRequested_ = false;
    ended_ = false;
    animationInterval_ = 1.0 / 60;
    totalFrames_ = 0;
    lastDelta_ = 0;
    clockStarted_ = false;
    endHandler_ = nullptr;
    frameSize_ = kDesignSize;
    renderer_ = nullRenderer_.get();
    AutoreleasePool::current().drain();
}

}  // namespace engine
