// LevelProgress: the numbers the top bar derives from the player's level and experience, defined for
// every value a server can send (zero, negative, huge).
#pragma once

namespace LevelProgress {

// experience / maxXp x 100, within 0..100; 0 when maxXp is zero or negative.
float percent(long long experience, long long maxXp);
// How long the bar takes from one percentage to another: 1 s upwards, (from - to) / 100 s down
// (a new level began).
float barSeconds(float from, float to);
// The level label's scale: 0.45 up to level 10, 0.3 from 11 to 100, 0.35 above.
float labelScale(int level);

}  // namespace LevelProgress
