// RandomSource: the 32-bit random numbers of the kit (sound variants, coin throws). It draws from
// Util::randNum unless a test has put a sequence of its own in place.
#pragma once

#include <cstdint>
#include <functional>

class RandomSource {
  public:
    static uint32_t next();
    // An empty function restores the platform source.
    static void replace(std::function<uint32_t()> source);
};
