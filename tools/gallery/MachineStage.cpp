/*
 * Hosts one slot machine as a child and replaces it with a neighbour from the lobby's game list
 * when paging. A scheduled check follows the machine from a running spin to rest, logs what the
 * coins label shows, then requests the player's account and logs the balance that came back. The
 * machine pointer is set before the check is scheduled, and later code relies on it being
 * non-null.
 */
#include "MachineStage.h"

#include <algorithm>

#include "data/DataCenter.h"
#include "data/GetPlayerInfoAPI.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "slots/ThemedSlotsScene.h"
#include "slots/themes/SlotsMachineFactory.h"
#include "ui/NumberLabel.h"

namespace gallery {

namespace {

DataCenter* data() {
    return Singleton<DataCenter>::getInstance();
}

}  // namespace

engine::Scene* MachineStage::scene(int gameId) {
    MachineStage* stage = create(gameId);
    engine::Scene* holder = stage ? engine::Scene::create() : nullptr;
    if (holder) holder->addChild(stage);
    return holder;
}

// The stage is handed to autorelease only after init() succeeds, which is why the failure path can
// delete it directly.
MachineStage* MachineStage::create(int gameId) {
    auto* stage = new MachineStage();
    if (stage->init(gameId)) {
        stage->autorelease();
        return stage;
    }
    delete stage;
    return nullptr;
}

bool MachineStage::init(int gameId) {
    // What the lobby loads for its machines' jackpot shows.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("ui/reskin/jackpot_anim.plist", "ui/reskin/jackpot_anim.pvr.ccz");
    frames->addSpriteFramesWithFile("ui/reskin/win_jackpot_anim.plist", "ui/reskin/win_jackpot_anim.pvr.ccz");
    // The order matters: open() adds a child to the initialised layer, and watch() uses machine_
    // without a null check, so it is scheduled last.
    if (!Layer::init() || !open(gameId)) return false;
    schedule("watch", [this](float) { watch(); });
    return true;
}

// The new machine is built and checked before the old one is removed. If the id yields no
// ThemedSlotsScene, the current machine and gameId_ stay as they were.
bool MachineStage::open(int gameId) {
    auto* machine = dynamic_cast<ThemedSlotsScene*>(createSlotsMachine(gameId, this));
    if (!machine) {
        engine::log("gallery: no machine for game id %d", gameId);
        return false;
    }
    if (machine_) machine_->removeFromParent();
    machine_ = machine;
    gameId_ = gameId;
    addChild(machine_);
    engine::log("gallery: machine %d open", gameId);
    return true;
}

void MachineStage::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    machine_->onShow();
}

void MachineStage::onExit() {
    // Clearing the pointer as well as cancelling means a late callback would no longer match.
    if (balanceRequest_) balanceRequest_->cancel();
    balanceRequest_.reset();
    Layer::onExit();
}

void MachineStage::playParticleAnim() {
    engine::log("gallery: jackpot celebration");
}

void MachineStage::step(int direction) {
    const std::vector<GameInfo>& games = data()->games;
    auto at = std::find_if(games.begin(), games.end(), [this](const GameInfo& g) { return g.id == gameId_; });
    // Without the current game in the list there is no position to step from, so paging does
    // nothing.
    if (games.empty() || at == games.end()) return;
    // Adding the size keeps the left operand of % from going negative. With 5 machines, stepping
    // back from 0 gives (0 - 1 + 5) % 5 = 4, and stepping on from 4 gives (4 + 1 + 5) % 5 = 0.
    const long index =
        (at - games.begin() + direction + static_cast<long>(games.size())) % static_cast<long>(games.size());
    if (!open(games[static_cast<size_t>(index)].id)) return;
    // Paging involves no scene transition that would bring these calls to the new machine, so they
    // are made by hand.
    machine_->onEnterTransitionDidFinish();
    machine_->onShow();
}

// One line per settled spin: once the answer is in, the reels rest and the coins label has counted
// to the balance the answer brought.
void MachineStage::watch() {
    if (machine_->getCurrentRequest() || !machine_->allReelsStopped()) {
        // The mode is sampled on the first check that sees the spin, so switching modes midway
        // does not change how it is logged.
        if (!awaitingSettle_) autoSpin_ = machine_->getSpinMode() == BasicSlotsScene::kSpinModeAuto;
        awaitingSettle_ = true;
        return;
    }
    const NumberLabel* coins = machine_->getCoinsLabel();
    // A label counting from 1000 to 1500 is held back until it reads 1500, and 1500 must also be
    // the coin count in DataCenter.
    if (!awaitingSettle_ || coins->getTargetValue() != data()->getCoin() ||
        coins->getCurrentValue() != coins->getTargetValue())
        return;
    // Cleared so that the spin is logged and counted once, although the checks continue while the
    // machine rests.
    awaitingSettle_ = false;
    ++spins_;
    engine::log("gallery: machine %d spin %d (%s) shows %lld", gameId_, spins_, autoSpin_ ? "auto" : "manual",
                coins->getCurrentValue());
    GameInfo game;
    game.id = gameId_;
    balanceRequest_.reset(GetPlayerInfoAPI::create(this, game));
    if (balanceRequest_) balanceRequest_->start();
}

void MachineStage::requestFinished(KVHTTPRequest* request) {
    if (request != balanceRequest_.get()) return;
    // Read before reset(), which gives up this reference to the request.
    const bool ok = balanceRequest_->decodeOk;
    balanceRequest_.reset();
    if (ok) {
        engine::log("gallery: server balance %lld", data()->getCoin());
    } else {
        engine::log("gallery: balance failed");
    }
}

void MachineStage::requestFailed(KVHTTPRequest* request) {
    if (request != balanceRequest_.get()) return;
    balanceRequest_.reset();
    engine::log("gallery: balance failed");
}

}  // namespace gallery
