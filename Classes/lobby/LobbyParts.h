// The pieces the lobby holds that other parts of the game build: the machines, the top bar, the
// tournament panel and the store and bonus dialogs. The lobby reaches them only through this
// table, so its own behaviour can be tested with simple stand-ins in their place; an empty
// function leaves that piece out.
#pragma once

#include <functional>

namespace engine {
class Node;
}
class Dialog;
class LobbyPage;
class TopBarDelegate;
struct GameInfo;

struct LobbyParts {
    // The machine layer of a game entry, with the page layer as its paging delegate; null when no
    // machine has the entry's id.
    std::function<engine::Node*(const GameInfo& info, long long jackpot, LobbyPage* pager)> createMachine;
    // The machine unlocks its buttons and shows its jackpot.
    std::function<void(engine::Node* machine)> showMachine;

    // The top bar, whose buttons call the lobby's onBuyCoins, onSettings and onCollectBonus.
    std::function<engine::Node*(TopBarDelegate* lobby)> createTopBar;
    std::function<void(engine::Node* topBar, bool visible)> setCollectButtonVisible;
    std::function<void(engine::Node* topBar)> playCoinAnim;

    std::function<engine::Node*()> createQuickMatchPanel;

    std::function<Dialog*()> createStore;
    std::function<Dialog*()> createDailyBonus;
    // Null when no first-purchase offer is open.
    std::function<Dialog*()> createFirstPayment;
};

// The pieces the lobby uses now: the game's own (gameLobbyParts) unless replaced.
const LobbyParts& lobbyParts();
void setLobbyParts(LobbyParts parts);
// The game's own pieces.
LobbyParts gameLobbyParts();
