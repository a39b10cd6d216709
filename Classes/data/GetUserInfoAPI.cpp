/*
 * Fetches the current player's id, name and coins and overwrites those fields in the data centre.
 * The id and token sent are the ones already held there.
 */
#include "data/GetUserInfoAPI.h"

#include <json/value.h>

#include "app/LobbyServerUrl.h"
#include "data/DataCenter.h"
#include "network/JsonAccess.h"
#include "network/RequestText.h"

GetUserInfoAPI* GetUserInfoAPI::create(KVHTTPRequestDelegate* delegate) {
    const DataCenter* data = Singleton<DataCenter>::getInstance();
    // The base URL keeps its own "/", so the path starts with a second one.
    const std::string url =
        formatText("%s/user/getUserInfo/playerId/%s/token/%s", lobbyServerBaseUrl().c_str(),
                   queryValue(data->playerId).c_str(), queryValue(data->token).c_str());
    return engine::createRef<GetUserInfoAPI>(delegate, url, kMethodGet, kTimeoutSeconds);
}

void GetUserInfoAPI::decodeAnswer(const Json::Value& root, const std::string& /*body*/) {
    // A missing status reads as "failed", so it takes the same path as a refusal: the data centre
    // stays untouched and decodeOk turns false.
    const bool ok = JsonAccess::readText(root, "status", "failed") == "ok";
    if (ok) {
        DataCenter* data = Singleton<DataCenter>::getInstance();
        data->setCoin(JsonAccess::readInt64(root, "credits"));
        data->playerId = JsonAccess::readIdText(root, "playerId");
        data->playerName = JsonAccess::readText(root, "name");
    }
    decodeOk = ok;
}
