// The lobby's frame with every machine built (eight pages, one shown) against an empty frame, and
// against a lobby that holds only the shown machine: the hidden pages should cost next to nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/DataCenter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/FileUtils.h"
#include "lobby/LobbyPage.h"
#include "lobby/LobbyParts.h"

namespace {

void drawFrame(engine::SoftwareRenderer& renderer, engine::Node* root) {
    renderer.beginFrame(engine::Color4B(0, 0, 0, 255));
    if (root) root->visit(renderer, engine::AffineTransform::identity());
    renderer.endFrame();
    engine::AutoreleasePool::current().drain();
}

// The lobby's background and its page layer with a page for each id, the first one shown.
engine::Scene* lobbyWith(const std::vector<int>& ids) {
    engine::FileUtils::getInstance()->addSearchPath(SLOTS_RES_DIR "/");
    setLobbyParts(gameLobbyParts());
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("ui/reskin/slot.plist", "ui/reskin/slot.pvr.ccz");
    DataCenter* data = Singleton<DataCenter>::getInstance();
    data->games.clear();
    for (int id : ids) {
        GameInfo info;
        info.id = id;
        info.name = "machine" + std::to_string(id);
        data->games.push_back(info);
    }
    engine::Scene* scene = engine::Scene::create();
    scene->retain();
    if (engine::Sprite* background = engine::Sprite::create("ui/reskin/lobby_bg.jpg")) {
        background->setPosition(480, 320);
        scene->addChild(background);
    }
    LobbyPage* page = LobbyPage::create();
    page->setPosition(480, 320);
    scene->addChild(page);
    page->initSlots();
    page->showSlot();
    engine::AutoreleasePool::current().drain();
    return scene;
}

void run(benchmark::State& state, engine::Scene* scene) {
    auto renderer = engine::SoftwareRenderer::create(960, 640);
    for (auto _ : state) drawFrame(*renderer, scene);
}

void Baseline_LobbyFrame(benchmark::State& state) {
    run(state, nullptr);
}
BENCHMARK(Baseline_LobbyFrame)->Unit(benchmark::kMillisecond);

// Each lobby is built once; the benchmark calls its function again to calibrate.
void LobbyFrameOneMachine(benchmark::State& state) {
    static engine::Scene* const lobby = lobbyWith({2});
    run(state, lobby);
}
BENCHMARK(LobbyFrameOneMachine)->Unit(benchmark::kMillisecond);

void LobbyFrameEightMachines(benchmark::State& state) {
    static engine::Scene* const lobby = lobbyWith({2, 3, 14, 17, 21, 22, 27, 29});
    run(state, lobby);
}
BENCHMARK(LobbyFrameEightMachines)->Unit(benchmark::kMillisecond);

}  // namespace
