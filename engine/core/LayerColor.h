// LayerColor: a layer filled with one colour (its displayed colour and opacity).
#pragma once

#include "engine/core/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    // The whole window, or a width x height rectangle from the layer's origin.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    bool paintsOver(const Rect& worldArea, const AffineTransform& parentToWorld) const override;
};

}  // namespace engine
