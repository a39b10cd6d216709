/*
 * Requests the account as seen from one machine and writes the answer into the data centre.
 * Balances and level go through the decodeAccountFields helper that the login also uses, so a
 * change there affects both.
 */
#include "data/GetPlayerInfoAPI.h"

#include <json/value.h>

#include "app/LobbyServerUrl.h"
#include "data/AccountFields.h"
#include "data/DataCenter.h"
#include "data/GameInfo.h"
#include "network/JsonAccess.h"
#include "network/RequestKey.h"
#include "network/RequestText.h"

GetPlayerInfoAPI* GetPlayerInfoAPI::create(KVHTTPRequestDelegate* delegate, const GameInfo& game) {
    const std::string& playerId = Singleton<DataCenter>::getInstance()->playerId;
    // The key is computed over the plain id, while the URL below carries it percent-encoded.
    const std::string key = requestKey(formatText(",playerId=%s,gameId=%d", playerId.c_str(), game.id));
    const std::string url =
        lobbyServerBaseUrl() + formatText("player/playerinfo?playerId=%s&gameId=%d&key=%s",
                                          queryValue(playerId).c_str(), game.id, key.c_str());
    return engine::createRef<GetPlayerInfoAPI>(delegate, url, kMethodGet, kTimeoutSeconds);
}

void GetPlayerInfoAPI::decodeAnswer(const Json::Value& root, const std::string& /*body*/) {
    using namespace JsonAccess;
    if (readText(root, "status") != "ok") return;
    DataCenter* data = Singleton<DataCenter>::getInstance();
    decodeAccountFields(root, *data);
    // Taken from the answer here, whereas a login resets it to false.
    data->leveledUp = readBool(root, "leveled_up");
    data->defaultDenomination = readInt(root, "default_denomination");
}
