// Sections: creation; content; flipping.
#include "tournament/RankInfo.h"

#include "app/Util.h"
#include "data/DataCenter.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/LabelTTF.h"
#include "lobby/AvatarView.h"
#include "tournament/MatchListLayout.h"

namespace {

constexpr int kFlipTag = 7302;
// Draws the frame over the avatar, although the avatar is added after it.
constexpr int kFrameZ = 2;
const engine::Vec2 kFramePosition(35, 29.5f);
const engine::Color3B kGrey{200, 200, 200};

engine::LabelTTF* addLabel(engine::Node* parent, const std::string& text, float size, const engine::Vec2& at,
                           const engine::Vec2& anchor, const engine::Color3B& colour) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, match_list::kFont, size);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setColor(colour);
    parent->addChild(label);
    return label;
}

// Two empty rows do not count as the same, so a refresh from empty to empty still runs a flip.
// Name, avatar and bonus are not compared: a change in those alone neither flips the row nor
// reaches info_.
bool sameRow(const QuickMatchInfo& a, const QuickMatchInfo& b) {
    return a.valid && b.valid && a.win == b.win && a.rank == b.rank && a.uid == b.uid;
}

}  // namespace

// --- creation ------------------------------------------------------------------------------------

RankInfo* RankInfo::create(const QuickMatchInfo& info) {
    return engine::createRef<RankInfo>(info);
}

bool RankInfo::init(const QuickMatchInfo& info) {
    if (!initWithSpriteFrameName("user_rank_bg.png")) return false;
    setContentSize(engine::Size(kWidth, kHeight));
    frame_ = engine::Sprite::createWithSpriteFrameName("rank_frame.png");
    avatar_ = AvatarView::create(engine::Size(50, 50));
    if (!frame_ || !avatar_) return false;
    frame_->setPosition(kFramePosition);
    addChild(frame_, kFrameZ);
    avatar_->setPosition(kFramePosition);
    addChild(avatar_);
    place_ = addLabel(this, "# ", 22, engine::Vec2(65, 44), engine::Vec2(0, 0.5f), engine::Color3B::WHITE);
    const bool caption = addLabel(this, "Score:", 16, engine::Vec2(65, 28), engine::Vec2(0, 0.5f), kGrey);
    score_ = addLabel(this, "--", 20, engine::Vec2(90.5f, 12), engine::Vec2(0.5f, 0.5f), kGrey);
    // resetInfo writes to the labels, frame and avatar without checking them, so they must exist
    // before it is called.
    if (!place_ || !caption || !score_) return false;
    info_ = info;
    resetInfo();
    return true;
}

// --- content -------------------------------------------------------------------------------------

bool RankInfo::isOwnRow() const {
    return info_.uid == Singleton<DataCenter>::getInstance()->playerId;
}

// Writes info_ into the children without animation. An empty row hides the whole sprite, leaving a
// gap at its position in the list.
void RankInfo::resetInfo() {
    if (!info_.valid) {
        score_->setString("--");
        place_->setString("# ");
        avatar_->setVisible(false);
        setVisible(false);
        return;
    }
    score_->setString(Util::formatScore(info_.win));
    place_->setString("# " + std::to_string(info_.rank));
    avatar_->setVisible(true);
    const bool own = isOwnRow();
    // Re-initialising keeps the children and the scale a flip is running on.
    initWithSpriteFrameName(own ? "user_rank_bg_self.png" : "user_rank_bg.png");
    setContentSize(engine::Size(kWidth, kHeight));
    frame_->initWithSpriteFrameName(own ? "rank_frame_self.png" : "rank_frame.png");
    // The player's own picture comes from DataCenter, so it does not depend on the row having a
    // profile.
    if (own) {
        const DataCenter* data = Singleton<DataCenter>::getInstance();
        avatar_->setAvatarUrl(data->playerId, data->avatarUrl);
    } else if (info_.participant.exists) {
        avatar_->setAvatarUrl(info_.participant.playerId, info_.participant.avatarUrl);
    } else {
        avatar_->setAvatarUrl("", "");
    }
    // A row that was empty appears here, in the middle of its flip, so only the unfolding is seen.
    setVisible(true);
}

// --- flipping ------------------------------------------------------------------------------------

void RankInfo::setInfo(const QuickMatchInfo& info, float delay) {
    // Compares with the stored row, not the visible one. While a flip waits, info_ already holds
    // the new row, so receiving that row again does not restart the wait.
    if (sameRow(info, info_)) return;
    info_ = info;
    changeInfo(delay);
}

void RankInfo::changeInfo(float delay) {
    // A flip still waiting shows the newest row instead; the scale restarts from where it is.
    stopActionByTag(kFlipTag);
    // With a delay of 0.6 the row waits 1.6 s, folds until 2.1 s, takes its new content at zero
    // height and is fully open at 2.6 s.
    engine::Action* flip = engine::Sequence::create(
        engine::DelayTime::create(delay + kFlipWait), engine::ScaleTo::create(kHalfFlipSeconds, 1, 0),
        engine::CallFunc::create([this] { flipHalf(); }), engine::ScaleTo::create(kHalfFlipSeconds, 1, 1));
    flip->setTag(kFlipTag);
    runAction(flip);
}

// Reads info_ only now, so the row shown is the one stored last, not the one known when the flip
// was set up.
void RankInfo::flipHalf() {
    resetInfo();
}

// Also true during the wait before the fold, since the delay is part of the tagged sequence.
bool RankInfo::isFlipping() const {
    return getActionByTag(kFlipTag) != nullptr;
}
