// One machine of the lobby, as the lobby configuration lists it.
#pragma once

#include <string>

struct GameInfo {
    std::string gameUrl;  // empty when the server gives none
    int id = 0;           // selects the themed machine; the "gameId" of per-machine requests
    std::string name;     // internal machine name
    bool maintenance = false;
    std::string displayName;
};
