// Sections: creation and layout; polling; updating; list switch and sliding.
#include "tournament/ZUTQuickMatchLayer.h"

#include <algorithm>
#include <climits>

#include "data/Singleton.h"
#include "dialogs/DialogParts.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "network/RequestText.h"
#include "tournament/GetMatchAPI.h"
#include "tournament/QuickMatchCenter.h"
#include "tournament/QuickTimer.h"
#include "tournament/RankLayer.h"
#include "tournament/TopLayer.h"
#include "tournament/TournamentDialog.h"
#include "ui/KVButton.h"
#include "ui/NumberLabel.h"
#include "ui/NumberType.h"
#include "ui/SoundManager.h"

namespace {

constexpr const char* kPollKey = "getMatchInfo";
constexpr const char* kFont = "fonts/Bebas Neue.ttf";
constexpr int kCoverZ = 3;
constexpr int kTabZ = -1;
constexpr float kTimerScale = 0.8f;
constexpr float kPrizeCountSeconds = 10.0f;
constexpr long long kLargePrize = 9999999;
const engine::Color3B kOrange{255, 174, 0};

// Far beyond any real time in seconds, and four of them still add up inside 64 bits.
constexpr long long kTimeBound = 1LL << 40;

long long bounded(long long seconds) {
    return std::clamp(seconds, -kTimeBound, kTimeBound);
}

QuickMatchCenter& store() {
    return *QuickMatchCenter::getInstance(MatchTypeZUT);
}

// Makes an orange number and hands it to the parent as a child. The anchor decides which edge
// stays put as the digits grow.
NumberLabel* addNumber(engine::Node* parent, long long value, float size, int type, const engine::Vec2& at,
                       const engine::Vec2& anchor) {
    NumberLabel* label = NumberLabel::create(value, kFont, size, "", "", type);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setColor(kOrange);
    parent->addChild(label);
    return label;
}

}  // namespace

// --- creation and layout -------------------------------------------------------------------------

ZUTQuickMatchLayer* ZUTQuickMatchLayer::create() {
    return engine::createRef<ZUTQuickMatchLayer>();
}

bool ZUTQuickMatchLayer::init() {
    // The atlas has to be in the cache before the background and the cover are looked up by frame
    // name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/reskin/quickmatch.plist",
                                                                     "ui/reskin/quickmatch.pvr.ccz");
    if (!initWithSpriteFrameName("quick_match_bg.png")) return false;
    const float h = getContentSize().height;
    const QuickMatchCenter& s = store();
    // Seeded from the store so that a first poll reporting the same status corrects the timer
    // instead of counting as a phase change.
    lastStatus_ = s.status;
    if (lastStatus_ == MatchStatusNone) engine::log("no match yet");
    const bool matching = lastStatus_ == MatchStatusMatching;
    // Without a match there is no end time to count to, so the clock starts at 0.
    const int seconds = lastStatus_ == MatchStatusNone ? 0 : remainingSeconds(0);

    cover_ = engine::Sprite::createWithSpriteFrameName("tournament_cover.png");
    timer_ = QuickTimer::create(seconds, nullptr);
    if (!cover_ || !timer_) return false;
    cover_->setPosition(78.7f, h - 164);
    cover_->setVisible(!matching);
    addChild(cover_, kCoverZ);
    timer_->setScale(kTimerScale);
    timer_->setPosition(78, h - 114.5f);
    addChild(timer_);
    // Anchored at its left edge, the player count grows to the right; the prize below is anchored
    // at its right edge and grows to the left.
    players_ = addNumber(this, matching ? s.totalPlayers : 0, 18, NumberTypePlain,
                         engine::Vec2(98, h - 139.5f), engine::Vec2(0, 0.5f));
    prize_ = addNumber(this, matching ? s.jackpot : 0, 28, NumberTypeScore, engine::Vec2(130.5f, h - 180),
                       engine::Vec2(1, 0.5f));
    if (!players_ || !prize_ || !buildLists() || !buildButtons(h)) return false;
    timer_->start();
    // Has to follow buildLists and buildButtons, because it uses both lists and both buttons
    // without a null check.
    rankAction();
    return true;
}

bool ZUTQuickMatchLayer::buildLists() {
    rankLayer_ = RankLayer::create(matchType_);
    topLayer_ = TopLayer::create(matchType_);
    if (!rankLayer_ || !topLayer_) return false;
    rankLayer_->setPosition(78.5f, 164);
    addChild(rankLayer_);
    topLayer_->setPosition(78, 163);
    addChild(topLayer_);
    return true;
}

bool ZUTQuickMatchLayer::buildButtons(float h) {
    // The rank and top buttons share one spot, and so do the two tabs. Visibility decides which of
    // each pair is seen.
    const engine::Vec2 switchAt(79, h - 220);
    const engine::Vec2 tabAt(175, h - 86);
    rankButton_ =
        dialog_parts::addButton(this, "quick_match_rank_btn.png", true, switchAt, [this] { onClickRank(); });
    topButton_ =
        dialog_parts::addButton(this, "quick_match_top_btn.png", true, switchAt, [this] { onClickTop(); });
    openTab_ = dialog_parts::addButton(this, "open_match_btn.png", true, tabAt, [this] { showOut(); });
    closeTab_ = dialog_parts::addButton(this, "close_match_btn.png", true, tabAt, [this] { hideIn(); });
    if (!rankButton_ || !topButton_ || !openTab_ || !closeTab_) return false;
    // The tabs stick out from behind the panel's edge.
    reorderChild(openTab_, kTabZ);
    reorderChild(closeTab_, kTabZ);
    // The panel starts slid out, so only the closing tab shows; hideIn and showOut swap the two.
    openTab_->setVisible(false);
    return true;
}

ZUTQuickMatchLayer::~ZUTQuickMatchLayer() {
    // A panel torn down without leaving the screen must not stay a poll's receiver.
    if (request_) request_->cancel();
}

// --- polling -------------------------------------------------------------------------------------

void ZUTQuickMatchLayer::onEnterTransitionDidFinish() {
    Sprite::onEnterTransitionDidFinish();
    // Even the first poll goes through the scheduler under kPollKey, so onExit can drop it before
    // it starts.
    schedulePoll(0);
}

// Stops both halves of the polling cycle, the waiting timer and the running request. Entering the
// screen again starts a new cycle.
void ZUTQuickMatchLayer::onExit() {
    unschedule(kPollKey);
    if (request_) {
        request_->cancel();
        request_.reset(nullptr);
    }
    Sprite::onExit();
}

// Schedules a single poll, and the end of that poll schedules the next. The 10 s therefore count
// from the reply: if it takes 2 s, polls start about 12 s apart.
void ZUTQuickMatchLayer::schedulePoll(float delay) {
    scheduleOnce(
        kPollKey, [this](float) { getMatchInfo(); }, delay);
}

bool ZUTQuickMatchLayer::isPollScheduled() const {
    return isScheduled(kPollKey);
}

void ZUTQuickMatchLayer::getMatchInfo() {
    if (request_) request_->cancel();
    request_.reset(GetMatchAPI::createZUTMatch(this));
    if (request_) {
        request_->start();
    } else {
        // No callback will come without a request, so the next try has to be scheduled here or
        // polling would stop.
        schedulePoll(kPollSeconds);
    }
}

void ZUTQuickMatchLayer::requestFinished(KVHTTPRequest* request) {
    // A reply from a replaced or cancelled poll must neither redraw the panel nor schedule another
    // poll beside the current one.
    if (!request_ || request != request_.get()) return;
    // A reply that could not be decoded leaves the panel as it was; the next poll is scheduled
    // either way.
    if (request_->decodeOk) {
        updateInfo();
    } else {
        engine::log("getMatchNotSucceed");
    }
    request_.reset(nullptr);
    schedulePoll(kPollSeconds);
}

void ZUTQuickMatchLayer::requestFailed(KVHTTPRequest* request) {
    engine::log("getMatchFailed");
    if (!request_ || request != request_.get()) return;
    request_.reset(nullptr);
    schedulePoll(kPollSeconds);
}

void ZUTQuickMatchLayer::onTimesUp() {
    // Without this the waiting poll could fire shortly after and cancel the one started here.
    unschedule(kPollKey);
    getMatchInfo();
}

// --- updating ------------------------------------------------------------------------------------

int ZUTQuickMatchLayer::remainingSeconds(int slack) const {
    // Takes the phase's length at the time of the reply and subtracts the device time passed
    // since. With end 1000, server time 940, reply at device second 50 and now 65, that is 60 - 15
    // = 45, or 50 with a slack of 5. Only differences of the device clock enter, so it need not
    // agree with the server's.
    const QuickMatchCenter& s = store();
    const long long end = s.status == MatchStatusFrozen ? s.frozenEndTime : s.endTime;
    // Server values may be anything: each is bounded first so the sum cannot overflow.
    const long long remaining =
        bounded(end) - bounded(s.serverTime) - (bounded(deviceSeconds()) - bounded(s.receivedAt)) + slack;
    // The bounded sum can still exceed int, hence the second clamp. A phase already over gives a
    // negative number, not 0.
    return static_cast<int>(std::clamp<long long>(remaining, INT_MIN, INT_MAX));
}

float ZUTQuickMatchLayer::prizeFontSize(long long jackpot) {
    // 9999999 still gets size 28; 10000000 is the first to get 24.
    return jackpot > kLargePrize ? 24 : 28;
}

// Refreshes the figures, then decides whether this poll continues the phase on show or begins
// another. That decision compares the store with lastStatus_ and lastTourId_, so both are updated
// only after it.
void ZUTQuickMatchLayer::updateInfo() {
    const QuickMatchCenter& s = store();
    if (s.status == MatchStatusMatching) {
        cover_->setVisible(false);
        prize_->setNumber(s.jackpot, true, kPrizeCountSeconds);
        prize_->setFontSize(prizeFontSize(s.jackpot));
        players_->setValue(s.totalPlayers);
    } else if (s.status == MatchStatusFrozen) {
        // The numbers are not touched here, so those of the ended match stay; the clock goes on
        // with the frozen phase's end time.
        cover_->setVisible(true);
    } else {
        cover_->setVisible(true);
        engine::log("No match yet");
        // Leaves lastStatus_ and lastTourId_ alone. If a match is followed by one such poll and
        // then by a frozen phase, the end of the match is still noticed.
        return;
    }
    const int remaining = remainingSeconds(kPhaseSlack);
    // A lastTourId_ of -1 means that no poll has been shown yet, so there is no earlier match to
    // differ from.
    if (s.status == lastStatus_ && (lastTourId_ == -1 || lastTourId_ == s.tourId)) {
        timer_->fixTimer(remaining);
    } else {
        // Covers a change to the frozen phase as well as a match that gave way to one with another
        // tourId.
        if (lastStatus_ == MatchStatusMatching) {
            // Only a player who scored in the match gets a dialog.
            if (TournamentDialog* dialog = TournamentDialog::create(matchType_)) dialog->show();
            topAction();
        } else if (s.status == MatchStatusMatching) {
            // A new match after a frozen phase brings the running ranks back to the front.
            rankAction();
        }
        lastStatus_ = s.status;
        timer_->resetTimer(remaining);
    }
    lastTourId_ = s.tourId;
    // Both lists are refreshed, the hidden one too, so switching between them needs no update.
    rankLayer_->updateInfo();
    topLayer_->updateInfo();
}

// --- list switch and sliding ---------------------------------------------------------------------

void ZUTQuickMatchLayer::rankAction() {
    // The button left visible leads to the other list. All four flags change together, since both
    // buttons lie on the same spot.
    rankLayer_->setVisible(true);
    topButton_->setVisible(true);
    topLayer_->setVisible(false);
    rankButton_->setVisible(false);
}

void ZUTQuickMatchLayer::topAction() {
    rankLayer_->setVisible(false);
    topButton_->setVisible(false);
    topLayer_->setVisible(true);
    rankButton_->setVisible(true);
}

// Only a tap plays the sound; updateInfo calls rankAction and topAction directly and so switches
// silently.
void ZUTQuickMatchLayer::onClickRank() {
    Singleton<SoundManager>::getInstance()->playSound("sound/click", false);
    rankAction();
}

void ZUTQuickMatchLayer::onClickTop() {
    Singleton<SoundManager>::getInstance()->playSound("sound/click", false);
    topAction();
}

void ZUTQuickMatchLayer::hideIn() {
    openTab_->setVisible(true);
    closeTab_->setVisible(false);
    slideTo(engine::Vec2(kHiddenX, getPositionY()));
}

// Relies on setRootPosition having been given the panel's shown place, as that is where the x
// comes from.
void ZUTQuickMatchLayer::showOut() {
    openTab_->setVisible(false);
    closeTab_->setVisible(true);
    // Back to the root's x; the panel's height stays where the lobby put it.
    slideTo(engine::Vec2(rootPosition_.x, getPositionY()));
}

void ZUTQuickMatchLayer::slideTo(const engine::Vec2& position) {
    // Ends a slide still under way, so that two moves do not pull at the position. The new one
    // starts from wherever the panel is and takes 0.4 s whatever the distance.
    stopAllActions();
    runAction(engine::MoveTo::create(kSlideSeconds, position));
}
