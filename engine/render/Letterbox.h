// Show-all mapping of the design space (origin bottom left, y up) into a surface of pixels (origin
// top left, y down): uniform scale, centred, bars on the two sides that do not fit.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

struct Letterbox {
    Letterbox(int pixelWidth, int pixelHeight, const Size& design);

    Vec2 toPixels(const Vec2& designPoint) const {
        return {originX + designPoint.x * scale, originY + (designHeight - designPoint.y) * scale};
    }

    float scale;
    float originX;  // left edge of the design area, pixels
    float originY;  // top edge of the design area, pixels
    float width;    // design area in pixels
    float height;
    float designHeight;
};

}  // namespace engine
