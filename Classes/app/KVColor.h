// Colour boxes: one colour value held in a reference-counted object, so colours can ride in the
// engine's object arrays and dictionaries.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

template <typename ColorT>
class KVColorBox : public engine::Ref {
  public:
    static KVColorBox* create(const ColorT& color) { return engine::createRef<KVColorBox>(color); }
    bool init(const ColorT& color) {
        color_ = color;
        return true;
    }
    const ColorT& getColor() const { return color_; }

  private:
    ColorT color_;
};

using KVColor3B = KVColorBox<engine::Color3B>;
using KVColor4B = KVColorBox<engine::Color4B>;
using KVColor4F = KVColorBox<engine::Color4F>;
