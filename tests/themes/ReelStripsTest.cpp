// The five strips: their lengths, their ids (never the jackpot symbol), and what a reel built from
// a theme row shows before its first spin.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/testing/EngineTest.h"
#include "slots/SlotsColumn.h"
#include "slots/SlotsItem.h"
#include "slots/themes/ReelStrips.h"
#include "slots/themes/SlotsTheme.h"

namespace {

// Only the ends of a strip are written out here; between them the test checks just the length and
// the range of the ids.
struct StripCase {
    int reel;
    size_t length;
    std::vector<int> head;  // the first entries
    std::vector<int> tail;  // the last entries
};

void PrintTo(const StripCase& c, std::ostream* out) {
    *out << "reel " << c.reel;
}

class Strip : public ::testing::TestWithParam<StripCase> {};

TEST_P(Strip, HoldsItsEntriesInOrderAndOnlyReelSymbols) {
    const StripCase& c = GetParam();
    const std::vector<int>& strip = reelStrip(c.reel);
    // Fatal, because std::equal below takes its length from head and tail alone and would read
    // past a strip that is too short.
    ASSERT_EQ(strip.size(), c.length);
    EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), strip.begin()));
    // Both sides run backwards, so the tail is matched against the strip's end: for reel 0 first
    // 4, then 9, then 7.
    EXPECT_TRUE(std::equal(c.tail.rbegin(), c.tail.rend(), strip.rbegin()));
    for (int id : strip) {
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 10) << "the jackpot symbol never rides a strip";
    }
}

INSTANTIATE_TEST_SUITE_P(Reels, Strip,
                         ::testing::Values(StripCase{0, 158, {5, 5, 3, 3, 3, 4}, {8, 3, 4, 7, 9, 4}},
                                           StripCase{1, 160, {1, 1, 4, 4, 4, 4, 4, 4, 3}, {6, 1, 8, 3, 4}},
                                           StripCase{2, 157, {4, 4, 4, 4, 4, 8}, {3, 3, 10, 4, 8}},
                                           StripCase{3, 161, {7, 7, 9, 9, 9, 4}, {8, 1, 2, 6}},
                                           StripCase{4, 105, {4, 4, 8, 8, 8, 2}, {9, 8, 4, 9}}));

TEST(Strips, EveryMachineSpinsTheSameFiveAndNoReelBeyondThem) {
    for (const SlotsTheme& theme : slotsThemes()) {
        // Compares addresses: the machines must share one strip object, not hold equal copies.
        for (int reel = 0; reel < kReelCount; ++reel) EXPECT_EQ(&theme.strip(reel), &reelStrip(reel));
    }
    // An index just outside either end gives an empty strip.
    EXPECT_TRUE(reelStrip(-1).empty());
    EXPECT_TRUE(reelStrip(kReelCount).empty());
}

using ThemeReels = engine::testing::EngineTest;

TEST_F(ThemeReels, BeforeTheFirstSpinEveryReelShowsTheStartOfItsStrip) {
    for (const SlotsTheme& theme : slotsThemes()) {
        // The columns take their symbols and cell background from this atlas, so it is loaded
        // before they are made.
        ASSERT_TRUE(
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(theme.mainAtlas() + ".plist"));
        engine::Scene* stage = engine::Scene::create();
        runScene(stage);
        const WheelItemMap items = theme.itemMap();
        for (int reel = 0; reel < kReelCount; ++reel) {
            SlotsColumn* column = SlotsColumn::create(theme.reelSize, theme.rows, items, theme.strip(reel),
                                                      theme.cellBackgroundFrame());
            ASSERT_NE(column, nullptr) << theme.word << " reel " << reel;
            stage->addChild(column);
            for (int row = 0; row < theme.rows; ++row) {
                // Rows run against the strip: with 3 rows, row 0 shows entry 2 and row 2 shows
                // entry 0, so reel 0 reads 3, 5, 5 from row 0 on.
                const int id = theme.strip(reel)[static_cast<size_t>(theme.rows - 1 - row)];
                EXPECT_EQ(column->getItemAtRow(row)->getImageName(), items.at(id).imageName)
                    << theme.word << " reel " << reel << " row " << row;
            }
        }
        step(1);
        // Taken out again so that one machine's frames cannot stand in for frames the next one
        // lacks.
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(theme.mainAtlas() + ".plist");
    }
}

// Looks at the strip's data alone; the test above ties these entries to the rows of a column.
TEST(ThemeReel, TheFirstReelOfAThreeRowMachineShowsFiveFiveThreeFromTheBottom) {
    const std::vector<int>& strip = reelStrip(0);
    EXPECT_EQ(std::vector<int>(strip.begin(), strip.begin() + 3), (std::vector<int>{5, 5, 3}));
}

}  // namespace
