// A bitmap font in the text ".fnt" format: line metrics, pages and glyph rectangles, read once per file.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct BMFontGlyph {
    Rect rect;  // in the page, pixels, origin top left
    float xOffset = 0;
    float yOffset = 0;  // from the top of the line, downwards
    float xAdvance = 0;
    int page = 0;
};

class BMFontConfiguration {
  public:
    // The parsed file (cached by full path), or null when it cannot be read or has no glyphs.
    static const BMFontConfiguration* cached(const std::string& fullPath);
    // False when the text holds no "common" line or no glyph.
    static bool parse(const std::string& text, const std::string& directory, BMFontConfiguration& out);

    float lineHeight = 0;
    float base = 0;
    std::vector<std::string> pages;  // full paths of the page pictures, by page id
    std::map<unsigned, BMFontGlyph> glyphs;
    std::map<std::pair<unsigned, unsigned>, float> kerning;

    const BMFontGlyph* glyph(unsigned codepoint) const;
    float kerningBetween(unsigned first, unsigned second) const;
};

}  // namespace engine
