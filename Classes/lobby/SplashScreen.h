// The splash both start-up screens show: the loading picture, the logo, a status line and the
// copyright line.
#pragma once

#include <string>

namespace engine {
class LabelTTF;
class Node;
}  // namespace engine

namespace splash {

constexpr const char* kBackground = "ui/reskin/loading_bg.jpg";
constexpr const char* kLogoFrame = "logo.png";
constexpr const char* kFont = "fonts/Bebas Neue.ttf";

// Adds the four elements to `layer` (window-sized, origin bottom left); returns the status label.
engine::LabelTTF* build(engine::Node* layer, const std::string& status);

}  // namespace splash
