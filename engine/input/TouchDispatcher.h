// Routes touches to touch targets (front to back) and the back key to keypad-enabled layers.
//
// A touch begin collects the scene's touch targets in drawing order (visible with every ancestor,
// running, enabled, and inside every ancestor that limits touches by acceptsTouchesInside) and
// asks them back to front; the first whose onTouchBegan returns true owns that touch id until
// it ends or is cancelled. A target added while a touch is dispatched waits for the next touch.
#pragma once

#include <map>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class TouchDispatcher {
  public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // `root` is the scene that takes touches now; null drops the touch (no scene, transition).
    void touchBegan(Node* root, int id, const Vec2& worldPoint);
    void touchMoved(int id, const Vec2& worldPoint);
    void touchEnded(int id, const Vec2& worldPoint);
    void touchCancelled(int id, const Vec2& worldPoint);
    // Cancels every claimed touch (their owners get onTouchCancelled).
    void cancelAll();
    // Forgets every touch without telling anyone (director reset).
    void reset();
    size_t activeTouchCount() const { return claims_.size(); }
    // The node that owns the touch id, or null.
    Node* ownerOf(int id) const;

    void keyBack(Node* root);

  private:
    struct Claim {
        RefPtr<Node> owner;
        RefPtr<Touch> touch;
    };
    enum class Phase { Moved, Ended, Cancelled };
    void deliver(int id, const Vec2& worldPoint, Phase phase);

    std::map<int, Claim> claims_;
};

}  // namespace engine
