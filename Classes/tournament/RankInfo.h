// RankInfo: one row of the rank list (place, avatar, score), the player's own row highlighted. A
// changed row flips over: it folds to its middle line, takes the new content, and unfolds.
#pragma once

#include "engine/nodes/Sprite.h"
#include "tournament/QuickMatchInfo.h"

class AvatarView;
namespace engine {
class LabelTTF;
}

class RankInfo : public engine::Sprite {
  public:
    static constexpr float kWidth = 119;
    static constexpr float kHeight = 59;
    static constexpr float kFlipWait = 1.0f;  // added to every row's delay
    static constexpr float kHalfFlipSeconds = 0.5f;

    static RankInfo* create(const QuickMatchInfo& info);
    using Sprite::init;
    bool init(const QuickMatchInfo& info);

    // Shows `info` after a flip that starts delay + 1 s from now; an unchanged valid row stays.
    void setInfo(const QuickMatchInfo& info, float delay);
    // Shows the stored row at once.
    void resetInfo();
    // Runs the flip that shows the stored row.
    void changeInfo(float delay);
    // The middle of a flip: the new content.
    void flipHalf();

    const QuickMatchInfo& getInfo() const { return info_; }
    bool isFlipping() const;
    bool isOwnRow() const;
    engine::LabelTTF* getPlaceLabel() const { return place_; }
    engine::LabelTTF* getScoreLabel() const { return score_; }
    AvatarView* getAvatar() const { return avatar_; }

  private:
    QuickMatchInfo info_;
    engine::Sprite* frame_ = nullptr;    // owned as a child
    AvatarView* avatar_ = nullptr;       // owned as a child
    engine::LabelTTF* place_ = nullptr;  // owned as a child
    engine::LabelTTF* score_ = nullptr;  // owned as a child
};
