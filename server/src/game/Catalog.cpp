/*
 * Holds the lobby's and the store's fixed tables, with a lookup by product id and a check of a bet
 * against the allowed levels. Each table is a function-local static, built on the first call and
 * handed out by const reference, so pointers and references into it stay valid while the program
 * runs.
 */
#include "game/Catalog.h"

#include <algorithm>

namespace slotsrv {

const std::vector<MachineEntry>& machines() {
    static const std::vector<MachineEntry> list = {
        {2, "cowboy", "Dusty Trail", "quorvelTypeA"},     {3, "elven", "Elven Glade", "quorvelTypeA"},
        {14, "wolf", "Moonlit Pack", "quorvelTypeA"},     {17, "kingkong", "Jungle Titan", "quorvelTypeB"},
        {21, "oz", "Emerald Road", "quorvelTypeA"},       {22, "vampire", "Crimson Night", "quorvelTypeB"},
        {27, "pet", "Paws and Whiskers", "quorvelTypeB"}, {29, "unicorn", "Rainbow Mane", "quorvelTypeB"},
    };
    return list;
}

// Costs are distinct across all ten products: the client records a bought offer by its cost.
const std::vector<Product>& products() {
    // Row order matters: each first-purchase row stands five places after its store row and gives
    // three times its coins and bonus, such as 60000 coins against 20000 in the first pair.
    static const std::vector<Product> list = {
        {"quorvel.coins.199", 20000, 0, 0, 0, "$1.99", 1.99, false, false},
        {"quorvel.coins.499", 60000, 6000, 0, 0, "$4.99", 4.99, false, false},
        {"quorvel.coins.999", 130000, 26000, 5, 0, "$9.99", 9.99, true, false},
        {"quorvel.coins.1999", 280000, 84000, 10, 1, "$19.99", 19.99, false, false},
        {"quorvel.coins.4999", 750000, 300000, 30, 3, "$49.99", 49.99, false, false},
        {"quorvel.first.099", 60000, 0, 0, 0, "$0.99", 0.99, false, true},
        {"quorvel.first.299", 180000, 18000, 0, 0, "$2.99", 2.99, false, true},
        {"quorvel.first.599", 390000, 78000, 5, 0, "$5.99", 5.99, false, true},
        {"quorvel.first.1499", 840000, 252000, 10, 1, "$14.99", 14.99, false, true},
        {"quorvel.first.3999", 2250000, 900000, 30, 3, "$39.99", 39.99, false, true},
    };
    return list;
}

// Matches the whole id exactly; an unknown id gives null, which Purchases::credit turns into an
// UnknownProduct error.
const Product* findProduct(const std::string& id) {
    for (const Product& p : products()) {
        if (id == p.id) return &p;
    }
    return nullptr;
}

const std::vector<int>& betLevels() {
    static const std::vector<int> levels = {10, 25, 50, 100, 250, 500, 1000, 1500, 2500, 5000, 10000};
    return levels;
}

// The levels are widened to 64 bits for the comparison, so 4294967306 is not cut down to 10 and
// accepted.
bool isBetLevel(int64_t bet) {
    const std::vector<int>& levels = betLevels();
    return std::find(levels.begin(), levels.end(), bet) != levels.end();
}

}  // namespace slotsrv
