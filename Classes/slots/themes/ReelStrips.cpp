/*
 * Turns five compact run-length strings into the symbol sequences of the reels and hands them out
 * by reel number. The first call to reelStrip expands every string through expand and keeps the
 * vectors for the life of the process, so later calls only pick one. Callers receive a reference
 * to this shared storage.
 */
#include "slots/themes/ReelStrips.h"

#include <array>
#include <sstream>
#include <string>

namespace {

// Written as runs: "vxn" is n consecutive entries v.
const char* const kRuns[kReelCount] = {
    "5x2 3x3 4x3 1x3 9x3 3x3 4x3 1x3 6x3 3x3 2x3 5x3 4x3 6x3 3x3 8x3 7x3 3x3 1x3 2x3 3x3 4x3 8x3 9x3 2x3 "
    "6x3 2x3 7x3 1x3 4x3 9x3 1x3 4x3 8x3 7x3 2x3 5x3 1x3 2x3 1 5 6 7 2 1 7 1 6 9 4 1 10 2 3 2 3 4 2 9 6 "
    "10 2 4 5 4 1 3 1 2 8 3 10 3 8 5 8 3 4 7 9 4",
    "1x2 4x6 3x3 1x3 2x3 3x3 1x3 10 8x3 2x3 7x3 6x3 2x3 1x3 4x3 1x3 10 4x3 8x3 5x3 3x6 7x3 9x3 3x3 6x3 "
    "8x3 5x3 4x3 9x3 2x9 3x3 7x3 4x3 1x3 9x3 6x3 5x3 4x2 8 9 3 5 1 6 3 1x2 10 9 4 2 6 1 7 8 3 7 5 2 3 "
    "10 4 7 9 2x2 10 2x2 3 5 1 4 6 1 8 3 4",
    "4x5 8x3 3x3 1x6 4x3 9x3 3x6 5x3 9x3 6x3 2x3 3x6 7x3 4x3 6x3 8x3 2x9 1x3 5x3 9x3 1x3 4x3 1x3 7x3 8x3 "
    "1x3 2x3 6x3 3x3 4x3 2x3 7x3 5x3 1 4 10 1 3 7 1 2 1 3 5 9 2x3 6 9 4 6 7 4 2 5 2 3 9 8 4 8 5 1x2 7 4 "
    "3 6 3x2 10 4 8",
    "7x2 9x3 4x3 2x3 7x3 8x3 7x3 9x3 6x3 2x3 1x3 10 5x3 2x3 8x3 1x3 4x3 3x3 1x6 10 9x3 4x6 5x3 6x3 3x9 "
    "2x3 3x3 6x3 8x3 2x3 4x3 1x3 2x3 10 5x3 3x3 1x3 4x4 2 1 3 9 2 4 10 3 7 3 2 1x3 6 3 8 9 4 2 10 7 4 "
    "5x2 6 4 5 3 4 10 2 7 3 8 9 1 8 1 2 6",
    "4x2 8x3 2x3 1x3 4x3 9x3 2x3 6x3 7x3 5x3 3x3 1x6 2x3 3x3 6x3 3x3 8x3 7x3 3x3 9x3 4x3 5x3 2x3 1x3 4x3 "
    "3 1 6 1 6 7 2 5 3 4 1 10 3x2 7 4 2 5 4 2 1 10 8 2 9 8 4 9",
};

// Words are read left to right, so text order is strip order: "5x2 3x3" becomes 5 5 3 3 3.
// std::stoi throws on a word that does not start with a number.
std::vector<int> expand(const char* runs) {
    std::vector<int> strip;
    std::istringstream words(runs);
    std::string word;
    while (words >> word) {
        const size_t times = word.find('x');
        const int value = std::stoi(word.substr(0, times));
        // A word without an 'x' is a single entry: for "10", find gives npos, the substr above
        // takes the whole word, and the count is 1.
        const int count = times == std::string::npos ? 1 : std::stoi(word.substr(times + 1));
        strip.insert(strip.end(), static_cast<size_t>(count), value);
    }
    return strip;
}

}  // namespace

const std::vector<int>& reelStrip(int reel) {
    static const std::array<std::vector<int>, kReelCount> strips = [] {
        std::array<std::vector<int>, kReelCount> built;
        for (int i = 0; i < kReelCount; ++i) built[static_cast<size_t>(i)] = expand(kRuns[i]);
        return built;
    }();
    static const std::vector<int> none;
    // The range check must come before the index, because operator[] on the array makes none; reel
    // -1 or 5 gets the static empty vector, so the returned reference stays valid either way.
    return reel >= 0 && reel < kReelCount ? strips[static_cast<size_t>(reel)] : none;
}
