/*
 * Builds a themed machine from two lookups by game id: the theme row, without which nothing is
 * built, and the lobby entry, which has a fallback.
 */
#include "slots/themes/SlotsMachineFactory.h"

#include <algorithm>

#include "data/DataCenter.h"
#include "engine/base/Log.h"
#include "slots/ThemedSlotsScene.h"
#include "slots/themes/SlotsTheme.h"

BasicSlotsScene* createSlotsMachine(int gameId, SlotsSceneDelegate* delegate) {
    const SlotsTheme* theme = findSlotsTheme(gameId);
    if (!theme) {
        engine::log("no machine answers to game id %d", gameId);
        return nullptr;
    }
    const DataCenter* data = Singleton<DataCenter>::getInstance();
    auto entry = std::find_if(data->games.begin(), data->games.end(),
                              [gameId](const GameInfo& g) { return g.id == gameId; });
    GameInfo game;
    if (entry != data->games.end()) {
        game = *entry;
    } else {
        // A game absent from the lobby list can still open: it gets the requested id and the theme
        // word as its name, and the other fields stay as default construction left them.
        game.id = gameId;
        game.name = theme->word;
    }
    ThemedSlotsScene* machine = ThemedSlotsScene::create(data->jackpotAmount, game, *theme);
    if (machine) machine->setDelegate(delegate);
    return machine;
}
