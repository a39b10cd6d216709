// Sections: set-up and tear-down; time; scenes and input; queries; logs.
#include "engine/testing/EngineTest.h"

#include <ftw.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TextHolder.h"
#include "engine/core/Transitions.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"

namespace engine::testing {
namespace {

// A non-zero result makes nftw() stop, so the walk ends at the first entry that cannot be removed.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path);
}

// FTW_DEPTH visits the contents before their directory, which must be empty to be removed.
// FTW_PHYS keeps the walk from following symbolic links out of the tree. The name is empty when
// makeTempDir() failed, and TearDown() still runs then.
void removeTree(const std::string& dir) {
    if (!dir.empty()) ::nftw(dir.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// mkdtemp() replaces the X characters in place, hence the mutable string. The slash is added
// because UserDefault appends its file name directly to the writable path. An unset or empty
// TMPDIR means /tmp, and a failure gives an empty string.
std::string makeTempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/slots-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) return {};
    return pattern + "/";
}

}  // namespace

// --- set-up and tear-down --------------------------------------------------------------------------
// Media set-up (screenshots, recording audio) goes at the end of SetUp and the start of TearDown.

// The caches live for the process; a test sees them as a fresh process would.
void EngineTest::forgetCachedMedia() {
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
}

void EngineTest::SetUp() {
    // The sink goes in first so that lines logged by the rest of the set-up are captured. It holds
    // this, so TearDown() has to remove it before the fixture dies.
    engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex_);
        logs_.push_back(line);
    });
    writableDir_ = makeTempDir();
    ASSERT_FALSE(writableDir_.empty()) << "cannot create a temporary directory";
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(writableDir_);
    files->setSearchPaths({resDir()});
    // Dropping the instance after the writable path has changed makes the next getInstance() load
    // from this test's empty folder rather than keep the values of an earlier test.
    UserDefault::destroyInstance();
    UserDefault::setFlushHook(nullptr);
    NotificationCenter::getInstance()->reset();
    Director* director = Director::getInstance();
    director->resetForTests();
    director->setRenderer(&renderer_);
    forgetCachedMedia();
    SimpleAudioEngine::end();  // a fresh engine on the recording backend
}

void EngineTest::TearDown() {
    SimpleAudioEngine::end();
    Director::getInstance()->resetForTests();
    NotificationCenter::getInstance()->reset();
    UserDefault::destroyInstance();
    // A hook may refer to locals of the test that set it, so it must not outlive that test.
    UserDefault::setFlushHook(nullptr);
    AutoreleasePool::current().drain();
    forgetCachedMedia();
    removeTree(writableDir_);
    // Removed last, so lines logged during tear-down still reach logs_ while it exists.
    engine::setLogSink(nullptr);
}

std::string EngineTest::resDir() {
    return SLOTS_TEST_RES_DIR "/";
}

// --- time ------------------------------------------------------------------------------------------

void EngineTest::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kFrame);
}

// The division gives frames, rounded up: 0.51 s is about 30.6 frames and runs 31, while 0 s runs
// none.
void EngineTest::advance(float seconds) {
    // The tolerance keeps float noise from adding a frame (0.5 s is 30 frames, not 31).
    step(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)));
}

// --- scenes and input ------------------------------------------------------------------------------

void EngineTest::runScene(Scene* scene) {
    Director* director = Director::getInstance();
    // Only a replacement steps a frame; the first scene starts with no time passed. A test that
    // counts frames has to allow for this difference.
    if (!director->getRunningScene()) {
        director->runWithScene(scene);
        return;
    }
    director->replaceScene(scene);
    step(1);
}

Scene* EngineTest::scene() const {
    return Director::getInstance()->getRunningScene();
}

// Both events are sent without a main loop frame between them, so no engine time passes during a
// tap.
void EngineTest::tap(const Vec2& designPoint, int id) {
    touchBegin(designPoint, id);
    touchEnd(designPoint, id);
}

void EngineTest::touchBegin(const Vec2& designPoint, int id) {
    // Tests speak in design points while the Director's touch handlers take frame coordinates, so
    // each touch helper converts first.
    const Vec2 p = Director::getInstance()->convertToFrame(designPoint);
    Director::getInstance()->handleTouchesBegin(id, p.x, p.y);
}

void EngineTest::touchMove(const Vec2& designPoint, int id) {
    const Vec2 p = Director::getInstance()->convertToFrame(designPoint);
    Director::getInstance()->handleTouchesMove(id, p.x, p.y);
}

void EngineTest::touchEnd(const Vec2& designPoint, int id) {
    const Vec2 p = Director::getInstance()->convertToFrame(designPoint);
    Director::getInstance()->handleTouchesEnd(id, p.x, p.y);
}

void EngineTest::touchCancel(const Vec2& designPoint, int id) {
    const Vec2 p = Director::getInstance()->convertToFrame(designPoint);
    Director::getInstance()->handleTouchesCancel(id, p.x, p.y);
}

void EngineTest::pressBack() {
    Director::getInstance()->handleKeyBack();
}

// --- queries ---------------------------------------------------------------------------------------

void EngineTest::forEachNode(const std::function<void(Node*)>& fn) const {
    // Children with a negative z-order come before their parent and the others after it: z-orders
    // -1, 0, 2 give -1, the parent, 0, 2. Both loops share i, which relies on the children being
    // sorted by z-order. Invisible nodes are visited too.
    std::function<void(Node*)> walk = [&](Node* node) {
        const auto& children = node->getChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->getZOrder() < 0; ++i) walk(children[i]);
        fn(node);
        for (; i < children.size(); ++i) walk(children[i]);
    };
    if (Scene* root = scene()) walk(root);
}

Node* EngineTest::findByTag(int tag) const {
    Node* found = nullptr;
    forEachNode([&](Node* node) {
        // The walk cannot be stopped early, so testing found keeps the first match from being
        // overwritten by later ones.
        if (!found && node->getTag() == tag) found = node;
    });
    return found;
}

Node* EngineTest::findText(const std::string& text) const {
    Node* found = nullptr;
    forEachNode([&](Node* node) {
        const auto* holder = dynamic_cast<const TextHolder*>(node);
        if (!found && holder && holder->getString() == text) found = node;
    });
    return found;
}

// Climbs from the node to its topmost ancestor, which must be the running scene, so a detached
// node fails. Position is not looked at: a visible node outside the screen area still passes. The
// null test matters when no scene runs, as null would otherwise equal null.
bool EngineTest::visibleOnScreen(const Node* node) const {
    const Node* top = nullptr;
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        top = n;
    }
    return node && top == scene();
}

// --- media ---------------------------------------------------------------------------------------

bool EngineTest::screenshot(const std::string& path, int pixelWidth, int pixelHeight) {
    std::unique_ptr<SoftwareRenderer> frame = SoftwareRenderer::create(pixelWidth, pixelHeight);
    if (!frame) return false;
    Director* director = Director::getInstance();
    frame->beginFrame(Color4B(0, 0, 0, 255));
    // While a transition runs it is drawn in place of the running scene. With neither, the picture
    // is plain black and is still saved.
    Scene* root = director->getTransition() ? director->getTransition() : director->getRunningScene();
    if (root) root->visit(*frame, AffineTransform::identity());
    frame->endFrame();
    // A test's picture folder may not exist yet in a fresh build tree, whichever test runs first.
    std::error_code ignored;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // The error is dropped here because a folder that could not be made shows up as a failed
    // savePNG().
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    return frame->savePNG(path);
}

RecordingAudioBackend* EngineTest::audio() const {
    return SimpleAudioEngine::getInstance()->getRecordingBackend();
}

// --- logs ------------------------------------------------------------------------------------------

std::vector<std::string> EngineTest::logs() const {
    // Returns a copy made under the lock, so the caller can go through it while new lines arrive.
    std::lock_guard<std::mutex> lock(logMutex_);
    return logs_;
}

bool EngineTest::logContains(const std::string& text) const {
    // Takes no lock itself: countLogsContaining() locks logMutex_, which is not recursive, and
    // locking it twice would deadlock.
    return countLogsContaining(text) > 0;
}

size_t EngineTest::countLogsContaining(const std::string& text) const {
    std::lock_guard<std::mutex> lock(logMutex_);
    size_t count = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    for (const std::string& line : logs_) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

void EngineTest::clearLogs() {
    std::lock_guard<std::mutex> lock(logMutex_);
    logs_.clear();
}

}  // namespace engine::testing
