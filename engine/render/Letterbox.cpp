/*
 * Computes the uniform scale and centring offsets that fit a design area into a pixel surface.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox::Letterbox(int pixelWidth, int pixelHeight, const Size& design) {
    const float w = static_cast<float>(pixelWidth);
    const float h = static_cast<float>(pixelHeight);
    // A 960x640 design in 1920x1080 pixels: min(2, 1.6875), so width 1620, originX 150.
    scale = (design.width > 0 && design.height > 0) ? std::min(w / design.width, h / design.height) : 1.0f;
    width = design.width * scale;
    height = design.height * scale;
    originX = (w - width) / 2;
    originY = (h - height) / 2;
    designHeight = design.height;
}

}  // namespace engine
