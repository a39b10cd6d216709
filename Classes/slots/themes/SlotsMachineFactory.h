// The one way to build a machine: the lobby's page layer asks for the machine of a game id.
#pragma once

class BasicSlotsScene;
class SlotsSceneDelegate;

// A new auto-released machine for `gameId` with the data centre's jackpot and lobby entry, its
// delegate set (borrowed); null for an id no machine answers to.
BasicSlotsScene* createSlotsMachine(int gameId, SlotsSceneDelegate* delegate);
