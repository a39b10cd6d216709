// The math of one spin endpoint: reel strips, lines, line paytable and scatter pays. The spin URL
// names only the endpoint ("quorvelTypeA" or "quorvelTypeB"), never the themed machine, so every
// machine on an endpoint plays the same sheet; themes differ only in their pictures.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace slotsrv {

constexpr int kReels = 5;
constexpr int kMaxRows = 4;
constexpr int kSymbolCount = 11;  // ids 1..11
constexpr int kWild = 9;          // substitutes for 1..8 on lines
constexpr int kScatter = 10;      // pays anywhere, by count
constexpr int kJackpotSymbol = 11;

struct MachineSheet {
    std::string name;  // the spin path word
    int rows = 0;
    std::array<std::vector<int>, kReels> strips;
    std::vector<std::array<int, kReels>> lines;  // row (0 = top) per reel
    // Line-bet multiples for 0..5 of a kind, indexed by symbol id (0, 10 and 11 never pay on lines).
    std::array<std::array<int, 6>, kSymbolCount + 1> linePays{};
    // Total-bet multiples by scatter count (5 or more use index 5).
    std::array<int, 6> scatterPays{};
};

const MachineSheet& machineTypeA();
const MachineSheet& machineTypeB();
// Null for an unknown path word.
const MachineSheet* findMachine(const std::string& word);

}  // namespace slotsrv
