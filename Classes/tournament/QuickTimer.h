// QuickTimer: the tournament's flip-clock countdown, minutes and seconds on four flip cards. It
// ticks once a second; a poll corrects it with resetTimer (a new phase) or fixTimer (drift).
#pragma once

#include <array>

#include "engine/nodes/Sprite.h"

class QuickTimeCard;
class QuickTimerDelegate;

struct FormatTime {
    int seconds = 0;  // 0 to 59
    int minutes = 0;
};

class QuickTimer : public engine::Sprite {
  public:
    static constexpr int kMaxSeconds = 5999;  // 99:59
    static constexpr int kFixTolerance = 4;
    static constexpr float kTickSeconds = 1.0f;

    // `delegate` (optional, not owned) hears onTimesUp; it must outlive the timer.
    static QuickTimer* create(int seconds, QuickTimerDelegate* delegate);
    using Sprite::init;
    bool init(int seconds, QuickTimerDelegate* delegate);

    // Ticks every second from now on.
    void start();
    // Counts from `seconds`: one tick at once, then every second.
    void resetTimer(int seconds);
    // As resetTimer, unless the countdown is within the tolerance of `seconds`.
    void fixTimer(int seconds);
    // One tick: one second less, or at zero stop and tell the delegate.
    void updateTimer();
    // Cards: seconds units, seconds tens, minutes units, minutes tens.
    void setTimeCard(const FormatTime& time);
    FormatTime formatTime() const;

    int getRemaining() const { return remaining_; }
    bool isTicking() const;
    // Card 0 is the minutes tens, card 3 the seconds units.
    QuickTimeCard* getCard(int index) const { return cards_.at(static_cast<size_t>(index)); }

  private:
    // Within 0 to 99:59, logging a time outside.
    static int clampSeconds(int seconds);

    int remaining_ = 0;
    QuickTimerDelegate* delegate_ = nullptr;    // borrowed
    std::array<QuickTimeCard*, 4> cards_ = {};  // owned as children
};
