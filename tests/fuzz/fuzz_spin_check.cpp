// Fuzzes the machine's check of a decoded spin answer. An answer the check lets through must be
// showable: every cell, line row and flag the machine reads is there (read here with bounds
// checks, so a gap aborts), for the three- and four-row machines.
#include <cstdint>
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "FuzzSupport.h"
#include "engine/base/RefPtr.h"
#include "slots/SlotsType.h"
#include "slots/SpinAPI.h"
#include "slots/SpinAnswerCheck.h"

namespace {

const std::set<int> kKnownIds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

void readAsTheMachineDoes(const SpinData& spin, int rows) {
    for (size_t reel = 0; reel < size_t(kReelCount); ++reel) {
        for (size_t row = 0; row < size_t(rows); ++row) {
            FUZZ_CHECK(kKnownIds.count(spin.matrix.at(reel).at(row)) == 1);
            (void)spin.jackpotMatrix.at(reel).at(row);
            (void)spin.choose.at(reel).at(row);
        }
    }
    for (const Combination& line : spin.combinations) {
        for (size_t reel = 0; reel < size_t(kReelCount); ++reel) {
            (void)spin.matrix.at(reel).at(size_t(line.winLine.at(reel)));
            (void)line.lineChoose.at(reel);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::prepare();
    const int types[] = {SlotsTypeQuorvelA, SlotsTypeQuorvelB};
    for (int type : types) {
        engine::RefPtr<SpinAPI> api = SpinAPI::create(nullptr, 100, 30, type);
        FUZZ_CHECK(api);
        api->decode(std::string(reinterpret_cast<const char*>(data), size));
        for (int rows : {3, 4}) {
            if (!checkSpinAnswer(api->getSpinDataList(), rows, kKnownIds).empty()) continue;
            FUZZ_CHECK(!api->getSpinDataList().empty());
            for (const SpinData& spin : api->getSpinDataList()) readAsTheMachineDoes(spin, rows);
        }
    }
    fuzz::drain();
    return 0;
}
