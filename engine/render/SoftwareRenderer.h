// The drawing backend without a display: SDL2's software renderer on an offscreen ARGB8888 surface.
// The design space is letterboxed into the surface; the bars stay black.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/StretchCache.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SoftwareRenderer : public Renderer {
  public:
    // Null (and one logged line) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<SoftwareRenderer> create(int pixelWidth, int pixelHeight,
                                                    const Size& design = Size(960, 640));
    ~SoftwareRenderer() override;

    void beginFrame(const Color4B& clear) override;
    void endFrame() override;
    void drawTriangles(const Texture2D* texture, const Vertex2D* vertices, size_t vertexCount,
                       const int* indices, size_t indexCount, BlendMode blend) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    Rect getScreenArea() const override { return Rect(0, 0, design_.width, design_.height); }

    int getPixelWidth() const;
    int getPixelHeight() const;
    const Letterbox& getLetterbox() const { return letterbox_; }

    // The last finished frame as ARGB words, rows top-down; false when `capacity` words are too few.
    bool copyFrame(uint32_t* destination, size_t capacity) const;
    // One pixel of the last frame, 0xAARRGGBB; 0 outside the surface.
    uint32_t pixelAt(int x, int y) const;
    // Writes the last frame as a PNG (no alpha channel); false with one logged line on failure.
    bool savePNG(const std::string& path) const;

  private:
    struct PixelRect {
        int x, y, w, h;
    };

    SoftwareRenderer(SDL_Surface* surface, RenderDeviceRef device, const Size& design);
    PixelRect toPixelRect(const Rect& worldRect) const;
    void applyClip();
    void drawEachTriangle(SDL_Texture* texture, const Vertex2D* vertices, size_t vertexCount,
                          const int* indices, size_t count);
    void fill(const Vertex2D* vertices, size_t vertexCount, const int* indices, size_t count,
              BlendMode blend);

    SDL_Surface* surface_;  // owned; the renderer draws into it
    RenderDeviceRef device_;
    Size design_;
    Letterbox letterbox_;
    std::vector<PixelRect> clips_;  // bottom entry: the design area
    bool clipEmpty_ = false;        // SDL treats an empty clip rectangle as no clip: skip instead
    std::vector<float> xy_;         // per-draw pixel positions, kept to avoid allocations
    StretchCache stretches_;        // linear stretches reused from one frame to the next
};

}  // namespace engine
