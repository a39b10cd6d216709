/*
 * Builds a line of text from one label per segment. setString unpacks an array and passes each
 * usable entry to appendString, which sets a new label at the right end of the line. runningWidth_
 * carries that end from call to call, so the children and the width have to be cleared together.
 */
#include "ui/ColorTTFLabel.h"

#include "app/KVColor.h"
#include "engine/base/Values.h"
#include "engine/nodes/LabelTTF.h"

ColorTTFLabel* ColorTTFLabel::create(const std::string& fontName, float fontSize) {
    return engine::createRef<ColorTTFLabel>(fontName, fontSize);
}

bool ColorTTFLabel::init(const std::string& fontName, float fontSize) {
    if (!Node::init()) return false;
    fontName_ = fontName;
    fontSize_ = fontSize;
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

void ColorTTFLabel::setString(const engine::Array* segments) {
    if (!segments) return;
    for (engine::Ref* entry : *segments) {
        const auto* segment = dynamic_cast<const engine::Dictionary*>(entry);
        const engine::String* content = segment ? segment->stringForKey("content") : nullptr;
        // A segment without text is the caller's mistake; it is skipped rather than read.
        if (!content) continue;
        const auto* color = dynamic_cast<const KVColor3B*>(segment->objectForKey("color"));
        appendString(content->getString(), color ? color->getColor() : engine::Color3B::WHITE);
    }
}

void ColorTTFLabel::appendString(const std::string& text, const engine::Color3B& color) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, fontName_, fontSize_);
    if (!label) return;
    const engine::Size size = label->getContentSize();
    // The position is the label's centre: after a segment 40 wide, one 20 wide goes to x 50, and
    // the running width becomes 60.
    label->setPosition(runningWidth_ + size.width / 2, 0);
    label->setColor(color);
    runningWidth_ += size.width;
    addChild(label);
    setContentSize(engine::Size(runningWidth_, size.height));
}

void ColorTTFLabel::resetString() {
    removeAllChildren();
    runningWidth_ = 0;
}
