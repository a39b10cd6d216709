// Offline development rule for Facebook logins (there is no Facebook to ask): an access token
// "fbdev-<name>" (letters, digits, '-', '_', up to 64) is the Facebook user <name>; any other
// token is a user of its own, named by the first 16 hex digits of the token's SHA-256, so the same
// token always finds the same account. Empty tokens and tokens starting with "expired" or
// "invalid" are refused like an expired Facebook token (error code 190).
#pragma once

#include <string>

#include "util/Result.h"

namespace slotsrv {

struct FacebookIdentity {
    std::string identity;
    std::string name;
};

Result<FacebookIdentity> facebookIdentity(const std::string& accessToken);

}  // namespace slotsrv
