// The shape both tournament lists share: a 130.5 x 318 layer anchored at its centre, its rows
// stacked from the top with 4 points between them.
#pragma once

#include "engine/base/Geometry.h"

namespace match_list {

constexpr float kWidth = 130.5f;
constexpr float kHeight = 318;
constexpr float kRowGap = 4;
constexpr const char* kFont = "fonts/Bebas Neue.ttf";

// The centre of row `index` (from 0) of rows `rowHeight` high.
inline engine::Vec2 rowCentre(int index, float rowHeight) {
    return engine::Vec2(kWidth / 2, kHeight - kRowGap * index - rowHeight * (index + 0.5f));
}

}  // namespace match_list
