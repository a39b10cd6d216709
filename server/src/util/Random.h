// Random numbers: xoshiro256** seeded through splitmix64. Fast and good enough for reel stops and
// simulations (a given seed replays the same spins); tokens use the crypto source instead.
#pragma once

#include <cstdint>

namespace slotsrv {

uint64_t splitmix64(uint64_t& state);

// Mixes several words into one well-spread value (stable across runs and machines).
uint64_t mixWords(uint64_t a, uint64_t b, uint64_t c = 0, uint64_t d = 0);

class Random {
  public:
    explicit Random(uint64_t seed);
    // Seeded from the operating system's entropy source.
    static Random fromEntropy();

    uint64_t next();
    // Uniform in [0, bound), without modulo bias; bound > 0.
    uint32_t below(uint32_t bound);
    // Uniform in [0, 1).
    double unit();

  private:
    uint64_t s_[4];
};

}  // namespace slotsrv
