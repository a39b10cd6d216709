// The checksum of what a frame showed: FNV-1a over the shared view's last frame (its size, then its
// ARGB words). 0 when nothing is drawn into pixels (the null view).
#pragma once

#include <cstdint>

namespace engine {

uint64_t frameChecksum();

}  // namespace engine
