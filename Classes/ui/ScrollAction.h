// ScrollAction: widens (axis 1) or heightens (any other axis) a reveal window from nothing to its
// full size, so the text inside appears from the window's middle outward.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

class RevealWindow;

class ScrollAction : public engine::ActionInterval {
  public:
    static constexpr int kHorizontal = 1;

    static ScrollAction* create(float duration, int axis, const engine::Size& fullSize);
    bool init(float duration, int axis, const engine::Size& fullSize);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

  private:
    // The node as a reveal window; null for any other node, which the action leaves alone.
    RevealWindow* window() const;

    int axis_ = kHorizontal;
    engine::Size fullSize_;
    engine::Size startSize_;
};
