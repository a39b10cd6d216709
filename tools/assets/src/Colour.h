// Colours of the placeholder art: 8-bit RGBA, parsing and simple tone changes.
#pragma once

#include <cstdint>
#include <string>

namespace assets {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

bool operator==(const Rgba& x, const Rgba& y);

// "#rrggbb" or "#rrggbbaa"; false for anything else.
bool parseHexColour(const std::string& text, Rgba& out);

// Straight mix: t = 0 gives x, t = 1 gives y (alpha mixed too).
Rgba mix(const Rgba& x, const Rgba& y, float t);
Rgba lighten(const Rgba& c, float t);
Rgba darken(const Rgba& c, float t);
Rgba withAlpha(const Rgba& c, uint8_t alpha);

// A saturated colour whose hue follows the text, so different names get visibly different tints.
Rgba hueFromText(const std::string& text);

// FNV-1a: stable across runs and machines, used wherever a name picks a variant.
uint32_t hashText(const std::string& text);

}  // namespace assets
