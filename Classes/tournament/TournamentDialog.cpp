// Sections: creation; closing; the balance refresh; texts.
#include "tournament/TournamentDialog.h"

#include <cstdlib>

#include "app/Util.h"
#include "data/GetUserInfoAPI.h"
#include "data/Singleton.h"
#include "dialogs/DialogParts.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/NotificationCenter.h"
#include "lobby/AvatarView.h"
#include "tournament/MatchListLayout.h"
#include "tournament/QuickMatchCenter.h"
#include "ui/SoundManager.h"

namespace {

// Names the timer for both scheduleOnce and unschedule, so closeAction can drop a countdown that
// is still running.
constexpr const char* kAutoCloseKey = "tournamentAutoClose";
constexpr float kPrizeFontSize = 50;

// The result is null when the label cannot be made; addPrize ignores it, so a missing label only
// leaves its text out.
engine::LabelTTF* addStroked(engine::Node* parent, const std::string& text, const engine::Color3B& colour,
                             const engine::Color3B& stroke, const engine::Vec2& at) {
    engine::LabelTTF* label = dialog_parts::addLabel(parent, text, match_list::kFont, kPrizeFontSize, at);
    if (!label) return nullptr;
    label->setColor(colour);
    label->enableStroke(stroke, 1);
    return label;
}

}  // namespace

// --- creation ------------------------------------------------------------------------------------

TournamentDialog* TournamentDialog::create(int type) {
    return engine::createRef<TournamentDialog>(type);
}

// Builds the whole dialog from the store of this match type. It checks the player's row before
// creating any node, so a refusal leaves nothing to undo.
bool TournamentDialog::init(int type) {
    if (!Dialog::init()) return false;
    const QuickMatchCenter* store = QuickMatchCenter::getInstance(type);
    if (!store) return false;
    const QuickMatchInfo own = store->findUserRank();
    // A score of 0 counts like a missing row: init fails, and the caller, which tests the result
    // for null, shows nothing.
    if (!own.valid || own.win <= 0) return false;
    type_ = type;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/reskin/quickmatch.plist",
                                                                     "ui/reskin/quickmatch.pvr.ccz");
    const dialog_parts::Panel panel = dialog_parts::atlasPanel(m_container);
    const engine::Size& s = panel.size;
    dialog_parts::addPicture(panel.node, "tournament_label.png", true,
                             engine::Vec2(s.width / 2, s.height - 51));
    frame_ = dialog_parts::addPicture(panel.node, "tournament_frame.png", true,
                                      engine::Vec2(s.width / 2, s.height / 2 + 60));
    if (!frame_) return false;
    if (AvatarView* avatar = AvatarView::create(engine::Size(135, 135))) {
        // Children are placed in the frame's own coordinates, so half its size is its middle. The
        // z of -1 draws the avatar under the frame picture.
        const engine::Size frameSize = frame_->getContentSize();
        avatar->setPosition(frameSize.width / 2, frameSize.height / 2);
        if (own.participant.exists) avatar->setAvatarUrl(own.participant.playerId, own.participant.avatarUrl);
        frame_->addChild(avatar, -1);
    }
    const int rank = own.rank;
    if (rank >= 1 && rank <= 3) {
        // The reference is kept before start, because the callbacks accept only a request equal to
        // userInfo_.
        userInfo_.reset(GetUserInfoAPI::create(this));
        if (userInfo_) userInfo_->start();
        // Makes room for the prize column on the right: from (w/2, h/2 + 60) the frame goes to
        // (w/2 - 150, h/2 + 30).
        frame_->setPosition(frame_->getPosition() + engine::Vec2(-150, -30));
        const QuickMatchInfo top = store->findUserTop();
        if (top.valid) {
            addPrize(panel.node, s, top);
        } else {
            engine::log("No top Info!");
        }
    } else {
        frame_->setPosition(s.width / 2, s.height / 2 + 30);
    }
    message_ = dialog_parts::addMessage(panel.node, messageFor(rank), 26, engine::Size(665, 130),
                                        engine::Vec2(s.width / 2, s.height - 315));
    dialog_parts::addButton(panel.node, "close_btn.png", true, engine::Vec2(s.width / 2, 51),
                            [this] { closeAction(); });
    // The timer runs the same closeAction as the button, so whichever comes first closes the
    // dialog.
    scheduleOnce(
        kAutoCloseKey, [this](float) { closeAction(); }, kAutoCloseSeconds);
    return message_ != nullptr;
}

// The amount comes from the row found by findUserTop, not from the row that gave the rank. Both
// texts share a column 120 right of the centre, 75 apart in height.
void TournamentDialog::addPrize(engine::Node* panel, const engine::Size& s, const QuickMatchInfo& top) {
    addStroked(panel, "P R I Z E", engine::Color3B{178, 181, 216}, engine::Color3B{0, 0, 0},
               engine::Vec2(s.width / 2 + 120, s.height - 165));
    addStroked(panel, "$" + Util::formatCoins(top.bonus), engine::Color3B{247, 197, 25},
               engine::Color3B{255, 255, 255}, engine::Vec2(s.width / 2 + 120, s.height - 240));
}

TournamentDialog::~TournamentDialog() {
    // A dialog that was never shown still must not leave its request a dangling receiver.
    cancelRequest();
}

// --- closing -------------------------------------------------------------------------------------

void TournamentDialog::closeAction() {
    // Once: the button during the exit animation, or the timer after the button, must not dismiss again.
    if (closing_) return;
    closing_ = true;
    // After a click at second 10, the timer would otherwise stay pending for another 20 s.
    unschedule(kAutoCloseKey);
    Singleton<SoundManager>::getInstance()->playSound("sound/click", false);
    dismiss();
}

// Ends the refresh as soon as the dialog leaves the screen. A dialog closed before the reply
// therefore posts no "PAYMENT".
void TournamentDialog::onExit() {
    cancelRequest();
    Dialog::onExit();
}

// --- the balance refresh -------------------------------------------------------------------------

void TournamentDialog::requestFinished(KVHTTPRequest* request) {
    // Turns away a reply that is not from the current request, including one that arrives after
    // cancelRequest has cleared the reference.
    if (!userInfo_ || request != userInfo_.get()) return;
    if (userInfo_->decodeOk) {
        engine::NotificationCenter::getInstance()->postNotification("PAYMENT", nullptr);
    } else {
        engine::log("m_getUserInfoAPI not successful");
    }
    // Released last, since decodeOk is read through this reference. From here on
    // isRefreshingBalance() is false.
    userInfo_.reset(nullptr);
}

void TournamentDialog::requestFailed(KVHTTPRequest* request) {
    if (!userInfo_ || request != userInfo_.get()) return;
    engine::log("m_getUserInfoAPI failed");
    userInfo_.reset(nullptr);
}

// Both onExit and the destructor call this; the second call finds no request and returns. The
// cancel has to precede the reset, which gives up the pointer it needs.
void TournamentDialog::cancelRequest() {
    if (!userInfo_) return;
    userInfo_->cancel();
    userInfo_.reset(nullptr);
}

// --- texts ---------------------------------------------------------------------------------------

const char* TournamentDialog::ordinalEnding(int rank) {
    // Widened before taking the absolute value, because the lowest int has no positive counterpart
    // in int.
    const long long place = std::llabs(static_cast<long long>(rank));
    // The teens are tested before the last digit: 111 leaves 11 and gives "th", while 121 leaves
    // 21 and goes on to "st".
    if (place % 100 >= 11 && place % 100 <= 13) return "th";
    switch (place % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

std::string TournamentDialog::messageFor(int rank) {
    switch (rank) {
        case 1:
            return "Congratulation!\nYou win the championship in the tournament";
        case 2:
            return "Congratulation!\nYou won the runner-up in the tournament";
        case 3:
            return "Congratulation!\nYou won the second runner in the tournament";
        default:
            // Rank 22, for example, gives "You complete the tournament in 22nd."
            return engine::formatText("You complete the tournament in %d%s.", rank, ordinalEnding(rank));
    }
}
