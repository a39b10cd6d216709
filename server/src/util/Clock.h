// Wall-clock time in whole seconds since the Unix epoch. The server reads time only through a
// Clock, so tests can drive bonus timers, daily bonuses and tournament rounds by hand.
#pragma once

#include <atomic>
#include <cstdint>

namespace slotsrv {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t now() const = 0;
};

class SystemClock final : public Clock {
  public:
    int64_t now() const override;
};

// Starts at a given time and moves only when told to; safe to read from any thread.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(int64_t start) : now_(start) {}
    int64_t now() const override { return now_.load(); }
    void set(int64_t seconds) { now_.store(seconds); }
    void advance(int64_t seconds) { now_.fetch_add(seconds); }

  private:
    std::atomic<int64_t> now_;
};

}  // namespace slotsrv
