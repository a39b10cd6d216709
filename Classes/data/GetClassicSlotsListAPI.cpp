// Sections: factory; records; decoding.
#include "data/GetClassicSlotsListAPI.h"

#include <json/value.h>

#include <vector>

#include "app/AppIdentity.h"
#include "data/DataCenter.h"
#include "engine/base/Log.h"
#include "network/JsonAccess.h"
#include "network/LogMask.h"
#include "network/RequestText.h"

using namespace JsonAccess;

namespace QLV_API {

// --- factory -------------------------------------------------------------------------------------

GetClassicSlotsListAPI* GetClassicSlotsListAPI::create(KVHTTPRequestDelegate* delegate) {
    DataCenter* data = Singleton<DataCenter>::getInstance();
    // Only decodeConfiguration fills the list again, so a maintenance answer or an unknown status
    // leaves it empty.
    data->games.clear();
    // The server URL and the token both come from the login answer, so LoginAPI must have decoded
    // one first. Without it the text starts at "/app" and names no host.
    const std::string url = formatText("%s/app/lobbyConfigure.reskin?skin=%d&token=%s&version=%d&device=%d",
                                       data->gameServerUrl.c_str(), kSkin, queryValue(data->token).c_str(),
                                       app_identity::kVersionCode, app_identity::kDeviceCode);
    // Only the logged copy has its token masked; the request below is given the full URL.
    engine::log("GetClassicSlots API -> %s", LogMask::maskQueryValues(url, {"token"}).c_str());
    return engine::createRef<GetClassicSlotsListAPI>(delegate, url, kMethodGet, kTimeoutSeconds);
}

// --- records -------------------------------------------------------------------------------------

namespace {

PayInfo payInfoFrom(const Json::Value& item, bool readDefault) {
    PayInfo info;
    info.id = readText(item, "id");
    info.ticket = readInt(item, "ticket");
    info.bonus = readInt(item, "bonus");
    info.gem = readInt(item, "gem");
    info.coin = readInt(item, "coin");
    info.cost = readText(item, "cost");
    info.price = readFloat(item, "price");
    // With readDefault false the flag stays false even if the item carries "isdefault" 1. That is
    // how first-purchase offers are read; store packages pass true.
    info.isDefault = readDefault && readInt(item, "isdefault") == 1;
    return info;
}

std::vector<PayInfo> payListFrom(const Json::Value& list, bool readDefault) {
    std::vector<PayInfo> infos;
    for (const Json::Value& item : list) infos.push_back(payInfoFrom(item, readDefault));
    return infos;
}

GameInfo gameInfoFrom(const Json::Value& item) {
    GameInfo info;
    info.id = readInt(item, "id");
    info.name = readText(item, "name");
    info.displayName = readText(item, "display_name");
    // Both of these members are optional: when one is absent the GameInfo default stands, so a
    // machine is open and has an empty URL.
    if (has(item, "maintenance")) info.maintenance = readBool(item, "maintenance");
    if (has(item, "game_url")) info.gameUrl = readText(item, "game_url");
    return info;
}

}  // namespace

// --- decoding ------------------------------------------------------------------------------------

void GetClassicSlotsListAPI::decodeAnswer(const Json::Value& root, const std::string& /*body*/) {
    if (root.isNull()) {
        decodeOk = false;
        return;
    }
    const std::string status = readText(root, "status");
    DataCenter* data = Singleton<DataCenter>::getInstance();
    // Maintenance is a valid answer: it records the state and its time but leaves decodeOk alone.
    // A status that matches neither text counts as a failed decode. The spelling "maintance" is
    // part of the protocol and has to stay.
    if (status == "ok") {
        decodeConfiguration(root);
    } else if (status == "maintance") {
        data->underMaintenance = true;
        data->maintenanceTime = readInt(root, "maintance_time");
    } else {
        decodeOk = false;
    }
}

void GetClassicSlotsListAPI::decodeConfiguration(const Json::Value& root) {
    DataCenter* data = Singleton<DataCenter>::getInstance();
    data->supportNotification = readBool(root, "support_notification");
    data->updateRateVersion = readInt(root, "update_rate_version");

    const Json::Value& pays = readObject(root, "pays");
    // Both lists are replaced whole, in the order of the answer, so a repeated request does not
    // pile up packages.
    data->storeProducts = payListFrom(readArray(pays, "coins_list"), true);
    data->firstPurchaseOffers = payListFrom(readArray(pays, "first_list"), false);

    data->quickMatchEnabled = readBool(root, "zutQuickMatch");
    data->quickMatchNotification = readBool(root, "zutQuickNotification");

    // Cleared a second time because two requests may be created before either is answered. Without
    // this, two answers of 20 machines each would leave 40 entries.
    data->games.clear();
    for (const Json::Value& item : readArray(root, "games")) data->games.push_back(gameInfoFrom(item));
}

}  // namespace QLV_API
