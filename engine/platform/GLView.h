// The shared view: the host surface in pixels, the 960 x 640 design resolution shown whole
// (show-all, letterboxed), and the renderer that draws it. The null twin draws nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/Geometry.h"

namespace engine {

class SoftwareRenderer;

class GLView {
  public:
    static constexpr Size kDesignResolution{960, 640};

    static bool hasShared();
    static GLView* getShared();
    // A view for a surface of this many pixels drawing through the software renderer (through the
    // null renderer when that cannot be made, logged). Replaces the shared view.
    static GLView* createShared(int pixelWidth, int pixelHeight);
    // The null twin: frames are visited, nothing is drawn, there is no frame to copy.
    static GLView* createSharedNull(int pixelWidth, int pixelHeight);
    // Detaches the shared view from the director and deletes it.
    static void destroyShared();

    ~GLView();
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    Size getFrameSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    Size getDesignResolutionSize() const { return kDesignResolution; }
    // Gives the director this surface size (for the letterbox and touches) and this renderer.
    void attachToDirector();

    // True when frames are drawn into pixels (not the null twin).
    bool drawsPixels() const { return renderer_ != nullptr; }
    // The last frame as ARGB8888 words, rows top-down; false without one or when `capacity` words
    // are too few.
    bool copyFrame(uint32_t* destination, size_t capacity) const;

  private:
    GLView(int width, int height, std::unique_ptr<SoftwareRenderer> renderer);
    static GLView* install(GLView* view);

    int width_;
    int height_;
    std::unique_ptr<SoftwareRenderer> renderer_;  // null for the null twin
};

}  // namespace engine
