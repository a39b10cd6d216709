/*
 * Turns a store's purchase data into coins, gems and tickets on a player's record. creditGoogle
 * and creditAmazon apply their store's own checks, readOrder extracts the order and product ids,
 * and both end in credit. There a single database write records the order and changes the
 * balances, so the order record is what keeps a repeated delivery from paying twice.
 */
#include "game/Purchases.h"

#include <json/json.h>

#include "game/Catalog.h"
#include "store/OrderRecords.h"
#include "store/PlayerRecords.h"
#include "util/Crypto.h"
#include "util/JsonText.h"

namespace slotsrv {

namespace {

struct OrderFields {
    std::string orderId;
    std::string productId;
};

// Surrounding blanks are not part of an order id (a copy with a trailing blank is the same
// order); anything else but printable ASCII cannot be a store's order id and is refused.
Result<std::string> normalOrderId(const std::string& raw) {
    const char* const blanks = " \t\r\n";
    const size_t first = raw.find_first_not_of(blanks);
    if (first == std::string::npos) return makeError(ErrorCode::BadRequest, "empty order id");
    const std::string id = raw.substr(first, raw.find_last_not_of(blanks) - first + 1);
    for (const char c : id) {
        // Only the ends were trimmed, so a blank inside the id is refused here. Where char is
        // signed, bytes from 0x80 up are negative and fail the first test; where it is unsigned,
        // the second one catches them.
        if (c <= ' ' || c >= 0x7f)
            return makeError(ErrorCode::BadRequest, "the order id is not printable ASCII");
    }
    return id;
}

Result<OrderFields> readOrder(const std::string& data, const char* orderKey, const char* productKey) {
    Result<Json::Value> json = parseJson(data);
    if (!json || !json->isObject())
        return makeError(ErrorCode::BadRequest, "purchase data is not a JSON object");
    const Json::Value& order = json.value()[orderKey];
    const Json::Value& product = json.value()[productKey];
    // A missing key reads as JSON null, so isString covers it too. The limit of 200 applies before
    // trimming, so surrounding blanks count towards it.
    if (!order.isString() || order.asString().empty() || order.asString().size() > 200 ||
        !product.isString()) {
        return makeError(ErrorCode::BadRequest,
                         std::string("purchase data needs ") + orderKey + " and " + productKey);
    }
    const Json::Value& state = json.value()["purchaseState"];
    // An absent or null state passes. A present one has to be the number 0, so the text "0" is
    // refused.
    if (!state.isNull() && !(state.isIntegral() && state.asLargestInt() == 0)) {
        return makeError(ErrorCode::BadRequest, "the purchase is not completed");
    }
    Result<std::string> orderId = normalOrderId(order.asString());
    if (!orderId) return orderId.error();
    return OrderFields{orderId.value(), product.asString()};
}

}  // namespace

Purchases::Purchases(Database& db, const Clock& clock, const Settings& settings)
    : db_(db),
      clock_(clock),
      publicKey_(settings.text(SettingKey::StorePublicKey)),
      trustAmazon_(settings.flag(SettingKey::AmazonTrustReceipts)) {}

Result<PurchaseResult> Purchases::creditGoogle(int64_t playerId, const std::string& data,
                                               const std::string& signature) {
    if (!publicKey_.empty()) {
        // The signature covers the exact text, so data must arrive unchanged and is checked before
        // it is parsed. An error means the check could not be carried out; false means that it ran
        // and did not match.
        Result<bool> valid = rsaSha1Verify(publicKey_, data, signature);
        if (!valid) return valid.error();
        if (!valid.value())
            return makeError(ErrorCode::BadSignature, "the purchase signature does not verify");
    }
    Result<OrderFields> order = readOrder(data, "orderId", "productId");
    if (!order) return order.error();
    return credit(playerId, "google", order->orderId, order->productId);
}

Result<PurchaseResult> Purchases::creditAmazon(int64_t playerId, const std::string& data,
                                               const std::string& userId) {
    if (!trustAmazon_) return makeError(ErrorCode::BadSignature, "Amazon receipts cannot be verified here");
    if (userId.empty()) return makeError(ErrorCode::BadRequest, "missing store user id");
    // Only the key names differ from Google's; the limits, the trimming and the purchaseState rule
    // are the same.
    Result<OrderFields> order = readOrder(data, "receiptId", "sku");
    if (!order) return order.error();
    return credit(playerId, "amazon", order->orderId, order->productId);
}

Result<std::vector<std::string>> Purchases::bought(int64_t playerId) {
    std::vector<std::string> out;
    Status status = db_.read([&](Sql& sql) -> Status {
        Result<std::vector<std::string>> ids = boughtProducts(sql, playerId);
        if (!ids) return ids.error();
        out = ids.value();
        return Status::success();
    });
    if (!status) return status.error();
    return out;
}

Result<PurchaseResult> Purchases::credit(int64_t playerId, const std::string& store,
                                         const std::string& orderId, const std::string& productId) {
    // Looked up before the write, so an unknown product never reaches the database. The pointer
    // refers to the static catalog and stays valid inside the lambda.
    const Product* product = findProduct(productId);
    if (!product) return makeError(ErrorCode::UnknownProduct, "unknown product " + productId);
    PurchaseResult out;
    out.productId = productId;
    out.orderId = orderId;
    Status status = db_.write([&](Sql& sql) -> Status {
        Result<PlayerRecord> found = requirePlayer(sql, playerId);
        if (!found) return found.error();
        if (product->firstPurchase) {
            // Asked before recordOrder, so the order being credited cannot count as an earlier
            // purchase of the offer.
            Result<bool> before = hasBought(sql, playerId, productId);
            if (!before) return before.error();
            if (before.value())
                return makeError(ErrorCode::OrderAlreadyUsed, "this first-purchase offer was bought before");
        }
        // Recording comes before the balances change, so a repeated order leaves here with the
        // player untouched. The store name is passed along with the order id.
        Result<bool> fresh = recordOrder(sql, store, orderId, playerId, productId, clock_.now());
        if (!fresh) return fresh.error();
        if (!fresh.value()) return makeError(ErrorCode::OrderAlreadyUsed, "this order was credited before");
        PlayerRecord player = found.value();
        // The bonus comes on top of the coins: quorvel.first.599 adds 390000 + 78000 = 468000
        // credits and 5 gems.
        player.credits += product->coin + product->bonus;
        player.gems += product->gem;
        player.tickets += product->ticket;
        Status saved = savePlayer(sql, player);
        if (!saved) return saved;
        // Balances come from the record just saved, and the caller receives them only if the whole
        // write succeeds.
        out.credits = player.credits;
        out.gems = player.gems;
        out.tickets = player.tickets;
        return Status::success();
    });
    if (!status) return status.error();
    return out;
}

}  // namespace slotsrv
