// A picture in memory (ARGB8888 pixels), uploaded lazily to the renderer that draws it.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderDevice.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture2D : public Ref {
  public:
    // Loads a PNG or JPG from a full path; null (and one logged line) when it cannot be read.
    static Texture2D* createWithFile(const std::string& fullPath);
    // Takes ownership of the surface (any format; converted to ARGB8888). Null on failure.
    static Texture2D* createWithSurface(SDL_Surface* surface);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One design point per pixel.
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The whole picture in texture pixels, as a frame or sprite rectangle.
    Rect getPixelRect() const { return {Vec2(), getContentSize()}; }
    // Texture coordinates of an upright rectangle of pixels (origin top left) at the corners it shows
    // with: bottom left, bottom right, top left, top right.
    void getCornerUVs(const Rect& pixels, Vec2 out[4]) const;
    // False when every pixel is fully opaque: such pictures are drawn without blending.
    bool hasAlpha() const { return hasAlpha_; }
    // The same for a rectangle of pixels (origin top left), clipped to the picture.
    bool hasAlphaIn(const Rect& pixels) const;
    // Changes whenever the pixels are replaced (a reload); never 0.
    unsigned getVersion() const { return version_; }
    const std::string& getPath() const { return path_; }

    // Nearest-neighbour (alias) or linear (antialias) sampling.
    void setAliasTexParameters() { antiAlias_ = false; }
    void setAntiAliasTexParameters() { antiAlias_ = true; }
    bool isAntiAlias() const { return antiAlias_; }

    // Re-reads the file a texture was loaded from; false (pixels kept) for in-memory textures or
    // unreadable files.
    bool reload();

    // ARGB8888 pixels; owned by the texture.
    const SDL_Surface* getSurface() const { return surface_; }
    // The upload of these pixels to the device, made on first use and after a reload. Owned by the
    // device's renderer; null when the upload fails.
    SDL_Texture* textureFor(const RenderDeviceRef& device);

  private:
    Texture2D() = default;
    // Takes ownership; false (surface freed) when it cannot be converted.
    bool adopt(SDL_Surface* surface);
    void dropUpload();

    SDL_Surface* surface_ = nullptr;  // owned
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = true;
    bool antiAlias_ = true;
    unsigned version_ = 0;

    std::weak_ptr<RenderDevice> uploadDevice_;
    SDL_Texture* upload_ = nullptr;  // owned by uploadDevice_'s renderer
    bool uploadAntiAlias_ = true;
};

}  // namespace engine
