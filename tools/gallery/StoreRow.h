// StoreRow: the gallery's buttons for the ways coins are bought or won besides spinning: the store,
// the first-purchase offer and the daily bonus, each opened the way the lobby will open it. Every
// "PAYMENT" is logged with the balance it left ("gallery: payment, balance <n>") and reported to
// the owner.
#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace gallery {

class StoreRow : public engine::Node {
  public:
    // `balanceChanged` runs after every "PAYMENT".
    static StoreRow* create(std::function<void()> balanceChanged);
    ~StoreRow() override;
    using Node::init;
    bool init(std::function<void()> balanceChanged);
    void onEnter() override;
    void onExit() override;

  private:
    std::function<void()> balanceChanged_;
};

}  // namespace gallery
