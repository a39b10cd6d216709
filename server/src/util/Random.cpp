/*
 * Seeds and helpers around the generator whose step is inline in the header. splitmix64 expands
 * one seed into the four state words and also does the mixing in mixWords.
 */
#include "util/Random.h"

#include <random>

namespace slotsrv {

uint64_t splitmix64(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t mixWords(uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
    uint64_t state = a;
    uint64_t h = splitmix64(state);
    for (uint64_t w : {b, c, d}) {
        // Chaining through the previous hash makes the order of the words count.
        state = h ^ w;
        h = splitmix64(state);
    }
    return h;
}

Random::Random(uint64_t seed) {
    uint64_t state = seed;
    for (uint64_t& word : s_) word = splitmix64(state);
}

Random Random::fromEntropy() {
    std::random_device device;
    uint64_t seed = (uint64_t(device()) << 32) ^ device();
    return Random(seed);
}

double Random::unit() {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so 1.0 is
    // never reached.
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace slotsrv
