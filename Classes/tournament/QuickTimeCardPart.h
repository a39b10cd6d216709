// QuickTimeCardPart: one half of a flip-clock digit, standing on (upper) or hanging from (lower) the
// card's middle line.
#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

enum QuickTimePart {
    QuickTimePartUp = 0,
    QuickTimePartDown = 1,
};

class QuickTimeCardPart : public engine::Sprite {
  public:
    // Null when the digit's picture is missing (the timer atlas not loaded, or a digit outside 0-9).
    static QuickTimeCardPart* create(int digit, int part);
    using Sprite::init;
    bool init(int digit, int part);

    // Shows another digit; the half keeps its place on the middle line.
    bool setDigit(int digit);

    // The atlas frame of a digit's half: "brek_time_<digit>_up.png" or "..._down.png".
    static std::string frameName(int digit, int part);
    // Where a half is anchored: its bottom edge (upper half) or its top edge (lower half).
    static engine::Vec2 anchorOf(int part);

  private:
    int part_ = QuickTimePartUp;
};
