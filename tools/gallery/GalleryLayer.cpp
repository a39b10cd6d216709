// Sections: creation and layout; life cycle; session outcomes.
#include "GalleryLayer.h"

#include <cstdlib>

#include "DialogRow.h"
#include "GalleryButton.h"
#include "GallerySession.h"
#include "MachineStage.h"
#include "StoreRow.h"
#include "SymbolGrid.h"
#include "TournamentScreen.h"
#include "WinPresentation.h"
#include "data/DataCenter.h"
#include "dialogs/ConnectionErrorDialog.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "ui/KVButton.h"
#include "ui/NumberLabel.h"
#include "ui/NumberType.h"

namespace gallery {

namespace {

constexpr const char* kTitleFont = "fonts/HIGHSPEED.ttf";
constexpr const char* kTextFont = "fonts/Arial.ttf";
// How long the balance takes to count to a new amount.
constexpr float kCountSeconds = 1.5f;
const engine::Color3B kGold{255, 215, 90};

// The game's shared data. The layer reads account, machines and maintenance state from here and
// keeps no copy.
DataCenter* dataCenter() {
    return Singleton<DataCenter>::getInstance();
}

// Creates a label and hands it to parent. Null when it cannot be created; callers that keep the
// pointer check it, purely decorative captions are simply left out.
engine::LabelTTF* addText(engine::Node* parent, const std::string& text, const char* font, float size,
                          const engine::Vec2& position,
                          const engine::Color3B& color = engine::Color3B{255, 255, 255}) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, font, size);
    if (!label) return nullptr;
    label->setColor(color);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

// --- creation and layout -------------------------------------------------------------------------

GalleryLayer* GalleryLayer::create() {
    return engine::createRef<GalleryLayer>();
}

// The session reports through these four handlers: signed in, lobby received, spin answered, step
// failed. They capture this and use the labels, so init must have succeeded before the session is
// started; onEnter does that.
GalleryLayer::GalleryLayer()
    : session_(std::make_unique<GallerySession>(
          SessionHandlers{[this] {
                              setStatus("signed in as " + dataCenter()->playerName);
                              // The first balance is set without counting up from 0.
                              showAccount(false);
                          },
                          [this] { onLobby(); }, [this](const SpinOutcome& outcome) { onSpin(outcome); },
                          [this](const std::string& step) { onFailure(step); }})) {}

// Defined here because the header just declares GallerySession, and the unique_ptr needs the
// complete type to delete it.
GalleryLayer::~GalleryLayer() = default;

// Builds the screen without contacting the server. A missing background is tolerated, but a
// missing status line, row or panel fails the layer, so later code uses those pointers unchecked.
bool GalleryLayer::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    if (engine::Sprite* background = engine::Sprite::create("ui/reskin/lobby_bg.jpg")) {
        background->setPosition(480, 320);
        // Order -1 puts the picture behind the other children, which are added without an order.
        addChild(background, -1);
    }
    addText(this, "GALLERY", kTitleFont, 34, engine::Vec2(110, 608), kGold);
    status_ = addText(this, "starting", kTextFont, 22, engine::Vec2(560, 608));
    DialogRow* dialogs = DialogRow::create([this] { showConnectionError(); });
    if (!status_ || !dialogs || !buildAccountPanel() || !buildMachinePanel() || !buildSpinPanel())
        return false;
    dialogs->setPosition(105, 40);
    addChild(dialogs);
    // The row calls back when the account may have changed, and the balance then counts to its new
    // value.
    StoreRow* store = StoreRow::create([this] { showAccount(true); });
    if (!store) return false;
    store->setPosition(840, 250);
    addChild(store);
    // The result is not checked: without its frame this button is absent and the rest of the
    // screen still works.
    addButton(this, "TOURNAMENT", 13, "daily_btn.png", engine::Vec2(840, 112), [] {
        engine::log("gallery: opening the tournament screen");
        // The gallery stays on screen when the tournament scene cannot be created.
        if (engine::Scene* tournament = TournamentScreen::scene()) {
            engine::Director::getInstance()->replaceScene(tournament);
        }
    });
    return true;
}

bool GalleryLayer::buildAccountPanel() {
    addText(this, "COINS", kTextFont, 20, engine::Vec2(110, 555), kGold);
    balance_ = NumberLabel::create(0, kTitleFont, 32, "", "", NumberTypeCoins);
    level_ = addText(this, "LEVEL -", kTitleFont, 28, engine::Vec2(560, 555));
    if (!balance_ || !level_) return false;
    // Anchored at its left edge, so the number grows to the right from the caption instead of over
    // it.
    balance_->setAnchorPoint(engine::Vec2(0, 0.5f));
    balance_->setPosition(170, 555);
    addChild(balance_);
    return true;
}

bool GalleryLayer::buildMachinePanel() {
    addText(this, "MACHINES", kTextFont, 20, engine::Vec2(840, 500), kGold);
    // A box of fixed size with text at the top, so the list grows downwards as machines are added.
    machines_ = engine::LabelTTF::create("-", kTextFont, 17, engine::Size(200, 300),
                                         engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    if (!machines_) return false;
    machines_->setPosition(840, 335);
    addChild(machines_);
    return true;
}

// All parts are created before any is placed, so one check covers them. The win text and the
// button are already children by then; the presentation and the grid are added below.
bool GalleryLayer::buildSpinPanel() {
    presentation_ = WinPresentation::create();
    grid_ = SymbolGrid::create();
    win_ = addText(this, "WIN 0", kTitleFont, 26, engine::Vec2(380, 162), kGold);
    spinButton_ =
        addButton(this, "", 20, "spin_btn.png", engine::Vec2(380, 112), [this] { onSpinPressed(); });
    if (!presentation_ || !grid_ || !win_ || !spinButton_) return false;
    presentation_->setPosition(380, 480);
    addChild(presentation_);
    const engine::Size gridSize = grid_->getContentSize();
    // The grid is placed by its left edge: a width of 300 gives x = 230, centred on 380 like the
    // win text and the button.
    grid_->setPosition(380 - gridSize.width / 2, 190);
    addChild(grid_);
    // Stays off until onLobby has the machine list.
    spinButton_->setEnabled(false);
    return true;
}

// --- life cycle ----------------------------------------------------------------------------------

void GalleryLayer::onEnter() {
    Layer::onEnter();
    setStatus("logging in");
    // Signing in begins each time the layer enters; from here on the session's handlers drive the
    // screen.
    session_->login();
}

void GalleryLayer::onExit() {
    // Comes before the base class leaves, because the handlers still refer to this layer.
    session_->cancel();
    Layer::onExit();
}

void GalleryLayer::keyBackClicked() {
    engine::log("gallery: back key");
    showExitDialog();
}

void GalleryLayer::setStatus(const std::string& text) {
    status_->setString(text);
}

// Shows what the shared data holds at this moment, so call it after that data has been updated.
void GalleryLayer::showAccount(bool animate) {
    const DataCenter* data = dataCenter();
    balance_->setNumber(data->getCoin(), animate, kCountSeconds);
    level_->setString("LEVEL " + std::to_string(data->level));
}

// --- session outcomes ----------------------------------------------------------------------------

void GalleryLayer::onLobby() {
    const DataCenter* data = dataCenter();
    // Maintenance ends the flow here: no list is shown and the spin button is not enabled.
    if (data->underMaintenance) {
        engine::log("gallery: server under maintenance for %d s", data->maintenanceTime);
        setStatus("the server is under maintenance");
        showMaintenanceDialog(data->maintenanceTime);
        return;
    }
    std::string list;
    for (const GameInfo& game : dataCenter()->games) {
        // One line per machine: id, two spaces, then the display name, or the plain name when that
        // is empty.
        list +=
            std::to_string(game.id) + "  " + (game.displayName.empty() ? game.name : game.displayName) + "\n";
    }
    machines_->setString(list.empty() ? "(none)" : list);
    // A requested machine replaces this scene, so there is nothing left to update here.
    if (openRequestedMachine()) return;
    setStatus("signed in as " + dataCenter()->playerName + ", " + std::to_string(dataCenter()->games.size()) +
              " machines");
    spinButton_->setEnabled(true);
}

// SLOTS_GALLERY_MACHINE=<game id> opens that machine on a stage of its own once the lobby is in.
bool GalleryLayer::openRequestedMachine() {
    const char* requested = std::getenv("SLOTS_GALLERY_MACHINE");
    // Unset and empty count the same. These, and a stage that cannot be created, return false and
    // the gallery goes on as usual.
    if (!requested || !*requested) return false;
    engine::Scene* stage = MachineStage::scene(std::atoi(requested));
    if (!stage) return false;
    engine::Director::getInstance()->replaceScene(stage);
    return true;
}

// One spin at a time: a press is ignored while the session is busy, and the button stays off until
// onSpin or onFailure decides about it.
void GalleryLayer::onSpinPressed() {
    if (session_->isBusy()) return;
    engine::log("gallery: spin pressed");
    // Everything is set before the request starts, so even an immediate answer would not have its
    // status or button state overwritten.
    spinButton_->setEnabled(false);
    presentation_->spinStarted();
    setStatus("spinning");
    session_->spin();
}

// Shows the symbols, the total win and the win presentation from the outcome, but takes the
// balance and level from the shared data.
void GalleryLayer::onSpin(const SpinOutcome& outcome) {
    grid_->show(outcome.matrix);
    win_->setString("WIN " + std::to_string(outcome.totalWin));
    presentation_->present(outcome);
    showAccount(true);
    setStatus("spin answered");
    spinButton_->setEnabled(true);
}

void GalleryLayer::onFailure(const std::string& step) {
    setStatus(step + " failed: unable to reach the server");
    // A failed spin can be tried again at once if the session is still signed in; after a failed
    // sign-in the button stays off.
    spinButton_->setEnabled(session_->isSignedIn());
    showConnectionError();
}

// Serves both real failures and the NO SERVER button. The dialog's action signs in again with the
// same session, and its outcome arrives through the usual handlers.
void GalleryLayer::showConnectionError() {
    ConnectionErrorDialog* dialog = ConnectionErrorDialog::create(engine::CallFunc::create([this] {
        engine::log("gallery: restart pressed, logging in again");
        setStatus("logging in");
        session_->login();
    }));
    if (!dialog) return;
    engine::log("gallery: showing connection error dialog");
    dialog->show();
}

}  // namespace gallery
