/*
 * Keeps two identical labels in step to draw one glowing text. Text, colour, opacity and alignment
 * are passed to both, since a difference in shape or place would split the glow from the letters.
 * Creation and changes of text, colour or opacity end in relayout(), which restores the blend and
 * takes the node's size from the lower label.
 */
#include "ui/LightLabelTTF.h"

#include "engine/nodes/LabelTTF.h"

LightLabelTTF* LightLabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return engine::createRef<LightLabelTTF>(text, fontName, fontSize);
}

bool LightLabelTTF::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Node::init()) return false;
    // Kept so that setString() can recognise the text already shown.
    text_ = text;
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    base_ = engine::LabelTTF::create(text, fontName, fontSize);
    glow_ = engine::LabelTTF::create(text, fontName, fontSize);
    // Both labels must exist from here on, because relayout() and the setters use them without a
    // check.
    if (!base_ || !glow_) return false;
    addChild(base_);
    addChild(glow_);
    relayout();
    return true;
}

void LightLabelTTF::relayout() {
    // The blend is set again after every change so the glow never falls back to plain drawing.
    glow_->setBlendFunc(engine::BlendFunc{engine::BlendFunc::kOne, engine::BlendFunc::kOne});
    // A new text can have a new size, so the node is resized and both copies are centred again: a
    // 200 by 40 text puts them at (100, 20).
    const engine::Size size = base_->getContentSize();
    setContentSize(size);
    base_->setPosition(size.width / 2, size.height / 2);
    glow_->setPosition(size.width / 2, size.height / 2);
}

void LightLabelTTF::setString(const std::string& text) {
    // A counting label sets its text on every frame; most frames it has not changed.
    if (text == text_) return;
    text_ = text;
    base_->setString(text);
    glow_->setString(text);
    relayout();
}

void LightLabelTTF::setColor(const engine::Color3B& color) {
    Node::setColor(color);
    base_->setColor(color);
    glow_->setColor(color);
    relayout();
}

void LightLabelTTF::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    base_->setOpacity(opacity);
    glow_->setOpacity(opacity);
    relayout();
}

void LightLabelTTF::setHorizontalAlignment(engine::TextHAlignment alignment) {
    base_->setHorizontalAlignment(alignment);
    glow_->setHorizontalAlignment(alignment);
}
