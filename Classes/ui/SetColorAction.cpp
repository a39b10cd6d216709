/*
 * Keeps a copy of the colour and applies it in update(); the cast also yields null when there is
 * no target.
 */
#include "ui/SetColorAction.h"

#include "engine/nodes/LabelTTF.h"

SetColorAction* SetColorAction::create(const engine::Color3B& color) {
    return engine::createRef<SetColorAction>(color);
}

bool SetColorAction::init(const engine::Color3B& color) {
    color_ = color;
    return true;
}

void SetColorAction::update(float) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(getTarget())) label->setColor(color_);
}
