// All eight machines built through the factory from their rows: geometry, lines and endpoint,
// what the reels show before the first spin, their atlases, the paytable behind the help button;
// and a screenshot of each at rest, mid-spin, presenting a win and on its paytable's first page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "SpinScript.h"
#include "data/DataCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "slots/SlotsColumn.h"
#include "slots/SlotsItem.h"
#include "slots/ThemedSlotsScene.h"
#include "slots/themes/PaytableLayer.h"
#include "slots/themes/SlotsMachineFactory.h"
#include "ui/KVButton.h"

namespace machinetest {
namespace {

// The machines as the product describes them, written out here rather than read from the table.
struct Expected {
    int gameId;
    const char* word;
    int lines;
    const char* endpoint;
    int rows;
    // Size of one reel's window. Dividing height by rows gives the item height checked below: 246
    // / 3 = 82 for cowboy, 256 / 4 = 64 for unicorn.
    float width, height;
    // Reel i stands at x = firstX + spacing * i, so cowboy's reels run 337, 437, 537, 637, 737.
    // Spacing is kept apart from width because vampire's reels are 96 wide but 104 apart.
    float firstX, spacing, centreY;
    // Heights of the cell backgrounds, one per row. They step by the item height but cannot be
    // derived from centreY: pet's four cells have their middle at 356 while its centreY is 353.
    std::vector<float> cellsY;
    const char* firstSymbol;    // the picture of id 1
    const char* wildOrScatter;  // the picture of id 10
    std::vector<const char*> atlases;
    const char* tenAnimation;  // the first frame a highlighted id 10 plays
};

// Rows are filled by position, in the order of the fields above, so two swapped numbers still
// compile. The three-row machines go with 30 lines and quorvelTypeA, the four-row ones with 50
// lines and quorvelTypeB.
const Expected kMachines[] = {
    {2,
     "cowboy",
     30,
     "quorvelTypeA",
     3,
     100,
     246,
     337,
     100,
     324,
     {242, 324, 406},
     "cowboy_item_1.png",
     "cowboy_item_wild.png",
     {"cowboy_item_8_anim", "cowboy_item_wild_anim", "cowboy_item_9_anim"},
     "cowboy_item_wild_anim_0.png"},
    {3,
     "elven",
     30,
     "quorvelTypeA",
     3,
     99,
     300,
     339,
     99,
     353,
     {253, 353, 453},
     "elven_item_2.png",
     "elven_item_scatter.png",
     {"elven_item_scatter_anim", "elven_item_wild_anim"},
     "elven_item_scatter_anim_0.png"},
    {14,
     "wolf",
     30,
     "quorvelTypeA",
     3,
     106,
     288,
     325,
     106,
     353,
     {257, 353, 449},
     "wolf_item_1.png",
     "wolf_item_scatter.png",
     {"wolf_item_scatter_anim", "wolf_item_wild_anim", "wolf_item_collection_anim"},
     "wolf_item_wild_anim_0.png"},
    {17,
     "kingkong",
     50,
     "quorvelTypeB",
     4,
     102,
     304,
     333,
     102,
     353,
     {241, 317, 393, 469},
     "kingkong_item_1.png",
     "kingkong_item_wild.png",
     {"kingkong_item_scatter_anim", "kingkong_item_wild_anim"},
     "kingkong_item_wild_anim_0.png"},
    {21,
     "oz",
     30,
     "quorvelTypeA",
     3,
     105,
     273,
     327,
     105,
     353,
     {262, 353, 444},
     "oz_item_5.png",
     "oz_item_scatter.png",
     {"oz_item_scatter_anim", "oz_item_wild_anim", "oz_item_collection_anim", "oz_item_scarecrow_anim",
      "oz_item_robot_anim", "oz_item_girl_anim"},
     "oz_item_scatter_anim_0.png"},
    {22,
     "vampire",
     50,
     "quorvelTypeB",
     4,
     96,
     276,
     329,
     104,
     355,
     {253, 322, 391, 460},
     "vampire_item_1.png",
     "vampire_item_scatter.png",
     {"vampire_item_wild_anim", "vampire_item_bat_anim", "vampire_item_women_anim", "vampire_item_men_anim"},
     "vampire_item_wild_anim_0.png"},
    {27,
     "pet",
     50,
     "quorvelTypeB",
     4,
     102,
     312,
     333,
     102,
     353,
     {239, 317, 395, 473},
     "pet_item_1.png",
     "pet_item_scatter.png",
     {"pet_item_wild_anim", "pet_item_cat_1_anim", "pet_item_cat_2_anim", "pet_item_dog_1_anim",
      "pet_item_dog_2_anim"},
     "pet_item_wild_anim_0.png"},
    {29,
     "unicorn",
     50,
     "quorvelTypeB",
     4,
     100,
     256,
     337,
     100,
     353,
     {253, 317, 381, 445},
     "unicorn_item_1.png",
     "unicorn_item_wild.png",
     {"unicorn_item_9_anim", "unicorn_item_wild_anim", "unicorn_item_10_anim", "unicorn_item_11_anim"},
     "unicorn_item_wild_anim_0.png"},
};

Answer noWin(int rows) {
    Answer a;
    a.matrix = quietMatrix(rows);
    return a;
}

// The first entries of the five shared strips, bottom to top.
const int kStripStarts[5][4] = {{5, 5, 3, 3}, {1, 1, 4, 4}, {4, 4, 4, 4}, {7, 7, 9, 9}, {4, 4, 8, 8}};

class EightMachines : public SpinTest, public ::testing::WithParamInterface<Expected> {
  protected:
    // Takes a name without folder or extension. create_directories accepts a folder that already
    // exists, so the tests can run in any order.
    static std::string shotPath(const std::string& name) {
        const std::string dir = resDir() + "../screenshots/machines/";
        std::filesystem::create_directories(dir);
        return dir + name + ".png";
    }
};

// Compares the machine with its row: lines, reel geometry, symbols at rest, cell backgrounds,
// atlases. The spin comes last, as it would set the reels moving and change the pictures checked
// before it.
TEST_P(EightMachines, BuiltFromItsRow) {
    const Expected& e = GetParam();
    ThemedSlotsScene* machine = open(e.gameId);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->getMaxLines(), e.lines);
    EXPECT_EQ(machine->getLinesCount(), e.lines);
    ASSERT_EQ(machine->getReels().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SlotsColumn* reel = machine->getReels()[static_cast<size_t>(i)];
        EXPECT_EQ(reel->getRows(), e.rows);
        EXPECT_FLOAT_EQ(reel->getPositionX(), e.firstX + e.spacing * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(reel->getPositionY(), e.centreY) << i;
        EXPECT_FLOAT_EQ(reel->getViewSize().width, e.width);
        EXPECT_FLOAT_EQ(reel->getViewSize().height, e.height);
        EXPECT_FLOAT_EQ(reel->getItemHeight(), e.height / static_cast<float>(e.rows));
        // Before the first spin the bottom row shows the strip's first entry, and so on upwards.
        for (int row = 0; row < e.rows; ++row) {
            // Strips are listed bottom to top while row 0 is the top, so the index runs backwards.
            // On three rows the second reel gives row 0 entry 2 (id 4) and row 2 entry 0 (id 1);
            // on four rows, row 0 gets entry 3.
            const int id = kStripStarts[i][e.rows - 1 - row];
            const std::string picture = reel->getItemAtRow(row)->getImageName();
            EXPECT_EQ(picture, machine->getTheme().itemMap().at(id).imageName) << i << "/" << row;
            // The check above takes its name from the machine's own item map, so it cannot reveal
            // a wrong map. Id 1 is also compared with the name written in this test; it occurs on
            // the second strip alone, in the two bottom rows.
            if (id == 1) {
                EXPECT_EQ(picture, e.firstSymbol) << i << "/" << row;
            }
        }
    }
    const std::vector<engine::Node*>& cells = machine->getReelContainer()->getChildren();
    size_t cellBackgrounds = 0;
    for (engine::Node* cell : cells) {
        // Backgrounds are told from the container's other children by z-order 1. Their heights are
        // compared exactly, which whole numbers of this size allow in a float.
        if (cell->getZOrder() != 1) continue;
        ++cellBackgrounds;
        EXPECT_NE(std::find(e.cellsY.begin(), e.cellsY.end(), cell->getPositionY()), e.cellsY.end());
    }
    // The loop checks just the cells it finds, so without this count a machine with missing cells
    // would pass: 15 for three rows, 20 for four.
    EXPECT_EQ(cellBackgrounds, static_cast<size_t>(5 * e.rows));

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const std::string folder = std::string("ui/") + e.word + "/";
    EXPECT_TRUE(frames->isPlistLoaded(folder + e.word + ".plist"));
    for (const char* atlas : e.atlases)
        EXPECT_TRUE(frames->isPlistLoaded(folder + atlas + ".plist")) << atlas;
    EXPECT_NE(frames->getSpriteFrameByName(e.wildOrScatter), nullptr);

    script(noWin(e.rows));
    machine->spinAction();
    ASSERT_NE(machine->getCurrentRequest(), nullptr);
    // Looks for a part of the URL, so the host in front and further parameters behind are left
    // open. The bet is the stake per line: cowboy sends bet=100 and lineCount=30, not the total of
    // 3000.
    EXPECT_NE(machine->getCurrentRequest()->getUrl().find(
                  std::string("/app/") + e.endpoint + ".spin?bet=100&lineCount=" + std::to_string(e.lines)),
              std::string::npos)
        << machine->getCurrentRequest()->getUrl();
}

TEST_P(EightMachines, HelpShowsThePaytableAndASpinDismissesIt) {
    const Expected& e = GetParam();
    ThemedSlotsScene* machine = open(e.gameId);
    press(machine, BottomBarButton::Help);
    ASSERT_TRUE(machine->getPaytable()->isShown());
    EXPECT_TRUE(screenshot(shotPath(std::string(e.word) + "_paytable")));
    script(noWin(e.rows));
    machine->spinAction();
    EXPECT_FALSE(machine->getPaytable()->isShown());
}

TEST_P(EightMachines, ScreenshotsAtRestMidSpinAndPresentingAWin) {
    const Expected& e = GetParam();
    ThemedSlotsScene* machine = open(e.gameId);
    data().levelUpBonus = 0;
    step();
    EXPECT_TRUE(screenshot(shotPath(std::string(e.word) + "_rest")));

    Answer win = noWin(e.rows);
    // The matrix is indexed by reel, then row, so this puts id 10 at row 1 of the five reels.
    for (auto& reel : win.matrix) reel[1] = 10;
    win.matrix[1][0] = 9;
    win.lines = {{std::vector<int>(5, 1), std::vector<int>(5, 1), 4200, 7}};
    win.win = 4200;
    win.winTypes = 3;
    win.bigWinTypes = 1;
    script(win);
    machine->spinAction();
    ASSERT_TRUE(awaitAnswer());
    // Stops 0.2 seconds after the answer, while the last reel still rolls; after a longer wait it
    // could have stopped and the picture would no longer be mid-spin.
    advance(0.2f);
    EXPECT_TRUE(machine->getReels()[4]->isRolling());
    EXPECT_TRUE(screenshot(shotPath(std::string(e.word) + "_spinning")));
    ASSERT_TRUE(awaitSettled());
    // The five-of-a-kind line of id 10 is highlighted at once, each cell playing id 10's animation.
    engine::SpriteFrame* first =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(e.tenAnimation);
    ASSERT_NE(first, nullptr) << e.tenAnimation;
    // Counts sprites by the frame they show at this moment, so it has to come straight after
    // settling: once the animation moves on to its next frame, the sprites no longer match.
    EXPECT_EQ(spritesShowing(machine->getEffectLayer(), first), 5u) << e.tenAnimation;
    advance(3.5f);
    EXPECT_GT(machine->getEffectLayer()->getChildrenCount(), 0u);
    EXPECT_TRUE(screenshot(shotPath(std::string(e.word) + "_win")));
}

// The word becomes the last part of the test's name, as in
// Rows/EightMachines.BuiltFromItsRow/cowboy. gtest wants these unique and without spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(Rows, EightMachines, ::testing::ValuesIn(kMachines),
                         [](const ::testing::TestParamInfo<Expected>& p) {
                             return std::string(p.param.word);
                         });

TEST_F(SpinTest, AnUnknownGameIdGetsNoMachine) {
    // Values beside the real ids, such as 4 after 3 and 30 after 29, must give null rather than
    // the nearest machine.
    for (int id : {0, 1, 4, 18, 30, -2}) EXPECT_EQ(createSlotsMachine(id, &pages_), nullptr) << id;
}

TEST_F(SpinTest, TheFactoryTakesTheLobbyEntryAndTheJackpotOfTheDataCentre) {
    GameInfo entry;
    entry.id = 21;
    entry.name = "oz-lobby-name";
    // List and jackpot are replaced before the factory runs, because it takes them over while
    // building. The name is one the machine's own row would not give, so it shows that the entry
    // was used.
    data().games = {entry};
    data().jackpotAmount = 777777;
    BasicSlotsScene* machine = createSlotsMachine(21, &pages_);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->getGameInfo().name, "oz-lobby-name");
    EXPECT_EQ(machine->getJackpot(), 777777);
    EXPECT_EQ(machine->getDelegate(), &pages_);
    EXPECT_FALSE(machine->getButton(BottomBarButton::Spin)->isEnabled()) << "locked until first shown";
}

}  // namespace
}  // namespace machinetest
