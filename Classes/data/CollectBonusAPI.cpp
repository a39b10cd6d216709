#include "data/CollectBonusAPI.h"

#include <json/value.h>

#include "data/DataCenter.h"
#include "data/LobbyKeyedUrl.h"
#include "network/JsonAccess.h"
#include "network/RequestText.h"

namespace QLV_API {

namespace {

// "server_time" as an integer, or as text holding one; the device's clock otherwise.
long long serverTime(const Json::Value& root) {
    return JsonAccess::toInt64OrText(JsonAccess::member(root, "server_time")).value_or(deviceSeconds());
}

// The stored time is 32-bit; a hostile server time must not overflow on the way there.
int bonusTime(long long serverSeconds, int secondsLeft) {
    const unsigned long long sum =
        static_cast<unsigned long long>(serverSeconds) + static_cast<unsigned long long>(secondsLeft);
    return static_cast<int>(static_cast<long long>(sum));
}

}  // namespace

CollectBonusAPI* CollectBonusAPI::create(KVHTTPRequestDelegate* delegate) {
    return createPlayerKeyed<CollectBonusAPI>(delegate, "player/collectbonus");
}

void CollectBonusAPI::decodeAnswer(const Json::Value& root, const std::string& /*body*/) {
    using namespace JsonAccess;
    if (readText(root, "status") != "ok") return;
    DataCenter* data = Singleton<DataCenter>::getInstance();
    data->nextBonusAt = bonusTime(serverTime(root), readInt(root, "secondsLeft"));
    data->bonusCreditsToAward = readInt(root, "credits_to_award");
    data->bonusTicketsToAward = readInt(root, "tickets_to_award");
    data->setCoin(readInt64(root, "newCredits"));
    data->tickets = readInt(root, "newTickets");
}

}  // namespace QLV_API
