/*
 * Keeps a label centred in a clipping view whose size changes.
 */
#include "slots/CoveringScreen.h"

CoveringScreen* CoveringScreen::create(engine::LabelTTF* label) {
    return engine::createRef<CoveringScreen>(label);
}

bool CoveringScreen::init(engine::LabelTTF* label) {
    // A null label is refused here because setViewSize() uses it unchecked.
    if (!label || !ScrollView::init(engine::Size(0, 0), nullptr)) return false;
    label_ = label;
    setTouchEnabled(false);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

void CoveringScreen::setViewSize(const engine::Size& size) {
    ScrollView::setViewSize(size);
    // A 300-point label in a 100-point window sits at x = -100, showing its middle third.
    label_->setPosition(size.width / 2 - label_->getContentSize().width / 2, 2);
}
