// CoinAnim: a full-screen, see-through layer that throws a hundred spinning coins in arcs (from
// both sides, or as a fountain from the bottom centre) and leaves the scene when the last has landed.
#pragma once

#include "engine/core/LayerColor.h"

enum ShowCoinType {
    ShowCoinTypeSides = 0,
    ShowCoinTypeFountain = 1,  // and any other value
};

class CoinAnim : public engine::LayerColor {
  public:
    static constexpr int kCoinsPerShow = 100;

    // Loads the coin atlas.
    static CoinAnim* create();
    bool init() override;

    // Joins the running scene if it is not on one, and throws another hundred coins.
    void showCoinsAnim(int type);

    int getCreatedCount() const { return created_; }
    int getRemovedCount() const { return removed_; }

  private:
    void throwCoin(int type);
    void onCoinRemoved();

    int created_ = 0;
    int removed_ = 0;
};
