/*
 * Checks the request key, finds the player and hands the store's receipt data to the purchase
 * service, which decides on the credit. Google and Amazon requests differ in the signed names and
 * in the proof passed on, and both end in answer. Any failure on the way returns an error reply
 * before the service is called.
 */
#include "api/PurchaseApi.h"

#include "api/Replies.h"

namespace slotsrv {

PurchaseApi::PurchaseApi(Accounts& accounts, Purchases& purchases, const RequestKey& key)
    : accounts_(accounts), purchases_(purchases), key_(key) {}

void PurchaseApi::addRoutes(Router& router) {
    router.add("/pay/verifyGooglePayReskin", [this](const ApiRequest& r) { return verifyGoogle(r); });
    router.add("/pay/verifyAmazonPayReskin2", [this](const ApiRequest& r) { return verifyAmazon(r); });
}

Reply PurchaseApi::verifyGoogle(const ApiRequest& request) {
    // The names and their order form the signed text, so they must match what the client signs.
    Status key = key_.check(request, {"playerId", "data", "signature"});
    if (!key) return errorReply(key.error());
    Result<PlayerRecord> player = accounts_.playerByText(request.param("playerId"));
    if (!player) return errorReply(player.error());
    return answer(purchases_.creditGoogle(player->id, request.param("data"), request.param("signature")));
}

Reply PurchaseApi::verifyAmazon(const ApiRequest& request) {
    Status key = key_.check(request, {"playerId", "userId", "data"});
    if (!key) return errorReply(key.error());
    Result<PlayerRecord> player = accounts_.playerByText(request.param("playerId"));
    if (!player) return errorReply(player.error());
    return answer(purchases_.creditAmazon(player->id, request.param("data"), request.param("userId")));
}

// Both stores share this answer. Here sku holds the product id, unlike the login answer, where it
// holds the cost text.
Reply PurchaseApi::answer(const Result<PurchaseResult>& result) {
    if (!result) return errorReply(result.error());
    Json::Value out(Json::objectValue);
    out["newCredits"] = Json::Int64(result->credits);
    out["newGems"] = Json::Int64(result->gems);
    out["newTickets"] = Json::Int64(result->tickets);
    out["sku"] = result->productId;
    out["orderId"] = result->orderId;
    return okReply(out);
}

}  // namespace slotsrv
