// Sections: creation; life cycle; reports.
#include "TournamentScreen.h"

#include <algorithm>

#include "GalleryButton.h"
#include "GallerySession.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "tournament/QuickMatchCenter.h"
#include "tournament/QuickTimer.h"
#include "tournament/RankInfo.h"
#include "tournament/RankLayer.h"
#include "tournament/TournamentDialog.h"
#include "tournament/ZUTQuickMatchLayer.h"
#include "ui/KVButton.h"

namespace gallery {

namespace {

constexpr const char* kReportKey = "tournamentReport";
// Reports come from polling at this interval, so a state that appears and vanishes between two
// ticks can go unlogged.
constexpr float kReportSeconds = 0.25f;
constexpr const char* kTextFont = "fonts/Arial.ttf";

// Const access to the match store for the ZUT type: the reports read it and leave changes to
// others.
const QuickMatchCenter& store() {
    return *QuickMatchCenter::getInstance(MatchTypeZUT);
}

}  // namespace

// --- creation ------------------------------------------------------------------------------------

engine::Scene* TournamentScreen::scene() {
    engine::Scene* scene = engine::Scene::create();
    TournamentScreen* screen = create();
    // Both parts are needed, so failing to create either one yields null.
    if (!scene || !screen) return nullptr;
    scene->addChild(screen);
    return scene;
}

TournamentScreen* TournamentScreen::create() {
    return engine::createRef<TournamentScreen>();
}

// The handlers capture this and use the label and button, which are null until init() has run.
// That works because the constructor starts no request; the first one is made in onEnter().
TournamentScreen::TournamentScreen()
    : session_(std::make_unique<GallerySession>(SessionHandlers{
          [this] { status_->setString("signed in, fetching the lobby"); }, [this] { onLobby(); },
          [this](const SpinOutcome& outcome) {
              status_->setString("spin won " + std::to_string(outcome.totalWin));
              spinButton_->setEnabled(true);
          },
          [this](const std::string& step) {
              status_->setString(step + " failed");
              // After a failed login the button stays disabled. When the lobby or a spin fails the
              // session is still signed in, so the button is enabled for another try.
              spinButton_->setEnabled(session_->isSignedIn());
          }})) {}

// Defined here, where GallerySession is a complete type, because the header only forward-declares
// it and unique_ptr needs the full type to delete it.
TournamentScreen::~TournamentScreen() = default;

bool TournamentScreen::init() {
    if (!Layer::init()) return false;
    // The background is optional, and z order -1 keeps it behind the other children. The status
    // label and the button are required, and init() fails without them.
    if (engine::Sprite* background = engine::Sprite::create("ui/reskin/lobby_bg.jpg")) {
        background->setPosition(480, 320);
        addChild(background, -1);
    }
    status_ = engine::LabelTTF::create("logging in", kTextFont, 22);
    spinButton_ =
        addButton(this, "", 20, "spin_btn.png", engine::Vec2(560, 112), [this] { onSpinPressed(); });
    if (!status_ || !spinButton_) return false;
    status_->setPosition(560, 608);
    addChild(status_);
    // Stays disabled until the lobby has arrived and the panel has been built.
    spinButton_->setEnabled(false);
    return true;
}

// --- life cycle ----------------------------------------------------------------------------------

void TournamentScreen::onEnter() {
    Layer::onEnter();
    engine::log("gallery: tournament screen, logging in");
    // Each entry logs in again, matching onExit(), which cancels whatever request is running.
    session_->login();
    schedule(
        kReportKey, [this](float) { report(); }, kReportSeconds);
}

void TournamentScreen::onExit() {
    // Cancelling here keeps the session's handlers from updating the screen after it has left the
    // stage.
    session_->cancel();
    Layer::onExit();
}

void TournamentScreen::onLobby() {
    // Where the lobby adds it: anchored at its left middle, at the screen's left edge.
    panel_ = ZUTQuickMatchLayer::create();
    // Without a panel the button is never enabled here, and report() goes on returning early.
    if (!panel_) {
        status_->setString("the tournament panel could not be built");
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    panel_->setAnchorPoint(engine::Vec2(0, 0.5f));
    // With the anchor at the left middle, a window 640 high puts the panel's centre line at 640 /
    // 2 + 5 = 325.
    panel_->setPosition(0, win.height / 2 + 5);
    addChild(panel_);
    status_->setString("signed in; SPIN to play in the tournament");
    spinButton_->setEnabled(true);
}

void TournamentScreen::onSpinPressed() {
    // The session would ignore a spin while busy, and then this press would bring no handler call
    // to enable the button again. The check therefore comes before the button is disabled.
    if (session_->isBusy()) return;
    engine::log("gallery: spin pressed");
    spinButton_->setEnabled(false);
    status_->setString("spinning");
    session_->spin();
}

// --- reports -------------------------------------------------------------------------------------

void TournamentScreen::report() {
    // The panel exists only after the lobby answer, and the first two reports use it without
    // checking.
    if (!panel_) return;
    reportAnswer();
    reportOwnRow();
    reportDialog();
}

void TournamentScreen::reportAnswer() {
    // An answer is logged once, told apart by its receive time. While the panel is polling, or
    // still shows another tour, the answer is left for a later tick.
    const QuickMatchCenter& s = store();
    // The panel has shown an answer once its tour id follows the store's.
    if (s.receivedAt == answerAt_ || panel_->isPolling() || panel_->getLastTourId() != s.tourId) return;
    answerAt_ = s.receivedAt;
    // A frozen match runs to its own end time. With an end of 1300 and a server time of 1000 the
    // log says 300 s left, next to the panel's own countdown for comparison.
    const long long end = s.status == MatchStatusFrozen ? s.frozenEndTime : s.endTime;
    engine::log("gallery: match answer status %d tour %lld, server says %lld s left, countdown %d s",
                s.status, s.tourId, end - s.serverTime, panel_->getTimer()->getRemaining());
}

void TournamentScreen::reportOwnRow() {
    for (int i = 0; i < RankLayer::kRows; ++i) {
        const RankInfo* row = panel_->getRankLayer()->getRow(i);
        // A flipping row is passed over until a later tick, so its text is not read in mid-change.
        if (!row->getInfo().valid || !row->isOwnRow() || row->isFlipping()) continue;
        const std::string shown =
            row->getPlaceLabel()->getString() + " with " + row->getScoreLabel()->getString();
        // The place and score are compared as one string, so a change in either gives a new line,
        // and an unchanged row ends the search quietly.
        if (shown == ownRow_) return;
        ownRow_ = shown;
        engine::log("gallery: rank list shows me at %s", shown.c_str());
        return;
    }
}

void TournamentScreen::reportDialog() {
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    // Looks through the running scene's direct children, not this layer's, and stops at the first
    // tournament dialog.
    for (engine::Node* child : running->getChildren()) {
        const auto* dialog = dynamic_cast<const TournamentDialog*>(child);
        if (!dialog) continue;
        std::string message = dialog->getMessageLabel()->getString();
        // Line breaks become spaces so the message fits one log line. This comes before the
        // comparison because dialog_ holds the flattened text.
        std::replace(message.begin(), message.end(), '\n', ' ');
        if (message == dialog_) return;
        dialog_ = message;
        engine::log("gallery: result dialog: %s", message.c_str());
        return;
    }
}

}  // namespace gallery
