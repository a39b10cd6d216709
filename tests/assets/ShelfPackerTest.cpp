/*
 * These tests check the shelf packer through its results: frames keep their order and size, stay
 * inside the sheet and keep the padding between them. A repeatable list of mixed sizes serves the
 * general checks, and small hand-written lists cover the wide, refused and empty cases.
 */
#include <gtest/gtest.h>

#include "ShelfPacker.h"

namespace assets {
namespace {

// Two rectangles are apart when the gap on at least one axis is no smaller than the padding. With
// padding 2, a frame ending at x = 10 allows a neighbour at 12 but not at 11, unless they are
// clear vertically.
bool apart(const PackedRect& a, const PackedRect& b, int padding) {
    return a.x + a.w + padding <= b.x || b.x + b.w + padding <= a.x || a.y + a.h + padding <= b.y ||
           b.y + b.h + padding <= a.y;
}

std::vector<PackedRect> mixedSizes() {
    std::vector<PackedRect> sizes;
    // The fixed seed gives the same sizes on each run, so a failure can be repeated.
    uint32_t seed = 7;
    for (int i = 0; i < 120; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Widths run from 8 to 307 and heights from 6 to 95. The shifts leave values that fit an
        // int, so the remainders are never negative.
        sizes.push_back({0, 0, 8 + static_cast<int>(seed >> 16) % 300, 6 + static_cast<int>(seed >> 8) % 90});
    }
    return sizes;
}

TEST(ShelfPacker, EveryFrameFitsTheSheetWithoutTouchingAnother) {
    const std::vector<PackedRect> sizes = mixedSizes();
    const PackResult r = packShelves(sizes, 2);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.rects.size(), sizes.size());
    for (size_t i = 0; i < r.rects.size(); ++i) {
        const PackedRect& a = r.rects[i];
        // Results are matched to the input by index, so the packer has to return the rectangles in
        // the order given.
        EXPECT_EQ(a.w, sizes[i].w);
        EXPECT_EQ(a.h, sizes[i].h);
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.w, r.width);
        EXPECT_LE(a.y + a.h, r.height);
        for (size_t j = i + 1; j < r.rects.size(); ++j)
            EXPECT_TRUE(apart(a, r.rects[j], 2)) << i << " and " << j;
    }
}

TEST(ShelfPacker, SheetWidthIsAPowerOfTwoAndTheSheetIsNotMostlyEmpty) {
    const PackResult r = packShelves(mixedSizes(), 2);
    ASSERT_TRUE(r.ok());
    // Clearing the lowest set bit leaves 0 only for a power of two: 1024 & 1023 is 0.
    EXPECT_EQ(r.width & (r.width - 1), 0);
    long long used = 0;
    for (const PackedRect& p : r.rects) used += static_cast<long long>(p.w) * p.h;
    EXPECT_GT(used * 2, static_cast<long long>(r.width) * r.height) << "less than half the sheet is used";
}

TEST(ShelfPacker, ASingleWideFrameWidensTheSheet) {
    const PackResult r = packShelves({{0, 0, 1000, 20}}, 2);
    ASSERT_TRUE(r.ok());
    // 1024 is the first power of two that holds a frame 1000 wide.
    EXPECT_EQ(r.width, 1024);
    EXPECT_EQ(r.rects[0].x, 0);
}

TEST(ShelfPacker, RefusesFramesItCannotPlace) {
    // The width of 5000 exceeds the limit of 4096 passed here. The other two have a zero or
    // negative side.
    EXPECT_FALSE(packShelves({{0, 0, 5000, 10}}, 2, 4096).ok());
    EXPECT_FALSE(packShelves({{0, 0, 0, 10}}).ok());
    EXPECT_FALSE(packShelves({{0, 0, 10, -1}}).ok());
}

TEST(ShelfPacker, NothingToPackGivesAnEmptySheet) {
    const PackResult r = packShelves({});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.rects.empty());
}

}  // namespace
}  // namespace assets
