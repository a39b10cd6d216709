// Player levels: experience is counted within the level (it restarts at a level-up, carrying the
// excess), one point per coin staked; each level-up pays a coin bonus.
#pragma once

#include <cstdint>

namespace slotsrv {

constexpr int64_t kMaxLevel = 999;

int64_t experienceForLevel(int64_t level);  // points needed to leave `level`
int64_t levelUpBonus(int64_t newLevel);

struct LevelProgress {
    int64_t level = 1;
    int64_t experience = 0;
    int64_t bonus = 0;  // coins for the levels gained
    bool leveledUp = false;
};

LevelProgress gainExperience(int64_t level, int64_t experience, int64_t gained);

}  // namespace slotsrv
