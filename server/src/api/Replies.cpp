/*
 * Gives answers their common envelope and maps each internal error code to a client number and an
 * HTTP status. Ok, error and maintenance replies built from JSON pass through jsonReply, while
 * okTextReply wraps text that is already complete.
 */
#include "api/Replies.h"

#include <utility>

#include "util/JsonText.h"

namespace slotsrv {

namespace {

struct ErrorInfo {
    ErrorCode code;
    int number;
    int http;
};

// Internal must stay the last row, because infoOf falls back to it for a code without a row.
const ErrorInfo kErrors[] = {
    {ErrorCode::BadRequest, 1003, 400},
    {ErrorCode::InvalidKey, 1001, 403},
    {ErrorCode::InvalidToken, 1002, 401},
    {ErrorCode::FacebookTokenInvalid, 190, 401},
    {ErrorCode::UnknownPlayer, 1011, 404},
    {ErrorCode::BadBet, 1004, 400},
    {ErrorCode::NotEnoughCredits, 1005, 402},
    {ErrorCode::BonusNotReady, 1006, 409},
    {ErrorCode::DailyBonusUnavailable, 1007, 409},
    {ErrorCode::UnknownProduct, 1010, 400},
    {ErrorCode::BadSignature, 1009, 403},
    {ErrorCode::OrderAlreadyUsed, 1008, 409},
    {ErrorCode::NotFound, 1012, 404},
    {ErrorCode::Internal, 1500, 500},
};

const ErrorInfo& infoOf(ErrorCode code) {
    for (const ErrorInfo& info : kErrors) {
        if (info.code == code) return info;
    }
    return kErrors[sizeof(kErrors) / sizeof(kErrors[0]) - 1];
}

Reply jsonReply(int status, const Json::Value& body) {
    Reply reply;
    reply.status = status;
    reply.body = writeJson(body);
    return reply;
}

}  // namespace

int errorNumber(ErrorCode code) {
    return infoOf(code).number;
}

// Takes the body by value to add the field to its own copy; a "status" the caller had set is
// overwritten.
Reply okReply(Json::Value body) {
    body["status"] = "ok";
    return jsonReply(200, body);
}

Reply okTextReply(std::string body) {
    Reply reply;
    reply.status = 200;
    reply.body = std::move(body);
    return reply;
}

Reply errorReply(const Error& error) {
    const ErrorInfo& info = infoOf(error.code);
    Json::Value body(Json::objectValue);
    body["status"] = "error";
    body["code"] = info.number;
    // The text of an internal error is replaced, so its details do not reach the client.
    body["message"] = error.code == ErrorCode::Internal ? "internal error" : error.message;
    body["result"]["errorCode"] = info.number;
    return jsonReply(info.http, body);
}

Reply maintenanceReply(int64_t seconds) {
    Json::Value body(Json::objectValue);
    body["status"] = "maintance";
    body["maintance_time"] = Json::Int64(seconds);
    // Maintenance is sent with HTTP 200, so a client must read the status field to notice it.
    return jsonReply(200, body);
}

}  // namespace slotsrv
