// Where the reels stop: the one source of chance in a spin. The server uses RandomReelStops;
// tests substitute their own stops to play chosen screens.
#pragma once

#include <cstdint>
#include <mutex>

#include "math/MachineSheet.h"
#include "util/Random.h"

namespace slotsrv {

class ReelStops {
  public:
    virtual ~ReelStops() = default;
    // Fills one stop per reel, each in [0, strip length).
    virtual void draw(const MachineSheet& sheet, int stops[kReels]) = 0;
};

// Uniform stops; seed 0 takes the system's entropy. Safe to call from any thread.
class RandomReelStops final : public ReelStops {
  public:
    explicit RandomReelStops(uint64_t seed);
    void draw(const MachineSheet& sheet, int stops[kReels]) override;

  private:
    std::mutex mutex_;
    Random random_;
};

void drawStops(Random& random, const MachineSheet& sheet, int stops[kReels]);

}  // namespace slotsrv
