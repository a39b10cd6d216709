// Scene transitions: a TransitionScene shows the outgoing and the incoming scene for its duration,
// then the director makes the incoming scene the running one. Touches are not dispatched meanwhile.
//
// Callback order: out.onExitTransitionDidStart, in.onEnter, (duration), out.onExit, out.cleanup,
// in.onEnterTransitionDidFinish.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/core/Scene.h"

namespace engine {

class TransitionScene : public Scene {
  public:
    using Scene::init;
    bool init(float duration, Scene* inScene);
    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    float getProgress() const;  // 0..1
    bool isFinished() const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void update(float dt) override;

    // Called by the director: the outgoing scene (may be null), and the end (restores both scenes).
    void begin(Scene* outScene);
    void finish();

  protected:
    // Applies the look at progress p to the two scenes (positions); drawing is done by drawScenes.
    virtual void apply(float progress);
    virtual void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float progress);
    // The scenes' positions when the transition began (restored by finish()).
    const Vec2& inStart() const { return inStart_; }
    const Vec2& outStart() const { return outStart_; }

  private:
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    Vec2 inStart_;
    Vec2 outStart_;
    float duration_ = 0;
    double elapsed_ = 0;
};

// Cross-fade: the incoming scene is drawn over the outgoing one with rising opacity.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene);

  protected:
    void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float progress) override;
};

// Slide-in: the incoming scene enters from one edge while the outgoing one leaves by the other.
class TransitionSlideIn : public TransitionScene {
  public:
    enum class From { Left, Right, Top, Bottom };
    using TransitionScene::init;
    bool init(float duration, Scene* scene, From from);

  protected:
    void apply(float progress) override;

  private:
    From from_ = From::Left;
};

class TransitionSlideInL : public TransitionSlideIn {
  public:
    static TransitionSlideInL* create(float duration, Scene* scene);
};
class TransitionSlideInR : public TransitionSlideIn {
  public:
    static TransitionSlideInR* create(float duration, Scene* scene);
};
class TransitionSlideInT : public TransitionSlideIn {
  public:
    static TransitionSlideInT* create(float duration, Scene* scene);
};
class TransitionSlideInB : public TransitionSlideIn {
  public:
    static TransitionSlideInB* create(float duration, Scene* scene);
};

}  // namespace engine
