/*
 * Draws outlined, multi-line labels onto a canvas with SDL_ttf. A label is measured once at a
 * reference size and scaled to its box, then each line is rendered as a rim with the body on top.
 * Faces are opened on demand, kept per size and outline width, and closed with the painter. The
 * map of faces belongs to one painter, while opening and closing go through a lock shared by all
 * painters.
 */
#include "TextPainter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <sstream>
#include <vector>

namespace assets {
namespace {

// FreeType's library object is shared: opening and closing faces must not overlap between threads.
std::mutex& faceLock() {
    static std::mutex lock;
    return lock;
}

// Blank lines in the middle are kept, so "A||B" gives three lines, but a trailing "|" adds none
// and empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line, '|')) lines.push_back(line);
    return lines;
}

SDL_Color sdl(Rgba c) {
    return {c.r, c.g, c.b, c.a};
}

// Labels are measured at this one size and scaled in proportion, which avoids opening a face for
// each size tried.
constexpr int kMeasureSize = 64;

int outlineFor(int size) {
    return std::max(1, size / 14);
}

}  // namespace

TextPainter::TextPainter(std::string fontPath) : path_(std::move(fontPath)) {}

TextPainter::~TextPainter() {
    std::lock_guard<std::mutex> hold(faceLock());
    for (auto& [key, face] : fonts_) {
        if (face) TTF_CloseFont(face);
    }
}

// The outline width is a property of the open face, so it is part of the key; a rim and its body
// use separate faces.
TTF_Font* TextPainter::font(int size, int outline) {
    auto found = fonts_.find({size, outline});
    if (found != fonts_.end()) return found->second;
    std::lock_guard<std::mutex> hold(faceLock());
    TTF_Font* face = TTF_OpenFont(path_.c_str(), size);
    if (face && outline > 0) TTF_SetFontOutline(face, outline);
    // A failed open is stored as null too, so the file is not tried again for that size.
    fonts_[{size, outline}] = face;
    return face;
}

int TextPainter::fittedSize(const std::string& text, const Box& box, float maxSize) {
    TTF_Font* measure = font(kMeasureSize);
    const std::vector<std::string> lines = linesOf(text);
    if (!measure || lines.empty()) return 0;
    // Starting at 1 avoids a division by zero when no line has a measurable width.
    int widest = 1;
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(measure, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    const float lineRatio = static_cast<float>(TTF_FontHeight(measure)) / kMeasureSize;
    const float byWidth = box.w * 0.9f * kMeasureSize / widest;
    const float byHeight = box.h * 0.95f / (lineRatio * lines.size());
    // The floor of 6 wins over the box and maxSize, so a label in a tiny box can spill over. Zero
    // is returned just for a missing face or empty text.
    return std::max(6, static_cast<int>(std::min({maxSize, byWidth, byHeight})));
}

void TextPainter::drawFitted(Canvas& canvas, const std::string& text, const Box& box, float maxSize,
                             Rgba fill, Rgba outline) {
    const int size = fittedSize(text, box, maxSize);
    TTF_Font* face = size > 0 ? font(size) : nullptr;
    if (!face) return;
    const std::vector<std::string> lines = linesOf(text);
    const float skip = static_cast<float>(TTF_FontHeight(face));
    float cy = box.y + box.h / 2 - skip * (lines.size() - 1) / 2;
    for (const std::string& line : lines) {
        drawCentred(canvas, line, box.x + box.w / 2, cy, size, fill, outline);
        cy += skip;
    }
}

void TextPainter::drawCentred(Canvas& canvas, const std::string& line, float cx, float cy, int size,
                              Rgba fill, Rgba outline) {
    if (line.empty()) return;
    // A fully transparent outline colour turns the rim off.
    const int border = outline.a > 0 ? outlineFor(size) : 0;
    TTF_Font* face = font(size);
    TTF_Font* edge = border > 0 ? font(size, border) : nullptr;
    if (!face) return;
    SDL_Surface* body = TTF_RenderUTF8_Blended(face, line.c_str(), sdl(fill));
    if (!body) return;
    const int x = static_cast<int>(std::lround(cx - body->w / 2.0f));
    const int y = static_cast<int>(std::lround(cy - body->h / 2.0f));
    if (edge) {
        SDL_Surface* rim = TTF_RenderUTF8_Blended(edge, line.c_str(), sdl(outline));
        // The rim's bitmap extends by border on each side, hence the shift. It goes first so that
        // the body covers its inside.
        if (rim) canvas.blit(rim, x - border, y - border);
        SDL_FreeSurface(rim);
    }
    canvas.blit(body, x, y);
    SDL_FreeSurface(body);
}

}  // namespace assets
