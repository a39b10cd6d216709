/*
 * Asks the game server for the jackpot and stores the amount in the data centre, where screens
 * read it. The URL is built from the server address, player id and token that the login left
 * there, so a login has to come first.
 */
#include "data/GetJackpotAPI.h"

#include <json/value.h>

#include "app/AppIdentity.h"
#include "data/DataCenter.h"
#include "engine/base/Log.h"
#include "network/JsonAccess.h"
#include "network/RequestText.h"

GetJackpotAPI* GetJackpotAPI::create(KVHTTPRequestDelegate* delegate) {
    const DataCenter* data = Singleton<DataCenter>::getInstance();
    const std::string url = formatText("%s/app/GetJackpot.jackpot?skin=ZUT3&uid=%s&token=%s&device=%d",
                                       data->gameServerUrl.c_str(), queryValue(data->playerId).c_str(),
                                       queryValue(data->token).c_str(), app_identity::kDeviceCode);
    return engine::createRef<GetJackpotAPI>(delegate, url, kMethodGet, kTimeoutSeconds);
}

void GetJackpotAPI::decodeAnswer(const Json::Value& root, const std::string& body) {
    engine::log("result = %s", body.c_str());
    // Any other status keeps the last known amount.
    if (JsonAccess::readText(root, "status") != "ok") return;
    Singleton<DataCenter>::getInstance()->jackpotAmount = JsonAccess::readInt64(root, "jpCount");
}
