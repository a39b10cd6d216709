#include "engine/render/RectBlitter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/StretchCache.h"

namespace engine {
namespace {

// The corner order of each quad in a batch (QuadBatch's).
constexpr int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};

struct Copy {
    int dx, dy, w, h;  // target pixels
    int sx, sy;        // first texel
    Color4B color;
};

bool whole(float value, int& out) {
    const float rounded = std::round(value);
    if (std::fabs(value - rounded) > 1e-3f) return false;
    out = static_cast<int>(rounded);
    return true;
}

// The copy one quad stands for, when it is an upright, unflipped, unscaled picture in one colour.
bool quadCopy(const TriangleBatch& batch, size_t first, int textureW, int textureH, Copy& out) {
    const float* xy = batch.xy + 2 * first;
    const Vertex2D* v = batch.vertices + first;
    SDL_FRect box;
    if (!plainRectangle(xy, v, box)) return false;
    const float x0 = box.x, y0 = box.y;
    // Texture coordinates at the left and right, top and bottom edges; NaN until seen.
    float u[2] = {NAN, NAN}, t[2] = {NAN, NAN};
    const Color4B& c = v[0].color;
    for (int i = 0; i < 4; ++i) {
        const float x = xy[2 * i], y = xy[2 * i + 1];
        float& side = u[x == x0 ? 0 : 1];
        float& edge = t[y == y0 ? 0 : 1];
        if ((!std::isnan(side) && side != v[i].uv.x) || (!std::isnan(edge) && edge != v[i].uv.y))
            return false;
        side = v[i].uv.x;
        edge = v[i].uv.y;
    }
    if (!(u[1] > u[0]) || !(t[1] > t[0])) return false;  // flipped, or a corner missing
    int sx, sy, sw, sh, dx, dy, w, h;
    if (!whole(u[0] * textureW, sx) || !whole(t[0] * textureH, sy) || !whole((u[1] - u[0]) * textureW, sw) ||
        !whole((t[1] - t[0]) * textureH, sh) || !whole(x0, dx) || !whole(y0, dy) || !whole(box.w, w) ||
        !whole(box.h, h)) {
        return false;
    }
    if (sw != w || sh != h || sx < 0 || sy < 0 || sx + w > textureW || sy + h > textureH) return false;
    out = {dx, dy, w, h, sx, sy, c};
    return true;
}

// SDL's reading of an upright quad as a stretched copy: the texels from its corners' coordinates,
// truncated, over the whole pixels it covers.
struct Stretch {
    SDL_Rect from, to;
    Color4B color;
};

bool quadStretch(const TriangleBatch& batch, size_t first, int textureW, int textureH, Stretch& out) {
    const float* xy = batch.xy + 2 * first;
    const Vertex2D* v = batch.vertices + first;
    // Corners: bottom left, bottom right, top left, top right (the order sprites give them).
    const float left = xy[4], top = xy[5], right = xy[2], bottom = xy[3];
    const bool rectangle = xy[0] == left && xy[1] == bottom && xy[6] == right && xy[7] == top;
    const Color4B& c = v[0].color;
    for (int i = 1; i < 4; ++i) {
        const Color4B& k = v[i].color;
        if (k.r != c.r || k.g != c.g || k.b != c.b || k.a != c.a) return false;
    }
    const Vec2 tl = v[2].uv, br = v[1].uv;
    if (!rectangle || v[0].uv.x != tl.x || v[0].uv.y != br.y || v[3].uv.x != br.x || v[3].uv.y != tl.y ||
        !(br.x > tl.x) || !(br.y > tl.y) || !(right >= left) || !(bottom >= top)) {
        return false;
    }
    SDL_Rect from;
    from.x = static_cast<int>(tl.x * static_cast<float>(textureW));
    from.y = static_cast<int>(tl.y * static_cast<float>(textureH));
    from.w = static_cast<int>(br.x * static_cast<float>(textureW) - static_cast<float>(from.x));
    from.h = static_cast<int>(br.y * static_cast<float>(textureH) - static_cast<float>(from.y));
    const SDL_Rect to{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                      static_cast<int>(bottom - top)};
    if (to.w == 0 || to.h == 0) {  // shrunk to nothing (a dialog popping up): nothing to draw
        out = {from, to, c};
        return true;
    }
    if (from.w <= 0 || from.h <= 0 || from.x < 0 || from.y < 0 || from.x + from.w > textureW ||
        from.y + from.h > textureH) {
        return false;
    }
    out = {from, to, c};
    return true;
}

// True when the clip cuts a picture that lies inside the surface.
bool cutInside(const SDL_Rect& r, const PixelClip& clip, const SDL_Surface* target) {
    const bool inSurface = r.x >= 0 && r.y >= 0 && r.x + r.w <= target->w && r.y + r.h <= target->h;
    const bool inClip =
        r.x >= clip.x && r.y >= clip.y && r.x + r.w <= clip.x + clip.w && r.y + r.h <= clip.y + clip.h;
    return r.w > 0 && r.h > 0 && inSurface && !inClip;
}

// --- rows, in SDL's arithmetic for each mode ------------------------------------------------------

uint32_t channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

// Source-over without a tint (SDL's per-pixel alpha blit).
uint32_t blendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = (((a * 255) >> 8) + ((channel(d, 24) * (255 - a)) >> 8)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= (((channel(s, shift) * a) >> 8) + ((channel(d, shift) * (255 - a)) >> 8)) << shift;
    }
    return out;
}

void blendRow(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i ones = _mm_set1_epi16(0xFF);
    const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i alpha = _mm_and_si128(src, alphaBits);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaBits);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        auto* out = reinterpret_cast<__m128i*>(d + i);
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(out, src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(out);
        const __m128i a = _mm_srli_epi32(src, 24);
        const __m128i pairs = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i aLow = _mm_unpacklo_epi32(pairs, pairs);
        const __m128i aHigh = _mm_unpackhi_epi32(pairs, pairs);
        // The source's alpha lane is weighed by 255, every lane of the target by 255 - alpha.
        auto mix = [&](__m128i sLanes, __m128i dLanes, __m128i aLanes) {
            const __m128i sw = _mm_mullo_epi16(sLanes, _mm_or_si128(aLanes, alphaLane));
            const __m128i dw = _mm_mullo_epi16(dLanes, _mm_xor_si128(aLanes, ones));
            return _mm_add_epi16(_mm_srli_epi16(sw, 8), _mm_srli_epi16(dw, 8));
        };
        const __m128i low = mix(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), aLow);
        const __m128i high = mix(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), aHigh);
        __m128i mixed = _mm_packus_epi16(low, high);
        mixed = _mm_or_si128(_mm_and_si128(opaque, src), _mm_andnot_si128(opaque, mixed));
        mixed = _mm_or_si128(_mm_and_si128(clear, dst), _mm_andnot_si128(clear, mixed));
        _mm_storeu_si128(out, mixed);
    }
#endif
    for (; i < n; ++i) d[i] = blendPixel(s[i], d[i]);
}

// Every other mode and every tint (SDL's generic blits: the texel times the colour, then the mode).
uint32_t tintedPixel(uint32_t s, uint32_t d, const Color4B& tint, BlendMode blend) {
    uint32_t sr = channel(s, 16) * tint.r / 255, sg = channel(s, 8) * tint.g / 255,
             sb = channel(s, 0) * tint.b / 255, sa = channel(s, 24) * tint.a / 255;
    if (blend == BlendMode::Opaque) return sa << 24 | sr << 16 | sg << 8 | sb;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    uint32_t dr = channel(d, 16), dg = channel(d, 8), db = channel(d, 0), da = channel(d, 24);
    if (blend == BlendMode::Additive) {
        dr = std::min(255u, sr + dr);
        dg = std::min(255u, sg + dg);
        db = std::min(255u, sb + db);
    } else {
        dr = sr + (255 - sa) * dr / 255;
        dg = sg + (255 - sa) * dg / 255;
        db = sb + (255 - sa) * db / 255;
        da = sa + (255 - sa) * da / 255;
    }
    return da << 24 | dr << 16 | dg << 8 | db;
}

void tintedRow(uint32_t* d, const uint32_t* s, int n, const Color4B& tint, BlendMode blend) {
    int i = 0;
#if defined(__SSE2__)
    // The same sums four pixels at a time; x / 255 is exactly (x * 0x8081) >> 23 for 16-bit x.
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(0xFF);
    const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m128i tints = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    auto div255 = [](__m128i x) {
        return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(0x8081 - 0x10000)), 7);
    };
    auto lanes = [&](__m128i src, __m128i dst) {
        const __m128i tinted = div255(_mm_mullo_epi16(src, tints));
        if (blend == BlendMode::Opaque) return tinted;
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);
        const __m128i over = div255(_mm_mullo_epi16(tinted, _mm_or_si128(alpha, alphaLane)));
        if (blend == BlendMode::Additive) return _mm_andnot_si128(alphaLane, over);
        return _mm_add_epi16(over, div255(_mm_mullo_epi16(dst, _mm_xor_si128(alpha, ones))));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        auto* out = reinterpret_cast<__m128i*>(d + i);
        const __m128i dst = _mm_loadu_si128(out);
        const __m128i low = lanes(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i high = lanes(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        const __m128i packed = _mm_packus_epi16(low, high);
        _mm_storeu_si128(out, blend == BlendMode::Additive ? _mm_adds_epu8(packed, dst) : packed);
    }
#endif
    for (; i < n; ++i) d[i] = tintedPixel(s[i], d[i], tint, blend);
}

void drawRow(uint32_t* d, const uint32_t* s, int n, const Color4B& tint, BlendMode blend) {
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (plain && blend == BlendMode::Opaque) {
        std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
    } else if (plain && blend == BlendMode::Alpha) {
        blendRow(d, s, n);
    } else {
        tintedRow(d, s, n, tint, blend);
    }
}

void draw(SDL_Surface* target, const PixelClip& clip, const SDL_Surface* texture, const Copy& c,
          BlendMode blend) {
    const int x0 = std::max({c.dx, clip.x, 0});
    const int y0 = std::max({c.dy, clip.y, 0});
    const int x1 = std::min({c.dx + c.w, clip.x + clip.w, target->w});
    const int y1 = std::min({c.dy + c.h, clip.y + clip.h, target->h});
    if (x1 <= x0 || y1 <= y0) return;
    for (int y = y0; y < y1; ++y) {
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + x0;
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(texture->pixels) +
                                                          (c.sy + y - c.dy) * texture->pitch) +
                        (c.sx + x0 - c.dx);
        drawRow(d, s, x1 - x0, c.color, blend);
    }
}

// A rectangle of one colour (SDL's rectangle fill: the colour is weighed by its alpha first).
void fillRow(uint32_t* d, int n, const Color4B& c, BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        std::fill(d, d + n, uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
        return;
    }
    const uint32_t pr = c.r * c.a / 255u, pg = c.g * c.a / 255u, pb = c.b * c.a / 255u, keep = 255u - c.a;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i weight = _mm_set1_epi16(static_cast<int16_t>(keep));
    const __m128i colour = _mm_set_epi16(c.a, pr, pg, pb, c.a, pr, pg, pb);
    const __m128i packedColour = _mm_set1_epi32(static_cast<int>(pr << 16 | pg << 8 | pb));
    auto kept = [&](__m128i lanes) {
        return _mm_srli_epi16(
            _mm_mulhi_epu16(_mm_mullo_epi16(lanes, weight), _mm_set1_epi16(0x8081 - 0x10000)), 7);
    };
    for (; i + 4 <= n; i += 4) {
        auto* out = reinterpret_cast<__m128i*>(d + i);
        const __m128i dst = _mm_loadu_si128(out);
        if (blend == BlendMode::Additive) {
            _mm_storeu_si128(out, _mm_adds_epu8(dst, packedColour));
            continue;
        }
        const __m128i low = _mm_add_epi16(colour, kept(_mm_unpacklo_epi8(dst, zero)));
        const __m128i high = _mm_add_epi16(colour, kept(_mm_unpackhi_epi8(dst, zero)));
        _mm_storeu_si128(out, _mm_packus_epi16(low, high));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t dr = channel(d[i], 16), dg = channel(d[i], 8), db = channel(d[i], 0),
                       da = channel(d[i], 24);
        if (blend == BlendMode::Additive) {
            d[i] = da << 24 | std::min(255u, pr + dr) << 16 | std::min(255u, pg + dg) << 8 |
                   std::min(255u, pb + db);
        } else {
            d[i] = (c.a + da * keep / 255) << 24 | (pr + dr * keep / 255) << 16 |
                   (pg + dg * keep / 255) << 8 | (pb + db * keep / 255);
        }
    }
}

// Quads in QuadBatch's order between ARGB8888 surfaces, or 0.
size_t quadCount(const SDL_Surface* target, const SDL_Surface* texture, const TriangleBatch& batch) {
    if (!target || !texture || target->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        texture->format->format != SDL_PIXELFORMAT_ARGB8888 || !batch.indices || batch.count == 0 ||
        batch.count % 6 != 0 || batch.vertexCount != batch.count / 6 * 4) {
        return 0;
    }
    const size_t quads = batch.count / 6;
    for (size_t q = 0; q < quads; ++q) {
        for (size_t k = 0; k < 6; ++k) {
            if (batch.indices[6 * q + k] != static_cast<int>(4 * q) + kQuadIndices[k]) return 0;
        }
    }
    return quads;
}

// A nearest stretch wholly inside the target and the clip, as SDL's scaled blit steps through the
// texels (16.16 fixed point from half a step) and mixes them (its generic blit, tint or not).
void nearestRows(SDL_Surface* target, const SDL_Surface* texture, const Stretch& s, BlendMode blend) {
    static std::vector<uint32_t> row;  // gathered texels of one target row; drawing runs on one thread
    row.resize(static_cast<size_t>(s.to.w));
    const uint64_t stepX = (static_cast<uint64_t>(s.from.w) << 16) / static_cast<uint64_t>(s.to.w);
    const uint64_t stepY = (static_cast<uint64_t>(s.from.h) << 16) / static_cast<uint64_t>(s.to.h);
    uint64_t y = stepY / 2;
    for (int line = 0; line < s.to.h; ++line, y += stepY) {
        const auto* texels =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(texture->pixels) +
                                              (s.from.y + static_cast<int>(y >> 16)) * texture->pitch) +
            s.from.x;
        uint64_t x = stepX / 2;
        for (int i = 0; i < s.to.w; ++i, x += stepX) row[static_cast<size_t>(i)] = texels[x >> 16];
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                              (s.to.y + line) * target->pitch) +
                  s.to.x;
        tintedRow(d, row.data(), s.to.w, s.color, blend);
    }
}

// The texels of `from` stretched plainly (no mode) over the top left `w` x `h` pixels of one scratch
// picture that every stretch reuses (drawing runs on one thread), grown to the largest asked for;
// null when it cannot be made. Borrowed until the next stretch.
SDL_Surface* stretched(SDL_Surface* texture, const SDL_Rect& from, int w, int h, bool linear) {
    static SDL_Surface* scratch = nullptr;  // owned here for the process
    if (!scratch || scratch->w < w || scratch->h < h) {
        const int sw = std::max(w, scratch ? scratch->w : 0), sh = std::max(h, scratch ? scratch->h : 0);
        SDL_FreeSurface(scratch);
        scratch = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!scratch) return nullptr;
    }
    SDL_Rect source = from;
    SDL_Rect part{0, 0, w, h};
    SDL_SetSurfaceBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(texture, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(texture, 255);
    const int failed = linear ? SDL_SoftStretchLinear(texture, &source, scratch, &part)
                              : SDL_UpperBlitScaled(texture, &source, scratch, &part);
    return failed == 0 ? scratch : nullptr;
}

// SDL's stretch of one picture, from the texture's own pixels. A picture reaching past the surface,
// or stretched linearly, is stretched whole first and then copied in its mode; a nearest one inside
// the surface goes through SDL's scaled blit itself, clipped as the renderer clips it.
void stretch(SDL_Surface* target, const PixelClip& clip, SDL_Surface* texture, const Stretch& s,
             BlendMode blend, bool linear, StretchCache* cache, const Texture2D* owner) {
    const SDL_Rect& to = s.to;
    if (to.w == 0 || to.h == 0) return;
    if (s.from.w == to.w && s.from.h == to.h) {  // SDL copies these as they are
        draw(target, clip, texture, Copy{to.x, to.y, to.w, to.h, s.from.x, s.from.y, s.color}, blend);
        return;
    }
    // A linear one inside the surface is not cut by the clip (checked): stretched whole as well.
    if (linear || to.x < 0 || to.y < 0 || to.x + to.w > target->w || to.y + to.h > target->h) {
        const SDL_Surface* whole = linear && cache && owner
                                       ? cache->linear(owner, texture, s.from, to.w, to.h)
                                       : stretched(texture, s.from, to.w, to.h, linear);
        if (whole) {
            draw(target, clip, whole, Copy{to.x, to.y, to.w, to.h, 0, 0, s.color}, blend);
        }
        return;
    }
    if (!cutInside(to, clip, target)) {
        nearestRows(target, texture, s, blend);
        return;
    }
    SDL_SetSurfaceBlendMode(texture, sdlBlend(blend));
    SDL_SetSurfaceColorMod(texture, s.color.r, s.color.g, s.color.b);
    SDL_SetSurfaceAlphaMod(texture, s.color.a);
    SDL_Rect kept;
    SDL_GetClipRect(target, &kept);
    const SDL_Rect area{clip.x, clip.y, clip.w, clip.h};
    SDL_SetClipRect(target, &area);
    SDL_Rect into = to;
    SDL_UpperBlitScaled(texture, &s.from, target, &into);
    SDL_SetClipRect(target, &kept);
}

}  // namespace

bool plainRectangle(const float* xy, const Vertex2D* v, SDL_FRect& box) {
    float minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
    for (size_t i = 1; i < 4; ++i) {
        minX = std::min(minX, xy[2 * i]);
        maxX = std::max(maxX, xy[2 * i]);
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    for (size_t i = 0; i < 4; ++i) {
        const bool onX = xy[2 * i] == minX || xy[2 * i] == maxX;
        const bool onY = xy[2 * i + 1] == minY || xy[2 * i + 1] == maxY;
        const Color4B& c = v[i].color;
        const Color4B& first = v[0].color;
        if (!onX || !onY || c.r != first.r || c.g != first.g || c.b != first.b || c.a != first.a)
            return false;
    }
    box = {minX, minY, maxX - minX, maxY - minY};
    return true;
}

SDL_BlendMode sdlBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

bool blitStretchedUprightQuads(SDL_Surface* target, const PixelClip& clip, SDL_Surface* texture,
                               const TriangleBatch& batch, BlendMode blend, bool linear, StretchCache* cache,
                               const Texture2D* owner) {
    const size_t quads = quadCount(target, texture, batch);
    if (quads == 0) return false;
    for (size_t q = 0; q < quads; ++q) {
        Stretch s;
        if (!quadStretch(batch, 4 * q, texture->w, texture->h, s)) return false;
        // SDL narrows a linear stretch that the clip cuts (inside the surface) in its own way.
        if (linear && cutInside(s.to, clip, target)) return false;
    }
    for (size_t q = 0; q < quads; ++q) {
        Stretch s;
        quadStretch(batch, 4 * q, texture->w, texture->h, s);
        stretch(target, clip, texture, s, blend, linear, cache, owner);
    }
    return true;
}

bool blitUprightQuads(SDL_Surface* target, const PixelClip& clip, const SDL_Surface* texture,
                      const TriangleBatch& batch, BlendMode blend) {
    const size_t quads = quadCount(target, texture, batch);
    if (quads == 0) return false;
    // Checked whole before the first pixel, so a batch is drawn all here or all by the caller.
    for (size_t q = 0; q < quads; ++q) {
        Copy copy;
        if (!quadCopy(batch, 4 * q, texture->w, texture->h, copy)) return false;
    }
    for (size_t q = 0; q < quads; ++q) {
        Copy copy;
        quadCopy(batch, 4 * q, texture->w, texture->h, copy);
        draw(target, clip, texture, copy, blend);
    }
    return true;
}

void fillUprightRect(SDL_Surface* target, const PixelClip& clip, const PixelClip& rect, const Color4B& color,
                     BlendMode blend) {
    const int x0 = std::max({rect.x, clip.x, 0});
    const int y0 = std::max({rect.y, clip.y, 0});
    const int x1 = std::min({rect.x + rect.w, clip.x + clip.w, target->w});
    const int y1 = std::min({rect.y + rect.h, clip.y + clip.h, target->h});
    if (x1 <= x0 || y1 <= y0) return;
    for (int y = y0; y < y1; ++y) {
        fillRow(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + x0,
                x1 - x0, color, blend);
    }
}

}  // namespace engine
