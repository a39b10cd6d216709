/*
 * Lists the classes a win reaches, lowest first, by comparing it with fixed multiples of the total
 * bet.
 */
#include "math/WinClass.h"

#include <cstddef>

namespace slotsrv {

namespace {

const WinClass kSmall[] = {{"TINY_WIN", 0}, {"SMALL_WIN", 1}, {"MIDDLE_WIN", 3}, {"HIGH_WIN", 5}};
const WinClass kBig[] = {{"BIG_WIN", 10}, {"SUPER_WIN", 25}, {"MEGA_WIN", 50}};

template <size_t N>
std::vector<WinClass> reached(const WinClass (&table)[N], int64_t win, int64_t totalBet) {
    std::vector<WinClass> out;
    // With a total bet of 0 each threshold would be 0 and all classes would count as reached.
    if (win <= 0 || totalBet <= 0) return out;
    for (const WinClass& c : table) {
        // Multiplying avoids the rounding of a division: at bet 100, a win of 299 stays below the
        // 3x class and 300 reaches it.
        if (win >= int64_t(c.multiple) * totalBet) out.push_back(c);
    }
    return out;
}

}  // namespace

std::vector<WinClass> smallWinClasses(int64_t win, int64_t totalBet) {
    return reached(kSmall, win, totalBet);
}

std::vector<WinClass> bigWinClasses(int64_t win, int64_t totalBet) {
    return reached(kBig, win, totalBet);
}

}  // namespace slotsrv
