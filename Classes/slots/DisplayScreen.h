// DisplayScreen: the panel above the reels. It shows a message (the jackpot line) or, for a few
// seconds after an event, an animation strip; a message set during an animation waits for it to stop.
#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "slots/DisplayMode.h"

namespace engine {
class LabelTTF;
}
class AnimScreen;

class DisplayScreen : public engine::Sprite {
  public:
    static DisplayScreen* create();
    using Sprite::init;
    bool initPanel();

    void setMsg(const std::string& text);
    // The colour of the message text (not a tint of the panel).
    void setColor(const engine::Color3B& color) override;
    void setMode(int mode);
    int getMode() const { return mode_; }
    const std::string& getMsg() const { return message_; }

    void showLevelUp();
    void showBigWin(int kind);
    void showWinJackpot(int amount);
    // Clears the strip, then shows the message, or nothing when there is none.
    void stopShowAnim();

    engine::LabelTTF* getMessageLabel() const { return messageLabel_; }
    AnimScreen* getAnimScreen() const { return strip_; }

  private:
    int mode_ = DisplayModeBlank;
    std::string message_;
    engine::LabelTTF* messageLabel_ = nullptr;  // owned as a child
    AnimScreen* strip_ = nullptr;               // owned as a child
};
