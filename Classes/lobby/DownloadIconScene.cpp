/*
 * Shows the splash layer, requests the slots list and replaces the scene with the lobby once the
 * list is accepted. The request starts when the enter transition has ended. pendingList_ holds the
 * one current request, and both delegate callbacks ignore any other. A request that cannot be
 * created, fails or is not accepted leads to showConnectError, whose dialog receives an action
 * that calls startDownload again. Leaving the scene cancels what is pending.
 */
#include "lobby/DownloadIconScene.h"

#include "app/PlatformAPI.h"
#include "app/Util.h"
#include "data/GetClassicSlotsListAPI.h"
#include "dialogs/ConnectionErrorDialog.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/NotificationCenter.h"
#include "lobby/LobbyScene.h"
#include "lobby/SplashScreen.h"

engine::Scene* DownloadIconScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* centre = engine::Node::create();
    DownloadIconScene* layer = create();
    if (!scene || !centre || !layer) return nullptr;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    scene->setTag(Util::kLobbySceneTag);
    centre->setContentSize(win);
    centre->setPosition(win.width / 2, win.height / 2);
    // The two offsets cancel out: in a 960 by 640 window the centre node is at (480, 320) and the
    // layer at (-480, -320) inside it.
    layer->setPosition(-win.width / 2, -win.height / 2);
    centre->addChild(layer);
    scene->addChild(centre);
    return scene;
}

DownloadIconScene* DownloadIconScene::create() {
    return engine::createRef<DownloadIconScene>();
}

DownloadIconScene::~DownloadIconScene() {
    cancelPendingRequest();
}

bool DownloadIconScene::init() {
    if (!Layer::init()) return false;
    splash::build(this, kStatus);
    return true;
}

void DownloadIconScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, "FACEBOOK_LOGIN_SUCCESS", [this](engine::Ref*) { onFacebookLoginSuccess({}); });
    centre->addObserver(this, "FACEBOOK_LOGIN_FAILED", [this](engine::Ref*) { onFacebookLoginFailed(); });
    // Starting only now keeps a quick answer from replacing the scene or opening the error dialog
    // in the middle of the transition.
    startDownload();
}

void DownloadIconScene::onExit() {
    cancelPendingRequest();
    // The observers capture this layer, so they must not outlast its time on stage; entering again
    // registers them anew.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    stopAllActions();
    unscheduleAllSelectors();
    Layer::onExit();
}

void DownloadIconScene::toMainScene() {
    Util::replaceScene(LobbyScene::scene());
}

void DownloadIconScene::changeScene() {
    toMainScene();
}

void DownloadIconScene::connectErrorCallback() {
    engine::log("connectErrorCallback");
    startDownload();
}

void DownloadIconScene::contactUs() {
    PlatformAPI::feedback();
}

void DownloadIconScene::onFacebookLoginSuccess(const std::string& /*token*/) {
    engine::log("DownloadIconScene::onFacebookLoginSuccess");
}

void DownloadIconScene::onFacebookLoginFailed() {
    engine::log("DownloadIconScene::onFacebookLoginFailed");
}

void DownloadIconScene::requestFinished(KVHTTPRequest* request) {
    if (!request || request != pendingList_.get()) {
        engine::log("m_pGetSlotsListAPI != request");
        return;
    }
    // Read before the reset below, which may release the request. A status of 200 is not enough: a
    // body that failed to decode also ends in the error dialog.
    const bool accepted = request->getResponseStatusCode() == 200 && pendingList_->decodeOk;
    pendingList_.reset();
    if (accepted) {
        changeScene();
    } else {
        showConnectError();
    }
}

void DownloadIconScene::requestFailed(KVHTTPRequest* request) {
    if (!request || request != pendingList_.get()) return;
    pendingList_.reset();
    showConnectError();
}

void DownloadIconScene::startDownload() {
    // A retry first drops any request still pending, so two downloads never compete for
    // pendingList_.
    cancelPendingRequest();
    QLV_API::GetClassicSlotsListAPI* request = QLV_API::GetClassicSlotsListAPI::create(this);
    if (!request) {
        showConnectError();
        return;
    }
    // Stored before start(), because the callbacks accept only the request held here.
    pendingList_.reset(request);
    request->start();
}

void DownloadIconScene::cancelPendingRequest() {
    if (pendingList_) pendingList_->cancel();
    pendingList_.reset();
}

void DownloadIconScene::showConnectError() {
    // The layer is passed as the action's object and handed back to the lambda, which makes the
    // cast valid.
    auto* retry = engine::CallFuncO::create(
        [](engine::Ref* layer) { static_cast<DownloadIconScene*>(layer)->connectErrorCallback(); }, this);
    if (ConnectionErrorDialog* dialog = ConnectionErrorDialog::create(retry)) dialog->show();
}
