// The lobby server's base URL (ends with "/"): the build setting, or on desktop and test builds the
// environment variable SLOTS_LOBBY_URL when it is set.
#pragma once

#include <string>

std::string lobbyServerBaseUrl();
