// Sections: a server that keeps every request waiting; the lobby as the game holds it; logic
// frames; building the machines.
//
// LobbyLogic: the update step alone (timers and actions, no drawing) of the lobby with all eight
// machines built, the shown one spinning (its answer kept waiting, so the reels turn throughout),
// the top bar and the tournament panel running, against the same step of an empty scene. The goal
// is at most 1.5x the empty step plus 0.3 ms: the benchmark reports both times and the ratio.
// LobbyBuild: building the eight machines against loading their atlases alone, caches emptied
// before each round.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/DataCenter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "lobby/LobbyPage.h"
#include "lobby/LobbyParts.h"
#include "lobby/TopBar.h"
#include "lobby/TopBarDelegate.h"
#include "slots/BasicSlotsScene.h"
#include "slots/themes/SlotsMachineFactory.h"
#include "slots/themes/SlotsTheme.h"
#include "tournament/ZUTQuickMatchLayer.h"

namespace {

const std::vector<int> kMachineIds = {2, 3, 14, 17, 21, 22, 27, 29};
constexpr float kFrame = 1.0f / 60;
constexpr int kLogicFrames = 600;  // ten seconds of the game's time per round

// --- a server that keeps every request waiting ---------------------------------------------------

class WaitingServer {
  public:
    WaitingServer() {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock<std::mutex> lock(mutex_);
            paths_.push_back(request.path);
            released_.wait_for(lock, std::chrono::seconds(60), [this] { return stopping_; });
            response.status = 503;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
    }
    ~WaitingServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Whether a request whose path contains `word` has arrived.
    bool saw(const std::string& word) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& path : paths_) {
            if (path.find(word) != std::string::npos) return true;
        }
        return false;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::vector<std::string> paths_;
    int port_ = 0;
};

WaitingServer& waitingServer() {
    static WaitingServer server;
    return server;
}

// --- the lobby as the game holds it --------------------------------------------------------------

void prepare() {
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance()->addSearchPath(SLOTS_RES_DIR "/");
    setLobbyParts(gameLobbyParts());
    DataCenter* data = Singleton<DataCenter>::getInstance();
    data->gameServerUrl = waitingServer().url();
    data->setCoin(1000000000LL);
    data->games.clear();
    for (int id : kMachineIds) {
        GameInfo info;
        info.id = id;
        info.name = "machine" + std::to_string(id);
        data->games.push_back(info);
    }
}

void loadLobbyAtlases() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("ui/reskin/slot.plist", "ui/reskin/slot.pvr.ccz");
    frames->addSpriteFramesWithFile("ui/reskin/top.plist", "ui/reskin/top.pvr.ccz");
    frames->addSpriteFramesWithFile("ui/coin_anim.plist", "ui/coin_anim.png");
}

struct NoTopBarActions : TopBarDelegate {};

void runScene(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    for (int i = 0; i < 3; ++i) director->mainLoop(kFrame);
}

// The background, the eight pages with the first shown, the top bar and the tournament panel.
engine::Scene* lobbyScene(TopBarDelegate* topBarDelegate) {
    prepare();
    loadLobbyAtlases();
    engine::Scene* scene = engine::Scene::create();
    if (engine::Sprite* background = engine::Sprite::create("ui/reskin/lobby_bg.jpg")) {
        background->setPosition(480, 320);
        scene->addChild(background);
    }
    LobbyPage* page = LobbyPage::create();
    page->setPosition(480, 320);
    scene->addChild(page);
    page->initSlots();
    if (TopBar* bar = TopBar::create(topBarDelegate)) {
        bar->setPosition(480, 600);
        scene->addChild(bar, 10);
    }
    if (ZUTQuickMatchLayer* panel = ZUTQuickMatchLayer::create()) {
        panel->setPosition(0, 300);
        scene->addChild(panel);
    }
    runScene(scene);
    page->showSlot();
    return scene;
}

// --- logic frames --------------------------------------------------------------------------------

void logicFrames(benchmark::State& state) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    for (auto _ : state) {
        scheduler->update(kFrame);
        engine::AutoreleasePool::current().drain();
    }
}

void Baseline_LobbyLogic(benchmark::State& state) {
    runScene(engine::Scene::create());
    logicFrames(state);
}
BENCHMARK(Baseline_LobbyLogic)->Iterations(kLogicFrames)->Unit(benchmark::kMicrosecond);

void LobbyLogicEightMachinesOneSpinning(benchmark::State& state) {
    NoTopBarActions topBarDelegate;
    engine::Scene* scene = lobbyScene(&topBarDelegate);
    LobbyPage* page = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* p = dynamic_cast<LobbyPage*>(child)) page = p;
    }
    engine::Director* director = engine::Director::getInstance();
    // Past the page's activation delay, so the shown machine takes the spin.
    for (int i = 0; i < 90; ++i) director->mainLoop(kFrame);
    auto* machine =
        page && !page->getPages().empty()
            ? dynamic_cast<BasicSlotsScene*>(page->getPages()[static_cast<size_t>(page->getNowPage())])
            : nullptr;
    if (!machine) {
        state.SkipWithError("no machine shown");
        return;
    }
    machine->spinAction();
    for (int i = 0; i < 30 && !waitingServer().saw("spin"); ++i) {
        director->mainLoop(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!waitingServer().saw("spin")) {
        state.SkipWithError("the shown machine sent no spin");
        return;
    }
    logicFrames(state);
    runScene(engine::Scene::create());
}
BENCHMARK(LobbyLogicEightMachinesOneSpinning)->Iterations(kLogicFrames)->Unit(benchmark::kMicrosecond);

// --- building the machines -----------------------------------------------------------------------

void emptyCaches() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
}

void Baseline_LobbyBuild(benchmark::State& state) {
    prepare();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        emptyCaches();
        state.ResumeTiming();
        for (int id : kMachineIds) {
            const SlotsTheme* theme = findSlotsTheme(id);
            if (!theme) continue;
            frames->addSpriteFramesWithFile(theme->mainAtlas() + ".plist", theme->mainAtlas() + ".pvr.ccz");
            for (const std::string& atlas : theme->animationAtlases())
                frames->addSpriteFramesWithFile(atlas + ".plist", atlas + ".pvr.ccz");
        }
    }
    emptyCaches();
}
BENCHMARK(Baseline_LobbyBuild)->Unit(benchmark::kMillisecond);

void LobbyBuildEightMachines(benchmark::State& state) {
    prepare();
    loadLobbyAtlases();
    for (auto _ : state) {
        state.PauseTiming();
        emptyCaches();
        loadLobbyAtlases();  // the lobby's own, loaded before its pages in the game too
        state.ResumeTiming();
        std::vector<BasicSlotsScene*> machines;
        for (int id : kMachineIds) {
            if (BasicSlotsScene* machine = createSlotsMachine(id, nullptr)) machines.push_back(machine);
        }
        if (machines.size() != kMachineIds.size()) state.SkipWithError("a machine was not built");
        state.PauseTiming();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    emptyCaches();
}
BENCHMARK(LobbyBuildEightMachines)->Unit(benchmark::kMillisecond);

}  // namespace
