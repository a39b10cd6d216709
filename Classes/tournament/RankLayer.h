// RankLayer: the player's neighbourhood in the ranking, five RankInfo rows from the store of one
// tournament kind. After a refresh the changed rows flip one after another.
#pragma once

#include <array>

#include "engine/core/Layer.h"

class RankInfo;

class RankLayer : public engine::Layer {
  public:
    static constexpr int kRows = 5;
    static constexpr float kRowDelay = 0.3f;

    static RankLayer* create(int type);
    using Layer::init;
    bool init(int type);

    // Shows the store's rank list as it is now.
    void updateInfo();

    RankInfo* getRow(int index) const { return rows_.at(static_cast<size_t>(index)); }

  private:
    int type_ = 0;
    std::array<RankInfo*, kRows> rows_ = {};  // owned as children
};
