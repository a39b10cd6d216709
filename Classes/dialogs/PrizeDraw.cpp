/*
 * Draws one value from a list and removes it, with the caller supplying the random number.
 */
#include "dialogs/PrizeDraw.h"

#include <algorithm>

namespace prize_draw {

std::optional<int> take(std::vector<int>& list, uint32_t random) {
    if (list.empty()) return std::nullopt;
    const size_t n = list.size();
    // A single value is handled apart because n - 1 would make the modulus zero. {5, 10, 20} with
    // random 7 gives index 7 % 2 = 1, so 10.
    const int value = n == 1 ? list.front() : list[random % (n - 1)];
    list.erase(std::find(list.begin(), list.end(), value));
    return value;
}

}  // namespace prize_draw
