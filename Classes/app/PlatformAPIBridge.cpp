// The PlatformAPI operations with logic: cached identifiers, gating by player data, the purchase
// hand-over, and what the host's events turn into.
#include <string>

#include "app/AppIdentity.h"
#include "app/HostCallouts.h"
#include "app/PickImageObserver.h"
#include "app/PlatformAPI.h"
#include "data/DataCenter.h"
#include "engine/base/Values.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"

namespace {

// Counted in bytes, not characters.
constexpr size_t kPurchasePayloadLimit = 499;

// Everything the bridge remembers, for the life of the process.
struct BridgeState {
    // In the three strings, empty means that no answer is held yet.
    std::string deviceUid;
    std::string avatarDir;
    std::string extPath;
    PickImageObserver* pickObserver = nullptr;  // not owned: the caller of openGallary keeps it alive
};

BridgeState& bridge() {
    static BridgeState state;
    return state;
}

DataCenter& data() {
    return *Singleton<DataCenter>::getInstance();
}

// The host's directory answer, with "NONE" meaning the engine's writable path.
std::string hostDirectory(const std::string& answer) {
    return answer == "NONE" ? engine::FileUtils::getInstance()->getWritablePath() : answer;
}

}  // namespace

std::string PlatformAPI::getUUID() {
    std::string& uid = bridge().deviceUid;
    // The app id prefix keeps the cached value non-empty even when the host answers nothing, so
    // the host is asked only once.
    if (uid.empty()) uid = app_identity::kAppId + javaGetMgetUUID();
    return uid;
}

std::string PlatformAPI::getAvatarDir() {
    std::string& dir = bridge().avatarDir;
    // An empty answer is not remembered: the next call asks the host again. "NONE" is resolved
    // first, so the writable path is what gets cached.
    if (dir.empty()) dir = hostDirectory(javaGetMgetAvatarPath());
    return dir;
}

std::string PlatformAPI::getExtpath() {
    std::string& dir = bridge().extPath;
    if (dir.empty()) dir = hostDirectory(javaGetMgetExtPath());
    return dir;
}

void PlatformAPI::showUpdate() {
    if (!data().updateUrl.empty()) {
        javaSetMupdateUrl(data().updateUrl);
    } else {
        javaVoidMupdateMe();
    }
}

void PlatformAPI::bonusNotify(int seconds) {
    if (data().isNotify()) javaSetMbonusNotify(seconds);
}

void PlatformAPI::showAppLovin() {
    if (!data().hasPaid) javaVoidMshowAppLovin();
}

void PlatformAPI::buyItem(const std::string& productId, const std::string& playerId) {
    std::string payload = productId + "||" + playerId;
    // The cut takes the tail: after a 10-byte product id and "||", at most 487 bytes of the player
    // id remain.
    if (payload.size() > kPurchasePayloadLimit) payload.resize(kPurchasePayloadLimit);
    // Set before the call-out, so the flag already holds if the host reacts during the call.
    data().purchaseInProgress = true;
    javaSetMbuyItem(payload);
}

void PlatformAPI::openGallary(PickImageObserver* observer) {
    // Stored before the call-out, since uplodAvatar drops a result that finds no observer.
    bridge().pickObserver = observer;
    javaVoidMshowUploadAvatar();
}

std::string PlatformAPI::getUserId() {
    return data().playerId;
}

std::string PlatformAPI::getClickRate() {
    return std::to_string(data().clickRate);
}

std::string PlatformAPI::getActiveRate() {
    return std::to_string(data().activeRate);
}

void PlatformAPI::uplodAvatar(int status, const std::string& path) {
    PickImageObserver* observer = bridge().pickObserver;
    if (!observer) return;
    // Cleared before the callback, so an observer hears one result per pick and may call
    // openGallary again from inside picked or failed without losing its new registration.
    bridge().pickObserver = nullptr;
    // Only status 1 counts as a pick; for other values the path is dropped and the observer gets
    // the status.
    if (status == 1) {
        observer->picked(path);
    } else {
        observer->failed(status);
    }
}

// The token travels as the notification's object; the failure notification below carries none.
void PlatformAPI::facebookLoginSuccess(const std::string& token) {
    engine::NotificationCenter::getInstance()->postNotification("FACEBOOK_LOGIN_SUCCESS",
                                                                engine::String::create(token));
}

void PlatformAPI::facebookLoginFailed() {
    engine::NotificationCenter::getInstance()->postNotification("FACEBOOK_LOGIN_FAILED");
}
