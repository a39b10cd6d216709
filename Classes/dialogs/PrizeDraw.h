// PrizeDraw: how the daily bonus takes an amount from one of its lists. With one value left it is
// taken; otherwise the value at r mod (n - 1), so the list's last value is always the final draw.
// The taken value (its first occurrence) leaves the list.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace prize_draw {

// Nothing when the list is empty.
std::optional<int> take(std::vector<int>& list, uint32_t random);

}  // namespace prize_draw
