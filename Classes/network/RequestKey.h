// The request key of the lobby-server calls: lower-case hex MD5 of the API secret followed by the
// signed text (",name=value" pairs). The secret itself is never sent nor logged.
#pragma once

#include <string>

std::string requestKey(const std::string& signedText);
