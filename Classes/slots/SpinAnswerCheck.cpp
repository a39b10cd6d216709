/*
 * Checks spins in order and stops at the first fault, whose text travels up unchanged; an empty
 * string means no fault at every level. Within a spin the shapes of the matrices are checked
 * before its winning lines.
 */
#include "slots/SpinAnswerCheck.h"

#include "engine/base/Log.h"

namespace {

// For three rows this wants five lists of three. The empty matrix left by a badly shaped server
// value fails on the reel count.
bool hasShape(const SpinData::Matrix& matrix, int rows) {
    if (matrix.size() != static_cast<size_t>(kReelCount)) return false;
    for (const std::vector<int>& reel : matrix) {
        if (reel.size() != static_cast<size_t>(rows)) return false;
    }
    return true;
}

bool holdsKnownSymbols(const SpinData::Matrix& matrix, const std::set<int>& knownIds) {
    for (const std::vector<int>& reel : matrix) {
        for (int id : reel) {
            if (knownIds.count(id) == 0) return false;
        }
    }
    return true;
}

// winLine holds a row for each reel, so on a three-row machine only 0 to 2 pass. For lineChoose
// only the length is checked, not the values.
std::string checkCombination(const Combination& line, int rows) {
    if (line.winLine.size() != static_cast<size_t>(kReelCount) ||
        line.lineChoose.size() != static_cast<size_t>(kReelCount))
        return "a winning line does not cover five reels";
    for (int row : line.winLine) {
        if (row < 0 || row >= rows) return engine::formatText("a winning line names row %d", row);
    }
    return {};
}

std::string checkSpin(const SpinData& spin, int rows, const std::set<int>& knownIds) {
    if (!hasShape(spin.matrix, rows)) return engine::formatText("the matrix is not 5 x %d", rows);
    if (!holdsKnownSymbols(spin.matrix, knownIds)) return "the matrix holds an unknown symbol";
    // Only the shape counts for this matrix and the next: their cells are flags read as above zero
    // or not, not symbol ids.
    if (!hasShape(spin.jackpotMatrix, rows)) return "the jackpot matrix has another shape";
    if (!hasShape(spin.choose, rows)) return "the choose matrix has another shape";
    for (const Combination& line : spin.combinations) {
        std::string fault = checkCombination(line, rows);
        if (!fault.empty()) return fault;
    }
    return {};
}

}  // namespace

std::string checkSpinAnswer(const std::vector<SpinData>& spins, int rows, const std::set<int>& knownIds) {
    if (spins.empty()) return "the answer holds no spin";
    for (const SpinData& spin : spins) {
        std::string fault = checkSpin(spin, rows, knownIds);
        if (!fault.empty()) return fault;
    }
    return {};
}
