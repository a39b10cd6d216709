#include "slots/themes/SlotsMachineFactory.h"

#include "engine/base/Log.h"
#include "slots/BasicSlotsScene.h"

BasicSlotsScene* createSlotsMachine(int gameId, SlotsSceneDelegate* /*delegate*/) {
    engine::log("no machine answers to game id %d yet", gameId);
    return nullptr;
}
