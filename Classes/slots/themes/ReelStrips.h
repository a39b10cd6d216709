// The five reel strips every machine spins with (reel 0 to reel 4). They decide only what passes
// by while a reel spins and what it shows before its first spin; results come from the server.
#pragma once

#include <vector>

inline constexpr int kReelCount = 5;

// Empty for a reel outside 0 ... 4.
const std::vector<int>& reelStrip(int reel);
