/*
 * Builds the keyed player URL; the key covers the plain id, and only the query value is
 * percent-encoded.
 */
#include "data/LobbyKeyedUrl.h"

#include "app/LobbyServerUrl.h"
#include "network/RequestKey.h"
#include "network/RequestText.h"

std::string playerKeyedUrl(const char* path, const std::string& playerId) {
    const std::string key = requestKey(",playerId=" + playerId);
    return lobbyServerBaseUrl() + path + "?playerId=" + queryValue(playerId) + "&key=" + key;
}
