#include "GalleryButton.h"

#include "ui/KVButton.h"

namespace gallery {

KVButton* addButton(engine::Node* parent, const std::string& title, float fontSize, const std::string& frame,
                    const engine::Vec2& position, std::function<void()> pressed) {
    KVButton* button = KVButton::create(title, "fonts/Arial.ttf", fontSize, frame, true);
    if (!button) return nullptr;
    button->setPosition(position);
    // The handler lives in the button, a child of what it calls, so it never outlives its target.
    button->addTargetWithActionForControlEvents(
        button, [pressed = std::move(pressed)](engine::Ref*, engine::Control::EventType) { pressed(); },
        engine::Control::TouchUpInside);
    parent->addChild(button);
    return button;
}

}  // namespace gallery
