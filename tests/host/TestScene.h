// The engine test scene: a dark backdrop and one button that turns green when tapped. The tap is
// logged with the name of the Java thread it ran on, so host tests can see where handlers run.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/core/Layer.h"

namespace engine {
class LayerColor;
class Scene;
}  // namespace engine

namespace enginetest {

constexpr engine::Rect kButtonRect{380, 270, 200, 100};  // design points
constexpr engine::Color3B kBackdropColor{20, 30, 80};
constexpr engine::Color3B kButtonColor{200, 40, 40};
constexpr engine::Color3B kPressedColor{40, 200, 40};
constexpr int kButtonLayerTag = 1;

// The name of the calling thread as Java knows it, or "(no Java VM)".
std::string javaThreadName();

class ButtonLayer : public engine::Layer {
  public:
    static ButtonLayer* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;

    int taps() const { return taps_; }
    int backPresses() const { return backPresses_; }

  private:
    engine::LayerColor* button_ = nullptr;  // child of this layer
    int taps_ = 0;
    int backPresses_ = 0;
};

engine::Scene* createTestScene();

}  // namespace enginetest
