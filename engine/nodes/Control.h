// A touch control: enabled, highlighted and selected states, and control events sent to
// registered handlers. A control claims a touch that begins inside its content rectangle while it
// is enabled; it then reports the drag and the release inside or outside.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Layer.h"

namespace engine {

class Control : public Layer {
  public:
    enum class State { Normal, Highlighted, Disabled, Selected };
    // Bit flags: handlers register for any combination.
    enum EventType : unsigned {
        TouchDown = 1u << 0,
        DragInside = 1u << 1,
        DragOutside = 1u << 2,
        DragEnter = 1u << 3,
        DragExit = 1u << 4,
        TouchUpInside = 1u << 5,
        TouchUpOutside = 1u << 6,
        TouchCancel = 1u << 7,
        ValueChanged = 1u << 8,
    };
    using Handler = std::function<void(Ref* sender, EventType event)>;

    bool init() override;

    // `target` is not retained: it only names the registration for removal.
    void addTargetWithActionForControlEvents(Ref* target, Handler handler, unsigned events);
    // Removes the target's registrations for those events (all of them for events == ~0u).
    void removeTargetWithActionForControlEvents(Ref* target, unsigned events);
    // Calls, in order of registration, every handler registered for each event in `events`.
    void sendActionsForControlEvents(unsigned events);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // Disabled over selected over highlighted over normal.
    State getState() const;
    bool isPushed() const { return pushed_; }

    // Whether the touch lies in the content rectangle.
    bool isTouchInside(const Touch* touch) const;
    // Re-applies the look of the current state.
    virtual void needsLayout() {}

    bool isTouchTarget() const override { return Layer::isTouchTarget() && enabled_; }
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

  private:
    struct Registration {
        Ref* target;  // not owned
        Handler handler;
        unsigned events;
    };

    std::vector<Registration> registrations_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool selected_ = false;
    bool pushed_ = false;
};

}  // namespace engine
