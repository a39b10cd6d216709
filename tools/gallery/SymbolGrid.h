// SymbolGrid: the 5 x 3 window of a type A machine as a grid of numbered cells; a cell shows the
// symbol id the server sent, "-" before the first spin.
#pragma once

#include <array>

#include "engine/core/Node.h"
#include "slots/SpinData.h"

namespace engine {
class LabelTTF;
}

namespace gallery {

class SymbolGrid : public engine::Node {
  public:
    static constexpr int kReels = 5;
    static constexpr int kRows = 3;
    static constexpr float kCellWidth = 84;
    static constexpr float kCellHeight = 56;
    static constexpr float kGap = 6;

    static SymbolGrid* create();
    bool init() override;

    // Cells the matrix does not reach show "-".
    void show(const SpinData::Matrix& matrix);

  private:
    std::array<std::array<engine::LabelTTF*, kRows>, kReels> cells_{};  // owned as children
};

}  // namespace gallery
