// Sections: line layout (wrapping, block size) - pixel compositing - shadow blur - rasterising.
#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/FontLibrary.h"

namespace engine {
namespace {

// ---- line layout ----

struct Line {
    std::string text;
    // Width of the bare glyphs in pixels; the outline is added where it is needed.
    int width = 0;
};

// Everything that measuring and drawing share, filled once by layoutText. The fonts come from
// FontLibrary and are not closed here.
struct Layout {
    TTF_Font* font = nullptr;
    TTF_Font* outlineFont = nullptr;
    // Outline width in whole pixels on each side; 0 draws no outline.
    int stroke = 0;
    int lineSkip = 0;
    int fontHeight = 0;
    std::vector<Line> lines;
    int blockWidth = 0;
    // Both block sizes include the outline on both sides, and both are 0 for empty text.
    int blockHeight = 0;
    Size content;
};

int widthOf(TTF_Font* font, const std::string& s) {
    int w = 0;
    int h = 0;
    // Text that cannot be measured counts as 0 wide, so it fits any box.
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Breaks a word wider than the box between characters (never inside a UTF-8 sequence).
void breakWord(TTF_Font* font, const std::string& word, int maxWidth, std::vector<Line>& out,
               std::string& rest) {
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        size_t next = i + 1;
        while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) ++next;
        const std::string grown = piece + word.substr(i, next - i);
        // The test for an empty piece puts at least one character on each line, so the loop moves
        // on even when a single character is wider than the box.
        if (!piece.empty() && widthOf(font, grown) > maxWidth) {
            out.push_back({piece, widthOf(font, piece)});
            piece = word.substr(i, next - i);
        } else {
            piece = grown;
        }
        i = next;
    }
    // The last piece is not pushed: the caller goes on filling that line with the next words.
    rest = piece;
}

// Greedy wrapping at spaces: words join the current line while the whole candidate still fits. The
// candidate is measured as one string, so spacing between its characters counts. Each call adds at
// least one line, even for an empty paragraph.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth, std::vector<Line>& out) {
    // A `maxWidth` of 0 or less means no wrapping.
    if (maxWidth <= 0 || widthOf(font, paragraph) <= maxWidth) {
        out.push_back({paragraph, widthOf(font, paragraph)});
        return;
    }
    std::string current;
    size_t i = 0;
    // The bound includes size() because a trailing space leaves `i` there; substr then yields an
    // empty last word instead of throwing.
    while (i <= paragraph.size()) {
        const size_t space = paragraph.find(' ', i);
        const size_t end = space == std::string::npos ? paragraph.size() : space;
        const std::string word = paragraph.substr(i, end - i);
        const std::string candidate = current.empty() ? word : current + " " + word;
        if (widthOf(font, candidate) <= maxWidth) {
            current = candidate;
        } else {
            if (!current.empty()) out.push_back({current, widthOf(font, current)});
            current.clear();
            if (widthOf(font, word) <= maxWidth) {
                current = word;
            } else {
                // The full lines go to `out` and the remainder becomes the current line.
                breakWord(font, word, maxWidth, out, current);
            }
        }
        if (space == std::string::npos) break;
        i = space + 1;
    }
    out.push_back({current, widthOf(font, current)});
}

bool layoutText(const std::string& text, const TextStyle& style, Layout& layout) {
    // Rounded to whole pixels and at least 1, so a tiny font size still asks for a usable font.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    FontLibrary* fonts = FontLibrary::getInstance();
    layout.font = fonts->font(style.fontName, pixelSize);
    if (!layout.font) return false;
    if (style.stroke.enabled && style.stroke.width > 0) {
        layout.stroke = std::max(1, static_cast<int>(std::lround(style.stroke.width)));
        layout.outlineFont = fonts->font(style.fontName, pixelSize, layout.stroke);
        // Without an outline font the text is still drawn, and no room is reserved for the stroke.
        if (!layout.outlineFont) layout.stroke = 0;
    }
    layout.lineSkip = TTF_FontLineSkip(layout.font);
    layout.fontHeight = TTF_FontHeight(layout.font);
    // The outline takes its room from the box: a width of 100.7 with a stroke of 3 leaves 100 - 6
    // = 94 pixels for glyphs.
    const int boxWidth = static_cast<int>(std::floor(style.dimensions.width)) - 2 * layout.stroke;
    size_t start = 0;
    while (true) {
        const size_t newline = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        // A box narrower than its outline wraps at 1 pixel, because passing 0 would switch
        // wrapping off.
        wrapParagraph(layout.font, paragraph, style.dimensions.width > 0 ? std::max(1, boxWidth) : 0,
                      layout.lines);
        if (newline == std::string::npos) break;
        start = newline + 1;
    }
    for (const Line& line : layout.lines) layout.blockWidth = std::max(layout.blockWidth, line.width);
    layout.blockWidth += 2 * layout.stroke;
    // The last line needs the font height, the ones before it the line skip: height 20, skip 24,
    // three lines and a stroke of 2 give 20 + 48 + 4 = 72. There is at least one line, so the
    // subtraction cannot wrap around.
    layout.blockHeight =
        layout.fontHeight + static_cast<int>(layout.lines.size() - 1) * layout.lineSkip + 2 * layout.stroke;
    if (text.empty()) {
        layout.blockWidth = 0;
        layout.blockHeight = 0;
    }
    // A fixed dimension wins over the measured one, for width and height separately.
    layout.content =
        Size(style.dimensions.width > 0 ? style.dimensions.width : static_cast<float>(layout.blockWidth),
             style.dimensions.height > 0 ? style.dimensions.height : static_cast<float>(layout.blockHeight));
    return true;
}

// ---- pixel compositing (straight alpha, both ARGB8888) ----

uint32_t* rowOf(SDL_Surface* s, int y) {
    // Steps by pitch in bytes, since a row may be padded beyond its pixels.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

// Puts `s` over `d` without premultiplied colour, so the weighted sum is divided by the resulting
// alpha. Half-transparent white 0x80FFFFFF over opaque black gives alpha 128 + 127 = 255 and
// channels of 128: 0xFF808080.
uint32_t over(uint32_t d, uint32_t s) {
    const uint32_t sa = s >> 24;
    const uint32_t da = d >> 24;
    if (sa == 255 || da == 0) return s;
    const uint32_t outA = sa + da * (255 - sa) / 255;
    if (outA == 0) return 0;
    uint32_t result = outA << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFF;
        const uint32_t dc = (d >> shift) & 0xFF;
        const uint32_t c = (sc * sa * 255 + dc * da * (255 - sa)) / (outA * 255);
        // The alpha was rounded down, so the quotient can pass 255: white over white, both at
        // alpha 1, gives alpha 1 and 509. Uncapped, it would spill into the next channel.
        result |= std::min<uint32_t>(c, 255) << shift;
    }
    return result;
}

void compositeOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    // Starting at -dy and stopping at the target's height clips the source on both sides, so
    // callers may pass offsets that are negative or too large.
    for (int y = std::max(0, -dy); y < src->h && y + dy < dst->h; ++y) {
        const uint32_t* s = rowOf(src, y);
        uint32_t* d = rowOf(dst, y + dy);
        for (int x = std::max(0, -dx); x < src->w && x + dx < dst->w; ++x) {
            if ((s[x] >> 24) != 0) d[x + dx] = over(d[x + dx], s[x]);
        }
    }
}

// A fully transparent surface that the caller must free, or null. Starting from alpha 0 lets the
// first pixels laid on it be copied unchanged.
SDL_Surface* newCanvas(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * static_cast<size_t>(h));
    return s;
}

void drawGlyphs(SDL_Surface* canvas, TTF_Font* font, const std::string& text, const Color3B& color, int x,
                int y) {
    // Blank lines have no glyphs to render; they only take up height.
    if (text.empty()) return;
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!glyphs) return;
    // compositeOver reads the pixels as ARGB words, so any other layout has to be converted first.
    if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        glyphs = converted;
        if (!glyphs) return;
    }
    compositeOver(canvas, glyphs, x, y);
    SDL_FreeSurface(glyphs);
}

// ---- shadow blur ----

// Box blur of an alpha plane, one axis at a time; `stride` steps along the axis.
void blurAxis(std::vector<float>& plane, int count, int length, int step, int stride, int radius) {
    // The window still needs original values after their places in the plane have been
    // overwritten, hence the copy.
    std::vector<float> line(static_cast<size_t>(length));
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int k = 0; k < count; ++k) {
        float* base = plane.data() + static_cast<ptrdiff_t>(k) * step;
        for (int i = 0; i < length; ++i)
            line[static_cast<size_t>(i)] = base[static_cast<ptrdiff_t>(i) * stride];
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) {
            // Places beyond the ends count as 0 while the divisor stays the same, so the blur
            // fades out towards the edge.
            if (i >= 0 && i < length) sum += line[static_cast<size_t>(i)];
        }
        for (int i = 0; i < length; ++i) {
            base[static_cast<ptrdiff_t>(i) * stride] = sum * norm;
            const int out = i - radius;
            const int in = i + radius + 1;
            if (out >= 0) sum -= line[static_cast<size_t>(out)];
            if (in < length) sum += line[static_cast<size_t>(in)];
        }
    }
}

// Fills the canvas with a black shadow shaped like the alpha of `text`. It overwrites every canvas
// pixel, so it has to run before the text is composited.
void drawShadow(SDL_Surface* canvas, SDL_Surface* text, int dx, int dy, float opacity, int radius) {
    const int w = canvas->w;
    const int h = canvas->h;
    std::vector<float> alpha(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
    for (int y = 0; y < text->h; ++y) {
        const uint32_t* s = rowOf(text, y);
        for (int x = 0; x < text->w; ++x) {
            const int cx = x + dx;
            const int cy = y + dy;
            if (cx >= 0 && cy >= 0 && cx < w && cy < h) {
                alpha[static_cast<size_t>(cy) * static_cast<size_t>(w) + static_cast<size_t>(cx)] =
                    static_cast<float>(s[x] >> 24) * opacity;
            }
        }
    }
    if (radius > 0) {
        // Rows first, then columns; the two passes together blur over a square.
        blurAxis(alpha, h, w, w, 1, radius);
        blurAxis(alpha, w, h, 1, w, radius);
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* d = rowOf(canvas, y);
        for (int x = 0; x < w; ++x) {
            const float a = alpha[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            // The running float sums can end slightly outside the range, so the value is clamped
            // before it becomes the alpha byte. Opaque text at opacity 0.5 without blur gives
            // 127.5, rounded to 128.
            d[x] = static_cast<uint32_t>(std::lround(std::min(255.0f, std::max(0.0f, a)))) << 24;
        }
    }
}

// ---- rasterising ----

int lineX(const Layout& layout, const Line& line, int width, TextHAlignment align) {
    // The outline counts as part of the line: 90 pixels with a stroke of 5 use 100, so in a width
    // of 200 the line starts at 100 for Right and 50 for Center.
    const int used = line.width + 2 * layout.stroke;
    switch (align) {
        case TextHAlignment::Left:
            return 0;
        case TextHAlignment::Right:
            return width - used;
        case TextHAlignment::Center:
            break;
    }
    return (width - used) / 2;
}

// Negative when the block is taller than a fixed height, and the overflow is then clipped: a block
// of 80 in a height of 60 starts at -20 for Bottom and -10 for Center.
int blockY(const Layout& layout, int height, TextVAlignment align) {
    switch (align) {
        case TextVAlignment::Top:
            return 0;
        case TextVAlignment::Bottom:
            return height - layout.blockHeight;
        case TextVAlignment::Center:
            break;
    }
    return (height - layout.blockHeight) / 2;
}

SDL_Surface* drawTextLayer(const Layout& layout, const TextStyle& style, int w, int h) {
    SDL_Surface* layer = newCanvas(w, h);
    if (!layer) return nullptr;
    const int top = blockY(layout, h, style.vAlign);
    for (size_t k = 0; k < layout.lines.size(); ++k) {
        const Line& line = layout.lines[k];
        const int x = lineX(layout, line, w, style.hAlign);
        const int y = top + static_cast<int>(k) * layout.lineSkip;
        if (layout.stroke > 0) drawGlyphs(layer, layout.outlineFont, line.text, style.stroke.color, x, y);
        // The outline goes down first so the fill lies on top. The fill is shifted by the stroke
        // because the outlined glyphs extend that far beyond it on each side.
        drawGlyphs(layer, layout.font, line.text, style.fill, x + layout.stroke, y + layout.stroke);
    }
    return layer;
}

}  // namespace

// Uses the same layout as rasterizeText, so both report the same size, but draws nothing. Without
// a font it returns the requested dimensions.
Size measureText(const std::string& text, const TextStyle& style) {
    Layout layout;
    if (!layoutText(text, style, layout)) return style.dimensions;
    return layout.content;
}

// Lays the text out, draws it into a layer and, if a shadow is wanted, composites shadow and layer
// on a larger canvas. Whenever drawing is not possible or not needed, the result has a content
// size but no texture.
RasterizedText rasterizeText(const std::string& text, const TextStyle& style) {
    RasterizedText result;
    Layout layout;
    if (!layoutText(text, style, layout)) {
        result.contentSize = style.dimensions;
        return result;
    }
    result.contentSize = layout.content;
    // Rounded up so a fractional size does not cut off the last pixel; contentSize itself stays
    // fractional.
    const int w = static_cast<int>(std::ceil(layout.content.width));
    const int h = static_cast<int>(std::ceil(layout.content.height));
    if (text.empty() || w <= 0 || h <= 0) return result;
    SDL_Surface* layer = drawTextLayer(layout, style, w, h);
    if (!layer) return result;
    if (!style.shadow.enabled) {
        result.texture.reset(Texture2D::createWithSurface(layer));
        return result;
    }
    const int r = std::max(0, static_cast<int>(std::ceil(style.shadow.blur)));
    const int ox = static_cast<int>(std::lround(style.shadow.offset.width));
    const int oy = static_cast<int>(std::lround(style.shadow.offset.height));
    // Each side grows by the blur radius, plus the offset if the shadow moves that way. Offset (3,
    // -2) with radius 4 gives left 4, right 7, top 4, bottom 6.
    const int left = std::max(0, -ox) + r;
    const int right = std::max(0, ox) + r;
    const int top = std::max(0, oy) + r;
    const int bottom = std::max(0, -oy) + r;
    SDL_Surface* canvas = newCanvas(w + left + right, h + top + bottom);
    if (!canvas) {
        SDL_FreeSurface(layer);
        return result;
    }
    // The offset counts y upwards and rows run downwards, so oy is subtracted: in the same example
    // the shadow starts at (7, 6) and the text at (4, 4).
    drawShadow(canvas, layer, left + ox, top - oy, std::min(1.0f, std::max(0.0f, style.shadow.opacity)), r);
    compositeOver(canvas, layer, left, top);
    SDL_FreeSurface(layer);
    result.texture.reset(Texture2D::createWithSurface(canvas));
    // Where the content starts within the larger picture, measured from the bottom left, so the
    // margins do not shift the text.
    result.contentOrigin = Vec2(static_cast<float>(left), static_cast<float>(bottom));
    return result;
}

}  // namespace engine
