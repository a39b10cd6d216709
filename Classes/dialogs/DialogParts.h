// The pieces the message dialogs are built from: the panel background, fixed-box message labels,
// plain labels, pictures and buttons that fire on release inside.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class LabelTTF;
class Node;
class Sprite;
}  // namespace engine
class KVButton;

namespace dialog_parts {

// Where a dialog's contents go, and the size their positions refer to (BW x BH).
struct Panel {
    engine::Node* node;
    engine::Size size;
};
// Atlas layout: the frame "dialog_bg.png" at the container's centre, contents on the background in
// its own coordinates (on the container itself if the frame is missing).
Panel atlasPanel(engine::Node* container);
// Re-skinned layout: the same background, contents on the container in its 960 x 640 coordinates.
Panel reskinnedPanel(engine::Node* container);

// An "Arial" label with a fixed box, its text centred both ways.
engine::LabelTTF* addMessage(engine::Node* parent, const std::string& text, float fontSize,
                             const engine::Size& box, const engine::Vec2& position);
engine::LabelTTF* addLabel(engine::Node* parent, const std::string& text, const std::string& font,
                           float fontSize, const engine::Vec2& position);
// An image button (atlas frame or file) calling `pressed` on release inside; null when the image
// is missing.
KVButton* addButton(engine::Node* parent, const std::string& image, bool fromAtlas,
                    const engine::Vec2& position, std::function<void()> pressed);
// A picture from an atlas frame or an image file; null when it is missing.
engine::Sprite* addPicture(engine::Node* parent, const std::string& image, bool fromAtlas,
                           const engine::Vec2& position);

}  // namespace dialog_parts
