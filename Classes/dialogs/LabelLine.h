// LabelLine: a line of left-anchored labels in one font, centred on a template text of the widest
// expected content (so the line stays put whatever number it shows), a fixed gap between labels.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {
class LabelTTF;
class Node;
}  // namespace engine

namespace label_line {

struct Piece {
    std::string text;
    engine::Color3B color;
};

constexpr float kGap = 5;

// The labels, added to `parent` at height `y`, the first starting at (parentWidth - width of
// `centredOn`) / 2. Empty if a label cannot be made.
std::vector<engine::LabelTTF*> add(engine::Node* parent, float parentWidth, float y,
                                   const std::vector<Piece>& pieces, const std::string& centredOn,
                                   const std::string& font, float fontSize);

}  // namespace label_line
