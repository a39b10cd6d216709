// AnimScreen: the clipping strip of the display panel that plays the level-up, big-win and
// jackpot-win animations. Everything shown is a child of its container, so it is clipped to the
// strip; a new animation clears the previous one.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/nodes/ScrollView.h"

class AnimScreen : public engine::ScrollView {
  public:
    static AnimScreen* create(const engine::Size& viewSize);
    using ScrollView::init;
    bool init(const engine::Size& viewSize);

    void showLevelUp();
    // 1 or less: big; 2: super; 3 or more: mega.
    void showBigWin(int kind);
    void showWinJackpot(int amount);
    // Removes every child of the container, with their actions.
    void stopAnim();

    // The banner of a big win of that kind, and the seconds its unveiling takes.
    static const char* bigWinText(int kind);
    static float bigWinUnveilSeconds(int kind);

  private:
    struct Colors {
        engine::Color3B a;
        engine::Color3B b;
    };
    void dollarStream(const Colors& colors);
    void banner(const std::string& text, float delay, float unveilSeconds, const Colors& colors);
    engine::Size area() const;
};
