// Text set in a TrueType font into a picture: lines (explicit and wrapped to the box), alignment,
// fill colour, stroke and a soft drop shadow.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct RasterizedText {
    RefPtr<Texture2D> texture;  // null when there is nothing to draw
    Size contentSize;           // points the text occupies (the box when one is set)
    Vec2 contentOrigin;         // pixels from the texture's bottom-left corner to the content's
};

// The size the text occupies, from the font's real metrics; cheap (nothing is drawn).
Size measureText(const std::string& text, const TextStyle& style);
RasterizedText rasterizeText(const std::string& text, const TextStyle& style);

}  // namespace engine
