// Layer: a full-window node that can take touches and the back key.
//
// A touch-enabled layer is a touch target: it claims a touch when its onTouchBegan returns true. The
// default onTouchBegan returns false, so a layer only blocks what lies beneath it when it says so.
// A keypad-enabled layer of the running scene gets keyBackClicked() when the back key is pressed.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isTouchTarget() const override { return touchEnabled_; }

    void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
    bool isKeypadEnabled() const { return keypadEnabled_; }
    virtual void keyBackClicked();

  private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace engine
