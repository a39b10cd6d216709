// MachineStage: one machine on a screen of its own, the way the lobby will page to it. It stands in
// for the page layer (previous and next step through the machines the lobby listed) and, after
// every settled spin, asks the server for the account and logs both balances:
//   gallery: machine <id> spin <n> (manual|auto, as it started) shows <coins>
//   gallery: server balance <coins>
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "network/KVHTTPRequestDelegate.h"
#include "slots/SlotsSceneDelegate.h"

class BaseNetworkRequest;
namespace engine {
class Scene;
}
class ThemedSlotsScene;

namespace gallery {

class MachineStage : public engine::Layer, public SlotsSceneDelegate, public KVHTTPRequestDelegate {
  public:
    // A scene holding the stage with the machine of `gameId`; null when no machine answers to it.
    static engine::Scene* scene(int gameId);
    static MachineStage* create(int gameId);
    using Layer::init;
    bool init(int gameId);

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void playParticleAnim() override;
    void prePage() override { step(-1); }
    void nextPage() override { step(+1); }

    void requestFinished(KVHTTPRequest* request) override;
    void requestFailed(KVHTTPRequest* request) override;

  private:
    bool open(int gameId);
    void step(int direction);
    void watch();

    ThemedSlotsScene* machine_ = nullptr;  // owned as a child
    engine::RefPtr<BaseNetworkRequest> balanceRequest_;
    int gameId_ = 0;
    int spins_ = 0;
    bool awaitingSettle_ = false;
    bool autoSpin_ = false;  // the mode the spin started in
};

}  // namespace gallery
