// The top-bar tests' fixture: the lobby's atlases, a known account, a running scene holding one bar
// where the lobby puts it (across the top), and a delegate that counts what it was asked.
#pragma once

#include <string>

#include "UiTestSupport.h"
#include "lobby/TopBarDelegate.h"

class DataCenter;
class TopBar;

namespace engine {
class Node;
}

struct CountingDelegate : TopBarDelegate {
    void onBuyCoins() override { ++buys; }
    void onSettings() override { ++settings; }
    void onCollectBonus() override { ++collects; }
    int buys = 0;
    int settings = 0;
    int collects = 0;
};

class TopBarTest : public uitest::KitTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    DataCenter& data();
    // A new bar in the running scene, centred across the top.
    TopBar* addBar();
    // Taps the middle of a node of the bar.
    void tapOn(const engine::Node* node);
    // The countdown text after its next tick with the bonus `seconds` away on the device clock,
    // repeated if the clock's second changed meanwhile, so the value is exact.
    std::string countdownAfterTick(int seconds);

    CountingDelegate delegate_;
    TopBar* bar_ = nullptr;  // owned by the scene
};
