/*
 * Draws anti-aliased shapes and other surfaces onto a 32-bit ARGB picture. Each filled or stroked
 * shape hands shade() a function giving the coverage at a pixel centre; shade() clips to the
 * canvas, works out the gradient colour per row and passes each pixel to blend(). blit() does its
 * own clipping before blend(), while clear() bypasses blending and scales the stored alpha
 * directly. Colours are stored without premultiplied alpha, and row(), pixel() and blend() expect
 * coordinates already within the canvas.
 */
#include "Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace assets {
namespace {

// Alpha goes in the top byte, matching SDL's packed ARGB8888 whatever the machine's byte order:
// opaque red becomes 0xFFFF0000.
uint32_t pack(Rgba c) {
    return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
}

Rgba unpack(uint32_t p) {
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

// Signed distance from a pixel centre to a rounded box: negative inside.
float roundBoxDistance(float px, float py, const Box& box, float radius) {
    const float hx = box.w / 2, hy = box.h / 2;
    // The radius cannot exceed half the shorter side: a 20 x 10 box asked for radius 8 gets 5.
    const float r = std::min({radius, hx, hy});
    // qx and qy measure how far the point lies beyond the centre of the nearest corner arc. For a
    // 20 x 10 box at the origin with radius 5, the point (20, 5) gives qx 5 and qy 0, hence
    // distance 0, exactly on the edge.
    const float qx = std::fabs(px - (box.x + hx)) - (hx - r);
    const float qy = std::fabs(py - (box.y + hy)) - (hy - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Turns distance into a ramp one pixel wide: 0.5 inside or deeper is full, the edge itself is 0.5,
// and 0.5 outside or further is nothing.
float coverageOf(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Even-odd test: each edge crossed by a ray towards larger x flips the result. j trails i and
// starts at the last point, which closes the outline.
bool inside(const std::vector<std::pair<float, float>>& pts, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto [xi, yi] = pts[i];
        const auto [xj, yj] = pts[j];
        // The first condition also rejects horizontal edges, so yj - yi is never zero in the
        // division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

}  // namespace

Box inset(const Box& box, float by) {
    return {box.x + by, box.y + by, box.w - 2 * by, box.h - 2 * by};
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) SDL_memset(surface_->pixels, 0, static_cast<size_t>(surface_->pitch) * height);
}

Canvas::~Canvas() {
    SDL_FreeSurface(surface_);
}

uint32_t* Canvas::row(int y) const {
    // The pitch is in bytes and may include padding, so the row offset is added before casting to
    // pixels.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
}

Rgba Canvas::pixel(int x, int y) const {
    return unpack(row(y)[x]);
}

void Canvas::blend(int x, int y, Rgba c, float coverage) {
    const float sa = c.a / 255.0f * coverage;
    // Leaving here also keeps oa above zero for the division below.
    if (sa <= 0.0f) return;
    uint32_t& target = row(y)[x];
    if (sa >= 1.0f) {
        target = pack(c);
        return;
    }
    const Rgba d = unpack(target);
    const float da = d.a / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    // Dividing by the resulting alpha returns the weighted sum to unpremultiplied form. White at
    // coverage 0.5 over opaque black gives 127.5, rounded to 128, with alpha 255.
    auto over = [&](uint8_t s, uint8_t t) {
        return static_cast<uint8_t>(std::lround((s * sa + t * da * (1.0f - sa)) / oa));
    };
    target =
        pack({over(c.r, d.r), over(c.g, d.g), over(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))});
}

// Visits the pixels of the area (clipped to the canvas) with a coverage function of the pixel centre.
template <typename Coverage>
void Canvas::shade(const Box& area, Coverage coverage, Rgba top, Rgba bottom) {
    if (!surface_) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(area.x + area.w)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(area.y + area.h)));
    for (int y = y0; y < y1; ++y) {
        // Sampled at the row's centre, so a box 4 high at y 0 uses 0.125, 0.375, 0.625 and 0.875
        // rather than the pure end colours.
        const float t = area.h > 0 ? std::clamp((y + 0.5f - area.y) / area.h, 0.0f, 1.0f) : 0.0f;
        const Rgba colour = mix(top, bottom, t);
        for (int x = x0; x < x1; ++x) blend(x, y, colour, coverage(x + 0.5f, y + 0.5f));
    }
}

void Canvas::roundRect(const Box& box, float radius, Rgba top, Rgba bottom) {
    shade(
        box, [&](float x, float y) { return coverageOf(roundBoxDistance(x, y, box, radius)); }, top, bottom);
}

void Canvas::roundRectStroke(const Box& box, float radius, float width, Rgba colour) {
    // A width over half the box makes inner negative in size: 10 x 10 with width 6 gives -2 x -2,
    // whose distance is at least 1 everywhere, so nothing is cut out and the stroke fills the box.
    const Box inner = inset(box, width);
    shade(
        box,
        [&](float x, float y) {
            return coverageOf(roundBoxDistance(x, y, box, radius)) *
                   (1.0f - coverageOf(roundBoxDistance(x, y, inner, std::max(0.0f, radius - width))));
        },
        colour, colour);
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Rgba colour) {
    if (rx <= 0 || ry <= 0) return;
    const float scale = std::min(rx, ry);
    shade(
        {cx - rx - 1, cy - ry - 1, 2 * rx + 2, 2 * ry + 2},
        [&](float x, float y) {
            // Scaling by the smaller radius turns the normalised distance into pixels; this is
            // exact for circles, while on longer ellipses the edge at the far ends is softer. The
            // area is a pixel larger on each side to hold the ramp.
            return coverageOf((std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * scale);
        },
        colour, colour);
}

void Canvas::softDot(float cx, float cy, float radius, Rgba colour) {
    shade(
        {cx - radius, cy - radius, 2 * radius, 2 * radius},
        [&](float x, float y) {
            // Squaring makes the fall-off steeper near the centre: halfway out, coverage is 0.25.
            const float f = std::max(0.0f, 1.0f - std::hypot(x - cx, y - cy) / radius);
            return f * f;
        },
        colour, colour);
}

void Canvas::polygon(const std::vector<std::pair<float, float>>& points, Rgba colour) {
    if (points.size() < 3) return;
    float minX = points[0].first, maxX = minX, minY = points[0].second, maxY = minY;
    for (const auto& [x, y] : points) {
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
        maxY = std::max(maxY, y);
    }
    // 2 x 2 samples per pixel: edges soft enough for placeholders at a quarter of the cost of 4 x 4.
    shade(
        {minX, minY, maxX - minX, maxY - minY},
        [&](float x, float y) {
            int hits = 0;
            for (float dy : {-0.25f, 0.25f}) {
                for (float dx : {-0.25f, 0.25f}) hits += inside(points, x + dx, y + dy) ? 1 : 0;
            }
            // Coverage moves in quarters, so three samples inside give 0.75.
            return hits / 4.0f;
        },
        colour, colour);
}

void Canvas::clear(const Box& box, float radius) {
    if (!surface_) return;
    // Truncation serves as floor here, because negative values end up at 0 either way.
    const int x0 = std::max(0, static_cast<int>(box.x)), y0 = std::max(0, static_cast<int>(box.y));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(box.x + box.w)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(box.y + box.h)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float keep = 1.0f - coverageOf(roundBoxDistance(x + 0.5f, y + 0.5f, box, radius));
            Rgba p = pixel(x, y);
            p.a = static_cast<uint8_t>(std::lround(p.a * keep));
            // A pixel that loses all its alpha also loses its colour, matching a fresh canvas.
            row(y)[x] = p.a == 0 ? 0u : pack(p);
        }
    }
}

void Canvas::blit(SDL_Surface* source, int x, int y) {
    // A surface in another format is skipped silently, since its pixels are read as packed ARGB
    // words.
    if (!surface_ || !source || source->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    for (int sy = 0; sy < source->h; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= height_) continue;
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) +
                                                            sy * source->pitch);
        for (int sx = 0; sx < source->w; ++sx) {
            const int tx = x + sx;
            if (tx >= 0 && tx < width_) blend(tx, ty, unpack(src[sx]), 1.0f);
        }
    }
}

}  // namespace assets
