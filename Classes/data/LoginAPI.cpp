// Sections: factories; decoding (account, daily bonus, servers and settings, purchases).
#include "data/LoginAPI.h"
#include "data/AccountFields.h"

#include <json/value.h>

#include "app/AppIdentity.h"
#include "app/LobbyServerUrl.h"
#include "app/PlatformAPI.h"
#include "app/Util.h"
#include "data/DataCenter.h"
#include "data/PersistedKeys.h"
#include "engine/base/Log.h"
#include "engine/services/UserDefault.h"
#include "network/AssertLog.h"
#include "network/JsonAccess.h"
#include "network/LogMask.h"
#include "network/RequestKey.h"
#include "network/RequestText.h"

using namespace JsonAccess;

namespace {

DataCenter* dataCenter() {
    return Singleton<DataCenter>::getInstance();
}

}  // namespace

// --- factories -----------------------------------------------------------------------------------

LoginAPI* LoginAPI::createGuest(KVHTTPRequestDelegate* delegate) {
    // The device id identifies the guest.
    const std::string uid = PlatformAPI::getUUID();
    engine::log("uuid = %s", uid.c_str());
    const std::string url = lobbyServerBaseUrl() + "player/create";
    const std::string version = std::to_string(app_identity::kVersionCode);
    const std::string device = std::to_string(app_identity::kDeviceCode);
    // The key text lists uid, appVer and device in this order, with the same values as the POST
    // fields below. A change to one of them has to be made in both places. The adid and appId
    // fields are sent but are not part of the key.
    const std::string key = requestKey(formatText(",uid=%s,appVer=%d,device=%d", uid.c_str(),
                                                  app_identity::kVersionCode, app_identity::kDeviceCode));
    const std::string adid = PlatformAPI::getADID();

    auto* request = engine::createRef<LoginAPI>(delegate, url, kMethodPost, kTimeoutSeconds);
    if (!request) return nullptr;
    // decodeAnswer picks the persisted key by this type, so it has to be set before the answer
    // arrives.
    request->loginType = kTypeGuest;
    request->addPOSTValue("uid", uid);
    request->addPOSTValue("appVer", version);
    request->addPOSTValue("device", device);
    request->addPOSTValue("key", key);
    request->addPOSTValue("adid", adid);
    request->addPOSTValue("appId", app_identity::kAppId);
    engine::log("%s", url.c_str());
    engine::log("url = %s?uid=%s&appVer=%s&device=%s&key=%s&adid=%s&appId=%s", url.c_str(), uid.c_str(),
                version.c_str(), device.c_str(), key.c_str(), adid.c_str(), app_identity::kAppId);
    return request;
}

LoginAPI* LoginAPI::createFacebook(KVHTTPRequestDelegate* delegate, const std::string& accessToken) {
    // Here the key covers the version and device only; the access token and the device id travel
    // beside it in the query.
    const std::string key =
        requestKey(formatText(",appVer=%d,device=%d", app_identity::kVersionCode, app_identity::kDeviceCode));
    const std::string url =
        lobbyServerBaseUrl() +
        formatText("player/login_facebook_mobile?at=%s&uid=%s&device=%d&appVer=%d&key=%s&appId=%s",
                   queryValue(accessToken).c_str(), queryValue(PlatformAPI::getUUID()).c_str(),
                   app_identity::kDeviceCode, app_identity::kVersionCode, key.c_str(), app_identity::kAppId);
    auto* request = engine::createRef<LoginAPI>(delegate, url, kMethodGet, kTimeoutSeconds);
    if (!request) return nullptr;
    // The member starts as guest. Without this line the Facebook player id would be stored under
    // the guest key.
    request->loginType = kTypeFacebook;
    engine::log("urlData -> %s", LogMask::maskQueryValues(url, {"at"}).c_str());
    return request;
}

// --- decoding ------------------------------------------------------------------------------------

void LoginAPI::decodeAnswer(const Json::Value& root, const std::string& body) {
    // The answer holds the session token, so the body is logged with that member masked.
    engine::log("content -> %s", LogMask::maskJsonMember(root, body, "token").c_str());
    // A refused login changes nothing: the data centre and the persisted id stay as they were.
    if (readText(root, "status") != "ok") return;
    DataCenter* data = dataCenter();
    data->playerId = readIdText(root, "playerId");
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Each kind of login has its own key, so signing in with Facebook does not overwrite the
    // guest's id, and the other way round.
    store->setStringForKey(
        loginType == kTypeFacebook ? persisted::kFacebookPlayerId : persisted::kGuestPlayerId,
        data->playerId);
    store->flush();
    decodeAccount(root);
    decodeDailyBonus(root);
    decodeServers(root);
    decodePurchases(root);
}

void LoginAPI::decodeAccount(const Json::Value& root) {
    DataCenter* data = dataCenter();
    decodeAccountFields(root, *data);
    data->playerName = readText(root, "name");
    // The secure address wins when the answer has one; otherwise the plain one is passed through
    // http2https.
    data->avatarUrl = has(root, "secure_avatar") ? readText(root, "secure_avatar")
                                                 : Util::http2https(readText(root, "avatar"));
    data->token = readText(root, "token");
    data->likes = readInt(root, "like");
    data->tickets = readInt(root, "tickets");
    data->inviteCode = readText(root, "invite_code");
    data->inviteVerified = readInt(root, "invite_verified") == 1;
    // A login does not report a level-up, so a flag left by an earlier GetPlayerInfoAPI answer is
    // dropped.
    data->leveledUp = false;
}

void LoginAPI::decodeDailyBonus(const Json::Value& root) {
    DataCenter* data = dataCenter();
    data->canDailyBonus = readInt(root, "can_day_bonus2");
    // With no daily bonus to collect, the remaining fields are not read and keep their earlier
    // values, so check canDailyBonus before using them.
    if (data->canDailyBonus <= 0) return;
    data->dailyBonusNextCount = readInt(root, "day_next_bonus_cnt");
    data->dailyBonus = readInt(root, "daily_bonus");
    data->dailyBonusDay = readInt(root, "day_level2");
    data->dayBonusList = toIntList(member(root, "day_bonus2"));
    data->dayMissBonusList = toIntList(member(root, "day_miss_bonus"));
}

void LoginAPI::decodeServers(const Json::Value& root) {
    DataCenter* data = dataCenter();
    data->avatarViewServer = readText(root, "avatar_view_srv");
    data->avatarUploadServer = readText(root, "avatar_upload_srv");
    // The version block is optional; without it the versions and the update URL keep what they
    // had. The URL is optional within the block too.
    if (has(root, "app")) {
        const Json::Value& app = member(root, "app");
        data->versionAvailable = readInt(app, "version_available");
        data->versionMustLast = readInt(app, "version_must_last");
        if (has(app, "update_url")) data->updateUrl = readText(app, "update_url");
    }
    // When absent, the frequency stays at its present value, which is 5 at the start of a run.
    if (has(root, "rate_freq")) data->rateFreq = readInt(root, "rate_freq");
    // The secure address is preferred and used as received. Only the fallback address goes through
    // the IPv6 conversion.
    if (has(root, "classic_slots_api_secure")) {
        data->gameServerUrl = readText(root, "classic_slots_api_secure");
    } else if (has(root, "classic_slots_api")) {
        data->gameServerUrl = Util::transformIpv4toIpv6(readText(root, "classic_slots_api"));
    } else {
        NETWORK_ASSERT_FAILED("url_prefix is missing");
        // Cleared so that requests do not go on using the game server of an earlier login.
        data->gameServerUrl.clear();
    }
}

void LoginAPI::decodePurchases(const Json::Value& root) {
    DataCenter* data = dataCenter();
    // The purchases belong to the account just logged in, so those of a previous one are dropped
    // first, even when the answer has no "pays".
    data->paidSkus.clear();
    if (has(root, "pays")) {
        const Json::Value& pays = member(root, "pays");
        engine::log("pays = %s", styledText(pays).c_str());
        // The map is keyed by sku and the value is set, not counted: the same sku listed three
        // times still gives one entry with value 1.
        for (const Json::Value& pay : readArray(root, "pays")) data->paidSkus[readText(pay, "sku")] = 1;
    }
    // Recomputed from the map at each login: an empty map leaves it false, and one entry above
    // zero is enough to make it true.
    data->hasPaid = false;
    for (const auto& [sku, count] : data->paidSkus) {
        engine::log("%s -- %d", sku.c_str(), count);
        if (count > 0) data->hasPaid = true;
    }
}
