// How a text is set: font, size, box, alignment, fill, shadow and stroke.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextShadow {
    bool enabled = false;
    Size offset;           // points, y up
    float opacity = 1.0f;  // 0..1
    float blur = 0.0f;     // radius in points
    bool operator==(const TextShadow& o) const {
        return enabled == o.enabled && offset == o.offset && opacity == o.opacity && blur == o.blur;
    }
};

struct TextStroke {
    bool enabled = false;
    Color3B color;
    float width = 0.0f;  // points
    bool operator==(const TextStroke& o) const {
        return enabled == o.enabled && color == o.color && width == o.width;
    }
};

struct TextStyle {
    std::string fontName = "Arial";
    float fontSize = 12.0f;
    Size dimensions;  // fixed box; a zero width or height follows the text
    TextHAlignment hAlign = TextHAlignment::Center;
    TextVAlignment vAlign = TextVAlignment::Top;
    Color3B fill = Color3B::WHITE;
    TextShadow shadow;
    TextStroke stroke;
};

}  // namespace engine
