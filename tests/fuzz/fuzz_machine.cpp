// Fuzzes the game itself, not only a decoder: each input is one spin of a real machine on the
// fixed-step director. Its first byte picks one of the eight machines; the rest is the server's
// answer to the spin, carried by the game's own transport from a loopback server.
//
// The cycle must come to an end the player can act on, within a minute of game time: the reels
// rest, the coins shown are the balance, and SPIN can be pressed again; or a dialog says what
// went wrong. A machine left spinning or locked with nothing to press is a finding.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "GameStage.h"
#include "data/DataCenter.h"
#include "dialogs/ConnectionErrorDialog.h"
#include "dialogs/MaintenanceDialog.h"
#include "engine/core/Scene.h"
#include "slots/SlotsSceneDelegate.h"
#include "slots/ThemedSlotsScene.h"
#include "slots/themes/SlotsMachineFactory.h"
#include "ui/KVButton.h"
#include "ui/NumberLabel.h"

namespace {

const int kGameIds[] = {2, 3, 14, 21, 17, 22, 27, 29};
constexpr int kLongestCycleFrames = 60 * 60;
constexpr double kLongestAnswerSeconds = 10;

struct QuietPages : SlotsSceneDelegate {
    void playParticleAnim() override {}
    void prePage() override {}
    void nextPage() override {}
};

// The data centre as after a login, talking to the stage's server.
void signedIn(const std::string& url) {
    DataCenter& dc = *Singleton<DataCenter>::getInstance();
    dc.setCoin(1000000);
    dc.betLevels = {100, 200, 500, 1000};
    dc.betIndex = 0;
    dc.experience = 0;
    dc.level = 1;
    dc.levelMaxXp = 1000;
    dc.leveledUp = false;
    dc.levelUpBonus = 0;
    dc.underMaintenance = false;
    dc.adInterval = 0;
    dc.rateType = 0;
    dc.jackpotAmount = 0;
    dc.games.clear();
    dc.gameServerUrl = url;
    dc.playerId = "fuzz-player";
    dc.token = "fuzz-token";
}

bool dialogOpen(const fuzz::GameStage& stage) {
    bool open = false;
    stage.forEachNode([&open](engine::Node* node) {
        open = open || dynamic_cast<ConnectionErrorDialog*>(node) || dynamic_cast<MaintenanceDialog*>(node);
    });
    return open;
}

bool readyForAnotherSpin(ThemedSlotsScene* machine) {
    const NumberLabel* coins = machine->getCoinsLabel();
    const long long balance = Singleton<DataCenter>::getInstance()->getCoin();
    return !machine->getCurrentRequest() && machine->allReelsStopped() &&
           coins->getTargetValue() == balance && coins->getCurrentValue() == balance &&
           machine->getButton(BottomBarButton::Spin)->isEnabled();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::GameStage& stage = fuzz::GameStage::get();
    stage.answerWith(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    signedIn(stage.url());
    QuietPages pages;
    {
        auto* machine = static_cast<ThemedSlotsScene*>(createSlotsMachine(kGameIds[data[0] % 8], &pages));
        FUZZ_CHECK(machine);
        engine::Scene* holder = engine::Scene::create();
        holder->addChild(machine);
        stage.present(holder);
        machine->onShow();
        machine->spinAction();
        FUZZ_CHECK(
            stage.pumpUntil([machine] { return !machine->getCurrentRequest(); }, kLongestAnswerSeconds));
        bool ended = false;
        for (int frame = 0; frame < kLongestCycleFrames && !ended; ++frame) {
            stage.step();
            ended = dialogOpen(stage) || readyForAnotherSpin(machine);
        }
        FUZZ_CHECK(ended);
    }
    FUZZ_CHECK(stage.endInput());
    return 0;
}
