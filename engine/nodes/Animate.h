// Plays an animation on a sprite: frame i of each loop shows from i x delay to (i + 1) x delay; the
// last frame stays at the end unless the animation restores the sprite's own frame.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
  public:
    // Null for a null or empty animation.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    // A target that is not a sprite is left alone.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

  private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite; not owned
    int shownIndex_ = -1;
};

}  // namespace engine
