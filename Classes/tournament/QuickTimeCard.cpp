/*
 * Draws a digit as two half pictures and animates a change with a temporary third half.
 * setTCNumber lays the old upper half over the new one; the action sequence folds it, turns it
 * into the new lower half and unfolds it. flipDownEnd then updates the real lower half, just
 * before the overlay removes itself.
 */
#include "tournament/QuickTimeCard.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "tournament/QuickTimeCardPart.h"
#include "ui/ChangeImageAction.h"
#include "ui/SetAnchorPointAction.h"

namespace {

constexpr int kFlipTag = 7301;

}  // namespace

QuickTimeCard* QuickTimeCard::create(int digit) {
    return engine::createRef<QuickTimeCard>(digit);
}

bool QuickTimeCard::init(int digit) {
    if (!Sprite::init()) return false;
    digit_ = digit;
    upper_ = QuickTimeCardPart::create(digit, QuickTimePartUp);
    lower_ = QuickTimeCardPart::create(digit, QuickTimePartDown);
    engine::Sprite* staple = engine::Sprite::createWithSpriteFrameName("brek_time_staple.png");
    if (!upper_ || !lower_ || !staple) return false;
    addChild(upper_);
    addChild(lower_);
    staple->setPosition(0, -2);
    addChild(staple);
    return true;
}

void QuickTimeCard::setTCNumber(int digit) {
    if (digit < 0 || digit > 9) {
        engine::log("TCNumber=%d is illegal", digit);
        return;
    }
    // digit_ changes as soon as a flip starts, so asking again for the digit being flipped to
    // starts no second flip.
    if (digit == digit_) return;
    // The old upper half on top of everything, over the new one until it has folded away.
    QuickTimeCardPart* overlay = QuickTimeCardPart::create(digit_, QuickTimePartUp);
    if (!overlay) return;
    overlay->setPosition(upper_->getPosition());
    addChild(overlay, kOverlayZ, kFlipTag);
    upper_->setDigit(digit);
    digit_ = digit;
    // Picture and anchor change at zero height, unseen. With the anchor on its top edge, the half
    // then unfolds downwards from the middle line.
    overlay->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kHalfFlipSeconds, 1, 0),
        ChangeImageAction::create(QuickTimeCardPart::frameName(digit, QuickTimePartDown), true),
        SetAnchorPointAction::create(QuickTimeCardPart::anchorOf(QuickTimePartDown)),
        engine::ScaleTo::create(kHalfFlipSeconds, 1, 1), engine::CallFunc::create([this] { flipDownEnd(); }),
        engine::RemoveSelf::create()));
}

void QuickTimeCard::flipDownEnd() {
    lower_->setDigit(digit_);
}

bool QuickTimeCard::isFlipping() const {
    return getChildByTag(kFlipTag) != nullptr;
}
