/*
 * Finds parts of a dialog by what they show and counts what a tap has caused. The finders share
 * one depth-first search over the node tree and differ in the node type and the test applied;
 * images are recognised by atlas frame or by file path. The fixture starts a scene with the dialog
 * atlas loaded before anything is looked up, and its counters read the log and the recording audio
 * backend, so their counts start from the last time those were cleared.
 */
#include "DialogTestSupport.h"

#include "engine/actions/ActionInstant.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "ui/KVButton.h"

namespace dialogtest {

namespace {

// The length is checked first because the subtraction is unsigned and would wrap round for a tail
// longer than the string.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Tests the node itself, then each child's subtree in turn, and stops at the first hit, so a
// parent wins over its descendants. The root must not be null, as its children are read.
template <typename T, typename Match>
T* first(engine::Node* node, const Match& match) {
    if (auto* typed = dynamic_cast<T*>(node); typed && match(typed)) return typed;
    for (engine::Node* child : node->getChildren()) {
        if (T* found = first<T>(child, match)) return found;
    }
    return nullptr;
}

}  // namespace

bool shows(const engine::SpriteFrame* frame, const std::string& image) {
    // Has to come before the cache lookup: an unknown name gives a null frame there, and a null
    // argument would compare equal to it.
    if (!frame) return false;
    if (frame == engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(image)) return true;
    // Compares just the end of the path, so the folder may be left out. The price is that a short
    // name also fits longer ones: "btn.png" would match "exit_btn.png".
    return frame->getTexture() && endsWith(frame->getTexture()->getPath(), image);
}

KVButton* button(engine::Node* root, const std::string& image) {
    return first<KVButton>(root, [&](KVButton* b) {
        // A button is known by its normal-state picture; one without such a background is passed
        // over.
        const engine::Scale9Sprite* normal = b->getBackgroundSpriteForState(engine::Control::State::Normal);
        return normal && shows(normal->getSpriteFrame(), image);
    });
}

engine::LabelTTF* label(engine::Node* root, const std::string& text) {
    return first<engine::LabelTTF>(root, [&](engine::LabelTTF* l) { return l->getString() == text; });
}

engine::Sprite* picture(engine::Node* root, const std::string& image) {
    return first<engine::Sprite>(root, [&](engine::Sprite* s) { return shows(s->getSpriteFrame(), image); });
}

void DialogTest::SetUp() {
    KitTest::SetUp();
    // Set before the derived fixtures go on, as they add nodes to this scene.
    scene_ = runEmptyScene();
    // The loading scene keeps this atlas loaded for every dialog.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/reskin/dialog.plist"));
}

engine::Vec2 DialogTest::worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // The middle is given in the node's own space, (90, 30) for a size of 180 by 60, and then
    // converted, so the position and scale of all its parents count, even in mid-animation.
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void DialogTest::tapNode(const engine::Node* node) {
    // Turns a failed lookup into a test failure instead of a crash. It leaves just this function;
    // the calling test goes on.
    ASSERT_NE(node, nullptr);
    tap(worldCentre(node));
}

size_t DialogTest::hostCalls(const std::string& method) const {
    size_t n = 0;
    // Compares the whole line, so a longer method name that starts the same is not counted.
    for (const std::string& line : logs()) n += line == "jni:" + method;
    return n;
}

size_t DialogTest::effectsPlayed(const std::string& stem) const {
    size_t n = 0;
    const engine::RecordingAudioBackend* backend =
        engine::SimpleAudioEngine::getInstance()->getRecordingBackend();
    for (const engine::AudioEvent& e : backend->eventsOf(engine::AudioEvent::Kind::PlayEffect)) {
        // The dot ends the name: "sound/click" counts "sound/click.mp3" in any folder but not
        // "sound/click2.mp3".
        n += e.path.find(stem + ".") != std::string::npos;
    }
    return n;
}

bool DialogTest::gameEnded() const {
    const engine::Director* director = engine::Director::getInstance();
    // Ending is first requested and carried out later, so either state counts.
    return director->isEndRequested() || director->hasEnded();
}

engine::CallFunc* DialogTest::counting(int& counter) {
    // The action holds a reference, so the counter must outlive it.
    return engine::CallFunc::create([&counter] { ++counter; });
}

}  // namespace dialogtest
