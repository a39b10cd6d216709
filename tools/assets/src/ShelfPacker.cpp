/*
 * Places frames on shelves in a single pass: it checks the sizes, picks a sheet width from the
 * padded area, then lays the frames out from tallest to shortest. Sorting goes through an index
 * list, so the result keeps the caller's order.
 */
#include "ShelfPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace assets {

PackResult packShelves(const std::vector<PackedRect>& sizes, int padding, int maxWidth) {
    PackResult result;
    result.rects = sizes;
    long long area = 0;
    int widest = 0;
    for (const PackedRect& r : sizes) {
        if (r.w <= 0 || r.h <= 0) return {{}, 0, 0, "a frame has no size"};
        area += static_cast<long long>(r.w + padding) * (r.h + padding);
        widest = std::max(widest, r.w + padding);
    }
    if (widest > maxWidth) return {{}, 0, 0, "a frame is wider than " + std::to_string(maxWidth)};
    // Doubles from 64 until the widest frame fits and the square holds the area plus 20 percent.
    // Three 100x50 frames with padding 2 need 15912 * 1.2, about 19094; 128 squared is too little,
    // so the width is 256.
    int width = 64;
    while (width < maxWidth && (width < widest || static_cast<long long>(width) * width < area * 1.2))
        width *= 2;

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps equal heights in input order, so the same input gives the same sheet.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        PackedRect& r = result.rects[i];
        // Padding is left out of this test because the last frame of a shelf needs none after it.
        if (x + r.w > width) {
            y += shelf + padding;
            x = 0;
            shelf = 0;
        }
        r.x = x;
        r.y = y;
        x += r.w + padding;
        shelf = std::max(shelf, r.h);
    }
    result.width = width;
    // Rounds the height up to a multiple of 4: 102 becomes 104. Empty input would give 0, so it is
    // raised to 1.
    result.height = std::max(1, (y + shelf + 3) / 4 * 4);
    return result;
}

}  // namespace assets
