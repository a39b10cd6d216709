#include "app/LobbyServerUrl.h"

#include <cstdlib>

#include "BuildSettings.h"

std::string lobbyServerBaseUrl() {
    const char* fromEnvironment = settings::kReadEnvironment ? std::getenv("SLOTS_LOBBY_URL") : nullptr;
    if (!fromEnvironment || !*fromEnvironment) return settings::kLobbyServerUrl;
    // Paths are appended directly, so the base must end with its separator.
    std::string url = fromEnvironment;
    if (url.back() != '/') url += '/';
    return url;
}
