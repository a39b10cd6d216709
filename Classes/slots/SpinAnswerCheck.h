// Whether a decoded spin answer fits the machine it is meant for, before any reel is told to stop.
// The decoder keeps what the server sent; the machine decides whether it can show it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "slots/SpinData.h"

constexpr int kReelCount = 5;

// Empty when every spin of `spins` can be shown on a machine of `rows` rows whose symbols are
// `knownIds`; otherwise what is wrong with the first faulty part, for the log.
std::string checkSpinAnswer(const std::vector<SpinData>& spins, int rows, const std::set<int>& knownIds);
