/*
 * Fills textured triangles on the CPU, choosing pixels with integer edge tests and texels with a
 * float plane. rasterizeTriangles checks the surfaces and the whole batch before any pixel
 * changes, cuts the clip to the target and picks the blend mode once, as a template argument.
 * fillAll gathers the corners of each triangle, and fillTriangle narrows every row to one span and
 * blends it. The inner loops test neither indices nor bounds, so they depend on those first
 * checks.
 */
#include "engine/render/TriangleRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Corners are snapped to 1/16 pixel so that edge tests are exact integers: two triangles sharing
// an edge then split its pixels between them with no gap and no pixel drawn twice.
constexpr int64_t kSub = 16;

// A corner in 1/16 pixel units: x = 2.5 is held as 40.
struct Fixed {
    int64_t x, y;
};

// Rounds down for negative values too, where plain division rounds toward zero: floorDiv(-1, 16)
// is -1, not 0. Corners left of or above the surface need this.
int64_t floorDiv(int64_t n, int64_t d) {  // d > 0
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// The edge a->b as a function of the pixel (x, y), positive on the inner side.
struct Edge {
    // The steps are the change per whole pixel, and origin is the value at the centre of pixel (0,
    // 0).
    int64_t stepX, stepY, origin;
    int64_t least;  // inside from this value on: 0 on top and left edges, 1 elsewhere

    Edge(Fixed a, Fixed b) {
        const int64_t dx = b.x - a.x, dy = b.y - a.y;
        stepX = -dy * kSub;
        stepY = dx * kSub;
        // kSub / 2 moves the test from the pixel's corner to its centre.
        origin = dx * (kSub / 2 - a.y) - dy * (kSub / 2 - a.x);
        // Two triangles sharing an edge run along it in opposite directions, so exactly one gets 0
        // and takes the pixel centres that lie right on it.
        least = (dy > 0 || (dy == 0 && dx < 0)) ? 0 : 1;
    }
    // Narrows [first, last] to the pixels of row y on the inner side.
    void clampRow(int64_t y, int64_t& first, int64_t& last) const {
        const int64_t atZero = origin + stepY * y;
        if (stepX > 0) {
            // Solves atZero + stepX * x >= least for x, rounding up. With atZero -40, least 0 and
            // stepX 16, x must be at least 2.5, so first becomes 3.
            first = std::max(first, -floorDiv(atZero - least, stepX));
        } else if (stepX < 0) {
            last = std::min(last, floorDiv(atZero - least, -stepX));
        } else if (atZero < least) {
            // A horizontal edge has the whole row on one side; first > last marks the row as
            // empty.
            last = first - 1;
        }
    }
};

// Texture coordinates in texels as a plane over the pixels, clamped to the texels the corners span
// (so a frame of an atlas never picks up its neighbour's edge).
struct TexelPlane {
    // Values at the corner (x0, y0) and their change per pixel in each direction.
    float u0, v0, dudx, dudy, dvdx, dvdy;
    float x0, y0;
    int uLow, uHigh, vLow, vHigh;
};

TexelPlane makePlane(const float* p[3], const Vertex2D* v[3], int texW, int texH) {
    float u[3], w[3];
    for (int k = 0; k < 3; ++k) {
        u[k] = v[k]->uv.x * static_cast<float>(texW);
        w[k] = v[k]->uv.y * static_cast<float>(texH);
    }
    const float ax = p[1][0] - p[0][0], ay = p[1][1] - p[0][1];
    const float bx = p[2][0] - p[0][0], by = p[2][1] - p[0][1];
    const float det = ax * by - bx * ay;
    TexelPlane t;
    t.x0 = p[0][0];
    t.y0 = p[0][1];
    t.u0 = u[0];
    t.v0 = w[0];
    // The gradients solve the two equations that carry corner 0's texel position to those of
    // corners 1 and 2, so the mapping is affine.
    t.dudx = ((u[1] - u[0]) * by - (u[2] - u[0]) * ay) / det;
    t.dudy = ((u[2] - u[0]) * ax - (u[1] - u[0]) * bx) / det;
    t.dvdx = ((w[1] - w[0]) * by - (w[2] - w[0]) * ay) / det;
    t.dvdy = ((w[2] - w[0]) * ax - (w[1] - w[0]) * bx) / det;
    auto range = [](const float* c, int size, int& low, int& high) {
        const float lo = std::min({c[0], c[1], c[2]}), hi = std::max({c[0], c[1], c[2]});
        // The small margins absorb rounding in uv times size: corners at 15.9995 and 32.0004 still
        // give texels 16 to 31. The last clamp keeps high from falling below low.
        low = std::clamp(static_cast<int>(std::floor(lo + 1e-3f)), 0, size - 1);
        high = std::clamp(static_cast<int>(std::ceil(hi - 1e-3f)) - 1, low, size - 1);
    };
    range(u, texW, t.uLow, t.uHigh);
    range(w, texH, t.vLow, t.vHigh);
    return t;
}

// Product of two 0..255 values scaled back to 0..255 and rounded; 255 leaves the other value
// unchanged.
uint32_t mul255(uint32_t a, uint32_t b) {
    return (a * b + 127) / 255;
}

uint32_t modulate(uint32_t texel, const Color4B& c) {
    const uint32_t a = mul255(texel >> 24, c.a);
    const uint32_t r = mul255((texel >> 16) & 0xff, c.r);
    const uint32_t g = mul255((texel >> 8) & 0xff, c.g);
    const uint32_t b = mul255(texel & 0xff, c.b);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Source colours are not premultiplied, so they are weighted by alpha here. For Alpha, a channel
// of 200 at alpha 128 over 100 gives (200 * 128 + 100 * 127 + 127) / 255 = 150.
template <BlendMode Mode>
uint32_t combine(uint32_t src, uint32_t dst) {
    const uint32_t sa = src >> 24;
    if constexpr (Mode == BlendMode::Opaque) {
        return src;
    } else if constexpr (Mode == BlendMode::Additive) {
        if (sa == 0) return dst;
        // Adding light keeps the destination's alpha; the colour sums stop at 255 so that they
        // cannot spill into the next channel.
        uint32_t out = dst & 0xff000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            const uint32_t sum = ((dst >> shift) & 0xff) + mul255((src >> shift) & 0xff, sa);
            out |= std::min(sum, 255u) << shift;
        }
        return out;
    } else {
        if (sa == 255) return src;
        if (sa == 0) return dst;
        const uint32_t keep = 255 - sa;
        // An opaque destination stays opaque: with sa 128 this is 128 + 127 = 255.
        uint32_t out = (sa + mul255(dst >> 24, keep)) << 24;
        for (int shift = 0; shift <= 16; shift += 8) {
            const uint32_t mixed =
                (((src >> shift) & 0xff) * sa + ((dst >> shift) & 0xff) * keep + 127) / 255;
            out |= mixed << shift;
        }
        return out;
    }
}

// The clip must already lie inside the surface, since pixels are written without a further check.
struct Target {
    SDL_Surface* surface;
    PixelClip clip;
};

template <BlendMode Mode>
void fillTriangle(const Target& target, const SDL_Surface* texture, const float* p[3], const Vertex2D* v[3]) {
    Fixed f[3];
    for (int k = 0; k < 3; ++k) {
        f[k] = {std::llround(p[k][0] * kSub), std::llround(p[k][1] * kSub)};
    }
    const int64_t area = (f[1].x - f[0].x) * (f[2].y - f[0].y) - (f[1].y - f[0].y) * (f[2].x - f[0].x);
    if (area == 0) return;
    // Edge is positive inside only for one winding, so the other is turned round. Positions and
    // vertices swap together, or the texture coordinates would go to the wrong corners.
    if (area < 0) {
        std::swap(f[1], f[2]);
        std::swap(p[1], p[2]);
        std::swap(v[1], v[2]);
    }
    const Edge edges[3] = {Edge(f[0], f[1]), Edge(f[1], f[2]), Edge(f[2], f[0])};
    const TexelPlane t = makePlane(p, v, texture->w, texture->h);
    // One corner's colour serves the whole triangle, as drawable has refused batches with mixed
    // corners.
    const Color4B c = v[0]->color;
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;

    const PixelClip& clip = target.clip;
    // The bounding box, both ends inclusive, may be a pixel too wide; the edge tests trim it.
    const int64_t minY = std::max<int64_t>(clip.y, floorDiv(std::min({f[0].y, f[1].y, f[2].y}), kSub));
    const int64_t maxY =
        std::min<int64_t>(clip.y + clip.h - 1, floorDiv(std::max({f[0].y, f[1].y, f[2].y}), kSub));
    const int64_t minX = std::max<int64_t>(clip.x, floorDiv(std::min({f[0].x, f[1].x, f[2].x}), kSub));
    const int64_t maxX =
        std::min<int64_t>(clip.x + clip.w - 1, floorDiv(std::max({f[0].x, f[1].x, f[2].x}), kSub));
    const auto* texels = static_cast<const uint8_t*>(texture->pixels);
    for (int64_t y = minY; y <= maxY; ++y) {
        int64_t first = minX, last = maxX;
        for (const Edge& e : edges) e.clampRow(y, first, last);
        if (first > last) continue;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.surface->pixels) +
                                                y * target.surface->pitch);
        // Texels are sampled at pixel centres, measured from the unsnapped corner the plane starts
        // at.
        const float px = static_cast<float>(first) + 0.5f - t.x0;
        const float py = static_cast<float>(y) + 0.5f - t.y0;
        float u = t.u0 + t.dudx * px + t.dudy * py;
        float w = t.v0 + t.dvdx * px + t.dvdy * py;
        for (int64_t x = first; x <= last; ++x, u += t.dudx, w += t.dvdx) {
            // Clamping catches centres that fall slightly outside the corners' texels and the
            // rounding error that builds up along the row.
            const int tu = std::clamp(static_cast<int>(u), t.uLow, t.uHigh);
            const int tv = std::clamp(static_cast<int>(w), t.vLow, t.vHigh);
            uint32_t src = reinterpret_cast<const uint32_t*>(texels + tv * texture->pitch)[tu];
            if (tinted) src = modulate(src, c);
            row[x] = combine<Mode>(src, row[x]);
        }
    }
}

bool sameColor(const Color4B& a, const Color4B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Every corner index in range and every triangle in one colour.
bool drawable(const TriangleBatch& batch) {
    // One or two corners left over at the end are ignored, here and in fillAll.
    for (size_t t = 0; t + 2 < batch.count; t += 3) {
        size_t corner[3];
        for (size_t k = 0; k < 3; ++k) {
            // The signed type lets a negative index be caught before it turns into a huge size_t.
            const long long i = batch.indices ? batch.indices[t + k] : static_cast<long long>(t + k);
            if (i < 0 || static_cast<size_t>(i) >= batch.vertexCount) return false;
            corner[k] = static_cast<size_t>(i);
        }
        const Color4B& c = batch.vertices[corner[0]].color;
        if (!sameColor(c, batch.vertices[corner[1]].color) || !sameColor(c, batch.vertices[corner[2]].color))
            return false;
    }
    return true;
}

template <BlendMode Mode>
void fillAll(const Target& target, const SDL_Surface* texture, const TriangleBatch& batch) {
    for (size_t t = 0; t + 2 < batch.count; t += 3) {
        // Built anew for each triangle, because fillTriangle may swap the entries.
        const float* p[3];
        const Vertex2D* v[3];
        for (size_t k = 0; k < 3; ++k) {
            const size_t i = batch.indices ? static_cast<size_t>(batch.indices[t + k]) : t + k;
            p[k] = batch.xy + 2 * i;
            v[k] = batch.vertices + i;
        }
        fillTriangle<Mode>(target, texture, p, v);
    }
}

}  // namespace

bool rasterizeTriangles(SDL_Surface* target, const PixelClip& clip, const SDL_Surface* texture,
                        const TriangleBatch& batch, BlendMode blend) {
    if (!target || !texture || target->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        texture->format->format != SDL_PIXELFORMAT_ARGB8888 || texture->w <= 0 || texture->h <= 0 ||
        !drawable(batch)) {
        return false;
    }
    const int x0 = std::max(clip.x, 0), y0 = std::max(clip.y, 0);
    const int x1 = std::min(clip.x + clip.w, target->w), y1 = std::min(clip.y + clip.h, target->h);
    // An empty clip counts as drawn, so the result is true although no pixel changes.
    if (x1 <= x0 || y1 <= y0) return true;
    const Target into{target, {x0, y0, x1 - x0, y1 - y0}};
    switch (blend) {
        case BlendMode::Opaque:
            fillAll<BlendMode::Opaque>(into, texture, batch);
            break;
        case BlendMode::Additive:
            fillAll<BlendMode::Additive>(into, texture, batch);
            break;
        case BlendMode::Alpha:
            fillAll<BlendMode::Alpha>(into, texture, batch);
            break;
    }
    return true;
}

}  // namespace engine
