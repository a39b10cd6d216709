// The game's own lobby pieces: the machines, the top bar, the tournament panel and the dialogs.
#include "dialogs/FirstPaymentDialog.h"
#include "dialogs/StoreDialog.h"
#include "dialogs/TotalDailyBonusDialog.h"
#include "lobby/LobbyPage.h"
#include "lobby/LobbyParts.h"
#include "lobby/TopBar.h"
#include "slots/BasicSlotsScene.h"
#include "slots/themes/SlotsMachineFactory.h"
#include "tournament/ZUTQuickMatchLayer.h"

LobbyParts gameLobbyParts() {
    LobbyParts parts;
    // The factory reads the jackpot and the entry from the data centre, as the page layer does.
    parts.createMachine = [](const GameInfo& info, long long /*jackpot*/, LobbyPage* pager) -> engine::Node* {
        return createSlotsMachine(info.id, pager);
    };
    parts.showMachine = [](engine::Node* machine) { static_cast<BasicSlotsScene*>(machine)->onShow(); };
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
