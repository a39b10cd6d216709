// Sections: creation; stage; login flows; answers; hand-over and errors.
#include "lobby/LobbyLoadingScene.h"

#include <json/value.h>

#include "BuildSettings.h"
#include "app/AppIdentity.h"
#include "app/PlatformAPI.h"
#include "app/Util.h"
#include "data/DataCenter.h"
#include "data/LoginAPI.h"
#include "dialogs/ConnectionErrorDialog.h"
#include "dialogs/GameExitDialog.h"
#include "dialogs/UpgradeDialog.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/NotificationCenter.h"
#include "lobby/DownloadIconScene.h"
#include "lobby/LoginSettings.h"
#include "lobby/SplashScreen.h"
#include "network/JsonAccess.h"
#include "ui/KVButton.h"
#include "ui/SoundManager.h"

namespace {

constexpr float kStatusFadeSeconds = 0.5f;
constexpr float kButtonsY = 150;
constexpr float kButtonsSpread = 200;

// The static lives inside the function, so it is set up on first use, and it is returned by
// reference so that useClock can overwrite it.
LobbyLoadingScene::Clock& installedClock() {
    static LobbyLoadingScene::Clock current = &Util::getCurrentTime;
    return current;
}

DataCenter* dataCenter() {
    return Singleton<DataCenter>::getInstance();
}

}  // namespace

// Null puts the default clock back.
void LobbyLoadingScene::useClock(Clock clock) {
    installedClock() = clock ? clock : &Util::getCurrentTime;
}

// --- creation ------------------------------------------------------------------------------------

engine::Scene* LobbyLoadingScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    LobbyLoadingScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

LobbyLoadingScene* LobbyLoadingScene::create() {
    return engine::createRef<LobbyLoadingScene>();
}

LobbyLoadingScene::LobbyLoadingScene() {
    PlatformAPI::initUMENG();
}

// The login request was created with this object as its delegate, so it is cancelled here too, for
// a layer destroyed without passing through onExit.
LobbyLoadingScene::~LobbyLoadingScene() {
    cancelPendingRequest();
}

bool LobbyLoadingScene::init() {
    if (!Layer::init()) return false;
    DataCenter* data = dataCenter();
    data->purchaseInProgress = false;
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    // Only a switched-off setting is acted on; a volume is left as it stands when the setting is
    // on.
    if (!data->isSound()) audio->setEffectsVolume(0);
    if (!data->isMusic()) audio->setBackgroundMusicVolume(0);

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const auto& key = settings::kTextureKey;
    // The key has to be in the cache before the two .pvr.ccz sheets below are loaded through it.
    frames->setTextureKey(key[0], key[1], key[2], key[3]);
    frames->addSpriteFramesWithFile("ui/reskin/loadingScene.plist", "ui/reskin/loadingScene.pvr.ccz");
    frames->addSpriteFramesWithFile("ui/reskin/dialog.plist", "ui/reskin/dialog.pvr.ccz");

    // Comes after the sheets because the buttons are requested by frame name.
    buildScreen();
    setKeypadEnabled(true);
    return true;
}

void LobbyLoadingScene::buildScreen() {
    statusLabel_ = splash::build(this, "Connecting...");
    // Starts transparent so that the text appears only when loginFacebook fades it in; a guest
    // login leaves it hidden.
    if (statusLabel_) statusLabel_->setOpacity(0);
    // The buttons sit 200 either side of the middle: on a width of 1024 the centre is 512, which
    // puts Facebook at x 312 and guest at x 712.
    const float centre = engine::Director::getInstance()->getWinSize().width / 2;
    facebookButton_ =
        addLoginButton("fb_btn.png", centre - kButtonsSpread, &LobbyLoadingScene::onClickfbLogin);
    guestButton_ =
        addLoginButton("guest_btn.png", centre + kButtonsSpread, &LobbyLoadingScene::onClickGuestLogin);
}

KVButton* LobbyLoadingScene::addLoginButton(const char* frame, float x,
                                            void (LobbyLoadingScene::*handler)()) {
    // A button that can't be created leaves its field null, and setButtonsVisible allows for that.
    // The handler runs on touch down, not on release.
    KVButton* button = KVButton::create(frame, true);
    if (!button) return nullptr;
    button->setPosition(x, kButtonsY);
    button->addTargetWithActionForControlEvents(
        this, [this, handler](engine::Ref*, unsigned) { (this->*handler)(); }, engine::Control::TouchDown);
    addChild(button);
    return button;
}

// --- stage ---------------------------------------------------------------------------------------

void LobbyLoadingScene::onEnter() {
    Layer::onEnter();
    // A Facebook player is signed in automatically after the transition, so the choice is hidden
    // before the scene slides in.
    if (dataCenter()->isFacebookUser()) setButtonsVisible(false);
}

void LobbyLoadingScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // The minimum splash time counts from the end of the transition, not from the creation of the
    // layer.
    shownAt_ = installedClock()();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, "FACEBOOK_LOGIN_SUCCESS", [this](engine::Ref* object) {
        // A notification without an object, or with one that isn't a String, becomes an empty
        // token and the login still goes ahead.
        auto* token = dynamic_cast<engine::String*>(object);
        onFacebookLoginSuccess(token ? token->getString() : std::string());
    });
    centre->addObserver(this, "FACEBOOK_LOGIN_FAILED", [this](engine::Ref*) { onFacebookLoginFailed(); });
    if (dataCenter()->isFacebookUser()) {
        // The delay runs as an action of this layer, so stopAllActions in onExit drops a login
        // that hasn't begun yet.
        runAction(engine::Sequence::create(engine::DelayTime::create(kFacebookAutoLoginDelay),
                                           engine::CallFunc::create([this] { loginFacebook(); })));
    }
}

void LobbyLoadingScene::onExit() {
    // The request, the observers and the delayed actions can all call back into this layer, so
    // each is ended before the base class leaves the stage.
    cancelPendingRequest();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    stopAllActions();
    unscheduleAllSelectors();
    Layer::onExit();
}

void LobbyLoadingScene::keyBackClicked() {
    if (GameExitDialog* dialog = GameExitDialog::create()) dialog->show();
}

// --- login flows ---------------------------------------------------------------------------------

void LobbyLoadingScene::onClickGuestLogin() {
    Singleton<SoundManager>::getInstance()->playClick();
    loginGuest();
}

void LobbyLoadingScene::onClickfbLogin() {
    Singleton<SoundManager>::getInstance()->playClick();
    loginFacebook();
}

// Hiding the buttons keeps a second tap from starting another login while this one is pending.
// They come back through btnOkCallback after an error.
void LobbyLoadingScene::loginGuest() {
    engine::log("login guest");
    setButtonsVisible(false);
    startLogin(LoginAPI::createGuest(this));
}

// Only opens the platform's login. The outcome arrives later as one of the two notifications
// observed since onEnterTransitionDidFinish, and the token then goes to startLogin. An expired
// token leads back here from requestFinished.
void LobbyLoadingScene::loginFacebook() {
    engine::log("login facebook");
    setButtonsVisible(false);
    if (statusLabel_) {
        statusLabel_->runAction(engine::FadeIn::create(kStatusFadeSeconds));
        statusLabel_->setString("Connecting Facebook...");
    }
    PlatformAPI::loginFacebook();
}

void LobbyLoadingScene::onFacebookLoginSuccess(const std::string& token) {
    setButtonsVisible(false);
    // Set before the game server has confirmed the login; showConnectError clears it again if that
    // login fails.
    dataCenter()->setFacebookUser(true);
    startLogin(LoginAPI::createFacebook(this, token));
    if (statusLabel_) statusLabel_->runAction(engine::FadeOut::create(kStatusFadeSeconds));
}

void LobbyLoadingScene::onFacebookLoginFailed() {
    if (statusLabel_) statusLabel_->runAction(engine::FadeOut::create(kStatusFadeSeconds));
    dataCenter()->setFacebookUser(false);
    setButtonsVisible(true);
}

void LobbyLoadingScene::setButtonsVisible(bool visible) {
    if (facebookButton_) facebookButton_->setVisible(visible);
    if (guestButton_) guestButton_->setVisible(visible);
}

// Keeps at most one login pending by cancelling the earlier one first. A request that couldn't be
// created is reported like a lost connection.
void LobbyLoadingScene::startLogin(LoginAPI* request) {
    cancelPendingRequest();
    if (!request) {
        showConnectError();
        return;
    }
    // Stored before start() because the answer handlers accept only the request held here; an
    // answer delivered during start() would otherwise be ignored.
    pendingLogin_.reset(request);
    request->start();
}

// Once the pointer is empty, a late answer from the old request no longer matches and is dropped.
// Does nothing when no login is pending.
void LobbyLoadingScene::cancelPendingRequest() {
    if (pendingLogin_) pendingLogin_->cancel();
    pendingLogin_.reset();
}

// --- answers -------------------------------------------------------------------------------------

void LobbyLoadingScene::requestFailed(KVHTTPRequest* request) {
    // An answer from a request that has since been replaced must not raise an error over the newer
    // login.
    if (!request || request != pendingLogin_.get()) return;
    pendingLogin_.reset();
    showConnectError();
}

// Sorts the answer three ways: an unreadable body or a plain refusal ends in the error dialog, an
// expired Facebook token starts a new Facebook login, and "ok" goes on to acceptLogin.
void LobbyLoadingScene::requestFinished(KVHTTPRequest* request) {
    if (!request || request != pendingLogin_.get()) return;
    // Held until this answer is handled: a new login below replaces the pending one.
    const engine::RefPtr<LoginAPI> done = pendingLogin_;
    pendingLogin_.reset();
    const std::string body = done->getResponseString();
    Json::Value answer;
    // The second test catches a body that is valid JSON but holds just null.
    if (!JsonAccess::parse(body, answer) || answer.isNull()) {
        showConnectError();
        return;
    }
    if (JsonAccess::readText(answer, "status") != "ok") {
        // All three conditions are needed: code 190 on a guest login, or a Facebook refusal with
        // another code or none, goes to the error dialog instead.
        const bool expiredFacebookToken = done->getType() == LoginAPI::kTypeFacebook &&
                                          JsonAccess::hasValue(answer, "code") &&
                                          JsonAccess::readInt64(answer, "code") == kExpiredFacebookTokenCode;
        if (expiredFacebookToken) {
            // The old session is dropped before the new login is asked for, which then returns
            // through onFacebookLoginSuccess with its own token and request.
            PlatformAPI::logoutFacebook();
            loginFacebook();
        } else {
            showConnectError();
        }
        return;
    }
    acceptLogin(answer);
}

void LobbyLoadingScene::acceptLogin(const Json::Value& answer) {
    DataCenter* data = dataCenter();
    if (login_settings::wantsAdvertising(answer, Util::randNum())) {
        engine::log("login advertising");
        PlatformAPI::adApplovin();
    }
    // Must precede the version check, which reads the data centre this call fills from the answer.
    login_settings::apply(answer, *data);
    Util::randSeed();
    // An equal version passes. If the required number is higher, the method returns without a
    // hand-over, so the player stays on this scene with the upgrade dialog.
    if (data->versionMustLast > app_identity::kVersionCode) {
        if (UpgradeDialog* dialog = UpgradeDialog::createForce(kForcedUpgradeMessage)) dialog->show();
        return;
    }
    handOverNoSoonerThanMinimum();
}

// --- hand-over and errors ------------------------------------------------------------------------

void LobbyLoadingScene::handOverNoSoonerThanMinimum() {
    // After 500 ms the wait is (2000 - 500) / 1000 = 1.5 s. At exactly 2000 ms the action below
    // still runs, with a wait of 0; from 2001 ms the scene changes at once.
    const int64_t elapsed = installedClock()() - shownAt_;
    if (elapsed > kMinimumSplashMs) {
        toDownloadIconScene();
        return;
    }
    const float wait = static_cast<float>(kMinimumSplashMs - elapsed) / 1000.0f;
    runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                       engine::CallFunc::create([this] { toDownloadIconScene(); })));
}

// Clearing the Facebook flag also means that the next entry to this scene offers the buttons
// instead of signing in by itself.
void LobbyLoadingScene::showConnectError() {
    dataCenter()->setFacebookUser(false);
    // The action carries this layer as its object, which is what makes the static_cast in the
    // callback valid.
    auto* restart = engine::CallFuncO::create(
        [](engine::Ref* scene) { static_cast<LobbyLoadingScene*>(scene)->btnOkCallback(nullptr); }, this);
    if (ConnectionErrorDialog* dialog = ConnectionErrorDialog::create(restart)) dialog->show();
}

void LobbyLoadingScene::btnOkCallback(engine::Node* /*node*/) {
    setButtonsVisible(true);
}

// Replacing the scene takes this layer off the stage, and onExit then clears what is still
// registered or running.
void LobbyLoadingScene::toDownloadIconScene() {
    Util::replaceScene(DownloadIconScene::scene());
}
