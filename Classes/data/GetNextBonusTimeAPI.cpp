/*
 * Sends a request keyed over the player id and turns the answer's remaining seconds into a fixed
 * moment in the data centre.
 */
#include "data/GetNextBonusTimeAPI.h"

#include <json/value.h>

#include "data/DataCenter.h"
#include "data/LobbyKeyedUrl.h"
#include "network/JsonAccess.h"
#include "network/RequestText.h"

namespace QLV_API {

GetNextBonusTimeAPI* GetNextBonusTimeAPI::create(KVHTTPRequestDelegate* delegate) {
    return createPlayerKeyed<GetNextBonusTimeAPI>(delegate, "player/gettimeuntilbonus");
}

void GetNextBonusTimeAPI::decodeAnswer(const Json::Value& root, const std::string& /*body*/) {
    using namespace JsonAccess;
    if (readText(root, "status") != "ok") return;
    DataCenter* data = Singleton<DataCenter>::getInstance();
    secondsUntilBonus = readInt(root, "seconds");
    // Storing the end moment means nothing has to count down: at device second 1000 with 300
    // seconds left, 1300 is kept.
    data->nextBonusAt = static_cast<int>(deviceSeconds() + secondsUntilBonus);
    data->bonusCreditsToAward = readInt(root, "credits_to_award");
    data->bonusLevel = readInt(root, "bonus_level");
    data->messageCount = readInt(root, "msg_count");
}

}  // namespace QLV_API
