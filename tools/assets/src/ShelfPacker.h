// Packing frames into one texture: rows ("shelves") filled left to right, tallest frames first.
#pragma once

#include <string>
#include <vector>

namespace assets {

struct PackedRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct PackResult {
    std::vector<PackedRect> rects;  // in the order of the sizes given
    int width = 0;
    int height = 0;
    std::string error;  // a frame wider than the largest texture; empty on success
    bool ok() const { return error.empty(); }
};

// Frames keep `padding` transparent pixels between each other so filtering never bleeds across.
// The texture width is the smallest power of two (at most maxWidth) that gives a roughly square sheet.
PackResult packShelves(const std::vector<PackedRect>& sizes, int padding = 2, int maxWidth = 4096);

}  // namespace assets
