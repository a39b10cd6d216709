/*
 * Maps an access token to a stable identity and display name by text rules alone, testing the
 * refused forms first, then the development form, then falling back to a digest.
 */
#include "game/FacebookIdentity.h"

#include <cctype>

#include "util/Crypto.h"

namespace slotsrv {

namespace {

bool isDevName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // The unsigned type matters: std::isalnum is undefined for negative values other than EOF.
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    }
    return true;
}

}  // namespace

Result<FacebookIdentity> facebookIdentity(const std::string& accessToken) {
    if (accessToken.empty() || accessToken.rfind("expired", 0) == 0 || accessToken.rfind("invalid", 0) == 0) {
        return makeError(ErrorCode::FacebookTokenInvalid, "Facebook access token is not valid");
    }
    const std::string prefix = "fbdev-";
    // A bad name after the prefix is not an error: "fbdev-a b" falls through to the digest.
    if (accessToken.rfind(prefix, 0) == 0 && isDevName(accessToken.substr(prefix.size()))) {
        const std::string name = accessToken.substr(prefix.size());
        return FacebookIdentity{name, name};
    }
    const std::string digest = sha256Hex(accessToken).substr(0, 16);
    return FacebookIdentity{digest, "Facebook " + digest.substr(0, 6)};
}

}  // namespace slotsrv
