// The URLs of the lobby-server requests keyed over the player id alone:
// base URL + "<path>?playerId=<id>&key=<key over ",playerId=<id>">", the id percent-encoded.
#pragma once

#include <string>

std::string playerKeyedUrl(const char* path, const std::string& playerId);
