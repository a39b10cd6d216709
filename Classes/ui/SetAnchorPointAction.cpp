/*
 * Keeps a copy of the anchor from creation and writes it to the target in update(); without a
 * target nothing happens.
 */
#include "ui/SetAnchorPointAction.h"

#include "engine/core/Node.h"

SetAnchorPointAction* SetAnchorPointAction::create(const engine::Vec2& anchor) {
    return engine::createRef<SetAnchorPointAction>(anchor);
}

bool SetAnchorPointAction::init(const engine::Vec2& anchor) {
    anchor_ = anchor;
    return true;
}

void SetAnchorPointAction::update(float) {
    if (engine::Node* node = getTarget()) node->setAnchorPoint(anchor_);
}
