// The game's own lobby pieces. A piece that does not exist yet stays an empty function.
#include "dialogs/FirstPaymentDialog.h"
#include "dialogs/StoreDialog.h"
#include "dialogs/TotalDailyBonusDialog.h"
#include "lobby/LobbyParts.h"

LobbyParts gameLobbyParts() {
    LobbyParts parts;
    parts.createStore = []() -> Dialog* { return StoreDialog::create(); };
    parts.createDailyBonus = []() -> Dialog* { return TotalDailyBonusDialog::create(); };
    parts.createFirstPayment = []() -> Dialog* { return FirstPaymentDialog::create(); };
    return parts;
}
