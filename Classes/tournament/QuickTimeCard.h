// QuickTimeCard: one flip-clock digit. A changed digit flips in 0.6 s: the old upper half folds
// down onto the middle line, uncovering the new one, then the new lower half unfolds over the old.
#pragma once

#include "engine/nodes/Sprite.h"

class QuickTimeCardPart;

class QuickTimeCard : public engine::Sprite {
  public:
    static constexpr float kHalfFlipSeconds = 0.3f;
    static constexpr int kOverlayZ = 1;

    static QuickTimeCard* create(int digit);
    using Sprite::init;
    bool init(int digit);

    // Flips to `digit`; the same digit does nothing, one outside 0-9 is refused with a log line.
    void setTCNumber(int digit);
    // End of a flip: the lower half shows the digit.
    void flipDownEnd();

    int getDigit() const { return digit_; }
    // Whether a flip is under way.
    bool isFlipping() const;

  private:
    int digit_ = 0;
    QuickTimeCardPart* upper_ = nullptr;  // owned as a child
    QuickTimeCardPart* lower_ = nullptr;  // owned as a child
};
