// Files the media tests build for themselves (pictures, atlases, a bitmap font, sounds) and a
// fixture that renders the running scene through the software renderer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/testing/EngineTest.h"

namespace engine::testing {

// From fonts-dejavu-core, so pictures of text do not depend on the generated res/.
extern const char* const kTestFont;

using PixelFunction = std::function<uint32_t(int x, int y)>;  // 0xAARRGGBB

bool writePng(const std::string& path, int width, int height, const PixelFunction& pixel);
bool writeSolidPng(const std::string& path, int width, int height, uint32_t argb);

struct AtlasFrame {
    std::string name;
    Rect rect;  // in the texture, picture's own size (a turned frame occupies height x width)
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;  // zero: the rect's size
    // Fills the frame's region; receives coordinates in the picture as shown (origin top left).
    PixelFunction pixel;
};

// Writes "<dir>/<plist>" naming `textureFileName`, and the picture as "<dir>/<pngFile>".
bool writeAtlas(const std::string& dir, const std::string& plist, const std::string& textureFileName,
                const std::string& pngFile, int width, int height, const std::vector<AtlasFrame>& frames);

// A text ".fnt" font of the printable ASCII characters drawn with kTestFont, and its page.
bool writeBitmapFont(const std::string& dir, const std::string& fntFile, int pixelSize);

// A short 16-bit mono tone.
bool writeWav(const std::string& path, int milliseconds = 50);

class MediaTest : public EngineTest {
  protected:
    void SetUp() override;

    // Draws the running scene into a new software renderer of that size and keeps it.
    SoftwareRenderer& render(int width = 960, int height = 640);
    // A pixel of the last render in design points (y up), 0xAARRGGBB.
    uint32_t designPixel(float x, float y) const;
    std::string fixture(const std::string& name) const { return writableDir() + name; }

    std::unique_ptr<SoftwareRenderer> frame_;
};

// Channel distance: the largest difference of the three colour channels.
int colorDistance(uint32_t a, uint32_t b);

}  // namespace engine::testing
