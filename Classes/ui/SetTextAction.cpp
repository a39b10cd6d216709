/*
 * Keeps its own copy of the text, so the caller's string may change or die before update() applies
 * it.
 */
#include "ui/SetTextAction.h"

#include "engine/nodes/LabelTTF.h"

SetTextAction* SetTextAction::create(const std::string& text) {
    return engine::createRef<SetTextAction>(text);
}

bool SetTextAction::init(const std::string& text) {
    text_ = text;
    return true;
}

void SetTextAction::update(float) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(getTarget())) label->setString(text_);
}
