#include "GameStage.h"

#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "data/DataCenter.h"
#include "data/Singleton.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "network/KVHTTPRequest.h"
#include "tournament/MatchType.h"
#include "tournament/QuickMatchCenter.h"
#include "ui/SoundManager.h"

namespace fuzz {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kLongestSettleSeconds = 5;

std::string scratchFolder() {
    // Shared memory when there is some: the game flushes its user defaults often.
    std::string folder = "/dev/shm/slots-fuzz-XXXXXX";
    if (!mkdtemp(folder.data())) {
        folder = "/tmp/slots-fuzz-XXXXXX";
        if (!mkdtemp(folder.data())) std::abort();
    }
    return folder + "/";
}

}  // namespace

struct GameStage::Impl {
    httplib::Server server;
    std::thread listener;
    int port = 0;
    std::mutex mutex;  // guards the answers
    std::vector<std::pair<std::string, std::string>> byPath;
    std::string otherwise;
    engine::NullRenderer renderer;
    long long frames = 0;

    std::string answerFor(const std::string& path) {
        for (const auto& entry : byPath) {
            if (path.rfind(entry.first, 0) == 0) return entry.second;
        }
        return otherwise;
    }
};

GameStage& GameStage::get() {
    static GameStage* stage = new GameStage;  // never destroyed: the server thread outlives main
    return *stage;
}

GameStage::GameStage() : impl_(new Impl) {
    engine::setLogSink([](const std::string&) {});
    for (const char* name : {"http_proxy", "https_proxy", "ALL_PROXY"}) setenv(name, "http://127.0.0.1:9", 1);
    setenv("NO_PROXY", "127.0.0.1", 1);
    Impl* impl = impl_.get();
    const auto answer = [impl](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(impl->mutex);
        res.set_content(impl->answerFor(req.path), "application/json");
    };
    impl->server.set_tcp_nodelay(true);
    impl->server.Get(".*", answer);
    impl->server.Post(".*", answer);
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) std::abort();
    impl->listener = std::thread([impl] { impl->server.listen_after_bind(); });
    impl->listener.detach();
    while (!impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(scratchFolder());
    files->setSearchPaths({SLOTS_FUZZ_RES_DIR "/"});
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->addSpriteFramesWithFile("ui/reskin/slot.plist") ||
        !frames->addSpriteFramesWithFile("ui/reskin/dialog.plist"))
        std::abort();
    reset();
}

void GameStage::answerWith(std::string body) {
    answerByPath({}, std::move(body));
}

void GameStage::answerByPath(std::vector<std::pair<std::string, std::string>> bodies, std::string otherwise) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->byPath = std::move(bodies);
    impl_->otherwise = std::move(otherwise);
}

std::string GameStage::url() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

void GameStage::present(engine::Scene* scene) {
    engine::Director::getInstance()->runWithScene(scene);
    step();
}

void GameStage::step() {
    ++impl_->frames;
    engine::Director::getInstance()->mainLoop(kFrame);
}

long long GameStage::frames() const {
    return impl_->frames;
}

bool GameStage::pumpUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step();
    }
    return true;
}

namespace {

void visitTree(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    visit(node);
    for (engine::Node* child : node->getChildren()) visitTree(child, visit);
}

}  // namespace

void GameStage::forEachNode(const std::function<void(engine::Node*)>& visit) const {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) visitTree(scene, visit);
}

bool GameStage::endInput() {
    present(engine::Scene::create());
    const bool settled = settleRequests();
    reset();
    return settled;
}

bool GameStage::settleRequests() {
    // A request holds a reference of its own until a frame's poll sees its transfer end; the
    // scheduler reset below would drop that poll and leak the request, or leave its transfer
    // running into the next input. The scenes that left have cancelled theirs, so this is quick.
    return pumpUntil([] { return KVHTTPRequest::countInFlight() == 0; }, kLongestSettleSeconds);
}

// What one input changes, set back: the engine's HTTP client (the avatar downloads: transfers
// aborted, answers not yet delivered dropped with their receivers); the scenes, timers, actions and
// observers; the user defaults in memory and on disk; the data centre, the tournament stores and
// the sound state; the audio backend's record; the autorelease pool. The atlases and the server
// stay for the process.
void GameStage::reset() {
    engine::HttpClient::destroyInstance();
    engine::Director* director = engine::Director::getInstance();
    director->resetForTests();
    director->setRenderer(&impl_->renderer);
    engine::NotificationCenter::getInstance()->reset();
    engine::UserDefault::destroyInstance();
    const std::string defaults =
        engine::FileUtils::getInstance()->getWritablePath() + engine::UserDefault::kFileName;
    std::remove(defaults.c_str());
    Singleton<DataCenter>::reset();
    Singleton<SoundManager>::reset();
    for (int type : {MatchTypeZUT, MatchTypeBrek}) *QuickMatchCenter::getInstance(type) = QuickMatchCenter();
    engine::SimpleAudioEngine::end();  // what the recording backend kept
    engine::AutoreleasePool::current().drain();
}

}  // namespace fuzz
