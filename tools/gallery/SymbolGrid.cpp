/*
 * Builds a fixed grid of coloured cells with a text label over each, once, in init(). Later calls
 * to show() change only the label texts. Labels are stored by reel and then row, the same order as
 * the server's matrix, so the indices carry over directly.
 */
#include "SymbolGrid.h"

#include <string>

#include "engine/core/LayerColor.h"
#include "engine/nodes/LabelTTF.h"

namespace gallery {

namespace {

const engine::Color4B kCellColor{40, 24, 70, 255};
const engine::Color3B kSymbolColor{255, 230, 140};

}  // namespace

SymbolGrid* SymbolGrid::create() {
    return engine::createRef<SymbolGrid>();
}

bool SymbolGrid::init() {
    if (!Node::init()) return false;
    // Gaps lie between cells only: 5 x 84 + 4 x 6 = 444 wide and 3 x 56 + 2 x 6 = 180 high.
    setContentSize(
        engine::Size(kReels * kCellWidth + (kReels - 1) * kGap, kRows * kCellHeight + (kRows - 1) * kGap));
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const float x = reel * (kCellWidth + kGap);
            // Because y grows upwards the row is flipped: row 0 lands at 2 x 62 = 124 and row 2 at
            // 0.
            const float y = (kRows - 1 - row) * (kCellHeight + kGap);  // row 0 on top
            engine::LayerColor* cell = engine::LayerColor::create(kCellColor, kCellWidth, kCellHeight);
            engine::LabelTTF* label = engine::LabelTTF::create("-", "fonts/Arial.ttf", 30);
            if (!cell || !label) return false;
            cell->setPosition(x, y);
            addChild(cell);
            label->setColor(kSymbolColor);
            // The label is a sibling of its cell, not a child, so the cell's offset has to be
            // included.
            label->setPosition(x + kCellWidth / 2, y + kCellHeight / 2);
            addChild(label);
            cells_[reel][row] = label;
        }
    }
    return true;
}

// Needs a successful init(), since the labels are used unchecked. The reel is tested before its
// rows, so short or empty matrices never index out of range, and surplus entries are ignored.
void SymbolGrid::show(const SpinData::Matrix& matrix) {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const bool known =
                reel < static_cast<int>(matrix.size()) && row < static_cast<int>(matrix[reel].size());
            cells_[reel][row]->setString(known ? std::to_string(matrix[reel][row]) : "-");
        }
    }
}

}  // namespace gallery
