// TopLayer: the leaders of one tournament kind, three medal rows (TopInfo) from its store.
#pragma once

#include <array>

#include "engine/core/Layer.h"

class TopInfo;

class TopLayer : public engine::Layer {
  public:
    static constexpr int kRows = 3;

    static TopLayer* create(int type);
    using Layer::init;
    bool init(int type);

    // Shows the store's top list as it is now.
    void updateInfo();

    TopInfo* getRow(int index) const { return rows_.at(static_cast<size_t>(index)); }

  private:
    int type_ = 0;
    std::array<TopInfo*, kRows> rows_ = {};  // owned as children
};
