/*
 * Scrolls a row of text copies by shifting the scroll view's container and moving copies to new
 * slots as the row advances. A slot is as wide as the text plus the gap. Nothing moves until
 * setString() has been called, and touch is switched off so that dragging does not compete with
 * the scroll.
 */
#include "ui/MarqueeTTFLabel.h"

#include <cmath>
#include <cstdlib>

#include "engine/nodes/LabelTTF.h"

MarqueeTTFLabel* MarqueeTTFLabel::create(const engine::Size& viewSize, float gap, float fontSize) {
    return engine::createRef<MarqueeTTFLabel>(viewSize, gap, fontSize);
}

bool MarqueeTTFLabel::init(const engine::Size& viewSize, float gap, float fontSize) {
    if (!ScrollView::init(viewSize, nullptr)) return false;
    gap_ = gap;
    fontSize_ = fontSize;
    setTouchEnabled(false);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    for (int i = 0; i < kCopies; ++i) {
        copies_[i] = engine::LabelTTF::create("", "fonts/HIGHSPEED.ttf", fontSize);
        if (!copies_[i]) return false;
        elementWidth_ = copies_[i]->getContentSize().width + gap_;
        elementHeight_ = copies_[i]->getContentSize().height;
        copies_[i]->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        place(i, i);
        getContainer()->addChild(copies_[i]);
    }
    return true;
}

// The copies are anchored at their centres, so a slot's position is its middle: with an element
// width of 100, slot 3 is centred at x = 350.
void MarqueeTTFLabel::place(int copy, int slot) {
    copies_[copy]->setPosition(elementWidth_ / 2 + elementWidth_ * static_cast<float>(slot),
                               elementHeight_ / 2);
}

void MarqueeTTFLabel::setString(const std::string& text) {
    for (int i = 0; i < kCopies; ++i) {
        copies_[i]->setString(text);
        elementWidth_ = copies_[i]->getContentSize().width + gap_;
        elementHeight_ = copies_[i]->getContentSize().height;
        place(i, i);
    }
    started_ = true;
}

void MarqueeTTFLabel::setColor(const engine::Color3B& color) {
    ScrollView::setColor(color);
    for (engine::LabelTTF* copy : copies_) {
        // The pointers are null until init() fills them, so a colour set earlier skips the copies.
        if (copy) copy->setColor(color);
    }
}

void MarqueeTTFLabel::scrollOneFrame() {
    // The offset is applied before it is lowered, so the first frame is drawn at offset 0.
    setContentOffset(engine::Vec2(offset_, 0), false);
    const float before = offset_;
    offset_ -= 1.0f;
    // An empty text without a gap has no width to count elements by.
    if (elementWidth_ <= 0) return;
    // With an element width of 100, offset -200 has passed two elements and gives 2 + 3 = 5. Copy
    // 5 % 5 = 0 then goes from slot 0, now out on the left, to slot 5.
    const int element = static_cast<int>(std::trunc(-before / elementWidth_)) + 3;
    // The element stays the same while the offset crosses one width, so a copy is placed once per
    // element and the other frames just shift the container.
    if (element == lastElement_) return;
    lastElement_ = element;
    place(std::abs(element) % kCopies, element);
}

void MarqueeTTFLabel::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    if (started_ && isVisible()) scrollOneFrame();
    ScrollView::visit(renderer, parentToWorld);
}
