#include "data/CollectDailyBonusAPI.h"

#include <json/value.h>

#include "data/DataCenter.h"
#include "data/LobbyKeyedUrl.h"
#include "network/JsonAccess.h"

namespace QLV_API {

CollectDailyBonusAPI* CollectDailyBonusAPI::create(KVHTTPRequestDelegate* delegate) {
    return createPlayerKeyed<CollectDailyBonusAPI>(delegate, "player/collectpreday");
}

void CollectDailyBonusAPI::decodeAnswer(const Json::Value& root, const std::string& /*body*/) {
    using namespace JsonAccess;
    if (readText(root, "status") != "ok") return;
    DataCenter* data = Singleton<DataCenter>::getInstance();
    data->collectedDailyBonusDay = readInt(root, "day_level2");
    // Sent unsigned; the balance is signed, as every other balance of the game.
    data->setCoin(static_cast<long long>(readUInt64(root, "newCredits")));
}

}  // namespace QLV_API
