// EngineTest: the GoogleTest fixture of every test that runs engine code.
//
// Each test gets a fresh writable directory, the null renderer, a reset director, scheduler,
// notification centre and user defaults, captured logs, and the generated res/ folder as search
// path. Time moves only through step()/advance() (fixed 1/60 s frames); input through tap() and
// friends, in design points.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"

namespace engine {
class RecordingAudioBackend;
class Scene;
}  // namespace engine

namespace engine::testing {

class EngineTest : public ::testing::Test {
  public:
    static constexpr float kFrame = 1.0f / 60;

  protected:
    void SetUp() override;
    void TearDown() override;

    // --- time -------------------------------------------------------------------------------------
    void step(int frames = 1);
    // As many whole frames as cover `seconds` (rounded up).
    void advance(float seconds);

    // --- scenes and input -------------------------------------------------------------------------
    // Runs the scene as the first one, or replaces the running one and steps one frame.
    void runScene(Scene* scene);
    Scene* scene() const;
    void tap(const Vec2& designPoint, int id = 0);
    void touchBegin(const Vec2& designPoint, int id = 0);
    void touchMove(const Vec2& designPoint, int id = 0);
    void touchEnd(const Vec2& designPoint, int id = 0);
    void touchCancel(const Vec2& designPoint, int id = 0);
    void pressBack();

    // --- queries over the running scene, in drawing order -----------------------------------------
    template <typename T>
    std::vector<T*> findAll() const {
        std::vector<T*> found;
        forEachNode([&found](Node* node) {
            if (T* t = dynamic_cast<T*>(node)) found.push_back(t);
        });
        return found;
    }
    Node* findByTag(int tag) const;
    // The first node whose TextHolder text equals `text`.
    Node* findText(const std::string& text) const;
    // Visible with every ancestor, and in the running scene.
    bool visibleOnScreen(const Node* node) const;

    // --- logs -------------------------------------------------------------------------------------
    std::vector<std::string> logs() const;
    bool logContains(const std::string& text) const;
    size_t countLogsContaining(const std::string& text) const;
    void clearLogs();

    // --- environment ------------------------------------------------------------------------------
    const std::string& writableDir() const { return writableDir_; }
    NullRenderer& renderer() { return renderer_; }
    // The generated resources of the build tree ("<build>/res/").
    static std::string resDir();

    // --- media ------------------------------------------------------------------------------------
    // Draws the running scene once through the software renderer (no time passes) and writes a PNG.
    bool screenshot(const std::string& path, int pixelWidth = 960, int pixelHeight = 640);
    // The recording audio backend every test starts with (null if a test installed another one).
    RecordingAudioBackend* audio() const;

  private:
    static void forgetCachedMedia();
    void forEachNode(const std::function<void(Node*)>& fn) const;

    NullRenderer renderer_;
    std::string writableDir_;
    mutable std::mutex logMutex_;
    std::vector<std::string> logs_;
};

}  // namespace engine::testing
