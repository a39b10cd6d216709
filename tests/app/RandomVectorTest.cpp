// Drawing without replacement from the 48-bit generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/RandomVector.h"
#include "app/Util.h"

namespace {

TEST(RandomVector, DrawsEveryElementExactlyOnce) {
    std::vector<int32_t> values;
    // The values rise from -100 to 243 without repeats, so the sorted draws can be compared with
    // the input directly, and a lost or doubled element would show.
    for (int32_t i = 0; i < 50; ++i) values.push_back(i * 7 - 100);
    RandomVector bag(values);
    std::vector<int32_t> drawn;
    while (!bag.empty()) drawn.push_back(bag.getNext());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, values);
}

TEST(RandomVector, PicksTheIndexTheGeneratorGivesAndKeepsTheRestInOrder) {
    srand48(12345);
    // Takes the generator's first number to predict the pick, then seeds again so the bag gets the
    // same number. This works only as long as building a bag draws nothing. An index of 2, for
    // example, means 30 is drawn and the other six keep their order.
    const long first = lrand48();
    srand48(12345);
    RandomVector bag({10, 20, 30, 40, 50, 60, 70});
    const size_t expectedIndex = static_cast<size_t>(first) % 7;
    const int32_t expected = 10 * static_cast<int32_t>(expectedIndex + 1);
    EXPECT_EQ(bag.getNext(), expected);
    std::vector<int32_t> rest = {10, 20, 30, 40, 50, 60, 70};
    rest.erase(rest.begin() + static_cast<long>(expectedIndex));
    EXPECT_EQ(bag.values(), rest);
}

TEST(RandomVector, SameSeedSameOrder) {
    auto drawAll = [] {
        RandomVector bag({1, 2, 3, 4, 5, 6, 7, 8, 9});
        std::vector<int32_t> out;
        while (!bag.empty()) out.push_back(bag.getNext());
        return out;
    };
    srand48(99);
    const auto a = drawAll();
    srand48(99);
    EXPECT_EQ(drawAll(), a);
}

TEST(RandomVector, EmptyBagAnswersZeroAndStaysEmpty) {
    RandomVector bag;
    // Zero can also be a real element, so a caller has to ask empty() to tell the two apart.
    EXPECT_EQ(bag.getNext(), 0);
    EXPECT_TRUE(bag.empty());
    bag.add(5);
    EXPECT_EQ(bag.getNext(), 5);
    EXPECT_TRUE(bag.empty());
}

TEST(RandSeed, LeavesTheStrongSourceAlone) {
    // randNum draws from its own source: reseeding the 48-bit generator must not repeat its values.
    Util::randSeed();
    const uint32_t a = Util::randNum();
    Util::randSeed();
    const uint32_t b = Util::randNum();
    EXPECT_NE(a, b);
}

TEST(RandNum, CoversHighAndLowBits) {
    // Each bit must be seen set at least once, which fills the OR, and clear at least once, which
    // empties the AND. Over 256 draws a sound source practically never misses one, while a
    // generator limited to 31 bits would fail on the top bit.
    uint32_t anyOr = 0;
    uint32_t allAnd = ~0u;
    for (int i = 0; i < 256; ++i) {
        const uint32_t v = Util::randNum();
        anyOr |= v;
        allAnd &= v;
    }
    EXPECT_EQ(anyOr, ~0u);
    EXPECT_EQ(allAnd, 0u);
}

}  // namespace
