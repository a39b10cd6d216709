/*
 * Shows one half of a digit from the atlas and puts it back on the card's middle line after each
 * change of picture.
 */
#include "tournament/QuickTimeCardPart.h"

#include "engine/base/Log.h"

QuickTimeCardPart* QuickTimeCardPart::create(int digit, int part) {
    return engine::createRef<QuickTimeCardPart>(digit, part);
}

bool QuickTimeCardPart::init(int digit, int part) {
    // Must come before setDigit, which reads part_ to choose both the picture and the anchor.
    part_ = part;
    return setDigit(digit);
}

bool QuickTimeCardPart::setDigit(int digit) {
    if (!initWithSpriteFrameName(frameName(digit, part_))) return false;
    // Re-initialising returns the anchor to the centre.
    setAnchorPoint(anchorOf(part_));
    return true;
}

std::string QuickTimeCardPart::frameName(int digit, int part) {
    return engine::formatText("brek_time_%d%s.png", digit, part == QuickTimePartUp ? "_up" : "_down");
}

engine::Vec2 QuickTimeCardPart::anchorOf(int part) {
    return part == QuickTimePartUp ? engine::Vec2(0.5f, 0) : engine::Vec2(0.5f, 1);
}
