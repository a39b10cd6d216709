#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/RectBlitter.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TriangleRasterizer.h"

namespace engine {
namespace {

// True when some edge runs along one axis on screen and along the other in the texture (a turned
// atlas frame, a node turned a quarter): SDL's software path mistakes such a pair of triangles
// for a plain copy of a rectangle and draws it unturned.
bool turnsTexture(const float* xy, const Vertex2D* v, const int* indices, size_t count) {
    constexpr float kFlat = 1e-3f;
    auto corner = [&](size_t k) { return indices ? static_cast<size_t>(indices[k]) : k; };
    for (size_t t = 0; t + 2 < count; t += 3) {
        for (size_t e = 0; e < 3; ++e) {
            const size_t a = corner(t + e);
            const size_t b = corner(t + (e + 1) % 3);
            const float dx = std::fabs(xy[2 * a] - xy[2 * b]);
            const float dy = std::fabs(xy[2 * a + 1] - xy[2 * b + 1]);
            const float du = std::fabs(v[a].uv.x - v[b].uv.x);
            const float dv = std::fabs(v[a].uv.y - v[b].uv.y);
            if ((dy < kFlat && dx > kFlat && du < 1e-6f && dv > 1e-6f) ||
                (dx < kFlat && dy > kFlat && dv < 1e-6f && du > 1e-6f)) {
                return true;
            }
        }
    }
    return false;
}

// True when every triangle has a level and a plumb side: halves of upright rectangles (sprites,
// nine-slice pieces, labels, colour layers).
bool upright(const float* xy, const int* indices, size_t count) {
    constexpr float kFlat = 1e-3f;
    auto corner = [&](size_t k) { return indices ? static_cast<size_t>(indices[k]) : k; };
    for (size_t t = 0; t + 2 < count; t += 3) {
        bool level = false, plumb = false;
        for (size_t e = 0; e < 3; ++e) {
            const size_t a = corner(t + e);
            const size_t b = corner(t + (e + 1) % 3);
            level = level || std::fabs(xy[2 * a + 1] - xy[2 * b + 1]) < kFlat;
            plumb = plumb || std::fabs(xy[2 * a] - xy[2 * b]) < kFlat;
        }
        if (!level || !plumb) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::create(int pixelWidth, int pixelHeight,
                                                           const Size& design) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        log("SoftwareRenderer: invalid surface size %d x %d", pixelWidth, pixelHeight);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log("SoftwareRenderer: cannot create a %d x %d surface: %s", pixelWidth, pixelHeight, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("SoftwareRenderer: cannot create the renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto device = std::make_shared<RenderDevice>(renderer);
    return std::unique_ptr<SoftwareRenderer>(new SoftwareRenderer(surface, std::move(device), design));
}

SoftwareRenderer::SoftwareRenderer(SDL_Surface* surface, RenderDeviceRef device, const Size& design)
    : surface_(surface),
      device_(std::move(device)),
      design_(design),
      letterbox_(surface->w, surface->h, design) {
    SDL_SetRenderDrawColor(device_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(device_->renderer);
    SDL_RenderFlush(device_->renderer);
}

SoftwareRenderer::~SoftwareRenderer() {
    device_.reset();  // the renderer goes before the surface it draws into
    SDL_FreeSurface(surface_);
}

int SoftwareRenderer::getPixelWidth() const {
    return surface_->w;
}
int SoftwareRenderer::getPixelHeight() const {
    return surface_->h;
}

void SoftwareRenderer::beginFrame(const Color4B& clear) {
    SDL_Renderer* r = device_->renderer;
    SDL_RenderFlush(r);
    clips_.clear();
    clips_.push_back(toPixelRect(Rect(0, 0, design_.width, design_.height)));
    const PixelRect& area = clips_.back();
    const PixelClip whole{0, 0, surface_->w, surface_->h};
    // The bars black, the design area in the clear colour: each pixel written once.
    if (area.x > 0 || area.y > 0 || area.w < surface_->w || area.h < surface_->h) {
        fillUprightRect(surface_, whole, whole, Color4B(0, 0, 0, 255), BlendMode::Opaque);
    }
    fillUprightRect(surface_, whole, {area.x, area.y, area.w, area.h},
                    Color4B(clear.r, clear.g, clear.b, 255), BlendMode::Opaque);
    applyClip();
}

void SoftwareRenderer::endFrame() {
    SDL_RenderFlush(device_->renderer);
    stretches_.endFrame();
}

void SoftwareRenderer::drawTriangles(const Texture2D* texture, const Vertex2D* vertices, size_t vertexCount,
                                     const int* indices, size_t indexCount, BlendMode blend) {
    if (clipEmpty_ || vertexCount == 0) return;
    SDL_Renderer* r = device_->renderer;
    xy_.resize(vertexCount * 2);
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vec2 p = letterbox_.toPixels(vertices[i].position);
        xy_[2 * i] = p.x;
        xy_[2 * i + 1] = p.y;
    }
    const size_t count = indices ? indexCount : vertexCount;
    // SDL copies upright rectangles to whole pixels, each rounded on its own: rounding the corners
    // first makes neighbouring pieces (nine-slice, letterboxed) meet without a gap.
    const bool isUpright = upright(xy_.data(), indices, count);
    if (isUpright) {
        for (float& v : xy_) v = std::round(v);
    }
    if (!texture) {
        fill(vertices, vertexCount, indices, count, blend);
        return;
    }
    // SDL draws any triangle that is not an upright picture through a blended copy of its own, and
    // even an upright picture copied texel for texel a pixel at a time: both are drawn here, straight
    // into the surface (with SDL's arithmetic for the copies, and SDL's stretches from the texture's
    // own pixels), once SDL has drawn what it holds. What is left (flipped pictures, clipped linear
    // stretches) goes to SDL, from the copy of the pixels it is given.
    {
        SDL_RenderFlush(r);
        const PixelRect& c = clips_.back();
        const PixelClip clip{c.x, c.y, c.w, c.h};
        const TriangleBatch batch{xy_.data(), vertices, vertexCount, indices, count};
        // The texture's blit settings are state of its pixels' use, not of its picture.
        SDL_Surface* pixels = const_cast<SDL_Surface*>(texture->getSurface());
        if (isUpright ? blitUprightQuads(surface_, clip, pixels, batch, blend) ||
                            blitStretchedUprightQuads(surface_, clip, pixels, batch, blend,
                                                      texture->isAntiAlias(), &stretches_, texture)
                      : rasterizeTriangles(surface_, clip, pixels, batch, blend)) {
            return;
        }
    }
    // The upload is cached state of the texture, not part of its picture.
    SDL_Texture* sdlTexture = const_cast<Texture2D*>(texture)->textureFor(device_);
    if (!sdlTexture) return;
    SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
    static_assert(sizeof(Color4B) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");
    const int stride = static_cast<int>(sizeof(Vertex2D));
    const auto* colors = reinterpret_cast<const SDL_Color*>(&vertices[0].color);
    if (turnsTexture(xy_.data(), vertices, indices, count)) {
        drawEachTriangle(sdlTexture, vertices, vertexCount, indices, count);
        return;
    }
    SDL_RenderGeometryRaw(r, sdlTexture, xy_.data(), 2 * sizeof(float), colors, stride, &vertices[0].uv.x,
                          stride, static_cast<int>(vertexCount), indices,
                          indices ? static_cast<int>(indexCount) : 0, sizeof(int));
}

void SoftwareRenderer::drawEachTriangle(SDL_Texture* texture, const Vertex2D* vertices, size_t vertexCount,
                                        const int* indices, size_t count) {
    // One triangle per call keeps SDL on its triangle path, which honours blending, clipping and turns.
    const int stride = static_cast<int>(sizeof(Vertex2D));
    for (size_t t = 0; t + 2 < count; t += 3) {
        int corners[3];
        for (size_t k = 0; k < 3; ++k) corners[k] = indices ? indices[t + k] : static_cast<int>(t + k);
        SDL_RenderGeometryRaw(device_->renderer, texture, xy_.data(), 2 * sizeof(float),
                              reinterpret_cast<const SDL_Color*>(&vertices[0].color), stride,
                              texture ? &vertices[0].uv.x : nullptr, texture ? stride : 0,
                              static_cast<int>(vertexCount), corners, 3, sizeof(int));
    }
}

void SoftwareRenderer::fill(const Vertex2D* vertices, size_t vertexCount, const int* indices, size_t count,
                            BlendMode blend) {
    // SDL's software path takes an untextured pair of triangles given bottom row first for a
    // rectangle and then blends it whatever the mode: plain rectangles are filled here as
    // rectangles (as SDL would fill them), anything else goes triangle by triangle.
    SDL_Renderer* r = device_->renderer;
    SDL_FRect box;
    if (vertexCount == 4 && count == 6 && plainRectangle(xy_.data(), vertices, box)) {
        SDL_RenderFlush(r);
        const PixelRect& c = clips_.back();
        // SDL fills the whole pixels the rectangle starts in (corners are whole for upright shapes).
        const PixelClip rect{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
                             static_cast<int>(box.h)};
        fillUprightRect(surface_, {c.x, c.y, c.w, c.h}, rect, vertices[0].color, blend);
        return;
    }
    SDL_SetRenderDrawBlendMode(r, sdlBlend(blend));
    drawEachTriangle(nullptr, vertices, vertexCount, indices, count);
}

SoftwareRenderer::PixelRect SoftwareRenderer::toPixelRect(const Rect& worldRect) const {
    const Vec2 a = letterbox_.toPixels(Vec2(worldRect.getMinX(), worldRect.getMaxY()));
    const Vec2 b = letterbox_.toPixels(Vec2(worldRect.getMaxX(), worldRect.getMinY()));
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SoftwareRenderer::pushClip(const Rect& worldRect) {
    const PixelRect wanted = toPixelRect(worldRect);
    const PixelRect& current = clips_.empty() ? wanted : clips_.back();
    const int x0 = std::max(wanted.x, current.x);
    const int y0 = std::max(wanted.y, current.y);
    const int x1 = std::min(wanted.x + wanted.w, current.x + current.w);
    const int y1 = std::min(wanted.y + wanted.h, current.y + current.h);
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void SoftwareRenderer::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

void SoftwareRenderer::applyClip() {
    const PixelRect& c = clips_.back();
    clipEmpty_ = c.w <= 0 || c.h <= 0;
    if (clipEmpty_) return;
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(device_->renderer, &rect);
}

bool SoftwareRenderer::copyFrame(uint32_t* destination, size_t capacity) const {
    const size_t w = static_cast<size_t>(surface_->w);
    const size_t h = static_cast<size_t>(surface_->h);
    if (!destination || capacity < w * h) return false;
    for (size_t y = 0; y < h; ++y) {
        std::memcpy(destination + y * w, static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch,
                    w * sizeof(uint32_t));
    }
    return true;
}

uint32_t SoftwareRenderer::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                        y * surface_->pitch);
    return row[x];
}

bool SoftwareRenderer::savePNG(const std::string& path) const {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) {
        log("saveScreenshot: cannot convert the frame: %s", SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(rgb, path.c_str()) == 0;
    if (!ok) log("saveScreenshot: cannot write \"%s\": %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(rgb);
    return ok;
}

}  // namespace engine
