// Tips, the level-up banner, the big-win and jackpot light shows, rating, advertising and the
// dialogs of a machine. Sections: tips; light shows; prompts; dialogs.
#include <climits>

#include "app/PlatformAPI.h"
#include "app/Util.h"
#include "data/DataCenter.h"
#include "dialogs/ConnectionErrorDialog.h"
#include "dialogs/FirstPaymentDialog.h"
#include "dialogs/LoadingSceneHandOver.h"
#include "dialogs/MaintenanceDialog.h"
#include "dialogs/RateDialog.h"
#include "dialogs/StoreDialog.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "slots/BasicSlotsScene.h"
#include "slots/DisplayScreen.h"
#include "ui/SoundManager.h"

namespace {

constexpr const char* kLightsKey = "lights";
constexpr const char* kNormalLightFile = "ui/reskin/normal_light.png";
constexpr float kLightInterval = 0.5f;
constexpr float kLevelUpSeconds = 2.5f;
constexpr float kJackpotShowSeconds = 12.0f;

struct WinShow {
    const char* lightPrefix;
    const char* tip;
    float seconds;
};

// Big, super and mega win.
WinShow winShowFor(int kind) {
    if (kind >= 3) return {"ui/reskin/mega_light_", "Mega Win !", 7.0f};
    if (kind == 2) return {"ui/reskin/super_light_", "Super Win !", 7.0f};
    return {"ui/reskin/big_light_", "Big Win !", 5.0f};
}

DataCenter* data() {
    return Singleton<DataCenter>::getInstance();
}

}  // namespace

// --- tips ------------------------------------------------------------------------------------------

void BasicSlotsScene::setTip(const std::string& text) {
    tipLabel_->setString(text);
}

void BasicSlotsScene::setTip(int line, int pays) {
    setTip(line > 0 ? engine::formatText("LINE %d   PAYS %d", line, pays) : std::string());
}

void BasicSlotsScene::setTipGoodLuck() {
    setTip("Good Luck ...");
}

void BasicSlotsScene::updateLevel() {
    setTip("Level Up !!!");
    display_->showLevelUp();
    endPanelShowAfter(kLevelUpSeconds, [this] { stopScreenAnim(); });
}

// A show's end belongs to that show: a new one (a jackpot 2 s after a level-up banner of 2.5 s)
// cancels the end still pending, which would otherwise cut it short.
void BasicSlotsScene::endPanelShowAfter(float seconds, std::function<void()> end) {
    display_->stopActionByTag(kPanelShowEndTag);
    engine::Action* ending = engine::Sequence::create(engine::DelayTime::create(seconds),
                                                      engine::CallFunc::create(std::move(end)));
    ending->setTag(kPanelShowEndTag);
    display_->runAction(ending);
}

// --- light shows -----------------------------------------------------------------------------------

void BasicSlotsScene::startLights(const std::string& prefix) {
    lightCounter_ = 0;
    lightPrefix_ = prefix;
    unschedule(kLightsKey);
    schedule(
        kLightsKey, [this](float) { lightSchedule(); }, kLightInterval);
    m_winSoundID = Singleton<SoundManager>::getInstance()->playBigWin();
    engine::log("m_winSoundID %d", static_cast<int>(m_winSoundID));
}

void BasicSlotsScene::lightSchedule() {
    ++lightCounter_;
    setLightPicture(lightPrefix_ + engine::formatText("%d.png", lightCounter_ % 2 + 1));
}

void BasicSlotsScene::setLightPicture(const std::string& file) {
    if (!light_->initWithFile(file)) engine::log("light picture %s is missing", file.c_str());
}

void BasicSlotsScene::showWinType(int kind) {
    const WinShow show = winShowFor(kind);
    setTip(show.tip);
    startLights(show.lightPrefix);
    display_->showBigWin(kind);
    endPanelShowAfter(show.seconds, [this] { showNormalLight(); });
}

void BasicSlotsScene::showWinJackpot() {
    setTip("Congratulations  ! You Win Jackpot  !!!");
    startLights("ui/reskin/jackpot_light_");
    // The panel writes 32-bit amounts; a larger win shows the largest it can write.
    display_->showWinJackpot(static_cast<int>(std::min<long long>(jackpotWin_, INT_MAX)));
    playWinJackpotAnim();
    // The answer's balance already holds the jackpot win: adding it again would show more coins
    // than the server keeps. The balance is only announced.
    syncAccount();
    endPanelShowAfter(kJackpotShowSeconds, [this] { showNormalLight(); });
}

void BasicSlotsScene::showNormalLight() {
    unschedule(kLightsKey);
    setLightPicture(kNormalLightFile);
    stopScreenAnim();
}

void BasicSlotsScene::stopScreenAnim() {
    display_->stopShowAnim();
}

// --- prompts ---------------------------------------------------------------------------------------

void BasicSlotsScene::showRate(engine::FiniteTimeAction* callback) {
    DataCenter* dc = data();
    if (!dc->isRated() && dc->needRate()) {
        if (RateDialog* dialog = RateDialog::create()) {
            dialog->setCallBack(callback);
            dialog->show();
            return;
        }
    }
    if (callback) runAction(callback);
}

void BasicSlotsScene::showAppLovin() {
    const DataCenter* dc = data();
    const int count = data()->addSpinTime();
    // The interval comes from the server: anything below 1 shows nothing rather than dividing by it.
    if (dc->adInterval <= 0 || count % dc->adInterval != 0) return;
    engine::log("showAppLovin");
    PlatformAPI::showAppLovin();
}

// --- dialogs ---------------------------------------------------------------------------------------

bool BasicSlotsScene::checkMaintenance() {
    const DataCenter* dc = data();
    if (!dc->underMaintenance) return false;
    if (MaintenanceDialog* dialog = MaintenanceDialog::create(dc->maintenanceTime)) dialog->show();
    return true;
}

void BasicSlotsScene::showConnectionErrorDialog() {
    engine::log("BasicSlotsScene::showConnectionErrorDialog");
    engine::RefPtr<BasicSlotsScene> self(this);
    ConnectionErrorDialog* dialog =
        ConnectionErrorDialog::create(engine::CallFunc::create([self] { self->onConnectError(); }));
    if (dialog) dialog->show();
}

void BasicSlotsScene::onConnectError() {
    engine::log("onConnectError");
    engine::Scene* loading = makeLoadingScene();
    if (!loading) {
        engine::log("onConnectError: no loading scene is registered");
        return;
    }
    Util::replaceSceneGameList2Lobby(loading);
}

// The first-purchase offer while one is open, else the store.
void BasicSlotsScene::openCoinOffer() {
    if (FirstPaymentDialog* offer = FirstPaymentDialog::create()) {
        offer->show();
        return;
    }
    if (StoreDialog* store = StoreDialog::create()) store->show();
}
