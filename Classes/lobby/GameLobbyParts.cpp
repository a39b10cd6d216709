// The game's own lobby pieces. A piece that does not exist yet stays an empty function.
#include "dialogs/FirstPaymentDialog.h"
#include "dialogs/StoreDialog.h"
#include "dialogs/TotalDailyBonusDialog.h"
#include "lobby/LobbyParts.h"
#include "lobby/TopBar.h"
#include "tournament/ZUTQuickMatchLayer.h"

LobbyParts gameLobbyParts() {
    LobbyParts parts;
    parts.createTopBar = [](TopBarDelegate* lobby) -> engine::Node* { return TopBar::create(lobby); };
    parts.setCollectButtonVisible = [](engine::Node* bar, bool visible) {
        static_cast<TopBar*>(bar)->setCollectBtnVisible(visible);
    };
    parts.playCoinAnim = [](engine::Node* bar) { static_cast<TopBar*>(bar)->playCoinAnim(); };
    parts.createQuickMatchPanel = []() -> engine::Node* { return ZUTQuickMatchLayer::create(); };
    parts.createStore = []() -> Dialog* { return StoreDialog::create(); };
    parts.createDailyBonus = []() -> Dialog* { return TotalDailyBonusDialog::create(); };
    parts.createFirstPayment = []() -> Dialog* { return FirstPaymentDialog::create(); };
    return parts;
}
