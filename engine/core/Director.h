// Director: runs the frame loop and the scenes, and maps the host surface onto the design space.
//
// Sections: scenes; loop and time; window and letterbox; host input; subsystems.
//
// A frame (mainLoop) is: end if asked; scheduler update (timers, then actions, unless paused);
// finish a transition that is done; apply a pending scene change; draw; drain the autorelease pool.
// Scene changes requested during a frame take effect at that frame's scene-change step, so a
// scene may replace itself from its own callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionManager;
class NullRenderer;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;
class TransitionScene;

class Director {
  public:
    static Director* getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- scenes -----------------------------------------------------------------------------------
    // Enters the first scene at once (onEnter, onEnterTransitionDidFinish).
    void runWithScene(Scene* scene);
    // Replaces the running scene at the next scene-change step; `scene` may be a transition. The
    // old scene gets onExitTransitionDidStart, onExit and cleanup; the new one onEnter and (after the
    // transition, if any) onEnterTransitionDidFinish.
    void replaceScene(Scene* scene);
    // Covers the running scene (which exits without cleanup) with another; popScene returns to it.
    // Like replaceScene these take effect at the next scene-change step; the last request wins.
    void pushScene(Scene* scene);
    // Back to the covered scene (which enters again); popping the last scene ends the director.
    void popScene();
    // The scene being shown or, during a transition, the scene coming in; null before the first.
    Scene* getRunningScene() const;
    // The transition in progress, or null.
    TransitionScene* getTransition() const { return transition_.get(); }

    // --- loop and time ----------------------------------------------------------------------------
    // One frame on the real clock (dt since the previous call, at most kMaxRealDelta).
    void mainLoop();
    // Where mainLoop() reads its clock (monotonic nanoseconds); empty restores the steady clock. A
    // recorded session puts its own readings here so that a replay sees the same frame times.
    using FrameClock = std::function<int64_t()>;
    void setFrameClock(FrameClock clock) { frameClock_ = std::move(clock); }
    // One frame of exactly dt seconds (tests, benchmarks, fixed-step hosts).
    void mainLoop(float dt);
    static constexpr float kMaxRealDelta = 0.25f;

    // Pause freezes timers and actions; drawing goes on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // While stopped, frames do nothing but drain the autorelease pool.
    void startAnimation();
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // Ends at the start of the next frame: the scenes exit and the end handler runs.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }
    bool hasEnded() const { return ended_; }
    void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }
    unsigned getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return lastDelta_; }

    // --- window -----------------------------------------------------------------------------------
    // The design size, 960 x 640 points; origin bottom left, y up.
    Size getWinSize() const { return kDesignSize; }
    // Show-all: the whole design space is visible.
    Size getVisibleSize() const { return kDesignSize; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    // The host surface in pixels; the design space is scaled to fit it and centred (letterbox).
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    // Where the design space lies on the surface, in pixels, origin top left.
    Rect getViewportRect() const;
    float getViewportScale() const;
    // Surface pixel (origin top left, y down) to design point, and back.
    Vec2 convertToDesign(const Vec2& pixelPoint) const;
    Vec2 convertToFrame(const Vec2& designPoint) const;
    static constexpr Size kDesignSize{960, 640};

    // --- host input (surface pixels) --------------------------------------------------------------
    void handleTouchesBegin(int id, float pixelX, float pixelY);
    void handleTouchesMove(int id, float pixelX, float pixelY);
    void handleTouchesEnd(int id, float pixelX, float pixelY);
    void handleTouchesCancel(int id, float pixelX, float pixelY);
    void handleKeyBack();

    // --- subsystems -------------------------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    // Not owned; null restores the director's own null renderer.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }

    // Back to the state of a fresh process: scenes exit and are dropped, timers and actions are
    // cleared, settings return to their defaults and the autorelease pool is drained.
    void resetForTests();

  private:
    enum class PendingKind { None, Replace, Push, Pop };

    Director();
    ~Director();
    void request(PendingKind kind, Scene* scene);
    void applyPendingScene();
    void replaceNow(Scene* next);
    void pushNow(Scene* next);
    void popNow();
    void enterScene(Scene* scene);
    void exitScene(Scene* scene, bool cleanup);
    void startTransition(TransitionScene* transition);
    void finishTransition();
    void drawFrame();
    void endNow();
    void dropScenes();
    Scene* touchRoot() const;
    void registerActionManager();

    std::unique_ptr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<NullRenderer> nullRenderer_;
    Renderer* renderer_ = nullptr;  // not owned unless it is nullRenderer_

    std::vector<RefPtr<Scene>> stack_;             // the running scene (or the one coming in) last
    PendingKind pendingKind_ = PendingKind::None;  // the last request of the frame wins
    RefPtr<Scene> pending_;
    RefPtr<TransitionScene> transition_;  // holds the outgoing scene while it runs

    bool paused_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    bool ended_ = false;
    double animationInterval_ = 1.0 / 60;
    unsigned totalFrames_ = 0;
    float lastDelta_ = 0;
    bool clockStarted_ = false;
    int64_t lastFrameNanos_ = 0;
    FrameClock frameClock_;
    std::function<void()> endHandler_;
    Size frameSize_ = kDesignSize;
};

}  // namespace engine
