// BasicSlotsScene: what every machine has in common. A layer (the lobby keeps one per machine as a
// hidden page) with three stacked layers, the bottom bar of eleven buttons and six labels, the
// display panel with the jackpot line, and the frame lights. It holds the player-facing state (bet,
// lines, win, jackpot, which spin control shows) and turns button presses into the virtual hooks a
// themed machine implements.
//
// Coin amounts are 64-bit from the stake to the balance: bet x lines, jackpot wins and credits never
// wrap.
//
// Sections: construction and life; controls; control states; money and labels; jackpot; tips and
// shows; dialogs; resources; hooks.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "data/GameInfo.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "network/KVHTTPRequestDelegate.h"
#include "slots/BottomBarButton.h"
#include "slots/SpinAPI.h"
#include "slots/SpinData.h"

namespace engine {
class FiniteTimeAction;
class LabelTTF;
class LayerColor;
class Sprite;
}  // namespace engine
class DisplayScreen;
class KVButton;
class NumberLabel;
class SlotsSceneDelegate;

class BasicSlotsScene : public engine::Layer, public KVHTTPRequestDelegate {
  public:
    static constexpr int kSpinModeManual = 1;
    static constexpr int kSpinModeAuto = 3;
    static constexpr int kButtonModeSpin = 1;
    static constexpr int kButtonModeStopAutoSpin = 2;
    static constexpr int kButtonModeStop = 3;
    static constexpr float kCountSeconds = 2.0f;
    // Tag of the display panel's action that ends the show on it.
    static constexpr int kPanelShowEndTag = 4404;

    // --- construction and life --------------------------------------------------------------------
    bool init() override;
    void setDelegate(SlotsSceneDelegate* delegate) { delegate_ = delegate; }
    SlotsSceneDelegate* getDelegate() const { return delegate_; }
    void onShow();
    void unShow();
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // --- controls ---------------------------------------------------------------------------------
    void spinAction();
    void stopAction();
    void autoSpinAction();
    void stopAutoSpinAction();
    void helpAction();
    void addBetAction();
    void reduceBetAction();
    void addLineAction();
    void reduceLineAction();
    void prePageAction();
    void nextPageAction();

    // --- control states ---------------------------------------------------------------------------
    void lockAllButton(float delay);
    void lockSpin() { lockAllButton(0); }
    void unlockAllButton();
    void unlockSpin(float delay);
    void showSpin();
    void showStop();
    void showStopAutoSpin();
    KVButton* getButton(BottomBarButton which) const { return buttons_[static_cast<size_t>(which)]; }
    int getSpinMode() const { return spinMode_; }
    int getButtonMode() const { return buttonMode_; }
    bool isShown() const { return shown_; }

    // --- money and labels -------------------------------------------------------------------------
    int getBet() const { return bet_; }
    int getLinesCount() const { return lines_; }
    int getMaxLines() const { return maxLines_; }
    long long getTotalBet() const { return static_cast<long long>(lines_) * bet_; }
    long long getWin() const { return win_; }
    void setBet();
    void setLine();
    void setTotalBet();
    void setWin(long long value, bool animate, float duration);
    void addWin(long long value);
    void setCredits(long long coins);
    void setCoinLb();
    void reduceCredits(long long amount);
    void addCredits(long long amount);
    void addExp(long long amount);
    void syncAccount();
    bool checkCoinsEnoughAndShowBuy();

    // --- jackpot ----------------------------------------------------------------------------------
    void setJackpotLb(long long amount, bool silent);
    void updateJackpot(engine::Ref* text);
    void setJackpotWinCount(long long amount) { jackpotWin_ = amount; }
    long long getJackpot() const { return jackpot_; }

    // --- tips and shows ---------------------------------------------------------------------------
    void setTip(const std::string& text);
    void setTip(int line, int pays);
    void setTipGoodLuck();
    void updateLevel();
    void showWinType(int kind);
    void showWinJackpot();
    void showNormalLight();
    void stopScreenAnim();
    // Runs `callback` (may be null) at once unless a rate prompt is due; then the prompt runs it.
    void showRate(engine::FiniteTimeAction* callback);
    void showAppLovin();

    // --- dialogs ----------------------------------------------------------------------------------
    bool checkMaintenance();
    void showConnectionErrorDialog();
    virtual void onConnectError();

    // --- resources --------------------------------------------------------------------------------
    static void addFrames(const std::string& path);
    static void removeFrames(const std::string& path);
    static void printMatrix(const SpinData::Matrix& matrix);
    void initTotalLine();

    // --- parts, for the themed machine and tests --------------------------------------------------
    engine::Layer* getMachineLayer() const { return machineLayer_; }
    engine::Layer* getTopLayer() const { return topLayer_; }
    DisplayScreen* getDisplay() const { return display_; }
    engine::Sprite* getLight() const { return light_; }
    engine::LabelTTF* getTipLabel() const { return tipLabel_; }
    engine::LabelTTF* getBetLabel() const { return betLabel_; }
    engine::LabelTTF* getLinesLabel() const { return linesLabel_; }
    engine::LabelTTF* getTotalBetLabel() const { return totalBetLabel_; }
    NumberLabel* getCoinsLabel() const { return coinsLabel_; }
    NumberLabel* getWinLabel() const { return winLabel_; }
    const GameInfo& getGameInfo() const { return gameInfo_; }
    SpinAPI* getCurrentRequest() const { return currentRequest_.get(); }

  protected:
    // --- hooks ------------------------------------------------------------------------------------
    virtual void preLoadingResources() {}
    // What only a shown machine needs, loaded on its first show rather than when the lobby builds it.
    virtual void loadShowResources() {}
    virtual void unloadResource() {}
    virtual void stopAnimLine() = 0;
    virtual void onSpin() {}
    virtual void onStop() {}
    virtual void onStartAutoSpin();
    virtual void onStopAutoSpin() {}
    virtual void onHelp() {}
    virtual void gotoPrePage() = 0;
    virtual void gotoNextPage() = 0;
    virtual void playWinJackpotAnim() = 0;
    virtual void spin() = 0;
    virtual int getTotalLineCount() = 0;

    // Cancels and forgets the request in flight, if any.
    void forgetRequest();
    void stopWinSound();

    SlotsSceneDelegate* delegate_ = nullptr;  // borrowed: the hosting page
    engine::RefPtr<SpinAPI> currentRequest_;  // owned while in flight
    GameInfo gameInfo_;
    std::vector<SpinData> spinDataList_;
    int spinMode_ = kSpinModeManual;
    bool resultArrived_ = false;
    bool stopAutoRequested_ = false;
    unsigned m_winSoundID = 0;

  private:
    bool buildLayers();
    bool buildBottomBar(engine::Sprite* bar);
    bool buildButtons(engine::Sprite* bar);
    bool buildLabels(engine::Sprite* bar);
    engine::Layer* addScreenLayer(int z);
    void setButtonsEnabled(bool enabled, bool includeStops);
    void switchPage(bool previous);
    void endPanelShowAfter(float seconds, std::function<void()> end);
    void startLights(const std::string& prefix);
    void lightSchedule();
    void setLightPicture(const std::string& file);
    void openCoinOffer();

    // Children (owned by the tree).
    engine::Layer* machineLayer_ = nullptr;
    engine::Layer* topLayer_ = nullptr;
    engine::Layer* bottomLayer_ = nullptr;
    std::array<KVButton*, kBottomBarButtonCount> buttons_{};
    engine::LabelTTF* tipLabel_ = nullptr;
    engine::LabelTTF* betLabel_ = nullptr;
    engine::LabelTTF* linesLabel_ = nullptr;
    engine::LabelTTF* totalBetLabel_ = nullptr;
    NumberLabel* coinsLabel_ = nullptr;
    NumberLabel* winLabel_ = nullptr;
    engine::Sprite* light_ = nullptr;
    DisplayScreen* display_ = nullptr;

    int buttonMode_ = kButtonModeSpin;
    int maxLines_ = 0;
    int lines_ = 0;
    int bet_ = 0;
    long long jackpot_ = 0;
    long long jackpotWin_ = 0;
    long long win_ = 0;
    std::string lightPrefix_;
    int lightCounter_ = 0;
    bool shown_ = false;
    bool paging_ = false;
};
