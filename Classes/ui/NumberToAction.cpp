/*
 * Drives a number label from an action: startWithTarget() takes the start value and update()
 * writes the value for the progress t. It goes through setValue(), so the label's own counting
 * does not run on top.
 */
#include "ui/NumberToAction.h"

#include "ui/NumberLabel.h"

NumberToAction* NumberToAction::create(float duration, long long endValue) {
    return engine::createRef<NumberToAction>(duration, endValue);
}

bool NumberToAction::init(float duration, long long endValue) {
    endValue_ = endValue;
    return initWithDuration(duration);
}

NumberToAction* NumberToAction::clone() const {
    return create(getDuration(), endValue_);
}

NumberLabel* NumberToAction::label() const {
    return dynamic_cast<NumberLabel*>(getTarget());
}

void NumberToAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    startValue_ = 0;
    // A label still counting from 0 to 50 starts from 50, not from the number on screen.
    if (NumberLabel* numberLabel = label()) startValue_ = numberLabel->getTargetValue();
}

void NumberToAction::update(float t) {
    NumberLabel* numberLabel = label();
    if (!numberLabel) return;
    // Single precision, as the count has always been computed; truncated toward zero.
    const float value = static_cast<float>(startValue_) + t * static_cast<float>(endValue_ - startValue_);
    // From 10 to 25 at t = 0.25 the value is 13.75, shown as 13.
    numberLabel->setValue(static_cast<long long>(value));
}
