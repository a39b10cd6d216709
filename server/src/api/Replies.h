// The shapes of every answer: {"status": "ok", ...}, {"status": "maintance", "maintance_time": n}
// and the error answer {"status": "error", "code": n, "message": text, "result": {"errorCode": n}}
// with an HTTP status that fits the error.
#pragma once

#include <json/value.h>

#include "api/ApiRequest.h"
#include "util/Result.h"

namespace slotsrv {

// `body` gains "status": "ok".
Reply okReply(Json::Value body);
// An ok answer already written as JSON text (holding its "status": "ok").
Reply okTextReply(std::string body);
Reply errorReply(const Error& error);
Reply maintenanceReply(int64_t seconds);

// The numeric "code" of an error (190 for a Facebook token the client must renew).
int errorNumber(ErrorCode code);

}  // namespace slotsrv
