/*
 * Keeps a picture as one owned ARGB8888 surface and makes a renderer's copy of it on demand. Both
 * factories and reload pass their pixels to adopt, which converts them, replaces the surface and
 * drops the old upload, so the next textureFor builds a new one. One upload is held at a time:
 * asking for another device replaces it. The weak device reference tells whether the renderer that
 * owns the upload still exists.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Relies on ARGB8888, where alpha is the top byte. The upper bounds are exclusive and the
// rectangle must lie inside the surface, as nothing is clipped here.
bool anyTranslucentPixel(const SDL_Surface* s, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = x0; x < x1; ++x) {
            if ((row[x] >> 24) != 0xFF) return true;
        }
    }
    return false;
}

}  // namespace

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        log("Texture2D: cannot load \"%s\": %s", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    auto* texture = new Texture2D();
    // On failure adopt has already freed the surface, so only the texture object is left to
    // delete.
    if (!texture->adopt(loaded)) {
        delete texture;
        return nullptr;
    }
    texture->path_ = fullPath;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    auto* texture = new Texture2D();
    if (!texture->adopt(surface)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    dropUpload();
    SDL_FreeSurface(surface_);
}

bool Texture2D::adopt(SDL_Surface* surface) {
    SDL_Surface* argb = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // Freed whether or not the conversion worked, as adopt owns the surface from the start. On
        // failure the texture still has its previous pixels.
        SDL_FreeSurface(surface);
        if (!argb) {
            log("Texture2D: cannot convert pixels: %s", SDL_GetError());
            return false;
        }
    }
    dropUpload();
    SDL_FreeSurface(surface_);
    surface_ = argb;
    width_ = argb->w;
    height_ = argb->h;
    hasAlpha_ = anyTranslucentPixel(argb, 0, 0, argb->w, argb->h);
    // Steps over 0 when the counter wraps, which keeps 0 free to mean no version.
    version_ = version_ + 1 == 0 ? 1 : version_ + 1;
    return true;
}

bool Texture2D::hasAlphaIn(const Rect& pixels) const {
    if (!surface_) return true;
    if (!hasAlpha_) return false;
    // Edge pixels a frame touches only in part count, as sampling reaches them.
    const int x0 = std::max(0, static_cast<int>(std::floor(pixels.getMinX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(pixels.getMinY())));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(pixels.getMaxX())));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(pixels.getMaxY())));
    // A rectangle wholly outside the picture reports alpha, the answer that keeps blending on.
    if (x1 <= x0 || y1 <= y0) return true;
    return anyTranslucentPixel(surface_, x0, y0, x1, y1);
}

bool Texture2D::reload() {
    if (path_.empty()) return false;
    SDL_Surface* loaded = IMG_Load(path_.c_str());
    if (!loaded) {
        log("Texture2D: cannot reload \"%s\": %s", path_.c_str(), IMG_GetError());
        return false;
    }
    return adopt(loaded);
}

// With x 16 to 32 and y 8 to 16 in a 64x32 picture, bottom left is (0.25, 0.5) and top right (0.5,
// 0.25).
void Texture2D::getCornerUVs(const Rect& pixels, Vec2 out[4]) const {
    const float tw = static_cast<float>(width_);
    const float th = static_cast<float>(height_);
    out[0] = Vec2(pixels.getMinX() / tw, pixels.getMaxY() / th);
    out[1] = Vec2(pixels.getMaxX() / tw, pixels.getMaxY() / th);
    out[2] = Vec2(pixels.getMinX() / tw, pixels.getMinY() / th);
    out[3] = Vec2(pixels.getMaxX() / tw, pixels.getMinY() / th);
}

// When the device is gone its renderer took the texture with it, so the pointer is only forgotten.
void Texture2D::dropUpload() {
    if (upload_ && uploadDevice_.lock()) SDL_DestroyTexture(upload_);
    upload_ = nullptr;
    uploadDevice_.reset();
}

SDL_Texture* Texture2D::textureFor(const RenderDeviceRef& device) {
    if (upload_ && uploadDevice_.lock() == device) {
        // A changed sampling mode is applied to the existing upload, without sending the pixels
        // again.
        if (uploadAntiAlias_ != antiAlias_) {
            SDL_SetTextureScaleMode(upload_, antiAlias_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            uploadAntiAlias_ = antiAlias_;
        }
        return upload_;
    }
    dropUpload();
    upload_ = SDL_CreateTextureFromSurface(device->renderer, surface_);
    if (!upload_) {
        log("Texture2D: upload failed: %s", SDL_GetError());
        return nullptr;
    }
    uploadDevice_ = device;
    SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(upload_, antiAlias_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    uploadAntiAlias_ = antiAlias_;
    return upload_;
}

}  // namespace engine
