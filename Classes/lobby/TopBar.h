// TopBar: the strip across the top of the lobby. It shows the balance with a buy button, the level
// with its experience bar, the countdown to the hourly bonus (a collect button once it is due), a
// music switch and a settings button; it reports presses to its TopBarDelegate, follows the account
// on every "PAYMENT", and throws the coin fountain from the collect button into the balance.
//
// Countdown and collect button are exclusive once setCollectBtnVisible has been called; before
// that both are hidden.
#pragma once

#include "engine/nodes/Sprite.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class ProgressTimer;
}  // namespace engine

class KVButton;
class NumberLabel;
class TopBarDelegate;

class TopBar : public engine::Sprite {
  public:
    static constexpr const char* kPaymentNotification = "PAYMENT";
    static constexpr int kCoinCount = 20;

    // The delegate is borrowed: the lobby that holds the bar outlives it.
    static TopBar* create(TopBarDelegate* delegate);
    using Sprite::init;
    bool init(TopBarDelegate* delegate);
    ~TopBar() override;

    void setCollectBtnVisible(bool visible);
    void bonusTimeSchedule();
    void bonusBtnSchedule();
    void updateAccount();
    // Posts "PAYMENT" with no object: every top bar refreshes.
    void resetCoin();
    void playCoinAnim();

    void buyCoinsAction();
    void musicAction();
    void settingAction();
    void collectAction();

    // After drawing itself, writes the bar's current percentage into the percentage label.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    NumberLabel* getCoinLabel() const { return coinLabel_; }
    KVButton* getBuyButton() const { return buyButton_; }
    engine::ProgressTimer* getLevelBar() const { return levelBar_; }
    engine::LabelTTF* getPercentLabel() const { return percentLabel_; }
    engine::LabelBMFont* getLevelLabel() const { return levelLabel_; }
    engine::LabelTTF* getTimerLabel() const { return timerLabel_; }
    KVButton* getCollectButton() const { return collectButton_; }
    engine::Sprite* getCollectPicture() const { return collectPicture_; }
    engine::LabelTTF* getBonusAmountLabel() const { return bonusAmountLabel_; }
    KVButton* getMusicButton() const { return musicButton_; }
    KVButton* getSettingsButton() const { return settingsButton_; }

  private:
    void addBalance(const engine::Size& bar);
    void addLevel(const engine::Size& bar);
    void addBonus(const engine::Size& bar);
    void addSwitches(const engine::Size& bar);
    KVButton* addButton(engine::Node* parent, const char* frame, const engine::Vec2& at,
                        void (TopBar::*action)());
    void showLevel(int level);
    void throwCoin(int index, const engine::Vec2& from, const engine::Vec2& to);

    TopBarDelegate* delegate_ = nullptr;  // borrowed
    // The parts below are children (or grandchildren) of the bar, which owns them.
    NumberLabel* coinLabel_ = nullptr;
    KVButton* buyButton_ = nullptr;
    engine::ProgressTimer* levelBar_ = nullptr;
    engine::LabelTTF* percentLabel_ = nullptr;
    engine::LabelBMFont* levelLabel_ = nullptr;
    engine::LabelTTF* timerLabel_ = nullptr;
    KVButton* collectButton_ = nullptr;
    engine::Sprite* collectPicture_ = nullptr;
    engine::LabelTTF* bonusAmountLabel_ = nullptr;
    KVButton* musicButton_ = nullptr;
    KVButton* settingsButton_ = nullptr;
};
