// Pictures and sound files made inside a test, so the kit's tests do not wait for generated assets.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/testing/EngineTest.h"

namespace engine {
class SoftwareRenderer;
}

namespace uitest {

// Registers a solid w x h picture as a sprite frame of that name.
void addFrame(const std::string& name, int width, int height,
              const engine::Color4B& color = engine::Color4B(200, 120, 40, 255));
// Writes a solid w x h PNG at dir + name (parent folders created); returns the full path.
std::string writePng(const std::string& dir, const std::string& name, int width, int height,
                     const engine::Color4B& color = engine::Color4B(40, 120, 200, 255));
// Creates an empty file at dir + name (parent folders created).
void touchFile(const std::string& dir, const std::string& name);

// The engine fixture with the test's writable directory first on the search path, so files a test
// writes there are found by name.
class KitTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A scene that is running, so actions and timers on its children advance.
    engine::Scene* runEmptyScene();

    // The running scene drawn once through the software renderer (no time passes); null when SDL
    // cannot make the surface.
    std::unique_ptr<engine::SoftwareRenderer> drawFrame() const;
    // drawFrame() written as <build>/screenshots/<name>.png; returns the path, empty on failure.
    std::string saveFrame(const std::string& name) const;
};

}  // namespace uitest
