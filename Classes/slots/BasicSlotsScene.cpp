// Sections: layout tables; construction; life.
#include "slots/BasicSlotsScene.h"

#include "data/DataCenter.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/services/NotificationCenter.h"
#include "slots/DisplayScreen.h"
#include "ui/KVButton.h"
#include "ui/NumberLabel.h"
#include "ui/NumberType.h"

namespace {

// --- layout tables ---------------------------------------------------------------------------------
// Positions are in the bar sprite's own space.

constexpr const char* kBarFile = "ui/reskin/slot_bg.png";
constexpr const char* kNormalLightFile = "ui/reskin/normal_light.png";
constexpr const char* kLabelFont = "fonts/Bebas Neue.ttf";
constexpr float kLabelSize = 24;
const engine::Color3B kBarGreen{26, 185, 33};
const engine::Vec2 kBarPosition{537, 130};
const engine::Vec2 kLightPosition{423, 540};
const engine::Vec2 kDisplayPosition{425, 865};

// One button of the bar: its slot in buttons_, its pair of images, its place, the method a tap
// runs and whether it starts hidden.
struct ButtonRow {
    BottomBarButton which;
    const char* frame;  // "<frame>.png" normal, "<frame>_off.png" pressed
    engine::Vec2 position;
    void (BasicSlotsScene::*handler)();
    bool hiddenAtStart;
};

// AutoSpin and StopAutoSpin share an image and a place, as do Spin and Stop; the second of each
// pair starts hidden so that only one is shown at first. The order of rows does not select the
// slot, `which` does, so each value may appear only once. A missing row would be zero-filled,
// leaving makeButton() a null name.
const ButtonRow kButtons[kBottomBarButtonCount] = {
    {BottomBarButton::Help, "help_btn", {126, 366}, &BasicSlotsScene::helpAction, false},
    {BottomBarButton::BetUp, "bet_add_btn", {245, 382}, &BasicSlotsScene::addBetAction, false},
    {BottomBarButton::BetDown, "bet_minus_btn", {234, 352}, &BasicSlotsScene::reduceBetAction, false},
    {BottomBarButton::LinesUp, "line_add_btn", {329, 382}, &BasicSlotsScene::addLineAction, false},
    {BottomBarButton::LinesDown, "line_minus_btn", {323.5f, 352}, &BasicSlotsScene::reduceLineAction, false},
    {BottomBarButton::Previous, "left_btn", {413, 366}, &BasicSlotsScene::prePageAction, false},
    {BottomBarButton::Next, "right_btn", {507, 366}, &BasicSlotsScene::nextPageAction, false},
    {BottomBarButton::AutoSpin, "auto_spin_btn", {606, 366}, &BasicSlotsScene::autoSpinAction, false},
    {BottomBarButton::StopAutoSpin, "auto_spin_btn", {606, 366}, &BasicSlotsScene::stopAutoSpinAction, true},
    {BottomBarButton::Spin, "spin_btn", {724, 366}, &BasicSlotsScene::spinAction, false},
    {BottomBarButton::Stop, "spin_btn", {724, 366}, &BasicSlotsScene::stopAction, true},
};

const engine::Vec2 kWinLabelPosition{220, 478};
const engine::Vec2 kTipLabelPosition{513, 478};
const engine::Vec2 kCoinsLabelPosition{220, 442};
const engine::Vec2 kBetLabelPosition{375, 442};
const engine::Vec2 kLinesLabelPosition{532, 442};
const engine::Vec2 kTotalBetLabelPosition{712, 442};

// "spin_btn" gives "spin_btn.png" for the normal state and "spin_btn_off.png" for the pressed one.
KVButton* makeButton(const char* frame) {
    engine::Dictionary* images = engine::Dictionary::create();
    images->setObject(engine::String::create(std::string(frame) + ".png"), "normal");
    images->setObject(engine::String::create(std::string(frame) + "_off.png"), "highlight");
    return KVButton::create(images, true);
}

// Passes a null label through instead of failing, which lets buildLabels() create all the labels
// and check them together at the end.
engine::LabelTTF* addBarLabel(engine::Node* bar, engine::LabelTTF* label, const engine::Vec2& position) {
    if (!label) return nullptr;
    label->setColor(kBarGreen);
    label->setPosition(position);
    bar->addChild(label);
    return label;
}

NumberLabel* addNumberLabel(engine::Node* bar, long long value, const engine::Vec2& position) {
    NumberLabel* label = NumberLabel::create(value, kLabelFont, kLabelSize, "$ ", "", NumberTypePlain);
    // The cast back is valid because addBarLabel() returns the very pointer it was given, or null.
    return static_cast<NumberLabel*>(addBarLabel(bar, label, position));
}

}  // namespace

// --- construction ----------------------------------------------------------------------------------

bool BasicSlotsScene::init() {
    if (!Layer::init()) return false;
    const DataCenter* data = Singleton<DataCenter>::getInstance();
    // Starts with the first configured bet level, or 0 when the list is empty, where front() would
    // be undefined.
    bet_ = data->betLevels.empty() ? 0 : data->betLevels.front();
    return buildLayers();
}

// Adds a fully transparent layer of window size, held by the middle of its top edge. In a window
// of 1000 by 1600 it is placed at (500, 1600) and covers the window exactly. Null means the layer
// could not be made.
engine::Layer* BasicSlotsScene::addScreenLayer(int z) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* layer =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), window.width, window.height);
    if (!layer) return nullptr;
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    layer->setPosition(window.width / 2, window.height);
    addChild(layer, z);
    return layer;
}

// The bottom layer gets the higher z, so the bar is drawn above the machine and top layers.
// Nothing is added to the bar before all the pieces are known to exist; a false result makes
// init() fail.
bool BasicSlotsScene::buildLayers() {
    bottomLayer_ = addScreenLayer(2);
    machineLayer_ = addScreenLayer(0);
    topLayer_ = addScreenLayer(0);
    engine::Sprite* bar = engine::Sprite::create(kBarFile);
    if (!bottomLayer_ || !machineLayer_ || !topLayer_ || !bar) return false;
    bar->setPosition(kBarPosition);
    bottomLayer_->addChild(bar);
    return buildBottomBar(bar);
}

// Light, display, buttons and labels become children of the bar sprite, so their positions count
// from the bar's corner and they move with it.
bool BasicSlotsScene::buildBottomBar(engine::Sprite* bar) {
    light_ = engine::Sprite::create(kNormalLightFile);
    display_ = DisplayScreen::create();
    if (!light_ || !display_) return false;
    light_->setPosition(kLightPosition);
    bar->addChild(light_);
    display_->setPosition(kDisplayPosition);
    display_->setColor(kBarGreen);
    bar->addChild(display_);
    // Labels are built only if every button was.
    return buildButtons(bar) && buildLabels(bar);
}

bool BasicSlotsScene::buildButtons(engine::Sprite* bar) {
    for (const ButtonRow& row : kButtons) {
        KVButton* button = makeButton(row.frame);
        if (!button) return false;
        button->setPosition(row.position);
        button->setVisible(!row.hiddenAtStart);
        // The member pointer is copied so that the callback holds its own value and does not refer
        // to the loop's row.
        void (BasicSlotsScene::*handler)() = row.handler;
        // The callback holds a bare `this`, and the button sits below this scene in the node tree.
        // It fires when the finger is lifted inside the button, so sliding off before release does
        // not run the handler.
        button->addTargetWithActionForControlEvents(
            this, [this, handler](engine::Ref*, engine::Control::EventType) { (this->*handler)(); },
            engine::Control::TouchUpInside);
        bar->addChild(button);
        // Stored under the enum value, so code can find a button by its name whatever its place in
        // the table.
        buttons_[static_cast<size_t>(row.which)] = button;
    }
    return true;
}

bool BasicSlotsScene::buildLabels(engine::Sprite* bar) {
    winLabel_ = addNumberLabel(bar, 0, kWinLabelPosition);
    // The balance shown is the one at construction; a later "PAYMENT" notification runs
    // setCoinLb().
    coinsLabel_ = addNumberLabel(bar, Singleton<DataCenter>::getInstance()->getCoin(), kCoinsLabelPosition);
    tipLabel_ = addBarLabel(bar, engine::LabelTTF::create("Good Luck ...", kLabelFont, kLabelSize),
                            kTipLabelPosition);
    // Bet, lines and total bet are created without text; onEnterTransitionDidFinish() later calls
    // the setters for these three.
    betLabel_ = addBarLabel(bar, engine::LabelTTF::create("", kLabelFont, kLabelSize), kBetLabelPosition);
    linesLabel_ = addBarLabel(bar, engine::LabelTTF::create("", kLabelFont, kLabelSize), kLinesLabelPosition);
    totalBetLabel_ =
        addBarLabel(bar, engine::LabelTTF::create("", kLabelFont, kLabelSize), kTotalBetLabelPosition);
    // One missing label is enough to return false, and through buildBottomBar() and buildLayers()
    // this makes init() fail.
    return winLabel_ && coinsLabel_ && tipLabel_ && betLabel_ && linesLabel_ && totalBetLabel_;
}

// --- life ------------------------------------------------------------------------------------------

void BasicSlotsScene::onShow() {
    engine::log("%s on show", gameInfo_.name.c_str());
    // Resources are loaded before shown_ is set, so code that checks the flag finds them requested
    // already.
    loadShowResources();
    shown_ = true;
    unlockAllButton();
    setJackpotLb(jackpot_, true);
}

// The counterpart of onShow(): clears the flag first, then stops the timers and the line
// animation. The observers stay registered until onExit().
void BasicSlotsScene::unShow() {
    shown_ = false;
    unscheduleAllSelectors();
    stopAnimLine();
}

void BasicSlotsScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // Both observers capture `this` and are registered under it, so that onExit() can remove them
    // together; left in place, they could call into a destroyed scene.
    centre->addObserver(this, "PAYMENT", [this](engine::Ref*) { setCoinLb(); });
    centre->addObserver(this, "JACKPOT_CHANGE", [this](engine::Ref* text) { updateJackpot(text); });
    initTotalLine();
    setBet();
    setLine();
    setTotalBet();
}

// Stops everything that could still call into the scene, namely actions, timers, observers and the
// pending request, before the base class leaves the stage.
void BasicSlotsScene::onExit() {
    stopAllActions();
    unscheduleAllSelectors();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::TextureCache::getInstance()->removeUnusedTextures();
    unloadResource();
    forgetRequest();
    Layer::onExit();
}

void BasicSlotsScene::forgetRequest() {
    // Cancelled before it is let go, since after the reset there is no pointer left to cancel
    // through. With no request held, the call changes nothing, so it may be repeated.
    if (currentRequest_) currentRequest_->cancel();
    currentRequest_.reset();
}
