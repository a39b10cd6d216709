/*
 * Computes the expected key from the request's own parameters and compares it with the one sent.
 */
#include "api/RequestKey.h"

#include <cctype>

#include "util/Crypto.h"

namespace slotsrv {

std::string RequestKey::keyFor(const std::string& signedText) const {
    return md5Hex(secret_ + signedText);
}

Status RequestKey::check(const ApiRequest& request, std::initializer_list<const char*> names) const {
    std::string signedText;
    // A missing parameter signs as empty: playerId 7 without gameId gives ",playerId=7,gameId=".
    for (const char* name : names) signedText += std::string(",") + name + "=" + request.param(name);
    std::string key = request.param("key");
    // Lets clients send upper-case hex; the cast avoids passing tolower a negative value.
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (!constantTimeEquals(key, keyFor(signedText))) return makeError(ErrorCode::InvalidKey, "invalid key");
    return Status::success();
}

}  // namespace slotsrv
