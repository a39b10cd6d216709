// Sections: construction; resources; hooks of the machine layer; leaving.
#include "slots/ThemedSlotsScene.h"

#include "data/Singleton.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "slots/SlotsColumn.h"
#include "slots/SlotsSceneDelegate.h"
#include "slots/themes/PaytableLayer.h"
#include "ui/SoundManager.h"

namespace {

const engine::Vec2 kBackgroundPosition{537, 330};
const engine::Vec2 kFramePosition{537, 355};
const engine::Vec2 kContainerPosition{480, 320};
// Applies only to machines with three rows.
constexpr float kTopCellStretch = 1.1f;
// Above the bottom bar's layer, whose lights frame the machine: the open paytable covers them.
constexpr int kPaytableZ = 3;

}  // namespace

// --- construction ----------------------------------------------------------------------------------

ThemedSlotsScene* ThemedSlotsScene::create(long long jackpot, const GameInfo& gameInfo,
                                           const SlotsTheme& theme) {
    // The object belongs to the autorelease pool on success, so a caller has to add or retain it
    // to keep it. A failed init() may leave it half built, and it is deleted here.
    auto* machine = new ThemedSlotsScene();
    if (machine->init(jackpot, gameInfo, theme)) {
        machine->autorelease();
        return machine;
    }
    delete machine;
    return nullptr;
}

bool ThemedSlotsScene::init(long long jackpot, const GameInfo& gameInfo, const SlotsTheme& theme) {
    // Set before the base init() because the overridden hooks, such as getTotalLineCount(), read
    // the theme through this pointer.
    theme_ = &theme;
    if (!BasicSlotsScene::init()) return false;
    gameInfo_ = gameInfo;
    setJackpotLb(jackpot, true);
    // Has to come before buildReels(), which finds its cell backgrounds by frame name and so needs
    // the main atlas loaded.
    preLoadingResources();
    delegate_ = nullptr;

    background_ = engine::Sprite::create(theme.backgroundFile());
    reelContainer_ = engine::Layer::create();
    if (!background_ || !reelContainer_) return false;
    background_->setPosition(kBackgroundPosition);
    getMachineLayer()->addChild(background_);
    reelContainer_->setContentSize(engine::Director::getInstance()->getWinSize());
    reelContainer_->ignoreAnchorPointForPosition(false);
    reelContainer_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The container is as large as the window and placed by its centre. In a 960 x 640 window its
    // corner falls on 0, 0, so positions inside it equal those of the layer around it.
    reelContainer_->setPosition(kContainerPosition);
    getTopLayer()->addChild(reelContainer_);
    if (!buildReels()) return false;

    effectLayer_ = engine::Layer::create();
    popLayer_ = engine::Layer::create();
    paytable_ = PaytableLayer::create(theme.paytable);
    if (!effectLayer_ || !popLayer_ || !paytable_) return false;
    addChild(effectLayer_);
    addChild(popLayer_);
    addChild(paytable_, kPaytableZ);
    lockSpin();
    return true;
}

// Stacks three levels in the container: cell backgrounds at 1, reels at 2 and the frame at 3, so
// the frame covers the reels' edges. One part that cannot be made fails the whole machine.
bool ThemedSlotsScene::buildReels() {
    const SlotsTheme& theme = *theme_;
    engine::Sprite* frame = engine::Sprite::create(theme.frameFile());
    if (!frame) return false;
    frame->setPosition(kFramePosition);
    reelContainer_->addChild(frame, 3);

    itemMap_ = theme.itemMap();
    const std::string cellBackground = theme.cellBackgroundFrame();
    for (int i = 0; i < kReelCount; ++i) {
        // The cell backgrounds and the reel share this x, which keeps them lined up.
        const float x = theme.reelCentreX(i);
        for (int row = 0; row < theme.rows; ++row) {
            engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName(cellBackground);
            if (!cell) return false;
            // The theme must give a height for each of its rows.
            cell->setPosition(x, theme.cellBackgroundY[static_cast<size_t>(row)]);
            // On a three-row machine the background of row 2 is drawn a tenth taller; other row
            // counts keep the plain size.
            if (theme.rows == 3 && row == theme.rows - 1) cell->setScaleY(kTopCellStretch);
            reelContainer_->addChild(cell, 1);
        }
        SlotsColumn* reel =
            SlotsColumn::create(theme.reelSize, theme.rows, itemMap_, theme.strip(i), cellBackground);
        if (!reel) return false;
        reel->ignoreAnchorPointForPosition(false);
        reel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        reel->setPosition(x, theme.reelCentreY);
        // The reel's index travels with the callback as an Integer, so one handler can tell which
        // reel stopped. The lambdas hold a bare pointer to the machine, so a reel must not run its
        // callbacks after the machine is gone.
        reel->setStopedCallBack(engine::CallFuncO::create(
            [this](engine::Ref* index) { onWheelStoped(index); }, engine::Integer::create(i)));
        reel->setWillStopCallBack(engine::CallFuncO::create(
            [this](engine::Ref* index) { onWheelWillStop(index); }, engine::Integer::create(i)));
        reelContainer_->addChild(reel, 2);
        // Reels are added in index order, so reels_[i] is the reel whose callbacks carry i.
        reels_.push_back(reel);
    }
    return true;
}

// The layer is hidden, not emptied, so the highlights in it come back when the paytable closes.
void ThemedSlotsScene::onPayShow() {
    effectLayer_->setVisible(false);
}

void ThemedSlotsScene::onPayDismiss() {
    effectLayer_->setVisible(true);
}

// --- resources -------------------------------------------------------------------------------------

void ThemedSlotsScene::preLoadingResources() {
    addFrames(theme_->mainAtlas());
}

// The symbol animations are a machine's biggest pictures and play only on its wins: the lobby builds
// every machine, and only the ones shown hold them (loading an atlas twice loads it once).
void ThemedSlotsScene::loadShowResources() {
    for (const std::string& atlas : theme_->animationAtlases()) addFrames(atlas);
}

// Drops the animation atlases as well as the main one, since loadShowResources() may have added
// them. Frames of this theme can be looked up by name again only after a new load.
void ThemedSlotsScene::unloadResource() {
    removeFrames(theme_->mainAtlas());
    for (const std::string& atlas : theme_->animationAtlases()) removeFrames(atlas);
}

// --- hooks of the machine layer --------------------------------------------------------------------

void ThemedSlotsScene::onHelp() {
    paytable_->show();
}

void ThemedSlotsScene::gotoPrePage() {
    // init() leaves the delegate null, so page changes are ignored until a host has set one.
    if (delegate_) delegate_->prePage();
}

void ThemedSlotsScene::gotoNextPage() {
    if (delegate_) delegate_->nextPage();
}

int ThemedSlotsScene::getTotalLineCount() {
    return theme_->lines;
}

// --- leaving ---------------------------------------------------------------------------------------

void ThemedSlotsScene::onExit() {
    BasicSlotsScene::onExit();
    stopWinSound();
    Singleton<SoundManager>::getInstance()->stopMusic();
    // Drops the machine's scheduled callbacks so that none fires after it has left the stage.
    unscheduleAllSelectors();
}
