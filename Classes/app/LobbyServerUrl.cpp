#include "app/LobbyServerUrl.h"

#include <cstdlib>

#include "BuildSettings.h"
#include "engine/platform/Session.h"

std::string lobbyServerBaseUrl() {
    if (!settings::kReadEnvironment) return settings::kLobbyServerUrl;
    // The environment is the host's: a recorded session keeps the value, a replay gives it back.
    std::string url = engine::session().hostCall("getenv", "SLOTS_LOBBY_URL", [] {
        const char* value = std::getenv("SLOTS_LOBBY_URL");
        return std::string(value ? value : "");
    });
    if (url.empty()) return settings::kLobbyServerUrl;
    // Paths are appended directly, so the base must end with its separator.
    if (url.back() != '/') url += '/';
    return url;
}
