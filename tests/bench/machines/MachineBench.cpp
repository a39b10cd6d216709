// What the machines cost a frame. Logic: all eight built and hidden as the lobby holds them, one
// shown and spinning, against an empty scene. Rendering: a spinning machine against a still one.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/FileUtils.h"
#include "slots/SlotsColumn.h"
#include "slots/ThemedSlotsScene.h"
#include "slots/themes/SlotsMachineFactory.h"
#include "slots/themes/SlotsTheme.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kOz = 21;

// Static, so it outlives each benchmark that hands its address to the director.
engine::NullRenderer& nullRenderer() {
    static engine::NullRenderer renderer;
    return renderer;
}

// Google Benchmark may call a function several times while it settles the iteration count, so the
// director is reset before the new renderer and scene go in, and one frame runs untimed. The
// director gets only the renderer's address, so the caller must keep the renderer alive until its
// last mainLoop call.
engine::Scene* freshScene(engine::Renderer& renderer) {
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance()->setSearchPaths({SLOTS_BENCH_RES_DIR});
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/reskin/slot.plist");
    engine::Director* director = engine::Director::getInstance();
    director->resetForTests();
    director->setRenderer(&renderer);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    return scene;
}

ThemedSlotsScene* addMachine(engine::Scene* scene, int gameId, bool shown) {
    // The cast is unchecked and the result is used at once, so gameId must be one that the factory
    // builds as a ThemedSlotsScene.
    auto* machine = static_cast<ThemedSlotsScene*>(createSlotsMachine(gameId, nullptr));
    machine->setVisible(shown);
    scene->addChild(machine);
    return machine;
}

// Starts the reels directly, without a spin request; nothing here stops them, so they are meant to
// turn through the whole timed loop.
void spinForever(ThemedSlotsScene* machine) {
    for (SlotsColumn* reel : machine->getReels()) reel->start();
}

// The silent log sink goes last, so that messages logged during the reset and the drain are still
// swallowed.
void finish() {
    engine::Director::getInstance()->resetForTests();
    engine::AutoreleasePool::current().drain();
    engine::setLogSink(nullptr);
}

void Baseline_Logic(benchmark::State& state) {
    freshScene(nullRenderer());
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) director->mainLoop(kFrame);
    finish();
}

void LogicEightMachinesOneSpinning(benchmark::State& state) {
    engine::Scene* scene = freshScene(nullRenderer());
    ThemedSlotsScene* shown = nullptr;
    for (const SlotsTheme& theme : slotsThemes()) {
        ThemedSlotsScene* machine = addMachine(scene, theme.gameId, theme.gameId == kOz);
        // The theme list must hold an entry with gameId 21: shown stays null otherwise, and it is
        // dereferenced below.
        if (theme.gameId == kOz) shown = machine;
    }
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(kFrame);
    shown->onShow();
    spinForever(shown);
    for (auto _ : state) director->mainLoop(kFrame);
    // Reports the real number of themes, since the loop above builds whatever the list holds and
    // not a fixed eight.
    state.counters["machines"] = static_cast<double>(slotsThemes().size());
    finish();
}

// Both render benchmarks share this setup and differ only in spinForever, so the gap between them
// is the cost of the turning reels. The local renderer is destroyed on return, after finish() has
// reset the director that points to it.
void renderMachine(benchmark::State& state, bool spinning) {
    std::unique_ptr<engine::SoftwareRenderer> renderer = engine::SoftwareRenderer::create(960, 640);
    engine::Scene* scene = freshScene(*renderer);
    ThemedSlotsScene* machine = addMachine(scene, kOz, true);
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(kFrame);
    machine->onShow();
    if (spinning) spinForever(machine);
    for (auto _ : state) director->mainLoop(kFrame);
    finish();
}

void Baseline_Render(benchmark::State& state) {
    renderMachine(state, false);
}

void RenderSpinningMachine(benchmark::State& state) {
    renderMachine(state, true);
}

BENCHMARK(Baseline_Logic);
BENCHMARK(LogicEightMachinesOneSpinning);
BENCHMARK(Baseline_Render)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderSpinningMachine)->Unit(benchmark::kMillisecond);

}  // namespace
