// NumberCounter: the counting state of a number label, advanced once per drawn frame.
//
// A count towards a higher value moves by a constant step per frame (sized so that at 60 frames per
// second it takes the requested duration) and lands exactly on the target; a lower value, or a value
// set without animation, shows at once.
#pragma once

#include <cstdint>
#include <string>

#include "ui/NumberType.h"

class NumberCounter {
  public:
    NumberCounter() = default;
    NumberCounter(long long value, int type, std::string prefix, std::string suffix, bool knowsScore);

    void setNumber(long long value, bool animate, float duration);
    // One frame of counting; true while the count is still under way afterwards.
    bool advance();

    // prefix + number part + suffix.
    std::string textFor(long long value) const;
    std::string text() const { return textFor(current_); }

    void setType(int type) { type_ = type; }
    int getType() const { return type_; }
    long long getCurrent() const { return current_; }
    long long getTarget() const { return target_; }
    int32_t getStep() const { return step_; }
    bool isCounting() const { return current_ != target_; }

    // The per-frame step for a difference and a duration: the difference reduced to 32 bits, over
    // duration x 60 frames, truncated; at least 1.
    static int32_t stepFor(long long difference, float duration);

  private:
    int type_ = NumberTypePlain;
    long long current_ = 0;
    long long target_ = 0;
    std::string prefix_;
    std::string suffix_;
    int32_t step_ = 1;
    bool knowsScore_ = true;
};
