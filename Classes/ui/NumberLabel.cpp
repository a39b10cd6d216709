/*
 * Shows the value of a NumberCounter in a TTF label. Both setNumber() and draw() end in
 * showCurrent(), which sets the text before fitting it, because the fit is measured on the new
 * text's width.
 */
#include "ui/NumberLabel.h"

NumberLabel* NumberLabel::create(long long value, const std::string& fontName, float fontSize,
                                 const std::string& prefix, const std::string& suffix, int type) {
    return engine::createRef<NumberLabel>(value, fontName, fontSize, prefix, suffix, type);
}

bool NumberLabel::init(long long value, const std::string& fontName, float fontSize,
                       const std::string& prefix, const std::string& suffix, int type) {
    counter_ = NumberCounter(value, type, prefix, suffix, true);
    return LabelTTF::init(counter_.text(), fontName, fontSize, engine::Size(), engine::TextHAlignment::Center,
                          engine::TextVAlignment::Top);
}

void NumberLabel::setNumber(long long value, bool animate, float duration) {
    counter_.setNumber(value, animate, duration);
    showCurrent();
}

// Stores the limit without rescaling; it takes effect at the next setNumber() or drawn frame.
void NumberLabel::setLabelSize(const engine::Size& size) {
    fitSize_ = size;
    fitWidth_ = true;
}

void NumberLabel::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
    LabelTTF::draw(renderer, nodeToWorld);
    counter_.advance();
    showCurrent();
}

void NumberLabel::showCurrent() {
    setString(counter_.text());
    applyFitWidth();
}

void NumberLabel::applyFitWidth() {
    if (!fitWidth_) return;
    const float width = getContentSize().width;
    // A text 250 wide with a limit of 200 gets scale 0.8, while one 150 wide gets 1 and is not
    // enlarged. With fit width on, this replaces a scale set from elsewhere.
    setScale(width > fitSize_.width ? fitSize_.width / width : 1.0f);
}
