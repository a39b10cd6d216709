// LobbyScene: the home screen. Covered by the splash until the jackpot answer arrives, then every
// machine is built as a page; the cover fades, the top bar slides in, the first machine and the
// tournament panel appear, followed by the daily bonus or the first-purchase offer. It also runs
// the hourly bonus (next-bonus time, collecting), the upgrade suggestion, the store and settings,
// the jackpot celebration and the return to the loading scene after a Facebook login.
//
// Sections: creation; stage; requests; built state; top bar; celebration.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "lobby/LobbyPageDelegate.h"
#include "lobby/TopBarDelegate.h"
#include "network/KVHTTPRequestDelegate.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine
namespace QLV_API {
class CollectBonusAPI;
class GetNextBonusTimeAPI;
}  // namespace QLV_API
class GetJackpotAPI;
class LobbyPage;

class LobbyScene : public engine::Layer,
                   public KVHTTPRequestDelegate,
                   public LobbyPageDelegate,
                   public TopBarDelegate {
  public:
    static constexpr int kLogoTag = 100;
    static constexpr float kJackpotRetrySeconds = 4.0f;
    static constexpr float kUncoverSeconds = 0.5f;
    static constexpr float kSuggestUpgradeDelay = 0.2f;
    static constexpr float kFirstPaymentDelay = 1.0f;
    static constexpr int kBonusNotifyAbove = 60;
    static constexpr int kSuggestFromVersion = 333;
    static constexpr const char* kSuggestUpgradeMessage =
        "New version is available now. Please download it from the App Store";

    // --- creation ---------------------------------------------------------------------------------
    // A scene tagged as lobby-side whose only child is a new lobby.
    static engine::Scene* scene();
    static LobbyScene* create();
    ~LobbyScene() override;
    bool init() override;

    // --- stage ------------------------------------------------------------------------------------
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    void onFacebookLoginSuccess(const std::string& token);
    void onFacebookLoginFailed();

    // --- requests ---------------------------------------------------------------------------------
    void sendGetJackpotReq();
    void requestFinished(KVHTTPRequest* request) override;
    void requestFailed(KVHTTPRequest* request) override;

    // --- built state ------------------------------------------------------------------------------
    void showLobby() override;
    void showFirstPayment();
    void checkSuggestUpgrade();

    // --- top bar ----------------------------------------------------------------------------------
    void onBuyCoins() override;
    void onSettings() override;
    void onCollectBonus() override;

    // --- celebration ------------------------------------------------------------------------------
    void playParticleAnim() override;

    LobbyPage* getPage() const { return page_; }
    engine::Node* getTopBar() const { return topBar_; }

  private:
    void loadAtlases();
    void buildScreen();
    void sendNextBonusReq();
    void nextBonusFinished(bool accepted);
    void cancelRequests();
    void addCoinShower();

    engine::Node* topBar_ = nullptr;   // borrowed: a child (none while the top bar is missing)
    LobbyPage* page_ = nullptr;        // borrowed: a child
    engine::Sprite* cover_ = nullptr;  // borrowed: a child
    engine::RefPtr<QLV_API::GetNextBonusTimeAPI> nextBonusRequest_;
    engine::RefPtr<QLV_API::CollectBonusAPI> collectRequest_;
    engine::RefPtr<GetJackpotAPI> jackpotRequest_;
};
