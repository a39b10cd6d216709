/*
 * Shows one leader with its medal, framed avatar, score and prize. The medal is picked once from
 * the place and stays, while setInfo replaces the rest without animation. ownFrame_ remembers
 * which frame picture is up, so the frame is re-initialised only when the player enters or leaves
 * this row.
 */
#include "tournament/TopInfo.h"

#include "app/Util.h"
#include "data/DataCenter.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelTTF.h"
#include "lobby/AvatarView.h"
#include "tournament/MatchListLayout.h"

namespace {

constexpr int kFrameZ = 2;
const engine::Vec2 kFramePosition(34, 67);
constexpr const char* kNoValue = "---";

engine::LabelTTF* addRightAligned(engine::Node* parent, const engine::Vec2& at) {
    engine::LabelTTF* label = engine::LabelTTF::create(kNoValue, match_list::kFont, 18);
    if (!label) return nullptr;
    label->setHorizontalAlignment(engine::TextHAlignment::Right);
    // Anchored at the right edge, so longer numbers grow to the left from a fixed x.
    label->setAnchorPoint(engine::Vec2(1, 0.5f));
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

}  // namespace

TopInfo* TopInfo::create(const QuickMatchInfo& info, int place) {
    return engine::createRef<TopInfo>(info, place);
}

bool TopInfo::init(const QuickMatchInfo& info, int place) {
    if (!Sprite::init()) return false;
    setContentSize(engine::Size(kWidth, kHeight));
    engine::Sprite* medal =
        engine::Sprite::createWithSpriteFrameName(engine::formatText("quick_match_top%d.png", place));
    frame_ = engine::Sprite::createWithSpriteFrameName("rank_frame.png");
    avatar_ = AvatarView::create(engine::Size(49, 49));
    if (!medal || !frame_ || !avatar_) return false;
    medal->setPosition(kWidth / 2, kHeight / 2);
    addChild(medal);
    frame_->setPosition(kFramePosition);
    addChild(frame_, kFrameZ);
    avatar_->setPosition(kFramePosition);
    addChild(avatar_);
    score_ = addRightAligned(this, engine::Vec2(81, 26));
    prize_ = addRightAligned(this, engine::Vec2(81, 10));
    if (!score_ || !prize_) return false;
    showFrameOf(info);
    setInfo(info);
    return true;
}

void TopInfo::setInfo(const QuickMatchInfo& info) {
    info_ = info;
    // The highlight follows the row: a refresh can move the player onto or off a medal.
    showFrameOf(info);
    // An empty row keeps its medal and shows dashes, unlike RankInfo, which hides itself.
    if (!info.valid) {
        score_->setString(kNoValue);
        prize_->setString(kNoValue);
        avatar_->setAvatarUrl("", "");
        return;
    }
    score_->setString(Util::formatScore(info.win));
    prize_->setString("$ " + Util::formatScore(info.bonus));
    if (info.participant.exists) {
        avatar_->setAvatarUrl(info.participant.playerId, info.participant.avatarUrl);
    } else {
        avatar_->setAvatarUrl("", "");
    }
}

void TopInfo::showFrameOf(const QuickMatchInfo& info) {
    // Testing valid first keeps the highlight off an empty row, whatever its uid holds.
    const bool own = info.valid && info.uid == Singleton<DataCenter>::getInstance()->playerId;
    // ownFrame_ starts false, matching the rank_frame.png loaded in init. The flag and the picture
    // must stay in step, or a needed change would be skipped here.
    if (own == ownFrame_) return;
    ownFrame_ = own;
    frame_->initWithSpriteFrameName(own ? "rank_frame_self.png" : "rank_frame.png");
}
