/*
 * Unveils a window along one axis by setting its visible size from the progress t.
 * startWithTarget() closes the moving side to 0 before the first update(), which then opens it
 * while the other side stays full.
 */
#include "ui/ScrollAction.h"

#include "engine/core/Node.h"
#include "ui/RevealWindow.h"

ScrollAction* ScrollAction::create(float duration, int axis, const engine::Size& fullSize) {
    return engine::createRef<ScrollAction>(duration, axis, fullSize);
}

bool ScrollAction::init(float duration, int axis, const engine::Size& fullSize) {
    axis_ = axis;
    fullSize_ = fullSize;
    return initWithDuration(duration);
}

RevealWindow* ScrollAction::window() const {
    return dynamic_cast<RevealWindow*>(getTarget());
}

void ScrollAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // An axis other than kHorizontal counts as vertical, here and in update().
    startSize_ = axis_ == kHorizontal ? engine::Size(0, fullSize_.height) : engine::Size(fullSize_.width, 0);
    if (RevealWindow* w = window()) w->setRevealSize(startSize_);
}

void ScrollAction::update(float t) {
    RevealWindow* w = window();
    if (!w) return;
    if (axis_ == kHorizontal) {
        // The start width is 0, so a full size of 300 by 80 shows 150 by 80 at t = 0.5.
        w->setRevealSize(engine::Size(startSize_.width + t * fullSize_.width, fullSize_.height));
    } else {
        w->setRevealSize(engine::Size(fullSize_.width, startSize_.height + t * fullSize_.height));
    }
}
