/*
 * Sends a store receipt to the lobby server and takes over the resulting balance. The reward and
 * the stop index stay on the request, for its owner to read through the getters after the answer.
 */
#include "data/VerifyPayRollAPI.h"

#include <json/value.h>

#include "app/AppIdentity.h"
#include "app/Base64.h"
#include "app/LobbyServerUrl.h"
#include "data/DataCenter.h"
#include "engine/base/Log.h"
#include "network/JsonAccess.h"
#include "network/RequestKey.h"
#include "network/RequestText.h"

VerifyPayRollAPI* VerifyPayRollAPI::createIOS(KVHTTPRequestDelegate* delegate, const std::string& receipt) {
    // Uses getPlayerId() rather than the field, so the id persisted by the last login serves when
    // no current one is set.
    const std::string playerId = Singleton<DataCenter>::getInstance()->getPlayerId();
    const std::string data = encodeDataText(receipt);
    const std::string key = requestKey(formatText(",playerId=%s,data=%s", playerId.c_str(), data.c_str()));
    const std::string url =
        lobbyServerBaseUrl() + formatText("roll/verifyIosRoll?playerId=%s&data=%s&key=%s&appId=%s",
                                          queryValue(playerId).c_str(), queryValue(data).c_str(), key.c_str(),
                                          app_identity::kAppId);
    return engine::createRef<VerifyPayRollAPI>(delegate, url, kMethodGet, kTimeoutSeconds);
}

void VerifyPayRollAPI::decodeAnswer(const Json::Value& root, const std::string& /*body*/) {
    using namespace JsonAccess;
    if (readText(root, "status") != "ok") return;
    // newCredits is the whole balance, so it replaces the coins: with 1000 coins, a reward of 500
    // and newCredits 1500, the result is 1500. Adding the reward as well would count it twice.
    Singleton<DataCenter>::getInstance()->setCoin(readInt64(root, "newCredits"));
    reward = readInt64(root, "reward");
    stopIndex = readInt(root, "stopIndex");
    engine::log("stopIndex = %d, reward = %lld", stopIndex, reward);
}
