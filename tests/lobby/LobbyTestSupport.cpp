#include "LobbyTestSupport.h"

#include <chrono>
#include <cstdlib>

#include "Answers.h"
#include "data/DataCenter.h"
#include "dialogs/Dialog.h"
#include "dialogs/GameExitDialog.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "lobby/LobbyLoadingScene.h"
#include "lobby/LobbyParts.h"

namespace lobbytest {

namespace {

Dialog* taggedDialog(int tag, int& counter) {
    Dialog* dialog = Dialog::create();
    if (dialog) dialog->setTag(tag);
    ++counter;
    return dialog;
}

// The same ids as kMachineIds in the header, so a change to one list needs the other changed too.
// An id outside it, such as 99, serves the tests as an unknown machine.
bool knownMachine(int id) {
    for (int known : {2, 3, 14, 17, 21, 22, 27, 29})
        if (known == id) return true;
    return false;
}

}  // namespace

// The size is not arbitrary: the paging tests expect machines to slide by exactly this width of
// 960. Returns null if the object cannot be created.
FakeMachine* FakeMachine::create(const GameInfo& info, long long jackpot, LobbyPage* pager) {
    FakeMachine* machine = engine::createRef<FakeMachine>();
    if (!machine) return nullptr;
    machine->gameId = info.id;
    machine->jackpot = jackpot;
    machine->pager = pager;
    machine->setContentSize(engine::Size(960, 640));
    return machine;
}

void LobbyTest::SetUp() {
    // Must come first, because the addresses below are taken from the server it provides.
    NetworkTest::SetUp();
    setenv("SLOTS_LOBBY_URL", server.url("/").c_str(), 1);
    // A static flag outlives the test that set it. Left true, it would make the back key act as if
    // an exit dialog were already open.
    GameExitDialog::s_bIsShown = false;
    DataCenter* data = Singleton<DataCenter>::getInstance();
    data->gameServerUrl = server.url();
    data->playerId = "123";
    data->token = "tok";
    // The loading scene leaves these loaded for every later scene.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("ui/reskin/loadingScene.plist", "ui/reskin/loadingScene.pvr.ccz");
    frames->addSpriteFramesWithFile("ui/reskin/dialog.plist", "ui/reskin/dialog.pvr.ccz");

    // Several of these functions capture this fixture, so they must not stay installed after it is
    // gone. TearDown replaces them.
    LobbyParts parts;
    // Null for an unknown id is what leads the page to log the id and skip it.
    parts.createMachine = [](const GameInfo& info, long long jackpot, LobbyPage* pager) -> engine::Node* {
        return knownMachine(info.id) ? FakeMachine::create(info, jackpot, pager) : nullptr;
    };
    parts.showMachine = [](engine::Node* machine) { ++static_cast<FakeMachine*>(machine)->shown; };
    // The delegate is dropped, so this bar cannot report any press; tests call the lobby's
    // handlers themselves.
    parts.createTopBar = [](TopBarDelegate*) -> engine::Node* {
        engine::Node* bar = engine::Node::create();
        bar->setContentSize(engine::Size(960, kTopBarHeight));
        return bar;
    };
    parts.setCollectButtonVisible = [this](engine::Node*, bool visible) {
        pieces.collectVisible.push_back(visible);
    };
    parts.playCoinAnim = [this](engine::Node*) { ++pieces.coinAnims; };
    parts.createQuickMatchPanel = [this]() -> engine::Node* {
        ++pieces.quickMatchPanels;
        engine::Node* panel = engine::Node::create();
        // The tournament panel test finds the panel by this size, so no other direct child of the
        // lobby should share it.
        panel->setContentSize(engine::Size(200, 300));
        return panel;
    };
    parts.createStore = [this] { return taggedDialog(kStoreTag, pieces.storeDialogs); };
    parts.createDailyBonus = [this] { return taggedDialog(kDailyBonusTag, pieces.dailyBonusDialogs); };
    // When no offer is open the factory returns null and the counter stays as it was.
    parts.createFirstPayment = [this]() -> Dialog* {
        return pieces.firstPaymentOpen ? taggedDialog(kFirstPaymentTag, pieces.firstPaymentDialogs) : nullptr;
    };
    setLobbyParts(parts);
}

void LobbyTest::TearDown() {
    // Leave the scenes while the main loop still runs: their requests are cancelled, and the
    // transfers already under way publish and give their requests back before the engine resets.
    runScene(engine::Scene::create());
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    // The condition looks at nothing but the clock, so this pumps the full 400 ms even when no
    // request is left.
    pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    // Safe to swap only now that the lobby has been left, since its scene may use the pieces until
    // then.
    setLobbyParts(gameLobbyParts());
    LobbyLoadingScene::useClock(nullptr);
    unsetenv("SLOTS_LOBBY_URL");
    // Last, because everything above still relies on the server and the main loop.
    NetworkTest::TearDown();
}

void LobbyTest::answerLogin(const std::string& path, const std::string& body, int status) {
    server.answer(path, body, status);
}

// The edit runs after the address is filled in, so a test can also replace that address.
std::string LobbyTest::loginBody(const std::function<void(Json::Value&)>& edit) const {
    const std::string game = server.url();
    return nettest::body(nettest::typicalLogin(), [&](Json::Value& answer) {
        answer["classic_slots_api_secure"] = game;
        if (edit) edit(answer);
    });
}

// Only the games member is replaced; the rest stays as in the typical answer. Starting from an
// array value makes an empty list come out as [] and not as null.
std::string LobbyTest::lobbyBody(const std::vector<int>& ids) {
    return nettest::body(nettest::typicalLobbyConfiguration(), [&](Json::Value& answer) {
        Json::Value games(Json::arrayValue);
        for (int id : ids) {
            Json::Value game;
            game["id"] = id;
            game["name"] = "machine" + std::to_string(id);
            games.append(game);
        }
        answer["games"] = games;
    });
}

// Clearing first lets a test set the list again for each lobby it starts. Only the id is filled
// in, so other members keep their defaults.
void LobbyTest::setGames(const std::vector<int>& ids) {
    DataCenter* data = Singleton<DataCenter>::getInstance();
    data->games.clear();
    for (int id : ids) {
        GameInfo info;
        info.id = id;
        data->games.push_back(info);
    }
}

// The whole line has to match, so a logged call with anything after the method name would not be
// counted.
size_t LobbyTest::hostCalls(const std::string& method) const {
    size_t n = 0;
    for (const std::string& line : logs()) n += line == "jni:" + method;
    return n;
}

// Counts all requests the server has recorded so far. A test that starts several lobbies has to
// compare with an earlier count.
size_t LobbyTest::requestsTo(const std::string& path) const {
    size_t n = 0;
    for (const nettest::Exchange& exchange : server.received()) n += exchange.path == path;
    return n;
}

bool LobbyTest::waitForRequests(const std::string& path, size_t count) {
    // At least, not exactly: a further request arriving within the same frame must not make the
    // wait miss its moment.
    return pumpUntil([&] { return requestsTo(path) >= count; });
}

}  // namespace lobbytest
