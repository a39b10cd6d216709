// The eight machines, one row each, in the order of their game ids.
#include <algorithm>

#include "slots/SlotsType.h"
#include "slots/themes/SlotsTheme.h"

namespace {

// The paytable's word is the row's; it is filled in once the table is built.
std::vector<SlotsTheme> buildThemes() {
    // Each row: class, game id, theme word, lines, slots type, big-win seconds per type, level-up
    // wait, counts interstitials; rows, reel view, cell height, first reel x, reel spacing, reel y,
    // cell-background y (bottom to top); pictures of ids 1-10; layer-1 ids; animations (id, frame
    // format, frames, offset); top-layer ids; animation atlases; paytable (pages, arrow x, and the
    // arrows', back button's and page's distance from the picture's top).
    // clang-format off
    std::vector<SlotsTheme> themes = {
        {"CowboySlotsScene", 2, "cowboy", 30, SlotsTypeQuorvelA, 2, 3, true,
         3, engine::Size(100, 246), 82, 337, 100, 324, {242, 324, 406},
         {"cowboy_item_1.png", "cowboy_item_2.png", "cowboy_item_3.png", "cowboy_item_4.png",
          "cowboy_item_5.png", "cowboy_item_6.png", "cowboy_item_7.png", "cowboy_item_9.png",
          "cowboy_item_8.png", "cowboy_item_wild.png"},
         {10},
         {{10, "cowboy_item_wild_anim_%d.png", 19, engine::Vec2(0, 2)},
          {9, "cowboy_item_8_anim_%d.png", 17, engine::Vec2(0, 0)},
          {8, "cowboy_item_9_anim_%d.png", 17, engine::Vec2(0, 0)}},
         {10},
         {"cowboy_item_8_anim", "cowboy_item_wild_anim", "cowboy_item_9_anim"},
         {"", 3, 150, 300, 300, 175}},

        {"ElvenSlotsScene", 3, "elven", 30, SlotsTypeQuorvelA, 2, 3, false,
         3, engine::Size(99, 300), 100, 339, 99, 353, {253, 353, 453},
         {"elven_item_2.png", "elven_item_3.png", "elven_item_4.png", "elven_item_5.png",
          "elven_item_6.png", "elven_item_7.png", "elven_item_8.png", "elven_item_9.png",
          "elven_item_wild.png", "elven_item_scatter.png"},
         {10},
         {{10, "elven_item_scatter_anim_%d.png", 25, engine::Vec2(0, 0)},
          {9, "elven_item_wild_anim_%d.png", 24, engine::Vec2(-2, -5)}},
         {10},
         {"elven_item_scatter_anim", "elven_item_wild_anim"},
         {"", 3, 150, 280, 280, 135}},

        {"WolfSlotsScene", 14, "wolf", 30, SlotsTypeQuorvelA, 2, 3, true,
         3, engine::Size(106, 288), 96, 325, 106, 353, {257, 353, 449},
         {"wolf_item_1.png", "wolf_item_2.png", "wolf_item_3.png", "wolf_item_4.png",
          "wolf_item_5.png", "wolf_item_6.png", "wolf_item_7.png", "wolf_item_collection.png",
          "wolf_item_wild.png", "wolf_item_scatter.png"},
         {10},
         {{10, "wolf_item_wild_anim_%d.png", 36, engine::Vec2(0, 0)},
          {9, "wolf_item_scatter_anim_%d.png", 21, engine::Vec2(0, 0)},
          {8, "wolf_item_collection_anim_%d.png", 20, engine::Vec2(0, 0)}},
         {10},
         {"wolf_item_scatter_anim", "wolf_item_wild_anim", "wolf_item_collection_anim"},
         {"", 3, 150, 300, 300, 150}},

        {"KingkongSlotsScene", 17, "kingkong", 50, SlotsTypeQuorvelB, 3, 2, true,
         4, engine::Size(102, 304), 76, 333, 102, 353, {241, 317, 393, 469},
         {"kingkong_item_1.png", "kingkong_item_2.png", "kingkong_item_3.png", "kingkong_item_4.png",
          "kingkong_item_5.png", "kingkong_item_9.png", "kingkong_item_7.png", "kingkong_item_8.png",
          "kingkong_item_scatter.png", "kingkong_item_wild.png"},
         {9},
         {{10, "kingkong_item_wild_anim_%d.png", 24, engine::Vec2(-5, -5)},
          {9, "kingkong_item_scatter_anim_%d.png", 15, engine::Vec2(-2, 0)}},
         {10, 9},
         {"kingkong_item_scatter_anim", "kingkong_item_wild_anim"},
         {"", 4, 170, 280, 280, 135}},

        {"OzSlotsScene", 21, "oz", 30, SlotsTypeQuorvelA, 2, 3, true,
         3, engine::Size(105, 273), 91, 327, 105, 353, {262, 353, 444},
         {"oz_item_5.png", "oz_item_6.png", "oz_item_7.png", "oz_item_8.png",
          "oz_item_11.png", "oz_item_9.png", "oz_item_10.png", "oz_item_collection.png",
          "oz_item_wild.png", "oz_item_scatter.png"},
         {10},
         {{10, "oz_item_scatter_anim_%d.png", 33, engine::Vec2(108, -5)},
          {9, "oz_item_wild_anim_%d.png", 30, engine::Vec2(0, 0)},
          {8, "oz_item_collection_anim_%d.png", 21, engine::Vec2(0, 0)},
          {7, "oz_item_scarecrow_anim_%d.png", 22, engine::Vec2(0, 0)},
          {6, "oz_item_robot_anim_%d.png", 20, engine::Vec2(0, 0)},
          {5, "oz_item_girl_anim_%d.png", 15, engine::Vec2(0, 0)}},
         {10},
         {"oz_item_scatter_anim", "oz_item_wild_anim", "oz_item_collection_anim", "oz_item_scarecrow_anim",
          "oz_item_robot_anim", "oz_item_girl_anim"},
         {"", 3, 150, 257, 250, 125}},

        {"VampireSlotsScene", 22, "vampire", 50, SlotsTypeQuorvelB, 3, 2, true,
         4, engine::Size(96, 276), 69, 329, 104, 355, {253, 322, 391, 460},
         {"vampire_item_1.png", "vampire_item_2.png", "vampire_item_3.png", "vampire_item_4.png",
          "vampire_item_7.png", "vampire_item_8.png", "vampire_item_bat.png", "vampire_item_wild.png",
          "vampire_item_women.png", "vampire_item_scatter.png"},
         {10},
         {{10, "vampire_item_wild_anim_%d.png", 41, engine::Vec2(0, 15)},
          {7, "vampire_item_bat_anim_%d.png", 14, engine::Vec2(0, 0)},
          {9, "vampire_item_women_anim_%d.png", 19, engine::Vec2(0, 0)},
          {8, "vampire_item_men_anim_%d.png", 14, engine::Vec2(0, -3)}},
         {10},
         {"vampire_item_wild_anim", "vampire_item_bat_anim", "vampire_item_women_anim",
          "vampire_item_men_anim"},
         {"", 4, 170, 265, 265, 125}},

        {"PetSlotsScene", 27, "pet", 50, SlotsTypeQuorvelB, 3, 2, true,
         4, engine::Size(102, 312), 78, 333, 102, 353, {239, 317, 395, 473},
         {"pet_item_1.png", "pet_item_2.png", "pet_item_3.png", "pet_item_4.png",
          "pet_item_cat_1.png", "pet_item_cat_2.png", "pet_item_dog_1.png", "pet_item_dog_2.png",
          "pet_item_wild.png", "pet_item_scatter.png"},
         {},
         {{10, "pet_item_wild_anim_%d.png", 26, engine::Vec2(0, 0)},
          {5, "pet_item_cat_1_anim_%d.png", 22, engine::Vec2(0, 0)},
          {6, "pet_item_cat_2_anim_%d.png", 19, engine::Vec2(0, 0)},
          {7, "pet_item_dog_1_anim_%d.png", 29, engine::Vec2(0, 0)},
          {8, "pet_item_dog_2_anim_%d.png", 38, engine::Vec2(0, 0)}},
         {10},
         {"pet_item_wild_anim", "pet_item_cat_1_anim", "pet_item_cat_2_anim", "pet_item_dog_1_anim",
          "pet_item_dog_2_anim"},
         {"", 4, 170, 285, 285, 155}},

        {"UnicornSlotsScene", 29, "unicorn", 50, SlotsTypeQuorvelB, 3, 2, true,
         4, engine::Size(100, 256), 64, 337, 100, 353, {253, 317, 381, 445},
         {"unicorn_item_1.png", "unicorn_item_2.png", "unicorn_item_3.png", "unicorn_item_4.png",
          "unicorn_item_5.png", "unicorn_item_8.png", "unicorn_item_9.png", "unicorn_item_11.png",
          "unicorn_item_10.png", "unicorn_item_wild.png"},
         {10},
         {{10, "unicorn_item_wild_anim_%d.png", 27, engine::Vec2(-2, 0)},
          {7, "unicorn_item_anim_9_%d.png", 31, engine::Vec2(-2, 0)},
          {9, "unicorn_item_10_%d.png", 31, engine::Vec2(0, 17)},
          {8, "unicorn_item_11_anim_%d.png", 25, engine::Vec2(-2, 0)}},
         {10},
         {"unicorn_item_9_anim", "unicorn_item_wild_anim", "unicorn_item_10_anim", "unicorn_item_11_anim"},
         {"", 4, 170, 240, 240, 115}},
    // clang-format on
    };
    // Paytable paths are built from PaytableTheme's own copy of the word, not from the row's, so
    // this has to run before any of those file names is asked for; afterwards page 2 of the "oz"
    // row is ui/oz/oz_paytable_2.png. The loop variable must be a reference: looping by value
    // would fill temporary copies and leave the table unchanged. A new row gets its paytable word
    // here with no further work.
    for (SlotsTheme& theme : themes) theme.paytable.word = theme.word;
    // The rows above are filled by position, so their values must follow the field order of
    // SlotsTheme; adding or moving a field there shifts what comes after it in each row. The
    // geometry is redundant and has to be changed together: rows times cell height is the height
    // of the reel view, and cell backgrounds lie one cell height apart. For "cowboy", 3 x 82 = 246
    // and 242, 324, 406 rise by 82; for "kingkong", 4 x 76 = 304 and 241, 317, 393, 469 rise by
    // 76.
    return themes;
}

}  // namespace

// Hands out the one shared table by const reference. Keep the result as a reference: assigning it
// to a plain vector copies all the strings and lists of each row, and pointers into such a copy
// die with it.
const std::vector<SlotsTheme>& slotsThemes() {
    // A local static is built on first use, so a caller running during the start-up of another
    // source file still finds a finished table. The language guarantees a single initialisation
    // even when threads arrive together. Being const, the vector never reallocates, which is what
    // lets findSlotsTheme give out pointers to its elements.
    static const std::vector<SlotsTheme> themes = buildThemes();
    return themes;
}

// Goes through slotsThemes rather than holding its own data, so a lookup may be the call that
// builds the table. The caller does not own the returned row and must not delete it.
const SlotsTheme* findSlotsTheme(int gameId) {
    const std::vector<SlotsTheme>& themes = slotsThemes();
    // Compares ids one row at a time, which is cheap for eight rows and needs no sorting. Id 14
    // stops at the third row, "wolf"; id 4 runs to the end. Should two rows carry the same id, the
    // later one could not be reached through this function.
    const auto found = std::find_if(themes.begin(), themes.end(),
                                    [gameId](const SlotsTheme& theme) { return theme.gameId == gameId; });
    // The end iterator must be tested before it is dereferenced. &*found turns the iterator into a
    // plain pointer to the row inside the static table, not to a copy, so it can be kept for the
    // life of the process.
    return found == themes.end() ? nullptr : &*found;
}
