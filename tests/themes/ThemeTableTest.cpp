// Every machine's row against the values it must hold: identity and rules, geometry, the eleven
// symbols with their layers, animations, atlases, paytable values; and every name the rows build
// exists in the generated resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SpriteFrameCache.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"
#include "slots/themes/ReelStrips.h"
#include "slots/themes/SlotsTheme.h"

namespace {

// An animation a machine must have. The tests look it up by symbol id, so the order of a machine's
// list carries no meaning.
struct ExpectedAnimation {
    int id;
    const char* firstFrame;
    // The frame's number takes the place of %d, and firstFrame is the same name with number 0.
    const char* format;
    // Numbering starts at 0, so 19 frames end with number 18.
    int frames;
    engine::Vec2 offset;
};

// Filled by position: {3, 150, 300, 300, 175} means 3 pages, arrows 150 from the middle, arrows
// and back button 300 from the top, and the page 175 from the top.
struct ExpectedPaytable {
    int pages;
    float arrowX;
    float arrowsFromTop;
    float backFromTop;
    float pageFromTop;
};

// What one machine's row must hold. The table below fills it by position, so a field added or
// moved here has to be added or moved in every entry. Neighbouring numbers convert into each other
// without an error, so two swapped values still compile and show up only as a failing test.
struct ExpectedMachine {
    const char* className;
    // The key the tests find a machine's row with; the remaining fields are compared with what
    // that lookup returns.
    int gameId;
    const char* word;
    int lines;
    int slotsType;
    // Multiplied by the kind of big win, with one fixed second added on top.
    int bigWinSecondsPerType;
    float levelUpWait;
    // Compared with the same number as the first value of paytable below, so the two must agree in
    // each entry.
    int paytablePages;
    bool countsInterstitials;
    // Ties three other fields together: reelHeight is rows times cellHeight, and cellBackgroundY
    // holds this many values.
    int rows;
    float reelWidth;
    float reelHeight;
    float cellHeight;
    // The centre of reel 0; the others follow at reelSpacing. Cowboy's 337 with a spacing of 100
    // puts the five reels at 337, 437, 537, 637 and 737. The middle reel comes out at 537 in every
    // entry.
    float firstReelX;
    // From centre to centre, so it need not equal reelWidth: vampire's reels are 96 wide and 104
    // apart, which leaves 8 between them.
    float reelSpacing;
    float reelY;
    // In rising order, one cellHeight apart: cowboy's 242, 324, 406 are 82 apart. With three rows
    // the middle value is reelY itself.
    std::vector<float> cellBackgroundY;
    // The place in the list decides the id, not the number in the file name: cowboy's id 8 is
    // cowboy_item_9.png and its id 9 is cowboy_item_8.png.
    std::vector<std::string> pictures;  // ids 1 ... 11
    // The ids on layer 1. An id left out must be on layer 0, so pet's empty list asks for layer 0
    // throughout.
    std::vector<int> layerOne;
    // The complete list: an id left out must have no animation at all.
    std::vector<ExpectedAnimation> animations;
    // Bare names, to which the test adds the machine's folder. They are compared as a whole list,
    // so their order counts.
    std::vector<std::string> atlases;
    ExpectedPaytable paytable;
};

// Stands in the same namespace as the type, where GoogleTest's lookup finds it.
void PrintTo(const ExpectedMachine& machine, std::ostream* out) {
    *out << machine.className;
}

// The values are written out and not taken from the theme table, so a change to a machine's row
// fails here until the same change is made in both places. Two suites run over these entries: one
// compares the values, the other uses only the gameId to look for the resources.
const ExpectedMachine kMachines[] = {
    {"CowboySlotsScene",
     2,
     "cowboy",
     30,
     0,
     2,
     3,
     3,
     true,
     3,
     100,
     246,
     82,
     337,
     100,
     324,
     {242, 324, 406},
     {"cowboy_item_1.png", "cowboy_item_2.png", "cowboy_item_3.png", "cowboy_item_4.png", "cowboy_item_5.png",
      "cowboy_item_6.png", "cowboy_item_7.png", "cowboy_item_9.png", "cowboy_item_8.png",
      "cowboy_item_wild.png", "item_jackpot.png"},
     {10},
     {{10, "cowboy_item_wild_anim_0.png", "cowboy_item_wild_anim_%d.png", 19, {0, 2}},
      {9, "cowboy_item_8_anim_0.png", "cowboy_item_8_anim_%d.png", 17, {0, 0}},
      {8, "cowboy_item_9_anim_0.png", "cowboy_item_9_anim_%d.png", 17, {0, 0}}},
     {"cowboy_item_8_anim", "cowboy_item_wild_anim", "cowboy_item_9_anim"},
     {3, 150, 300, 300, 175}},
    {"ElvenSlotsScene",
     3,
     "elven",
     30,
     0,
     2,
     3,
     3,
     false,
     3,
     99,
     300,
     100,
     339,
     99,
     353,
     {253, 353, 453},
     {"elven_item_2.png", "elven_item_3.png", "elven_item_4.png", "elven_item_5.png", "elven_item_6.png",
      "elven_item_7.png", "elven_item_8.png", "elven_item_9.png", "elven_item_wild.png",
      "elven_item_scatter.png", "item_jackpot.png"},
     {10},
     {{10, "elven_item_scatter_anim_0.png", "elven_item_scatter_anim_%d.png", 25, {0, 0}},
      {9, "elven_item_wild_anim_0.png", "elven_item_wild_anim_%d.png", 24, {-2, -5}}},
     {"elven_item_scatter_anim", "elven_item_wild_anim"},
     {3, 150, 280, 280, 135}},
    {"WolfSlotsScene",
     14,
     "wolf",
     30,
     0,
     2,
     3,
     3,
     true,
     3,
     106,
     288,
     96,
     325,
     106,
     353,
     {257, 353, 449},
     {"wolf_item_1.png", "wolf_item_2.png", "wolf_item_3.png", "wolf_item_4.png", "wolf_item_5.png",
      "wolf_item_6.png", "wolf_item_7.png", "wolf_item_collection.png", "wolf_item_wild.png",
      "wolf_item_scatter.png", "item_jackpot.png"},
     {10},
     {{10, "wolf_item_wild_anim_0.png", "wolf_item_wild_anim_%d.png", 36, {0, 0}},
      {9, "wolf_item_scatter_anim_0.png", "wolf_item_scatter_anim_%d.png", 21, {0, 0}},
      {8, "wolf_item_collection_anim_0.png", "wolf_item_collection_anim_%d.png", 20, {0, 0}}},
     {"wolf_item_scatter_anim", "wolf_item_wild_anim", "wolf_item_collection_anim"},
     {3, 150, 300, 300, 150}},
    {"KingkongSlotsScene",
     17,
     "kingkong",
     50,
     1,
     3,
     2,
     4,
     true,
     4,
     102,
     304,
     76,
     333,
     102,
     353,
     {241, 317, 393, 469},
     {"kingkong_item_1.png", "kingkong_item_2.png", "kingkong_item_3.png", "kingkong_item_4.png",
      "kingkong_item_5.png", "kingkong_item_9.png", "kingkong_item_7.png", "kingkong_item_8.png",
      "kingkong_item_scatter.png", "kingkong_item_wild.png", "item_jackpot.png"},
     {9},
     {{10, "kingkong_item_wild_anim_0.png", "kingkong_item_wild_anim_%d.png", 24, {-5, -5}},
      {9, "kingkong_item_scatter_anim_0.png", "kingkong_item_scatter_anim_%d.png", 15, {-2, 0}}},
     {"kingkong_item_scatter_anim", "kingkong_item_wild_anim"},
     {4, 170, 280, 280, 135}},
    {"OzSlotsScene",
     21,
     "oz",
     30,
     0,
     2,
     3,
     3,
     true,
     3,
     105,
     273,
     91,
     327,
     105,
     353,
     {262, 353, 444},
     {"oz_item_5.png", "oz_item_6.png", "oz_item_7.png", "oz_item_8.png", "oz_item_11.png", "oz_item_9.png",
      "oz_item_10.png", "oz_item_collection.png", "oz_item_wild.png", "oz_item_scatter.png",
      "item_jackpot.png"},
     {10},
     {{10, "oz_item_scatter_anim_0.png", "oz_item_scatter_anim_%d.png", 33, {108, -5}},
      {9, "oz_item_wild_anim_0.png", "oz_item_wild_anim_%d.png", 30, {0, 0}},
      {8, "oz_item_collection_anim_0.png", "oz_item_collection_anim_%d.png", 21, {0, 0}},
      {7, "oz_item_scarecrow_anim_0.png", "oz_item_scarecrow_anim_%d.png", 22, {0, 0}},
      {6, "oz_item_robot_anim_0.png", "oz_item_robot_anim_%d.png", 20, {0, 0}},
      {5, "oz_item_girl_anim_0.png", "oz_item_girl_anim_%d.png", 15, {0, 0}}},
     {"oz_item_scatter_anim", "oz_item_wild_anim", "oz_item_collection_anim", "oz_item_scarecrow_anim",
      "oz_item_robot_anim", "oz_item_girl_anim"},
     {3, 150, 257, 250, 125}},
    {"VampireSlotsScene",
     22,
     "vampire",
     50,
     1,
     3,
     2,
     4,
     true,
     4,
     96,
     276,
     69,
     329,
     104,
     355,
     {253, 322, 391, 460},
     {"vampire_item_1.png", "vampire_item_2.png", "vampire_item_3.png", "vampire_item_4.png",
      "vampire_item_7.png", "vampire_item_8.png", "vampire_item_bat.png", "vampire_item_wild.png",
      "vampire_item_women.png", "vampire_item_scatter.png", "item_jackpot.png"},
     {10},
     {{10, "vampire_item_wild_anim_0.png", "vampire_item_wild_anim_%d.png", 41, {0, 15}},
      {7, "vampire_item_bat_anim_0.png", "vampire_item_bat_anim_%d.png", 14, {0, 0}},
      {9, "vampire_item_women_anim_0.png", "vampire_item_women_anim_%d.png", 19, {0, 0}},
      {8, "vampire_item_men_anim_0.png", "vampire_item_men_anim_%d.png", 14, {0, -3}}},
     {"vampire_item_wild_anim", "vampire_item_bat_anim", "vampire_item_women_anim", "vampire_item_men_anim"},
     {4, 170, 265, 265, 125}},
    {"PetSlotsScene",
     27,
     "pet",
     50,
     1,
     3,
     2,
     4,
     true,
     4,
     102,
     312,
     78,
     333,
     102,
     353,
     {239, 317, 395, 473},
     {"pet_item_1.png", "pet_item_2.png", "pet_item_3.png", "pet_item_4.png", "pet_item_cat_1.png",
      "pet_item_cat_2.png", "pet_item_dog_1.png", "pet_item_dog_2.png", "pet_item_wild.png",
      "pet_item_scatter.png", "item_jackpot.png"},
     {},
     {{10, "pet_item_wild_anim_0.png", "pet_item_wild_anim_%d.png", 26, {0, 0}},
      {5, "pet_item_cat_1_anim_0.png", "pet_item_cat_1_anim_%d.png", 22, {0, 0}},
      {6, "pet_item_cat_2_anim_0.png", "pet_item_cat_2_anim_%d.png", 19, {0, 0}},
      {7, "pet_item_dog_1_anim_0.png", "pet_item_dog_1_anim_%d.png", 29, {0, 0}},
      {8, "pet_item_dog_2_anim_0.png", "pet_item_dog_2_anim_%d.png", 38, {0, 0}}},
     {"pet_item_wild_anim", "pet_item_cat_1_anim", "pet_item_cat_2_anim", "pet_item_dog_1_anim",
      "pet_item_dog_2_anim"},
     {4, 170, 285, 285, 155}},
    {"UnicornSlotsScene",
     29,
     "unicorn",
     50,
     1,
     3,
     2,
     4,
     true,
     4,
     100,
     256,
     64,
     337,
     100,
     353,
     {253, 317, 381, 445},
     {"unicorn_item_1.png", "unicorn_item_2.png", "unicorn_item_3.png", "unicorn_item_4.png",
      "unicorn_item_5.png", "unicorn_item_8.png", "unicorn_item_9.png", "unicorn_item_11.png",
      "unicorn_item_10.png", "unicorn_item_wild.png", "item_jackpot.png"},
     {10},
     {{10, "unicorn_item_wild_anim_0.png", "unicorn_item_wild_anim_%d.png", 27, {-2, 0}},
      {7, "unicorn_item_anim_9_0.png", "unicorn_item_anim_9_%d.png", 31, {-2, 0}},
      {9, "unicorn_item_10_0.png", "unicorn_item_10_%d.png", 31, {0, 17}},
      {8, "unicorn_item_11_anim_0.png", "unicorn_item_11_anim_%d.png", 25, {-2, 0}}},
     {"unicorn_item_9_anim", "unicorn_item_wild_anim", "unicorn_item_10_anim", "unicorn_item_11_anim"},
     {4, 170, 240, 240, 115}},

};

using ThemeRow = ::testing::TestWithParam<ExpectedMachine>;

TEST_P(ThemeRow, IdentityAndPlayRules) {
    const ExpectedMachine& e = GetParam();
    const SlotsTheme* row = findSlotsTheme(e.gameId);
    // The lookup gives null for an id it does not know, so the test has to end here before the
    // dereference.
    ASSERT_NE(row, nullptr);
    const SlotsTheme& t = *row;
    EXPECT_EQ(t.className, e.className);
    EXPECT_EQ(t.word, e.word);
    EXPECT_EQ(t.lines, e.lines);
    EXPECT_EQ(t.slotsType, e.slotsType);
    EXPECT_EQ(t.countsInterstitials, e.countsInterstitials);
    EXPECT_FLOAT_EQ(t.levelUpWaitSeconds, e.levelUpWait);
    // Each kind adds the same step: 2 seconds per kind gives 3, 5 and 7, and 3 seconds per kind
    // gives 4, 7 and 10.
    for (int k = 1; k <= 3; ++k)
        EXPECT_FLOAT_EQ(t.bigWinCountSeconds(k), e.bigWinSecondsPerType * k + 1.0f) << k;
    EXPECT_EQ(t.paytable.pages, e.paytablePages);
}

TEST_P(ThemeRow, ReelGeometry) {
    const ExpectedMachine& e = GetParam();
    const SlotsTheme* row = findSlotsTheme(e.gameId);
    ASSERT_NE(row, nullptr);
    const SlotsTheme& t = *row;
    EXPECT_EQ(t.rows, e.rows);
    EXPECT_FLOAT_EQ(t.reelSize.width, e.reelWidth);
    EXPECT_FLOAT_EQ(t.reelSize.height, e.reelHeight);
    EXPECT_FLOAT_EQ(t.cellHeight, e.cellHeight);
    // Checks the row against itself as well as against the list: cowboy's height of 246 over 3
    // rows is 82.
    EXPECT_FLOAT_EQ(t.reelSize.height / t.rows, e.cellHeight) << "a cell is the reel's height over its rows";
    for (int i = 0; i < kReelCount; ++i)
        EXPECT_FLOAT_EQ(t.reelCentreX(i), e.firstReelX + e.reelSpacing * i) << i;
    EXPECT_FLOAT_EQ(t.reelCentreY, e.reelY);
    // Compares the floats exactly, unlike the checks above; that works because the values are
    // whole numbers, which a float holds without rounding.
    EXPECT_EQ(t.cellBackgroundY, e.cellBackgroundY);
    EXPECT_EQ(static_cast<int>(t.cellBackgroundY.size()), t.rows);
}

TEST_P(ThemeRow, SymbolsAndLayers) {
    const ExpectedMachine& e = GetParam();
    const SlotsTheme* row = findSlotsTheme(e.gameId);
    ASSERT_NE(row, nullptr);
    const WheelItemMap items = row->itemMap();
    // Eleven entries, together with each id from 1 to 11 being found below, leave no room for any
    // other id.
    ASSERT_EQ(items.size(), 11u);
    for (int id = 1; id <= 11; ++id) {
        // Fatal, because at() throws for an id that is missing.
        ASSERT_EQ(items.count(id), 1u) << id;
        EXPECT_EQ(items.at(id).imageName, e.pictures[static_cast<size_t>(id - 1)]) << id;
        // The list names only layer 1, so not being found in it means layer 0.
        const bool layerOne = std::find(e.layerOne.begin(), e.layerOne.end(), id) != e.layerOne.end();
        EXPECT_EQ(items.at(id).layer, layerOne ? 1 : 0) << id;
    }
}

TEST_P(ThemeRow, AnimationsAreChosenByIdAlone) {
    const ExpectedMachine& e = GetParam();
    const SlotsTheme* row = findSlotsTheme(e.gameId);
    ASSERT_NE(row, nullptr);
    const SlotsTheme& t = *row;
    for (const ExpectedAnimation& want : e.animations) {
        const SymbolAnimation* got = t.animationFor(want.id);
        // Fatal for this machine: the checks below read through the pointer.
        ASSERT_NE(got, nullptr) << want.id;
        EXPECT_EQ(got->firstFrame(), want.firstFrame);
        EXPECT_EQ(got->format, want.format);
        EXPECT_EQ(got->frames, want.frames);
        EXPECT_FLOAT_EQ(got->offset.x, want.offset.x);
        EXPECT_FLOAT_EQ(got->offset.y, want.offset.y);
    }
    // The other direction: the loop above finds what is missing or different, this one finds an
    // animation that nobody listed.
    for (int id = 1; id <= 11; ++id) {
        const bool listed = std::any_of(e.animations.begin(), e.animations.end(),
                                        [id](const ExpectedAnimation& a) { return a.id == id; });
        if (!listed) {
            EXPECT_EQ(t.animationFor(id), nullptr) << id;
        }
    }
    // A different question from the item's layer: pet's symbol 10 is on layer 0 and still counts
    // as a top-layer symbol.
    EXPECT_TRUE(t.isTopLayerSymbol(10));
    // True for kingkong and false for the other machines. The word is made a std::string because
    // comparing two char pointers would compare addresses.
    EXPECT_EQ(t.isTopLayerSymbol(9), std::string(e.word) == "kingkong");
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 11}) EXPECT_FALSE(t.isTopLayerSymbol(id)) << id;
}

TEST_P(ThemeRow, ResourceNamesFollowTheThemeWord) {
    const ExpectedMachine& e = GetParam();
    const SlotsTheme* row = findSlotsTheme(e.gameId);
    ASSERT_NE(row, nullptr);
    const SlotsTheme& t = *row;
    const std::string w = e.word;
    EXPECT_EQ(t.backgroundFile(), "ui/" + w + "/bg.jpg");
    EXPECT_EQ(t.frameFile(), "ui/" + w + "/frame.png");
    EXPECT_EQ(t.cellBackgroundFrame(), w + "_item_bg.png");
    EXPECT_EQ(t.musicName(), "ui/" + w + "/sound/" + w + "_spin");
    EXPECT_EQ(t.mainAtlas(), "ui/" + w + "/" + w);
    // The expected names get the same folder that the row is to put in front, and then both lists
    // must match in order.
    std::vector<std::string> atlases;
    for (const std::string& name : e.atlases) atlases.push_back("ui/" + w + "/" + name);
    EXPECT_EQ(t.animationAtlases(), atlases);
    EXPECT_EQ(t.paytable.word, w);
    EXPECT_EQ(t.paytable.pictureFile(), "ui/" + w + "/" + w + "_paytable_bg.png");
    EXPECT_EQ(t.paytable.arrowFile(), "ui/" + w + "/" + w + "_paytable_button_arrow.png");
    EXPECT_EQ(t.paytable.backFile(), "ui/" + w + "/" + w + "_paytable_button_back.png");
    // Page 2 is asked for so that a name with a fixed 1 in it would fail.
    EXPECT_EQ(t.paytable.pageFile(2), "ui/" + w + "/" + w + "_paytable_2.png");
}

TEST_P(ThemeRow, PaytableValues) {
    const ExpectedPaytable& e = GetParam().paytable;
    // Found through the machine's id, since the paytable's expected values carry no key of their
    // own.
    const SlotsTheme* row = findSlotsTheme(GetParam().gameId);
    ASSERT_NE(row, nullptr);
    const PaytableTheme& p = row->paytable;
    EXPECT_EQ(p.pages, e.pages);
    EXPECT_FLOAT_EQ(p.arrowX, e.arrowX);
    EXPECT_FLOAT_EQ(p.arrowsFromTop, e.arrowsFromTop);
    EXPECT_FLOAT_EQ(p.backFromTop, e.backFromTop);
    EXPECT_FLOAT_EQ(p.pageFromTop, e.pageFromTop);
}

// The word is a char pointer here, while the name generator has to return a std::string.
INSTANTIATE_TEST_SUITE_P(Machines, ThemeRow, ::testing::ValuesIn(kMachines),
                         [](const auto& param) { return std::string(param.param.word); });

// The names the rows build are found in the generated resources.
class ThemeResources : public engine::testing::EngineTest,
                       public ::testing::WithParamInterface<ExpectedMachine> {};

// Apart from the gameId, the names come from the machine's own row and not from the expected
// values, so this proves that what the row asks for can be loaded.
TEST_P(ThemeResources, EveryPictureFrameAtlasAndFileExists) {
    const SlotsTheme* t = findSlotsTheme(GetParam().gameId);
    ASSERT_NE(t, nullptr);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<std::string> atlases = t->animationAtlases();
    // The main atlas joins the list so that the same list serves for loading here and for removing
    // at the end.
    atlases.insert(atlases.begin(), t->mainAtlas());
    // Fatal, because without an atlas each lookup of its frames below would fail too and bury the
    // cause.
    for (const std::string& atlas : atlases)
        ASSERT_TRUE(cache->addSpriteFramesWithFile(atlas + ".plist")) << atlas;
    EXPECT_NE(cache->getSpriteFrameByName(t->cellBackgroundFrame()), nullptr);
    for (const auto& [id, picture] : t->itemMap()) {
        EXPECT_NE(cache->getSpriteFrameByName(picture.imageName), nullptr) << picture.imageName;
    }
    // Looks up each frame and not just the first, so a gap in the middle of a sequence is found:
    // for cowboy's symbol 10 the numbers 0 to 18.
    for (const SymbolAnimation& animation : t->animations) {
        for (int i = 0; i < animation.frames; ++i) {
            EXPECT_NE(cache->getSpriteFrameByName(animation.frameName(i)), nullptr) << animation.frameName(i);
        }
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = {t->backgroundFile(), t->frameFile(), t->paytable.pictureFile(),
                                      t->paytable.arrowFile(), t->paytable.backFile()};
    // Page numbers start at 1 and include the last, unlike the frame numbers above.
    for (int page = 1; page <= t->paytable.pages; ++page) paths.push_back(t->paytable.pageFile(page));
    for (const std::string& path : paths) EXPECT_TRUE(files->isFileExist(path)) << path;
    // The cache is a shared instance, so frames left in it could hide a name that the next machine
    // lacks.
    for (const std::string& atlas : atlases) cache->removeSpriteFramesFromFile(atlas + ".plist");
}

INSTANTIATE_TEST_SUITE_P(Machines, ThemeResources, ::testing::ValuesIn(kMachines),
                         [](const auto& param) { return std::string(param.param.word); });

// Besides the set of ids this fixes their order in the table, since the lists are compared entry
// by entry. The ids that must not be found include close neighbours: 1 lies just below the first
// machine, 4 just above the second and 30 just above the last.
TEST(ThemeTable, HoldsTheEightMachinesAndNoOtherId) {
    std::vector<int> ids;
    for (const SlotsTheme& theme : slotsThemes()) ids.push_back(theme.gameId);
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 14, 17, 21, 22, 27, 29}));
    for (int id : {0, -1, 1, 4, 30, 1000}) EXPECT_EQ(findSlotsTheme(id), nullptr) << id;
}

// The formula alone gives 2 * 0 + 1 = 1 second for kind 0, but 2 * -4 + 1 = -7 for kind -4, so a
// negative kind has to be held at one second.
TEST(ThemeTable, ABigWinCountUpNeverFallsBelowOneSecond) {
    const SlotsTheme* oz = findSlotsTheme(21);
    ASSERT_NE(oz, nullptr);
    EXPECT_FLOAT_EQ(oz->bigWinCountSeconds(0), 1.0f);
    EXPECT_FLOAT_EQ(oz->bigWinCountSeconds(-4), 1.0f);
}

}  // namespace
