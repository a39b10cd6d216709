/*
 * Pure arithmetic without shared state, so the functions can be called in any order.
 */
#include "lobby/LevelProgress.h"

#include <algorithm>

namespace LevelProgress {

float percent(long long experience, long long maxXp) {
    if (maxXp <= 0 || experience <= 0) return 0;
    // Dividing as double keeps fractions: 1 of 8 gives 12.5, not 0.
    const double p = static_cast<double>(experience) / static_cast<double>(maxXp) * 100.0;
    return static_cast<float>(std::min(p, 100.0));
}

float barSeconds(float from, float to) {
    return to >= from ? 1.0f : (from - to) / 100.0f;
}

float labelScale(int level) {
    if (level <= 10) return 0.45f;
    return level <= 100 ? 0.3f : 0.35f;
}

}  // namespace LevelProgress
