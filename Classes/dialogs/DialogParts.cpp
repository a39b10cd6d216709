/*
 * Creates the nodes that dialogs are assembled from, positions them and attaches them to a parent.
 * The panel functions add the background and report which node takes the contents and what size to
 * measure against. The other helpers create one node each and return null, adding nothing, if
 * creation fails. The parent owns what was added, so returned pointers are borrowed.
 */
#include "dialogs/DialogParts.h"

#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "ui/KVButton.h"

namespace dialog_parts {

namespace {

// (480, 320) is the middle of the 960 x 640 container.
engine::Sprite* addBackground(engine::Node* container) {
    return addPicture(container, "dialog_bg.png", true, engine::Vec2(480, 320));
}

}  // namespace

Panel atlasPanel(engine::Node* container) {
    engine::Sprite* background = addBackground(container);
    // Callers always get a usable node and a matching size, so they need no check of their own for
    // a missing background.
    if (!background) return Panel{container, container->getContentSize()};
    return Panel{background, background->getContentSize()};
}

Panel reskinnedPanel(engine::Node* container) {
    // The result is not needed: contents go on the container whether or not the background was
    // created.
    addBackground(container);
    return Panel{container, container->getContentSize()};
}

engine::LabelTTF* addMessage(engine::Node* parent, const std::string& text, float fontSize,
                             const engine::Size& box, const engine::Vec2& position) {
    engine::LabelTTF* label = engine::LabelTTF::create(
        text, "Arial", fontSize, box, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) return nullptr;
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

engine::LabelTTF* addLabel(engine::Node* parent, const std::string& text, const std::string& font,
                           float fontSize, const engine::Vec2& position) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, font, fontSize);
    if (!label) return nullptr;
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

KVButton* addButton(engine::Node* parent, const std::string& image, bool fromAtlas,
                    const engine::Vec2& position, std::function<void()> pressed) {
    // Nothing is registered or attached when this fails, and `pressed` is then discarded without
    // being called.
    KVButton* button = KVButton::create(image, fromAtlas);
    if (!button) return nullptr;
    button->setPosition(position);
    // The button is a descendant of the dialog, so the handler never outlives what it calls.
    button->addTargetWithActionForControlEvents(
        button, [pressed = std::move(pressed)](engine::Ref*, engine::Control::EventType) { pressed(); },
        engine::Control::TouchUpInside);
    parent->addChild(button);
    return button;
}

engine::Sprite* addPicture(engine::Node* parent, const std::string& image, bool fromAtlas,
                           const engine::Vec2& position) {
    // An atlas frame is looked up by name, so its sheet has to be loaded before this call.
    engine::Sprite* picture =
        fromAtlas ? engine::Sprite::createWithSpriteFrameName(image) : engine::Sprite::create(image);
    if (!picture) return nullptr;
    picture->setPosition(position);
    parent->addChild(picture);
    return picture;
}

}  // namespace dialog_parts
