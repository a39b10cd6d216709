// The game's own lobby pieces. A piece that does not exist yet stays an empty function.
#include "lobby/LobbyParts.h"

LobbyParts gameLobbyParts() {
    return LobbyParts{};
}
