// TopInfo: one medal row of the top list (medal, avatar, score and prize), changed at once.
#pragma once

#include "engine/nodes/Sprite.h"
#include "tournament/QuickMatchInfo.h"

class AvatarView;
namespace engine {
class LabelTTF;
}

class TopInfo : public engine::Sprite {
  public:
    static constexpr float kWidth = 118;
    static constexpr float kHeight = 99;

    // `place` 1, 2 or 3 picks the medal.
    static TopInfo* create(const QuickMatchInfo& info, int place);
    using Sprite::init;
    bool init(const QuickMatchInfo& info, int place);

    void setInfo(const QuickMatchInfo& info);

    const QuickMatchInfo& getInfo() const { return info_; }
    engine::LabelTTF* getScoreLabel() const { return score_; }
    engine::LabelTTF* getPrizeLabel() const { return prize_; }
    AvatarView* getAvatar() const { return avatar_; }
    bool showsOwnFrame() const { return ownFrame_; }

  private:
    void showFrameOf(const QuickMatchInfo& info);

    QuickMatchInfo info_;
    bool ownFrame_ = false;
    engine::Sprite* frame_ = nullptr;    // owned as a child
    AvatarView* avatar_ = nullptr;       // owned as a child
    engine::LabelTTF* score_ = nullptr;  // owned as a child
    engine::LabelTTF* prize_ = nullptr;  // owned as a child
};
