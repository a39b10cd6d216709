#include "DialogTestSupport.h"

#include "engine/actions/ActionInstant.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteFrameCache.h"

namespace dialogtest {

void DialogTest::SetUp() {
    KitTest::SetUp();
    scene_ = runEmptyScene();
    // The loading scene keeps this atlas loaded for every dialog.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/reskin/dialog.plist"));
}

engine::Vec2 DialogTest::worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void DialogTest::tapNode(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    tap(worldCentre(node));
}

size_t DialogTest::hostCalls(const std::string& method) const {
    size_t n = 0;
    for (const std::string& line : logs()) n += line == "jni:" + method;
    return n;
}

size_t DialogTest::effectsPlayed(const std::string& stem) const {
    size_t n = 0;
    const engine::RecordingAudioBackend* backend =
        engine::SimpleAudioEngine::getInstance()->getRecordingBackend();
    for (const engine::AudioEvent& e : backend->eventsOf(engine::AudioEvent::Kind::PlayEffect)) {
        n += e.path.find(stem + ".") != std::string::npos;
    }
    return n;
}

bool DialogTest::gameEnded() const {
    const engine::Director* director = engine::Director::getInstance();
    return director->isEndRequested() || director->hasEnded();
}

engine::CallFunc* DialogTest::counting(int& counter) {
    return engine::CallFunc::create([&counter] { ++counter; });
}

}  // namespace dialogtest
