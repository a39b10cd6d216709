// Sections: creation; stage; requests; built state; top bar; celebration.
#include "lobby/LobbyScene.h"

#include <json/value.h>

#include "app/PlatformAPI.h"
#include "app/Util.h"
#include "data/CollectBonusAPI.h"
#include "data/DataCenter.h"
#include "data/GetJackpotAPI.h"
#include "data/GetNextBonusTimeAPI.h"
#include "dialogs/Dialog.h"
#include "dialogs/GameExitDialog.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/UpgradeDialog.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/NotificationCenter.h"
#include "lobby/LobbyLoadingScene.h"
#include "lobby/LobbyPage.h"
#include "lobby/LobbyParts.h"
#include "network/JsonAccess.h"
#include "ui/CoinSpin.h"
#include "ui/SoundManager.h"

namespace {

constexpr int kTopBarZ = 2;
// Above the top bar and the coins, so the cover hides the whole lobby until showLobby fades it.
constexpr int kCoverZ = 3;
constexpr int kCoinZ = 2;
constexpr float kTopBarParkedAbove = 200;

// The coin shower: 6 rows falling one after another over 7 columns.
constexpr int kCoinRows = 6;
constexpr float kCoinColumns[] = {50, 210, 370, 530, 690, 850, 1010};
constexpr float kCoinRowDelay = 0.5f;
constexpr float kCoinFallSeconds = 1.5f;
constexpr float kCoinScale = 0.7f;
constexpr float kParticleLife = 4.0f;
constexpr float kParticleDuration = 5.0f;

DataCenter* dataCenter() {
    return Singleton<DataCenter>::getInstance();
}

engine::Size winSize() {
    return engine::Director::getInstance()->getWinSize();
}

// A collection the server accepted: the decoder leaves a refusal ("status" other than "ok")
// marked as decoded, and coins must not fly for it.
bool collected(const KVHTTPRequest& request, bool decoded) {
    Json::Value answer;
    return request.getResponseStatusCode() == 200 && decoded &&
           JsonAccess::parse(request.getResponseString(), answer) &&
           JsonAccess::readText(answer, "status") == "ok";
}

// Cancels before letting go. With the pointer empty, a late answer matches no request in
// requestFinished or requestFailed and is ignored. An empty pointer is fine.
template <typename Request>
void cancel(engine::RefPtr<Request>& request) {
    if (request) request->cancel();
    request.reset();
}

}  // namespace

// --- creation ------------------------------------------------------------------------------------

engine::Scene* LobbyScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    LobbyScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->setTag(Util::kLobbySceneTag);
    scene->addChild(layer);
    return scene;
}

LobbyScene* LobbyScene::create() {
    return engine::createRef<LobbyScene>();
}

// Covers a layer destroyed without onExit, since the requests were created with this object as
// their delegate.
LobbyScene::~LobbyScene() {
    cancelRequests();
}

bool LobbyScene::init() {
    if (!Layer::init()) return false;
    // The atlases come first because buildScreen creates the logo by its sprite frame name.
    loadAtlases();
    buildScreen();
    // While the cover waits for the jackpot (for ever, with the server gone) the exit dialog is the
    // one thing the player can still reach.
    setKeypadEnabled(true);
    // A lobby without its page layer counts as failed. requestFinished and showLobby use page_
    // without a null check and rely on this.
    return page_ != nullptr;
}

void LobbyScene::loadAtlases() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("ui/reskin/slot.plist", "ui/reskin/slot.pvr.ccz");
    frames->addSpriteFramesWithFile("ui/reskin/top.plist", "ui/reskin/top.pvr.ccz");
    // These are the frames that addCoinShower asks for later by name.
    frames->addSpriteFramesWithFile("ui/coin_anim.plist", "ui/coin_anim.png");
    frames->addSpriteFramesWithFile("ui/reskin/jackpot_anim.plist", "ui/reskin/jackpot_anim.pvr.ccz");
    frames->addSpriteFramesWithFile("ui/reskin/win_jackpot_anim.plist", "ui/reskin/win_jackpot_anim.pvr.ccz");
}

void LobbyScene::buildScreen() {
    const engine::Size win = winSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    if (engine::Sprite* background = engine::Sprite::create("ui/reskin/lobby_bg.jpg")) {
        background->setPosition(centre);
        addChild(background);
    }
    page_ = LobbyPage::create();
    // Leaving early keeps page_ null, which init turns into a failure.
    if (!page_) return;
    page_->setPosition(centre);
    // Set long before initSlots runs, because that call reports back through showLobby as soon as
    // the pages are built.
    page_->setDelegate(this);
    addChild(page_);

    const LobbyParts& parts = lobbyParts();
    topBar_ = parts.createTopBar ? parts.createTopBar(this) : nullptr;
    if (topBar_) {
        // Parked with its centre 200 above the upper edge; showLobby slides it down into view.
        topBar_->setPosition(win.width / 2, win.height + kTopBarParkedAbove);
        addChild(topBar_, kTopBarZ);
    }

    cover_ = engine::Sprite::create("ui/reskin/loading_bg.jpg");
    if (cover_) {
        cover_->setPosition(centre);
        addChild(cover_, kCoverZ);
    }
    if (engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName("logo.png")) {
        logo->setPosition(centre);
        // Has the same z as the cover but is added after it, so it is drawn on top. No field keeps
        // the logo; showLobby finds it by this tag.
        addChild(logo, kCoverZ, kLogoTag);
    }
}

// --- stage ---------------------------------------------------------------------------------------

void LobbyScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // The observers are in place before any request goes out. The token in the notification is not
    // passed on, because the loading scene signs in again by itself.
    centre->addObserver(this, "FACEBOOK_LOGIN_SUCCESS", [this](engine::Ref*) { onFacebookLoginSuccess({}); });
    centre->addObserver(this, "FACEBOOK_LOGIN_FAILED", [this](engine::Ref*) { onFacebookLoginFailed(); });
    // This answer is what gets the pages built and the lobby uncovered. The bonus request beside
    // it only affects the collect button and the notification.
    sendGetJackpotReq();
    sendNextBonusReq();
    // Scheduled on this layer, so unscheduleAllSelectors in onExit drops the suggestion if the
    // player leaves first.
    scheduleOnce(
        "suggestUpgrade", [this](float) { checkSuggestUpgrade(); }, kSuggestUpgradeDelay);
    PlatformAPI::initStore();
}

void LobbyScene::onExit() {
    Singleton<SoundManager>::getInstance()->stopMusic();
    // Timers go before the requests are cancelled, so a waiting jackpot retry cannot send a new
    // one after the lobby has left the stage.
    unscheduleAllSelectors();
    stopAllActions();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    cancelRequests();
    Layer::onExit();
}

void LobbyScene::keyBackClicked() {
    if (GameExitDialog* dialog = GameExitDialog::create()) dialog->show();
}

void LobbyScene::onFacebookLoginSuccess(const std::string& /*token*/) {
    engine::log("onFacebookLoginSuccess");
    // The loading scene reads this flag when it enters: it hides its buttons and starts the
    // Facebook login, so the flag must be set before the scene is replaced.
    dataCenter()->setFacebookUser(true);
    stopAllActions();
    Util::replaceScene(LobbyLoadingScene::scene());
}

void LobbyScene::onFacebookLoginFailed() {
    engine::log("onFacebookLoginFailed");
    dataCenter()->setFacebookUser(false);
}

// --- requests ------------------------------------------------------------------------------------

void LobbyScene::sendGetJackpotReq() {
    // Also called by the retry timer; cancelling first keeps a single jackpot request in flight.
    cancel(jackpotRequest_);
    jackpotRequest_.reset(GetJackpotAPI::create(this));
    if (jackpotRequest_) jackpotRequest_->start();
}

void LobbyScene::sendNextBonusReq() {
    cancel(nextBonusRequest_);
    nextBonusRequest_.reset(QLV_API::GetNextBonusTimeAPI::create(this));
    if (nextBonusRequest_) nextBonusRequest_->start();
}

void LobbyScene::cancelRequests() {
    cancel(nextBonusRequest_);
    cancel(collectRequest_);
    cancel(jackpotRequest_);
}

// Tells the three requests apart by comparing pointers, and empties the matching field as part of
// handling the answer. A request that was cancelled or replaced matches none of them.
void LobbyScene::requestFinished(KVHTTPRequest* request) {
    if (!request) return;
    if (request == nextBonusRequest_.get()) {
        nextBonusFinished(nextBonusRequest_->decodeOk);
    } else if (request == collectRequest_.get()) {
        // Worked out before the reset on the next line, which may release the request being read.
        const bool accepted = collected(*request, collectRequest_->decodeOk);
        collectRequest_.reset();
        const LobbyParts& parts = lobbyParts();
        if (accepted && topBar_ && parts.playCoinAnim) parts.playCoinAnim(topBar_);
        // Sent whether the collection was accepted or refused, so the button follows the server's
        // next bonus time in both cases.
        sendNextBonusReq();
    } else if (request == jackpotRequest_.get()) {
        jackpotRequest_.reset();
        // Calls showLobby before it returns, so the cover starts to fade within this answer.
        page_->initSlots();
    }
}

void LobbyScene::nextBonusFinished(bool accepted) {
    // Read before the reset, which may release the request that holds it.
    const int seconds = nextBonusRequest_->secondsUntilBonus;
    nextBonusRequest_.reset();
    // An answer that couldn't be decoded leaves the button and the notification as they were.
    if (!accepted) return;
    if (seconds > kBonusNotifyAbove) PlatformAPI::bonusNotify(seconds);
    const LobbyParts& parts = lobbyParts();
    if (topBar_ && parts.setCollectButtonVisible) {
        // The button shows at a timeout of 0 or below and hides from 1 upwards.
        parts.setCollectButtonVisible(topBar_, dataCenter()->getSpecialBonusTimeout() < 1);
    }
}

// Each failure has its own outcome: a lost bonus time is simply dropped, a lost collection asks
// for the bonus time again, and a lost jackpot is retried after a delay.
void LobbyScene::requestFailed(KVHTTPRequest* request) {
    if (!request) return;
    if (request == nextBonusRequest_.get()) {
        nextBonusRequest_.reset();
    } else if (request == collectRequest_.get()) {
        collectRequest_.reset();
        sendNextBonusReq();
    } else if (request == jackpotRequest_.get()) {
        engine::log("failed to load jackpot");
        jackpotRequest_.reset();
        // The lobby stays covered until a jackpot answer arrives, so the attempts go on: each
        // failure schedules the next one, until an answer comes or onExit removes the timer.
        scheduleOnce(
            "jackpotRetry", [this](float) { sendGetJackpotReq(); }, kJackpotRetrySeconds);
    }
}

// --- built state ---------------------------------------------------------------------------------

void LobbyScene::showLobby() {
    setKeypadEnabled(true);
    const engine::Size win = winSize();
    // The cover and the logo are only faded to transparent; both remain children of this layer.
    if (cover_) cover_->runAction(engine::FadeOut::create(kUncoverSeconds));
    if (engine::Node* logo = getChildByTag(kLogoTag))
        logo->runAction(engine::FadeOut::create(kUncoverSeconds));
    // Zero without a top bar, so the panel position below still works out.
    const float barHeight = topBar_ ? topBar_->getContentSize().height : 0;
    if (topBar_) {
        topBar_->stopAllActions();
        // With a height of 768 and a bar 100 high, the bar's centre ends at 768 - 50 = 718, its
        // upper edge flush with the screen.
        topBar_->runAction(
            engine::MoveTo::create(kUncoverSeconds, engine::Vec2(win.width / 2, win.height - barHeight / 2)));
    }
    // The page layer leaves every page hidden after building, so this call makes the first one
    // visible.
    page_->showSlot();

    const LobbyParts& parts = lobbyParts();
    if (engine::Node* panel = parts.createQuickMatchPanel ? parts.createQuickMatchPanel() : nullptr) {
        panel->ignoreAnchorPointForPosition(false);
        panel->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Centred in the space under the bar, plus 5: for the same 768 and 100 that is 384 - 50 +
        // 5 = 339. The anchor (0, 0.5) puts its left edge on the screen's.
        panel->setPosition(0, win.height / 2 - barHeight / 2 + 5);
        addChild(panel);
    }
    // Only one of the two offers follows an uncovering, so the dialogs don't stack up. The first
    // payment waits for its delay even when no daily bonus is due.
    if (dataCenter()->canDailyBonus > 0) {
        if (Dialog* dialog = parts.createDailyBonus ? parts.createDailyBonus() : nullptr) dialog->show();
    } else {
        scheduleOnce(
            "firstPayment", [this](float) { showFirstPayment(); }, kFirstPaymentDelay);
    }
}

void LobbyScene::showFirstPayment() {
    const LobbyParts& parts = lobbyParts();
    if (Dialog* dialog = parts.createFirstPayment ? parts.createFirstPayment() : nullptr) dialog->show();
}

void LobbyScene::checkSuggestUpgrade() {
    // A version equal to the threshold already brings up the suggestion. The value is read when
    // the timer fires, not when the scene is entered.
    if (dataCenter()->versionAvailable < kSuggestFromVersion) return;
    if (UpgradeDialog* dialog = UpgradeDialog::createSuggest(kSuggestUpgradeMessage)) dialog->show();
}

// --- top bar -------------------------------------------------------------------------------------

void LobbyScene::onBuyCoins() {
    const LobbyParts& parts = lobbyParts();
    if (Dialog* dialog = parts.createStore ? parts.createStore() : nullptr) dialog->show();
}

void LobbyScene::onSettings() {
    if (SettingsDialog* dialog = SettingsDialog::create()) dialog->show();
}

void LobbyScene::onCollectBonus() {
    Singleton<SoundManager>::getInstance()->playSound("sound/click", false);
    // A second tap replaces the collection still under way, so only the newest answer can start
    // the coin animation.
    cancel(collectRequest_);
    collectRequest_.reset(QLV_API::CollectBonusAPI::create(this));
    if (collectRequest_) collectRequest_->start();
}

// --- celebration ---------------------------------------------------------------------------------

void LobbyScene::playParticleAnim() {
    const engine::Size win = winSize();
    if (engine::ParticleSystem* loaded = engine::ParticleSystem::create("ui/bigwin_particle.plist")) {
        // A copy of the settings from the file, changed before the real system is made from it.
        // The loaded system serves only as their source and is never added to the layer.
        engine::ParticleConfig config = loaded->getConfig();
        config.life = kParticleLife;
        config.duration = kParticleDuration;
        if (engine::ParticleSystem* particles = engine::ParticleSystem::createWithConfig(config)) {
            particles->setTexture(engine::TextureCache::getInstance()->addImage("ui/bigwin_particle.png"));
            particles->setPosition(win.width / 2, win.height);
            // The burst has a limited duration, so it takes itself off the layer and repeated wins
            // don't pile up finished systems.
            particles->setAutoRemoveOnFinish(true);
            addChild(particles);
        }
    }
    Singleton<SoundManager>::getInstance()->playSound("sound/bonus_coins", false);
    addCoinShower();
}

// Decides separately for each of the 6 x 7 = 42 places whether a coin falls there, so every shower
// looks different.
void LobbyScene::addCoinShower() {
    const float top = winSize().height;
    for (int row = 0; row < kCoinRows; ++row) {
        for (const float x : kCoinColumns) {
            // Gives 1 to 200, of which 66 are multiples of 3. About a third of the places get a
            // coin, around 14 in a shower.
            const uint32_t draw = Util::randNum() % 200 + 1;
            if (draw % 3 != 0) continue;
            engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("coin_anim_0.png");
            if (!coin) continue;
            // One of 0.01, 0.02 or 0.03 s per frame, so neighbouring coins spin at different
            // speeds.
            const float frameDelay = static_cast<float>(Util::randNum() % 3 + 1) * 0.01f;
            coin->setPosition(x, top);
            // Hidden while its row waits; otherwise the coins of later rows would hang at the
            // upper edge until their turn.
            coin->setVisible(false);
            coin->setRotation(static_cast<float>(Util::randNum()));
            coin->setScale(kCoinScale);
            addChild(coin, kCoinZ);
            if (engine::Action* spin = coin_spin::forever(frameDelay)) coin->runAction(spin);
            // Runs beside the endless spin, and RemoveSelf at the end takes the coin away with it.
            // Row 0 falls from 0 to 1.5 s; row 5 starts at 2.5 s and is gone at 4.0 s.
            coin->runAction(engine::Sequence::create(
                engine::DelayTime::create(static_cast<float>(row) * kCoinRowDelay), engine::Show::create(),
                engine::MoveTo::create(kCoinFallSeconds, engine::Vec2(x, 0)), engine::RemoveSelf::create()));
        }
    }
}
