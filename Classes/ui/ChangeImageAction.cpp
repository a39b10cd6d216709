/*
 * Stores a picture's name and kind at creation and looks the picture up only when update runs, so
 * it has to be available at that moment, not earlier.
 */
#include "ui/ChangeImageAction.h"

#include "engine/nodes/Sprite.h"

ChangeImageAction* ChangeImageAction::create(const std::string& name, bool fromAtlas) {
    return engine::createRef<ChangeImageAction>(name, fromAtlas);
}

bool ChangeImageAction::init(const std::string& name, bool fromAtlas) {
    name_ = name;
    fromAtlas_ = fromAtlas;
    return true;
}

void ChangeImageAction::update(float) {
    auto* sprite = dynamic_cast<engine::Sprite*>(getTarget());
    if (!sprite) return;
    if (fromAtlas_) {
        sprite->initWithSpriteFrameName(name_);
    } else {
        sprite->initWithFile(name_);
    }
}
