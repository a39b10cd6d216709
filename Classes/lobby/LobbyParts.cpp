/*
 * Keeps one shared table, built on first use; setLobbyParts replaces it whole.
 */
#include "lobby/LobbyParts.h"

namespace {

LobbyParts& installed() {
    static LobbyParts parts = gameLobbyParts();
    return parts;
}

}  // namespace

const LobbyParts& lobbyParts() {
    return installed();
}

void setLobbyParts(LobbyParts parts) {
    installed() = std::move(parts);
}
