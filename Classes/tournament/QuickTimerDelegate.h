// Told when a flip-clock countdown reaches zero.
#pragma once

class QuickTimerDelegate {
  public:
    virtual ~QuickTimerDelegate() = default;
    virtual void onTimesUp() {}
};
