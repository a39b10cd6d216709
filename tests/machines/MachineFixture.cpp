/*
 * Puts the process-wide data centre and the shared atlases into a known state around each machine
 * test, and supplies the steps the tests share. A machine goes through present(), which runs it in
 * a scene and then shows it; press() taps its buttons at their place in the world. The remaining
 * helpers read back the recorded sounds, the sprites in a node tree and label texts.
 */
#include "MachineFixture.h"

#include "data/DataCenter.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/TextHolder.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "slots/BasicSlotsScene.h"
#include "ui/KVButton.h"

namespace machinetest {

namespace {

// The process-wide data centre as a fresh login leaves it.
void resetDataCenter(DataCenter& dc) {
    // Enough for many spins: 30 lines at the lowest bet cost 30 * 100 = 3000.
    dc.setCoin(1000000);
    dc.betLevels = {100, 200, 500, 1000};
    dc.betIndex = 0;
    dc.experience = 0;
    dc.level = 1;
    dc.leveledUp = false;
    dc.levelUpBonus = 0;
    dc.underMaintenance = false;
    dc.maintenanceTime = 0;
    dc.adInterval = 0;
    dc.rateType = 0;
    dc.hasPaid = false;
    dc.jackpotAmount = 0;
    dc.games.clear();
    dc.storeProducts.clear();
    dc.firstPurchaseOffers.clear();
    dc.paidSkus.clear();
    dc.gameServerUrl.clear();
    dc.playerId = "player-1";
    dc.token = "token-1";
    dc.musicOn = true;
    dc.soundOn = true;
}

}  // namespace

void MachineTest::SetUp() {
    EngineTest::SetUp();
    resetDataCenter(data());
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // A failed ASSERT here makes gtest skip the test body, so no test runs without its pictures.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("ui/reskin/slot.plist"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("ui/reskin/dialog.plist"));
    // The lobby loads these for its machines' jackpot shows.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("ui/reskin/jackpot_anim.plist"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("ui/reskin/win_jackpot_anim.plist"));
}

void MachineTest::TearDown() {
    // The data centre outlives the test, so what a test changed is undone here as well.
    resetDataCenter(data());
    EngineTest::TearDown();
}

DataCenter& MachineTest::data() {
    return *Singleton<DataCenter>::getInstance();
}

void MachineTest::present(BasicSlotsScene* machine) {
    // On null this leaves present() alone; the calling test goes on with its next line.
    ASSERT_NE(machine, nullptr);
    engine::Scene* holder = engine::Scene::create();
    holder->addChild(machine);
    runScene(holder);
    machine->onShow();
}

engine::Vec2 MachineTest::worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void MachineTest::press(BasicSlotsScene* machine, BottomBarButton which) {
    tap(worldCentre(machine->getButton(which)));
}

std::vector<std::string> MachineTest::effectPaths() const {
    std::vector<std::string> paths;
    const engine::RecordingAudioBackend* backend =
        engine::SimpleAudioEngine::getInstance()->getRecordingBackend();
    for (const engine::AudioEvent& e : backend->eventsOf(engine::AudioEvent::Kind::PlayEffect))
        paths.push_back(e.path);
    return paths;
}

size_t MachineTest::effectsPlayed(const std::string& stem) const {
    size_t n = 0;
    // The dot ends the name, so sound/spin does not match a file called sound/spin_x; the stem may
    // stand anywhere in the path.
    for (const std::string& path : effectPaths()) n += path.find(stem + ".") != std::string::npos;
    return n;
}

void MachineTest::clearAudio() {
    engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->clearEvents();
}

size_t MachineTest::spritesShowing(const engine::Node* node, const engine::SpriteFrame* frame) {
    size_t n = 0;
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    // Frames are compared by address, so `frame` must be the very object the sprites use.
    if (sprite && sprite->getSpriteFrame() == frame) ++n;
    for (const engine::Node* child : node->getChildren()) n += spritesShowing(child, frame);
    return n;
}

std::string MachineTest::textOf(const engine::Node* node) {
    const auto* holder = dynamic_cast<const engine::TextHolder*>(node);
    // Differs from the empty string that a cleared label gives.
    return holder ? holder->getString() : std::string("<no text>");
}

}  // namespace machinetest
