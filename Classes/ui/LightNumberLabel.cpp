/*
 * Joins a NumberCounter to a glowing label: the counter holds the number and makes its text, and
 * the label draws it. The counter is filled before the base init() because the first text comes
 * from it. Later, setNumber() and each visible visit() hand the current text to setString().
 */
#include "ui/LightNumberLabel.h"

LightNumberLabel* LightNumberLabel::create(long long value, const std::string& fontName, float fontSize,
                                           const std::string& prefix, const std::string& suffix, int type) {
    return engine::createRef<LightNumberLabel>(value, fontName, fontSize, prefix, suffix, type);
}

bool LightNumberLabel::init(long long value, const std::string& fontName, float fontSize,
                            const std::string& prefix, const std::string& suffix, int type) {
    // Type 7 is not a score here: this label writes it as a plain number.
    counter_ = NumberCounter(value, type, prefix, suffix, false);
    return LightLabelTTF::init(counter_.text(), fontName, fontSize);
}

void LightNumberLabel::setNumber(long long value, bool animate, float duration) {
    counter_.setNumber(value, animate, duration);
    setString(counter_.text());
}

void LightNumberLabel::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    // Returning before advance() makes a hidden label hold its count, which goes on from the same
    // value once it is shown.
    if (!isVisible()) return;
    LightLabelTTF::visit(renderer, parentToWorld);
    counter_.advance();
    setString(counter_.text());
}
