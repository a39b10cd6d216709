// Win classes by win over total bet: "win_type" holds every small class reached (tiny, small,
// middle, high) and every big one (big, super, mega); the client counts the keys.
#pragma once

#include <cstdint>
#include <vector>

namespace slotsrv {

struct WinClass {
    const char* name;
    int multiple;  // the class starts at this many times the total bet (0: any win)
};

std::vector<WinClass> smallWinClasses(int64_t win, int64_t totalBet);
std::vector<WinClass> bigWinClasses(int64_t win, int64_t totalBet);

}  // namespace slotsrv
