// DownloadIconScene: the splash with "Connecting to the Game Server..." while the lobby
// configuration arrives; then the lobby. A failure shows the connection-error dialog, whose
// restart downloads again.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "network/KVHTTPRequestDelegate.h"

namespace engine {
class Scene;
}
namespace QLV_API {
class GetClassicSlotsListAPI;
}

class DownloadIconScene : public engine::Layer, public KVHTTPRequestDelegate {
  public:
    static constexpr const char* kStatus = "Connecting to the Game Server...";

    // A scene tagged as lobby-side whose window-sized centre node holds the layer at (-W/2, -H/2).
    static engine::Scene* scene();
    static DownloadIconScene* create();
    ~DownloadIconScene() override;
    bool init() override;

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void toMainScene();
    void changeScene();
    void connectErrorCallback();
    void contactUs();
    void onFacebookLoginSuccess(const std::string& token);
    void onFacebookLoginFailed();

    void requestFinished(KVHTTPRequest* request) override;
    void requestFailed(KVHTTPRequest* request) override;

  private:
    void startDownload();
    void cancelPendingRequest();
    void showConnectError();

    engine::RefPtr<QLV_API::GetClassicSlotsListAPI> pendingList_;
};
