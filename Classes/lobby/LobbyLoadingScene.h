// LobbyLoadingScene: the first scene. Shows the splash, signs the player in as a guest or through
// Facebook, applies the login answer's settings, keeps the splash for at least two seconds and
// hands over to the download screen. Failures end in the connection-error dialog, whose restart
// returns to the choice of login.
//
// Sections: creation; stage; login flows; answers; hand-over and errors.
#pragma once

#include <json/forwards.h>

#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "network/KVHTTPRequestDelegate.h"

namespace engine {
class LabelTTF;
class Node;
class Scene;
}  // namespace engine
class KVButton;
class LoginAPI;

class LobbyLoadingScene : public engine::Layer, public KVHTTPRequestDelegate {
  public:
    static constexpr int64_t kMinimumSplashMs = 2000;
    static constexpr float kFacebookAutoLoginDelay = 1.0f;
    static constexpr int kExpiredFacebookTokenCode = 190;
    static constexpr const char* kForcedUpgradeMessage =
        "The current version is too low. Please upgrade to the latest version from the App Store";

    // Milliseconds since the epoch; Util::getCurrentTime unless a test installs its own.
    using Clock = int64_t (*)();
    static void useClock(Clock clock);

    // --- creation ---------------------------------------------------------------------------------
    static engine::Scene* scene();
    static LobbyLoadingScene* create();
    LobbyLoadingScene();
    ~LobbyLoadingScene() override;
    bool init() override;

    // --- stage ------------------------------------------------------------------------------------
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

    // --- login flows ------------------------------------------------------------------------------
    void onClickGuestLogin();
    void onClickfbLogin();
    void loginGuest();
    void loginFacebook();
    void onFacebookLoginSuccess(const std::string& token);
    void onFacebookLoginFailed();

    // --- answers ----------------------------------------------------------------------------------
    void requestFinished(KVHTTPRequest* request) override;
    void requestFailed(KVHTTPRequest* request) override;

    // --- hand-over and errors ---------------------------------------------------------------------
    void showConnectError();
    void btnOkCallback(engine::Node* node);
    void toDownloadIconScene();

  private:
    void buildScreen();
    KVButton* addLoginButton(const char* frame, float x, void (LobbyLoadingScene::*handler)());
    void setButtonsVisible(bool visible);
    void startLogin(LoginAPI* request);
    void cancelPendingRequest();
    // Steps 3 to 8 of an accepted ("ok") login answer.
    void acceptLogin(const Json::Value& answer);
    void handOverNoSoonerThanMinimum();

    engine::LabelTTF* statusLabel_ = nullptr;  // borrowed: a child
    KVButton* facebookButton_ = nullptr;       // borrowed: a child
    KVButton* guestButton_ = nullptr;          // borrowed: a child
    engine::RefPtr<LoginAPI> pendingLogin_;
    int64_t shownAt_ = 0;
};
