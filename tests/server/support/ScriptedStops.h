// Reel stops chosen by the test: queued stops are used first, then seeded random ones.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <mutex>

#include "math/ReelStops.h"
#include "math/SpinEvaluator.h"

namespace slotsrv::test {

using Stops = std::array<int, kReels>;

class ScriptedStops final : public ReelStops {
  public:
    void push(const Stops& stops);
    // Random stops are drawn again while they would win the jackpot.
    void avoidJackpots(bool avoid);
    void draw(const MachineSheet& sheet, int stops[kReels]) override;

  private:
    std::mutex mutex_;
    bool avoidJackpots_ = false;
    std::deque<Stops> queue_;
    Random random_{12345};
};

// The first stops (searching seeded random stops) whose screen satisfies `wanted`.
Stops findStops(const MachineSheet& sheet, const std::function<bool(const Matrix&)>& wanted);
// Stops that show the jackpot symbol on every reel.
Stops jackpotStops(const MachineSheet& sheet);

}  // namespace slotsrv::test
