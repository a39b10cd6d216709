/*
 * Draws one stop per reel, each bounded by the length of that reel's own strip.
 */
#include "math/ReelStops.h"

namespace slotsrv {

void drawStops(Random& random, const MachineSheet& sheet, int stops[kReels]) {
    for (int reel = 0; reel < kReels; ++reel)
        stops[reel] = int(random.below(uint32_t(sheet.strips[size_t(reel)].size())));
}

RandomReelStops::RandomReelStops(uint64_t seed) : random_(seed ? Random(seed) : Random::fromEntropy()) {}

void RandomReelStops::draw(const MachineSheet& sheet, int stops[kReels]) {
    // Held for all five draws, so concurrent spins cannot interleave their use of the generator.
    std::lock_guard<std::mutex> lock(mutex_);
    drawStops(random_, sheet, stops);
}

}  // namespace slotsrv
