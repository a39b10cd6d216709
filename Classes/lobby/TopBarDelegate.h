// TopBarDelegate: what the top bar asks of the screen that holds it (the lobby). Every operation does
// nothing by default, so a holder overrides only what it answers.
#pragma once

class TopBarDelegate {
  public:
    virtual ~TopBarDelegate() = default;
    virtual void onBuyCoins() {}
    virtual void onSettings() {}
    virtual void onCollectBonus() {}
};
