// The eight machines, one row each. Sections: the table; lookups of a row.
#include <algorithm>

#include "slots/themes/SlotsTheme.h"

namespace {

// --- the table -------------------------------------------------------------------------------------

// A row with the rules of a 30-line (type A) or a 50-line (type B) machine.
SlotsTheme rules(const char* name, int gameId, const char* word, bool fiftyLines) {
    // Fields not assigned here keep their default member values, so a row built from this still
    // needs its geometry, pictures and animations before it is added to the table.
    SlotsTheme t;
    t.machineName = name;
    t.gameId = gameId;
    t.word = word;
    // One flag drives five values that belong together: a 50-line machine gets type 1, 3 seconds
    // per big-win kind, a 2 s level-up wait and 4 paytable pages, a 30-line one gets type 0, 2
    // seconds, 3 s and 3 pages. A machine that mixes the two sets has to overwrite fields after
    // this call.
    t.lines = fiftyLines ? 50 : 30;
    t.slotsType = fiftyLines ? 1 : 0;
    t.bigWinSecondsPerKind = fiftyLines ? 3 : 2;
    t.levelUpWaitSeconds = fiftyLines ? 2.0f : 3.0f;
    t.paytablePages = fiftyLines ? 4 : 3;
    // The starting choice for every row; a machine with more symbols to hold on top replaces the
    // whole list later, as "kingkong" does.
    t.topLayerIds = {10};
    return t;
}

// Writes into the caller's row, so it must run before that row is pushed into the table. Reel i is
// centred at firstX + spacing * i: with 337 and 100, the last of five reels sits at 737. cellsY
// runs from bottom to top and needs one value per row of cells.
void geometry(SlotsTheme& t, int rows, engine::Size reel, float firstX, float spacing, float centreY,
              std::vector<float> cellsY) {
    t.rows = rows;
    t.reelSize = reel;
    t.firstReelX = firstX;
    t.reelSpacing = spacing;
    t.reelCentreY = centreY;
    t.cellBackgroundY = std::move(cellsY);
}

// Each block starts from rules, adds what is particular to the machine and appends the result.
// Blocks stand in ascending game id, 2 to 29, and that order is what slotsThemes exposes.
std::vector<SlotsTheme> buildTable() {
    std::vector<SlotsTheme> table;

    SlotsTheme cowboy = rules("CowboySlotsScene", 2, "cowboy", false);
    // The numbers depend on each other: a 246 high reel with 3 rows has cells of 82, so the cell
    // backgrounds lie 82 apart at 242, 324 and 406, with the middle one on the reel centre.
    geometry(cowboy, 3, {100, 246}, 337, 100, 324, {242, 324, 406});
    // Position decides the id, not the number in the file name: the eighth entry,
    // cowboy_item_9.png, is symbol 8 and the ninth, cowboy_item_8.png, is symbol 9. Reordering
    // this list changes which picture an id shows.
    cowboy.pictures = {"cowboy_item_1.png", "cowboy_item_2.png", "cowboy_item_3.png", "cowboy_item_4.png",
                       "cowboy_item_5.png", "cowboy_item_6.png", "cowboy_item_7.png", "cowboy_item_9.png",
                       "cowboy_item_8.png", "cowboy_item_wild.png"};
    cowboy.layerOneIds = {10};
    // Animations carry their id explicitly, so their order is free, but they must follow the
    // picture order above: id 9 plays the item_8 frames because its picture is item_8. A count of
    // 19 means frames 0 to 18.
    cowboy.animations = {{10, "cowboy_item_wild_anim_%d.png", 19, {0, 2}},
                         {9, "cowboy_item_8_anim_%d.png", 17, {0, 0}},
                         {8, "cowboy_item_9_anim_%d.png", 17, {0, 0}}};
    cowboy.animationAtlasNames = {"cowboy_item_8_anim", "cowboy_item_wild_anim", "cowboy_item_9_anim"};
    // push_back stores a copy, so a change made to the local row after this point would not reach
    // the table.
    table.push_back(cowboy);

    SlotsTheme elven = rules("ElvenSlotsScene", 3, "elven", false);
    geometry(elven, 3, {99, 300}, 339, 99, 353, {253, 353, 453});
    // File numbers start at 2 here, so symbol 1 shows elven_item_2.png and symbol 8 shows
    // elven_item_9.png.
    elven.pictures = {"elven_item_2.png", "elven_item_3.png", "elven_item_4.png",    "elven_item_5.png",
                      "elven_item_6.png", "elven_item_7.png", "elven_item_8.png",    "elven_item_9.png",
                      "elven_item_wild.png", "elven_item_scatter.png"};
    elven.layerOneIds = {10};
    elven.animations = {{10, "elven_item_scatter_anim_%d.png", 25, {0, 0}},
                        {9, "elven_item_wild_anim_%d.png", 24, {-2, -5}}};
    elven.animationAtlasNames = {"elven_item_scatter_anim", "elven_item_wild_anim"};
    // Overrides the default of true; the other rows leave this field alone.
    elven.countsInterstitials = false;
    table.push_back(elven);

    SlotsTheme wolf = rules("WolfSlotsScene", 14, "wolf", false);
    geometry(wolf, 3, {106, 288}, 325, 106, 353, {257, 353, 449});
    wolf.pictures = {"wolf_item_1.png", "wolf_item_2.png", "wolf_item_3.png",          "wolf_item_4.png",
                     "wolf_item_5.png", "wolf_item_6.png", "wolf_item_7.png",          "wolf_item_collection.png",
                     "wolf_item_wild.png", "wolf_item_scatter.png"};
    wolf.layerOneIds = {10};
    wolf.animations = {{10, "wolf_item_wild_anim_%d.png", 36, {0, 0}},
                       {9, "wolf_item_scatter_anim_%d.png", 21, {0, 0}},
                       {8, "wolf_item_collection_anim_%d.png", 20, {0, 0}}};
    wolf.animationAtlasNames = {"wolf_item_scatter_anim", "wolf_item_wild_anim", "wolf_item_collection_anim"};
    table.push_back(wolf);

    SlotsTheme kingkong = rules("KingkongSlotsScene", 17, "kingkong", true);
    // With four rows no cell lies on the reel centre: 304 / 4 = 76 is the step between 241, 317,
    // 393 and 469, and the centre 353 falls between the second and third.
    geometry(kingkong, 4, {102, 304}, 333, 102, 353, {241, 317, 393, 469});
    kingkong.pictures = {"kingkong_item_1.png", "kingkong_item_2.png", "kingkong_item_3.png",
                         "kingkong_item_4.png", "kingkong_item_5.png", "kingkong_item_9.png",
                         "kingkong_item_7.png", "kingkong_item_8.png", "kingkong_item_scatter.png",
                         "kingkong_item_wild.png"};
    // Symbol 9 is the scatter picture in this machine, so layer one holds 9 here and not 10 as in
    // most rows.
    kingkong.layerOneIds = {9};
    kingkong.animations = {{10, "kingkong_item_wild_anim_%d.png", 24, {-5, -5}},
                           {9, "kingkong_item_scatter_anim_%d.png", 15, {-2, 0}}};
    // Replaces the {10} set by rules, so 10 has to be listed again to stay on top along with 9.
    kingkong.topLayerIds = {10, 9};
    kingkong.animationAtlasNames = {"kingkong_item_scatter_anim", "kingkong_item_wild_anim"};
    table.push_back(kingkong);

    SlotsTheme oz = rules("OzSlotsScene", 21, "oz", false);
    geometry(oz, 3, {105, 273}, 327, 105, 353, {262, 353, 444});
    oz.pictures = {"oz_item_5.png", "oz_item_6.png",  "oz_item_7.png",          "oz_item_8.png",
                   "oz_item_11.png", "oz_item_9.png", "oz_item_10.png",         "oz_item_collection.png",
                   "oz_item_wild.png", "oz_item_scatter.png"};
    oz.layerOneIds = {10};
    // The offset is added to the picture's centre, so the frames of symbol 10 are drawn 108 to the
    // right, slightly more than the 105 between two reels.
    oz.animations = {{10, "oz_item_scatter_anim_%d.png", 33, {108, -5}},
                     {9, "oz_item_wild_anim_%d.png", 30, {0, 0}},
                     {8, "oz_item_collection_anim_%d.png", 21, {0, 0}},
                     {7, "oz_item_scarecrow_anim_%d.png", 22, {0, 0}},
                     {6, "oz_item_robot_anim_%d.png", 20, {0, 0}},
                     {5, "oz_item_girl_anim_%d.png", 15, {0, 0}}};
    oz.animationAtlasNames = {"oz_item_scatter_anim",   "oz_item_wild_anim",  "oz_item_collection_anim",
                              "oz_item_scarecrow_anim", "oz_item_robot_anim", "oz_item_girl_anim"};
    table.push_back(oz);

    SlotsTheme vampire = rules("VampireSlotsScene", 22, "vampire", true);
    // Spacing may exceed the reel width: reels 96 wide placed 104 apart leave a gap of 8 between
    // neighbours.
    geometry(vampire, 4, {96, 276}, 329, 104, 355, {253, 322, 391, 460});
    vampire.pictures = {"vampire_item_1.png",   "vampire_item_2.png",     "vampire_item_3.png",
                        "vampire_item_4.png",   "vampire_item_7.png",     "vampire_item_8.png",
                        "vampire_item_bat.png", "vampire_item_wild.png",  "vampire_item_women.png",
                        "vampire_item_scatter.png"};
    vampire.layerOneIds = {10};
    vampire.animations = {{10, "vampire_item_wild_anim_%d.png", 41, {0, 15}},
                          {7, "vampire_item_bat_anim_%d.png", 14, {0, 0}},
                          {9, "vampire_item_women_anim_%d.png", 19, {0, 0}},
                          {8, "vampire_item_men_anim_%d.png", 14, {0, -3}}};
    vampire.animationAtlasNames = {"vampire_item_wild_anim", "vampire_item_bat_anim", "vampire_item_women_anim",
                                   "vampire_item_men_anim"};
    table.push_back(vampire);

    SlotsTheme pet = rules("PetSlotsScene", 27, "pet", true);
    geometry(pet, 4, {102, 312}, 333, 102, 353, {239, 317, 395, 473});
    pet.pictures = {"pet_item_1.png",     "pet_item_2.png",     "pet_item_3.png",     "pet_item_4.png",
                    "pet_item_cat_1.png", "pet_item_cat_2.png", "pet_item_dog_1.png", "pet_item_dog_2.png",
                    "pet_item_wild.png",  "pet_item_scatter.png"};
    // No layer-one list is set for this row, so it stays empty and itemMap puts every symbol on
    // layer 0.
    pet.animations = {{10, "pet_item_wild_anim_%d.png", 26, {0, 0}},
                      {5, "pet_item_cat_1_anim_%d.png", 22, {0, 0}},
                      {6, "pet_item_cat_2_anim_%d.png", 19, {0, 0}},
                      {7, "pet_item_dog_1_anim_%d.png", 29, {0, 0}},
                      {8, "pet_item_dog_2_anim_%d.png", 38, {0, 0}}};
    pet.animationAtlasNames = {"pet_item_wild_anim", "pet_item_cat_1_anim", "pet_item_cat_2_anim",
                               "pet_item_dog_1_anim", "pet_item_dog_2_anim"};
    table.push_back(pet);

    SlotsTheme unicorn = rules("UnicornSlotsScene", 29, "unicorn", true);
    geometry(unicorn, 4, {100, 256}, 337, 100, 353, {253, 317, 381, 445});
    unicorn.pictures = {"unicorn_item_1.png", "unicorn_item_2.png",  "unicorn_item_3.png",
                        "unicorn_item_4.png", "unicorn_item_5.png",  "unicorn_item_8.png",
                        "unicorn_item_9.png", "unicorn_item_11.png", "unicorn_item_10.png",
                        "unicorn_item_wild.png"};
    unicorn.layerOneIds = {10};
    // Frame formats and atlas names do not follow one pattern: symbol 7 plays
    // "unicorn_item_anim_9_%d.png" while the atlas is named unicorn_item_9_anim. Neither can be
    // derived from the other, so both are spelled out.
    unicorn.animations = {{10, "unicorn_item_wild_anim_%d.png", 27, {-2, 0}},
                          {7, "unicorn_item_anim_9_%d.png", 31, {-2, 0}},
                          {9, "unicorn_item_10_%d.png", 31, {0, 17}},
                          {8, "unicorn_item_11_anim_%d.png", 25, {-2, 0}}};
    unicorn.animationAtlasNames = {"unicorn_item_9_anim", "unicorn_item_wild_anim", "unicorn_item_10_anim",
                                   "unicorn_item_11_anim"};
    table.push_back(unicorn);

    return table;
}

}  // namespace

const std::vector<SlotsTheme>& slotsThemes() {
    // Built on the first call and constant afterwards; initialisation of a local static runs once
    // even if threads race for it. Since the vector never grows again, pointers and references to
    // its rows stay valid.
    static const std::vector<SlotsTheme> table = buildTable();
    return table;
}

const SlotsTheme* findSlotsTheme(int gameId) {
    const std::vector<SlotsTheme>& table = slotsThemes();
    // A linear search by id, so it does not rely on the table's order; if two rows shared an id,
    // the first would win.
    auto found = std::find_if(table.begin(), table.end(), [gameId](const SlotsTheme& t) { return t.gameId == gameId; });
    return found == table.end() ? nullptr : &*found;
}

// --- lookups of a row ------------------------------------------------------------------------------

std::vector<std::string> SlotsTheme::animationAtlases() const {
    std::vector<std::string> paths;
    // List order is kept, and the names carry no file extension: "cowboy" with cowboy_item_8_anim
    // gives ui/cowboy/cowboy_item_8_anim.
    for (const std::string& name : animationAtlasNames) paths.push_back("ui/" + word + "/" + name);
    return paths;
}

WheelItemMap SlotsTheme::itemMap() const {
    WheelItemMap map;
    for (int id = 1; id < kSymbolCount; ++id) {
        const bool layerOne = std::find(layerOneIds.begin(), layerOneIds.end(), id) != layerOneIds.end();
        // Ids count from 1 and pictures from 0, hence id - 1: symbol 10 of "cowboy" takes
        // pictures[9], cowboy_item_wild.png, on layer 1. The index is unchecked, so a row needs a
        // picture for every id the loop visits.
        map[id] = WheelImageData{pictures[static_cast<size_t>(id - 1)], layerOne ? 1 : 0};
    }
    // The jackpot symbol is added apart from the loop because its picture is the same in all
    // machines and carries no theme word.
    map[kJackpotSymbol] = WheelImageData{"item_jackpot.png", 0};
    return map;
}

const SymbolAnimation* SlotsTheme::animationFor(int id) const {
    // Null is an ordinary result, since rows list animations for some ids only; a found pointer
    // refers into this row and lives as long as it does.
    auto found = std::find_if(animations.begin(), animations.end(), [id](const SymbolAnimation& a) { return a.id == id; });
    return found == animations.end() ? nullptr : &*found;
}

bool SlotsTheme::isTopLayerSymbol(int id) const {
    return std::find(topLayerIds.begin(), topLayerIds.end(), id) != topLayerIds.end();
}
