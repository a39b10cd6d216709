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

    // Inline: the simulation draws five per spin.
    uint64_t next() {
        const uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // Uniform in [0, bound), without modulo bias (Lemire's multiply-and-reject); bound > 0.
    uint32_t below(uint32_t bound) {
        uint64_t m = uint64_t(uint32_t(next() >> 32)) * bound;
        uint32_t low = uint32_t(m);
        if (low < bound) {
            const uint32_t threshold = uint32_t(-bound) % bound;
            while (low < threshold) {
                m = uint64_t(uint32_t(next() >> 32)) * bound;
                low = uint32_t(m);
            }
        }
        return uint32_t(m >> 32);
    }
    // Uniform in [0, 1).
    double unit();

  private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    uint64_t s_[4];
};

}  // namespace slotsrv
