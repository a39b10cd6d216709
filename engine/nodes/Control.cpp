/*
 * Turns touches into state changes and control events. An accepted touch sets the pushed and
 * highlighted flags, moves compare the finger's position with the highlight, and the end or
 * cancellation clears both flags before the last event goes out. State setters call needsLayout,
 * the hook through which a subclass updates its look.
 */
#include "engine/nodes/Control.h"

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"

namespace engine {

bool Control::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Control::addTargetWithActionForControlEvents(Ref* target, Handler handler, unsigned events) {
    // Calling an empty std::function throws, so a registration without a handler is refused here.
    if (handler && events) registrations_.push_back(Registration{target, std::move(handler), events});
}

void Control::removeTargetWithActionForControlEvents(Ref* target, unsigned events) {
    for (auto it = registrations_.begin(); it != registrations_.end();) {
        if (it->target == target) it->events &= ~events;
        // An entry goes only when its last bit is cleared: events 0x21 without 0x20 leaves 0x01
        // and stays. erase returns the next entry, so the iterator advances on either path.
        it = it->events == 0 ? registrations_.erase(it) : it + 1;
    }
}

void Control::sendActionsForControlEvents(unsigned events) {
    RefPtr<Control> keepAlive(this);  // a handler may remove the control from its parent
    for (unsigned bit = 1; bit != 0 && bit <= ValueChanged; bit <<= 1) {
        if (!(events & bit)) continue;
        // A handler may add or remove registrations, which would invalidate iterators into the
        // live vector. The copy is taken anew for each bit, so such changes count from the next
        // event bit on.
        const std::vector<Registration> snapshot = registrations_;
        for (const Registration& r : snapshot) {
            if (r.events & bit) r.handler(this, static_cast<EventType>(bit));
        }
    }
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    needsLayout();
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    needsLayout();
}

Control::State Control::getState() const {
    if (!enabled_) return State::Disabled;
    if (selected_) return State::Selected;
    if (highlighted_) return State::Highlighted;
    return State::Normal;
}

bool Control::isTouchInside(const Touch* touch) const {
    const Vec2 p = convertTouchToNodeSpace(touch);
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool Control::onTouchBegan(Touch* touch) {
    if (!enabled_ || !isVisible() || !isTouchInside(touch)) return false;
    pushed_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(TouchDown);
    return true;
}

void Control::onTouchMoved(Touch* touch) {
    // A selected control reports no drags and also loses its highlight here.
    if (!enabled_ || !pushed_ || selected_) {
        if (highlighted_) setHighlighted(false);
        return;
    }
    const bool inside = isTouchInside(touch);
    // The highlight doubles as the memory of whether the finger was inside at the last move. It is
    // updated before the event is sent, so handlers see the new state.
    if (inside && !highlighted_) {
        setHighlighted(true);
        sendActionsForControlEvents(DragEnter);
    } else if (inside) {
        sendActionsForControlEvents(DragInside);
    } else if (highlighted_) {
        setHighlighted(false);
        sendActionsForControlEvents(DragExit);
    } else {
        sendActionsForControlEvents(DragOutside);
    }
}

void Control::onTouchEnded(Touch* touch) {
    pushed_ = false;
    setHighlighted(false);
    // A control disabled during the press must not act on its release.
    if (!enabled_) {
        sendActionsForControlEvents(TouchCancel);
    } else {
        sendActionsForControlEvents(isTouchInside(touch) ? TouchUpInside : TouchUpOutside);
    }
}

void Control::onTouchCancelled(Touch*) {
    pushed_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(TouchCancel);
}

}  // namespace engine
