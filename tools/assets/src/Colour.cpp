/*
 * Parses, blends and derives RGBA colours. lighten() and darken() are both mix() towards a fixed
 * end, and results of mixing or hue calculation are rounded and clamped by channel().
 * hueFromText() goes through hashText(), so equal texts get equal colours.
 */
#include "Colour.h"

#include <algorithm>
#include <cmath>

namespace assets {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint8_t channel(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

bool operator==(const Rgba& x, const Rgba& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

bool parseHexColour(const std::string& text, Rgba& out) {
    // Both accepted lengths are odd, so every digit read at i has a partner at i + 1.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha stays opaque when only six digits are given: "#ff8000" yields 255, 128, 0, 255. On
    // failure out is left untouched.
    uint8_t parts[4] = {0, 0, 0, 255};
    for (size_t i = 1, p = 0; i < text.size(); i += 2, ++p) {
        const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        parts[p] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

Rgba mix(const Rgba& x, const Rgba& y, float t) {
    // The difference is computed as int, so it may be negative; t outside 0..1 extrapolates until
    // channel() clamps it.
    auto m = [t](uint8_t a, uint8_t b) { return channel(a + (b - a) * t); };
    return {m(x.r, y.r), m(x.g, y.g), m(x.b, y.b), m(x.a, y.a)};
}

Rgba lighten(const Rgba& c, float t) {
    // Reusing c.a as the target alpha keeps transparency unchanged.
    return mix(c, {255, 255, 255, c.a}, t);
}

Rgba darken(const Rgba& c, float t) {
    return mix(c, {0, 0, 0, c.a}, t);
}

Rgba withAlpha(const Rgba& c, uint8_t alpha) {
    return {c.r, c.g, c.b, alpha};
}

uint32_t hashText(const std::string& text) {
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps the hash independent of whether char is signed.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Rgba hueFromText(const std::string& text) {
    const float hue = static_cast<float>(hashText(text) % 360u) / 60.0f;
    // x is the partly lit channel within a 60 degree sector. Hue 90 gives 1.5, so x is 0.5 and
    // case 1 sets r 0.5, g 1, which tone() turns into 135, 217, 54.
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        default:
            r = 1, b = x;
            break;
    }
    // Value 0.85, saturation 0.75: bright enough for white text with an outline.
    auto tone = [](float v) { return channel((0.25f + 0.75f * v) * 0.85f * 255.0f); };
    return {tone(r), tone(g), tone(b), 255};
}

}  // namespace assets
