#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

SDL_BlendMode toSdl(BlendMode blend) {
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
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    clips_.clear();
    clips_.push_back(toPixelRect(Rect(0, 0, design_.width, design_.height)));
    const PixelRect& area = clips_.back();
    const SDL_Rect fill{area.x, area.y, area.w, area.h};
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(r, &fill);
    applyClip();
}

void SoftwareRenderer::endFrame() {
    SDL_RenderFlush(device_->renderer);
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
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        // The upload is cached state of the texture, not part of its picture.
        sdlTexture = const_cast<Texture2D*>(texture)->textureFor(device_);
        if (!sdlTexture) return;
        SDL_SetTextureBlendMode(sdlTexture, toSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(r, toSdl(blend));
    }
    static_assert(sizeof(Color4B) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");
    const int stride = static_cast<int>(sizeof(Vertex2D));
    SDL_RenderGeometryRaw(
        r, sdlTexture, xy_.data(), 2 * sizeof(float), reinterpret_cast<const SDL_Color*>(&vertices[0].color),
        stride, texture ? &vertices[0].uv.x : nullptr, texture ? stride : 0, static_cast<int>(vertexCount),
        indices, indices ? static_cast<int>(indexCount) : 0, sizeof(int));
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
