// The gallery's buttons: a game button with a title over an atlas frame, calling `pressed` on
// release inside.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

class KVButton;
namespace engine {
class Node;
}

namespace gallery {

// Null when the frame is missing.
KVButton* addButton(engine::Node* parent, const std::string& title, float fontSize, const std::string& frame,
                    const engine::Vec2& position, std::function<void()> pressed);

}  // namespace gallery
