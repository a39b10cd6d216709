/*
 * Computes level thresholds and bonuses, and applies earned experience across as many levels as it
 * covers.
 */
#include "game/Levels.h"

namespace slotsrv {

int64_t experienceForLevel(int64_t level) {
    return 1000 * level * level;
}

int64_t levelUpBonus(int64_t newLevel) {
    return 1000 * newLevel;
}

LevelProgress gainExperience(int64_t level, int64_t experience, int64_t gained) {
    LevelProgress p{level, experience + gained, 0, false};
    // From level 1 with 5500 points, 1000 and 4000 are spent, giving level 3, 500 left and a bonus
    // of 2000 + 3000. At kMaxLevel points just accumulate.
    while (p.level < kMaxLevel && p.experience >= experienceForLevel(p.level)) {
        p.experience -= experienceForLevel(p.level);
        ++p.level;
        p.bonus += levelUpBonus(p.level);
        p.leveledUp = true;
    }
    return p;
}

}  // namespace slotsrv
