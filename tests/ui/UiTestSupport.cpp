/*
 * Makes solid pictures and empty files for the tests and runs the fixture they share. One helper
 * paints a surface, which addFrame registers in the sprite frame cache without touching the disk
 * and writePng stores as a file. The fixture ends the shared audio engine before and after a test,
 * so sounds and recorded events do not carry over. For pictures of the screen, saveFrame builds on
 * drawFrame, which visits the running scene with a software renderer.
 */
#include "UiTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/services/FileUtils.h"

namespace uitest {
namespace {

// Returns null when SDL cannot make the surface; otherwise the caller has to see to its release.
SDL_Surface* solidSurface(int width, int height, const engine::Color4B& color) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    return surface;
}

// Gives "a/b" for "a/b/c.png" and an empty string when there is no slash.
std::string parentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

void addFrame(const std::string& name, int width, int height, const engine::Color4B& color) {
    engine::Texture2D* texture = engine::Texture2D::createWithSurface(solidSurface(width, height, color));
    // A failed ASSERT leaves this function but not the calling test, which runs on without the
    // frame.
    ASSERT_NE(texture, nullptr);
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
        texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    ASSERT_NE(frame, nullptr);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

std::string writePng(const std::string& dir, const std::string& name, int width, int height,
                     const engine::Color4B& color) {
    // Joined as they are, so dir must end with a slash.
    const std::string path = dir + name;
    engine::FileUtils::createDirectories(parentOf(path));
    SDL_Surface* surface = solidSurface(width, height, color);
    // ASSERT cannot be used in a function that returns a value, hence the separate null check.
    EXPECT_NE(surface, nullptr);
    if (!surface) return path;
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
    SDL_FreeSurface(surface);
    return path;
}

void touchFile(const std::string& dir, const std::string& name) {
    const std::string path = dir + name;
    engine::FileUtils::createDirectories(parentOf(path));
    EXPECT_TRUE(engine::FileUtils::getInstance()->writeStringToFile("", path)) << path;
}

void KitTest::SetUp() {
    EngineTest::SetUp();
    engine::SimpleAudioEngine::end();
    engine::FileUtils::getInstance()->addSearchPath(writableDir(), true);
}

void KitTest::TearDown() {
    engine::SimpleAudioEngine::end();
    EngineTest::TearDown();
}

engine::Scene* KitTest::runEmptyScene() {
    engine::Scene* s = engine::Scene::create();
    runScene(s);
    return s;
}

}  // namespace uitest

namespace uitest {

std::unique_ptr<engine::SoftwareRenderer> KitTest::drawFrame() const {
    std::unique_ptr<engine::SoftwareRenderer> frame = engine::SoftwareRenderer::create(960, 640);
    if (!frame) return frame;
    frame->beginFrame(engine::Color4B(0, 0, 0, 255));
    // Without a running scene the result is a plain black frame, not null.
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
        running->visit(*frame, engine::AffineTransform::identity());
    }
    frame->endFrame();
    return frame;
}

std::string KitTest::saveFrame(const std::string& name) const {
    const std::string dir = resDir() + "../screenshots/";
    engine::FileUtils::createDirectories(dir);
    std::unique_ptr<engine::SoftwareRenderer> frame = drawFrame();
    const std::string path = dir + name + ".png";
    // The conditional applies to the whole "frame && save" part, so either failure gives the empty
    // string.
    return frame && frame->savePNG(path) ? path : std::string();
}

}  // namespace uitest
