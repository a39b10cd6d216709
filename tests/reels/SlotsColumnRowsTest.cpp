// What a reel shows: the strip before the first spin, random symbols without a strip, the result
// rows after settling with their drawing order, row positions, reset, hiding and tints.
#include <gtest/gtest.h>

#include <algorithm>

#include "ReelFixture.h"
#include "engine/actions/Actions.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "slots/SlotsColumn.h"
#include "slots/SlotsItem.h"
#include "ui/RandomSource.h"

namespace {

const std::vector<int> kStrip = {5, 5, 3, 3, 3, 4, 4, 4, 1, 1, 1, 9, 9, 9};

std::string picture(int id) {
    return reeltest::ozItems().at(id).imageName;
}

class ReelRows : public reeltest::ReelTest {
  protected:
    // An Oz reel at its place in the machine, settled on `result`.
    SlotsColumn* settledOn(const std::vector<int>& result) {
        SlotsColumn* reel = addColumn(105, 273, 3, kStrip, engine::Vec2(327, 353));
        if (!reel) return nullptr;
        reel->start();
        frame(7);
        reel->stop(result, 0);
        frame(40);
        return reel->isStoped() ? reel : nullptr;
    }
    // Picture names from the top row down, as row 0 is the highest on screen.
    std::vector<std::string> rows(const SlotsColumn* reel) const {
        std::vector<std::string> shown;
        for (int r = 0; r < reel->getRows(); ++r) shown.push_back(reel->getItemAtRow(r)->getImageName());
        return shown;
    }
    // The position among the container's children, where later children are drawn over earlier
    // ones. A cell that is not a child gives the number of children.
    int drawIndex(const SlotsColumn* reel, const SlotsItem* cell) const {
        const auto& children = reel->getContainer()->getChildren();
        return static_cast<int>(std::find(children.begin(), children.end(), cell) - children.begin());
    }
};

TEST_F(ReelRows, BeforeTheFirstSpinTheStripShowsFromItsFirstEntryBottomRowFirst) {
    SlotsColumn* reel = addColumn(105, 273, 3, kStrip);
    ASSERT_NE(reel, nullptr);
    // The strip starts 5, 5, 3 and fills upwards: the bottom row takes the first 5, the middle the
    // second and the top row the 3.
    EXPECT_EQ(rows(reel), (std::vector<std::string>{picture(3), picture(5), picture(5)}));
    // Cells are stacked from the bottom, lower cells over upper ones.
    const auto& cells = reel->getItems();
    // Five cells serve three visible rows, so two of them lie outside the window at rest.
    ASSERT_EQ(cells.size(), 5u);
    for (int j = 0; j < 5; ++j) {
        // A row is 273 / 3 = 91 high, so centres start at 45.5 and the next is 136.5. The drawing
        // order falls from 6 for the bottom cell to 2 for the highest.
        EXPECT_FLOAT_EQ(cells[j]->getPosition().y, 45.5f + 91.0f * j);
        EXPECT_EQ(cells[j]->getZOrder(), 3 - j + 3);
    }
}

TEST_F(ReelRows, WithoutAStripTheReelDrawsRandomKeys) {
    uint32_t next = 0;
    // Yields 0, 1, 2 and so on, each picking the key at that index. Cells fill from the bottom, so
    // ids 1, 2, 3 read as 3, 2, 1 from the top.
    RandomSource::replace([&next] { return next++; });
    SlotsColumn* reel = addColumn(105, 273, 3, {});
    ASSERT_NE(reel, nullptr);
    EXPECT_EQ(rows(reel), (std::vector<std::string>{picture(3), picture(2), picture(1)}));

    RandomSource::replace([] { return 9u; });  // the tenth key: id 10
    reel->start();
    frame(4);
    // After four frames this cell must already carry a newly drawn symbol, which shows that
    // spinning draws from the random source too.
    EXPECT_EQ(reel->getItems()[3 % 5]->getImageName(), picture(10));
}

TEST_F(ReelRows, AfterSettlingRowZeroShowsTheFirstResultAndRowPositionsMatchTheCells) {
    SlotsColumn* reel = settledOn({3, 4, 8});
    ASSERT_NE(reel, nullptr);
    EXPECT_EQ(rows(reel), (std::vector<std::string>{picture(3), picture(4), picture(8)}));
    // The reel is centred on 353 with rows 91 high: 353 + 91 = 444 for the top row and 353 - 91 =
    // 262 for the bottom one.
    const float rowY[] = {444, 353, 262};
    for (int r = 0; r < 3; ++r) {
        const engine::Vec2 centre = reel->getItemPosition(r);
        EXPECT_FLOAT_EQ(centre.x, 327);
        EXPECT_FLOAT_EQ(centre.y, rowY[r]) << "row " << r;
        const SlotsItem* cell = reel->getItemAtRow(r);
        // Cell positions are relative to the scrolling container, so they are converted to world
        // space before being compared with the row centres.
        const engine::Vec2 cellCentre = cell->getParent()->convertToWorldSpace(cell->getPosition());
        EXPECT_FLOAT_EQ(cellCentre.y, rowY[r]) << "row " << r;
    }
}

TEST_F(ReelRows, ALayerOneSymbolIsDrawnOverItsNeighbours) {
    SlotsColumn* reel = settledOn({1, 10, 2});
    ASSERT_NE(reel, nullptr);
    const SlotsItem* top = reel->getItemAtRow(0);
    const SlotsItem* scatter = reel->getItemAtRow(1);
    const SlotsItem* bottom = reel->getItemAtRow(2);
    // A settled row gets its index plus 4, and a layer adds 100: rows 0 and 2 give 4 and 6, and
    // the layer-1 scatter in row 1 gives 5 + 100 = 105.
    EXPECT_EQ(top->getZOrder(), 4);
    EXPECT_EQ(scatter->getZOrder(), 105);
    EXPECT_EQ(bottom->getZOrder(), 6);
    // Checks the real order of the children as well, since the numbers alone do not show that the
    // container was sorted by them.
    EXPECT_GT(drawIndex(reel, scatter), drawIndex(reel, top));
    EXPECT_GT(drawIndex(reel, scatter), drawIndex(reel, bottom));
    EXPECT_GT(drawIndex(reel, bottom), drawIndex(reel, top));
}

TEST_F(ReelRows, WhileSpinningNoCellKeepsADrawingOrder) {
    SlotsColumn* reel = settledOn({1, 10, 2});
    ASSERT_NE(reel, nullptr);
    // Starts from a settled reel so that there are orders of 4, 105 and 6 to be cleared; a new
    // spin must bring every cell back to 0.
    reel->start();
    frame(20);
    for (const SlotsItem* cell : reel->getItems()) EXPECT_EQ(cell->getZOrder(), 0);
}

TEST_F(ReelRows, ResetRepaintsTheRowsInPlaceWithLowerRowsOnTop) {
    SlotsColumn* reel = settledOn({1, 2, 3});
    ASSERT_NE(reel, nullptr);
    const float offset = reel->getContentOffset().y;
    // Hiding affects only the symbol inside the cell, and the reset further down has to make it
    // visible again.
    reel->hideItem(1);
    EXPECT_FALSE(reel->getItemAtRow(1)->getSymbol()->isVisible());
    EXPECT_TRUE(reel->getItemAtRow(1)->isVisible()) << "the background stays";
    reel->reset({4, 4, 10}, true);
    EXPECT_EQ(rows(reel), (std::vector<std::string>{picture(4), picture(4), picture(10)}));
    // After a reset the order is the row index plus 1, again with 100 per layer, so the scatter in
    // row 2 gets 3 + 100 = 103.
    EXPECT_EQ(reel->getItemAtRow(0)->getZOrder(), 1);
    EXPECT_EQ(reel->getItemAtRow(1)->getZOrder(), 2);
    EXPECT_EQ(reel->getItemAtRow(2)->getZOrder(), 103);
    EXPECT_TRUE(reel->getItemAtRow(1)->getSymbol()->isVisible());
    frame(5);
    // A few frames pass first, so a movement that the reset might have started would show up in
    // the offset.
    EXPECT_FLOAT_EQ(reel->getContentOffset().y, offset);
}

TEST_F(ReelRows, RowOperationsReachTheCellOfThatRow) {
    SlotsColumn* reel = settledOn({1, 2, 3});
    ASSERT_NE(reel, nullptr);
    reel->setItemImage(2, "oz_item_wild.png");
    EXPECT_EQ(reel->getItemAtRow(2)->getImageName(), "oz_item_wild.png");
    reel->showAnimAtIndex(engine::ScaleTo::create(0.5f, 2.0f), 0);
    // Enough frames for the half-second scaling to end, so row 0 must stand at exactly 2 while its
    // neighbour keeps 1.
    frame(31);
    EXPECT_FLOAT_EQ(reel->getItemAtRow(0)->getSymbol()->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(reel->getItemAtRow(1)->getSymbol()->getScale(), 1.0f);
    reel->hideItem(0);
    reel->hideItem(2);
    // Showing one row must leave the other hidden one alone; only showAllItem brings row 2 back.
    reel->showItem(0);
    EXPECT_TRUE(reel->getItemAtRow(0)->getSymbol()->isVisible());
    EXPECT_FALSE(reel->getItemAtRow(2)->getSymbol()->isVisible());
    reel->showAllItem();
    EXPECT_TRUE(reel->getItemAtRow(2)->getSymbol()->isVisible());
}

TEST_F(ReelRows, TintsAndScaleApplyToCellsAsTheyArePlaced) {
    SlotsColumn* reel = addColumn(105, 273, 3, kStrip, engine::Vec2(327, 353));
    ASSERT_NE(reel, nullptr);
    // The second argument is a symbol id, not a row: with the result 2, 1, 2 the red falls on rows
    // 0 and 2 and the blue background on row 1.
    reel->setItemColor(engine::Color3B::RED, 2);
    reel->setItemBgColor(engine::Color3B::BLUE, 1);
    reel->setItemScale(0.5f);
    EXPECT_FLOAT_EQ(reel->getItemScale(), 0.5f);
    reel->start();
    frame(7);
    reel->stop({2, 1, 2}, 0);
    frame(40);
    EXPECT_EQ(reel->getItemAtRow(0)->getSymbol()->getColor(), engine::Color3B::RED);
    // The cell's own colour is the background tint and its symbol is coloured separately, so
    // neither tint may spill over to the other.
    EXPECT_EQ(reel->getItemAtRow(0)->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(reel->getItemAtRow(1)->getSymbol()->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(reel->getItemAtRow(1)->getColor(), engine::Color3B::BLUE);
    EXPECT_EQ(reel->getItemAtRow(2)->getSymbol()->getColor(), engine::Color3B::RED);
    for (const SlotsItem* cell : reel->getItems()) EXPECT_FLOAT_EQ(cell->getScale(), 0.5f);
}

struct BadReel {
    const char* name;
    float height;
    int rows;
    WheelItemMap items;
    std::vector<int> strip;
};

// GoogleTest finds this by name and prints the case name instead of the raw bytes of the struct.
void PrintTo(const BadReel& c, std::ostream* out) {
    *out << c.name;
}

class ReelCreation : public reeltest::ReelTest, public ::testing::WithParamInterface<BadReel> {};

TEST_P(ReelCreation, RefusesWhatItCannotDraw) {
    const BadReel& c = GetParam();
    EXPECT_EQ(SlotsColumn::create(engine::Size(105, c.height), c.rows, c.items, c.strip, "oz_item_bg.png"),
              nullptr);
}

// Id 42 has no entry in the picture map, whereas "nowhere.png" has an entry but no loaded sprite
// frame; both must make create() return null. The names become part of the test names, so they may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Reels, ReelCreation,
    ::testing::Values(BadReel{"NoRows", 273, 0, reeltest::ozItems(), kStrip},
                      BadReel{"NoHeight", 0, 3, reeltest::ozItems(), kStrip},
                      BadReel{"NoSymbols", 273, 3, {}, {}},
                      BadReel{"StripIdWithoutPicture", 273, 3, reeltest::ozItems(), {5, 42, 3}},
                      BadReel{"PictureNotLoaded", 273, 3, {{1, {"nowhere.png", 0}}}, {1}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ReelRows, AnUnknownResultIdKeepsThePictureAndIsLogged) {
    SlotsColumn* reel = settledOn({1, 99, 3});
    ASSERT_NE(reel, nullptr);
    // The bad id in the middle must not disturb the rows around it, which still show the pictures
    // of 1 and 3.
    EXPECT_TRUE(logContains("no picture for symbol 99"));
    EXPECT_EQ(reel->getItemAtRow(0)->getImageName(), picture(1));
    EXPECT_EQ(reel->getItemAtRow(2)->getImageName(), picture(3));
}

TEST_F(ReelRows, AShortResultIsLoggedAndFilledFromTheStrip) {
    SlotsColumn* reel = addColumn(105, 273, 3, kStrip);
    ASSERT_NE(reel, nullptr);
    reel->start();
    frame(7);
    reel->stop({10}, 0);
    frame(40);
    // The failed check is only logged, so the spin carries on: the reel still settles and the
    // single id given lands in row 0.
    EXPECT_TRUE(logContains("Assert failed: a reel result holds one id per row"));
    EXPECT_TRUE(reel->isStoped());
    EXPECT_EQ(reel->getItemAtRow(0)->getImageName(), picture(10));
}

}  // namespace

namespace {

TEST_F(ReelRows, ResetPutsThePictureBackAfterAnActionChangedIt) {
    SlotsColumn* reel = settledOn({1, 2, 3});
    ASSERT_NE(reel, nullptr);
    engine::Sprite* symbol = reel->getItemAtRow(1)->getSymbol();
    // Swaps the frame directly on the sprite, bypassing the cell. Row 1 already holds id 2, so a
    // reset that skipped unchanged ids would leave the wrong picture in place.
    symbol->setSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("oz_item_wild.png"));
    reel->reset({1, 2, 3}, true);
    EXPECT_TRUE(
        symbol->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture(2))));
}

}  // namespace
