// Which spin endpoint a machine uses: the 30-line machines type A, the 50-line machines type B.
#pragma once

enum SlotsType {
    SlotsTypeQuorvelA = 0,
    SlotsTypeQuorvelB = 1,
};

// The path word of the spin URL; any value but 1 is type A.
inline const char* slotsTypePathWord(int slotsType) {
    return slotsType == SlotsTypeQuorvelB ? "quorvelTypeB" : "quorvelTypeA";
}
