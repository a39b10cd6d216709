// The purchase side of PlatformAPI: the signed verification URLs handed to the host, the completion
// of a verified purchase, and the analytics transaction record.
#include <json/value.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "BuildSettings.h"
#include "app/AppIdentity.h"
#include "app/KVPayData.h"
#include "app/LobbyServerUrl.h"
#include "app/PlatformAPI.h"
#include "data/DataCenter.h"
#include "data/PersistedKeys.h"
#include "engine/base/Log.h"
#include "engine/platform/PlatformHost.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "network/JsonAccess.h"
#include "network/RequestKey.h"

namespace {

DataCenter& data() {
    return *Singleton<DataCenter>::getInstance();
}

// new - old in 64-bit wrapping arithmetic, truncated to 32 bits.
int32_t gain(long long newBalance, long long oldBalance) {
    // Unsigned subtraction wraps where signed overflow would be undefined. From 1000 to 1500 gives
    // 500, while a rise of 3,000,000,000 does not fit 32 bits and comes out as -1294967296.
    return static_cast<int32_t>(static_cast<uint64_t>(newBalance) - static_cast<uint64_t>(oldBalance));
}

// Absolute balances after the purchase, not the amounts bought; googlePayFinish derives the gains
// by comparing them with the DataCenter.
struct Balances {
    long long credits = 0;
    long long gems = 0;
    long long tickets = 0;
};

// The three balances of a verification answer; false (and a logged reason) for any other shape.
bool readBalances(const std::string& json, Json::Value& root, Balances& out) {
    if (!JsonAccess::parse(json, root)) {
        engine::log("googlePayFinish: the purchase answer is not JSON; balances unchanged");
        return false;
    }
    const Json::Value& credits = JsonAccess::member(root, "newCredits");
    const Json::Value& gems = JsonAccess::member(root, "newGems");
    const Json::Value& tickets = JsonAccess::member(root, "newTickets");
    // One missing or non-integer member rejects the whole answer, so a purchase never updates some
    // balances and leaves others. Text such as "500" is not accepted as a number here.
    if (!root.isObject() || !credits.isInt64() || !gems.isInt64() || !tickets.isInt64()) {
        engine::log(
            "googlePayFinish: the purchase answer lacks newCredits, newGems or newTickets; "
            "balances unchanged");
        return false;
    }
    // Written only after every check has passed, so on failure the caller's Balances keeps its
    // zeros. The parsed root stays with the caller too, which later reads the sku from it.
    out = {JsonAccess::toInt64(credits), JsonAccess::toInt64(gems), JsonAccess::toInt64(tickets)};
    return true;
}

// Describes one purchase twice, as a virtual currency and as an item, both with the same name and
// amount, and adds the price in cents. An amount of 500 with 499 cents yields two entries of 500
// and a realCurrencyAmount of 499.
Json::Value currencyBlock(const char* currency, int amount, int cents) {
    Json::Value virtualCurrency;
    virtualCurrency["virtualCurrencyName"] = currency;
    virtualCurrency["virtualCurrencyAmount"] = amount;
    virtualCurrency["virtualCurrencyType"] = "GRIND";
    Json::Value item;
    item["itemType"] = currency;
    item["itemAmount"] = amount;
    item["itemName"] = currency;
    Json::Value block;
    // append returns a reference to the element just added, so the object can be filled in place.
    // Each array ends up with one wrapper object holding a single named member.
    block["virtualCurrencies"].append(Json::Value(Json::objectValue))["virtualCurrency"] = virtualCurrency;
    block["items"].append(Json::Value(Json::objectValue))["item"] = item;
    block["realCurrency"]["realCurrencyAmount"] = cents;
    block["realCurrency"]["realCurrencyType"] = "GRIND";
    return block;
}

}  // namespace

std::string PlatformAPI::storePublicKey() {
    return settings::kStorePublicKey;
}

// The player id is read once, so the signed text and the query carry the same id even though
// getPlayerId may choose between several sources. The key is computed from the comma-prefixed
// fields in the order playerId, data, signature; changing a name or the order there changes the
// key.
std::string PlatformAPI::getGooglePayUrl(const std::string& purchase, const std::string& signature) {
    const std::string playerId = data().getPlayerId();
    const std::string key =
        requestKey(",playerId=" + playerId + ",data=" + purchase + ",signature=" + signature);
    return lobbyServerBaseUrl() + "pay/verifyGooglePayReskin?playerId=" + playerId + "&data=" + purchase +
           "&signature=" + signature + "&key=" + key + "&appId=" + app_identity::kAppId;
}

std::string PlatformAPI::getAmazonPayUrl(const std::string& purchase, const std::string& userId) {
    const std::string playerId = data().getPlayerId();
    // The signed text puts userId before data, while the query below puts data first. The two
    // orders are independent, so rearranging the query must not be carried over into this string.
    const std::string key = requestKey(",playerId=" + playerId + ",userId=" + userId + ",data=" + purchase);
    return lobbyServerBaseUrl() + "pay/verifyAmazonPayReskin2?playerId=" + playerId + "&data=" + purchase +
           "&userId=" + userId + "&key=" + key + "&appId=" + app_identity::kAppId + "&sandbox=true";
}

// Applies a verification answer in a fixed order: validate, compute gains, store balances,
// announce, then record the payer flag and the first payment. An answer that fails validation
// returns before anything has changed.
void PlatformAPI::googlePayFinish(const std::string& json) {
    Json::Value root;
    Balances balances;
    if (!readBalances(json, root, balances)) return;
    DataCenter& dc = data();
    // The gains must be taken before the setters below run, because they compare the answer with
    // the old balances; afterwards all three would be zero. With 1000 coins held and newCredits at
    // 1500, the coin gain is 500.
    KVPayData* gains =
        KVPayData::create(gain(balances.credits, dc.getCoin()), gain(balances.gems, dc.getGem()),
                          gain(balances.tickets, dc.tickets));
    dc.setCoin(balances.credits);
    dc.tickets = balances.tickets;
    dc.setGem(balances.gems);
    engine::showMessageBox("Purchase", "Purchase Success");
    // Posted after the balances are stored, so an observer that reads the DataCenter sees the new
    // totals, while the gains object carries the differences.
    engine::NotificationCenter::getInstance()->postNotification("PAYMENT", gains);
    engine::UserDefault::getInstance()->setBoolForKey(persisted::kIsPayUser, true);
    // Flushed at once, so the payer flag does not wait for a later write of the store.
    engine::UserDefault::getInstance()->flush();
    // The sku is optional: without it the purchase still counts, but no package is marked as
    // bought.
    const Json::Value& sku = JsonAccess::member(root, "sku");
    if (sku.isString()) dc.markFirstPayment(JsonAccess::toText(sku));
}

void PlatformAPI::createDNAEvent(const std::string& transactionName, int amount, double realPrice,
                                 bool isGems) {
    const char* currency = isGems ? "GEMS" : "COINS";
    // Rounded, not truncated: 4.99 is 499 cents although 4.99 * 100 falls just below 499.
    const int cents = static_cast<int>(std::lround(realPrice * 100));
    Json::Value event;
    event["key"] = "transaction";
    event["userLevel"] = data().level;
    event["transactionName"] = transactionName;
    event["transactionType"] = "PURCHASE";
    // Amount and cents go through the same helper for both sides of the record, so the spent and
    // received blocks are identical.
    event["productsSpent"] = currencyBlock(currency, amount, cents);
    event["productsReceived"] = currencyBlock(currency, amount, cents);
    addDNAEvent("transaction", JsonAccess::compactText(event));
}
