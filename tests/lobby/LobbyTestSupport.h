// The fixture of the lobby-side scene tests: the network fixture's in-process server acting as
// both lobby and game server, stand-ins for the lobby's pieces that record what the lobby asks of
// them, and queries for the scenes and dialogs on screen.
#pragma once

#include <string>
#include <vector>

#include <json/value.h>

#include "NetworkTest.h"
#include "data/GameInfo.h"
#include "engine/core/Layer.h"

class LobbyPage;

namespace lobbytest {

// A machine page that counts its activations.
class FakeMachine : public engine::Layer {
  public:
    static FakeMachine* create(const GameInfo& info, long long jackpot, LobbyPage* pager);
    int gameId = 0;
    long long jackpot = 0;
    int shown = 0;
    LobbyPage* pager = nullptr;  // borrowed
};

// What the lobby did with its pieces.
struct PieceRecord {
    std::vector<bool> collectVisible;  // every setCollectButtonVisible
    int coinAnims = 0;
    int dailyBonusDialogs = 0;
    int firstPaymentDialogs = 0;
    int storeDialogs = 0;
    int quickMatchPanels = 0;
    bool firstPaymentOpen = true;  // whether the first-purchase factory offers a dialog
};

class LobbyTest : public nettest::NetworkTest {
  protected:
    static constexpr int kMachineIds[] = {2, 3, 14, 17, 21, 22, 27, 29};
    static constexpr int kTopBarHeight = 100;
    static constexpr int kDailyBonusTag = 7001;
    static constexpr int kFirstPaymentTag = 7002;
    static constexpr int kStoreTag = 7003;

    void SetUp() override;
    void TearDown() override;

    // The server's answers to the account, lobby and bonus requests.
    void answerLogin(const std::string& path, const std::string& body, int status = 200);
    // A typical login pointing the game server at this test's server, after `edit`.
    std::string loginBody(const std::function<void(Json::Value&)>& edit = nullptr) const;
    // A lobby configuration listing these game ids.
    static std::string lobbyBody(const std::vector<int>& ids);
    // Games in the data centre as the configuration would leave them.
    static void setGames(const std::vector<int>& ids);

    // Pumps until the running scene holds a T (true) or the time runs out.
    template <typename T>
    bool waitFor(double seconds = kGenerousSeconds) {
        return pumpUntil([this] { return !findAll<T>().empty(); }, seconds);
    }
    template <typename T>
    T* first() const {
        const std::vector<T*> all = findAll<T>();
        return all.empty() ? nullptr : all.front();
    }
    size_t hostCalls(const std::string& method) const;
    size_t requestsTo(const std::string& path) const;
    // Steps real frames until `count` requests reached `path`.
    bool waitForRequests(const std::string& path, size_t count);

    PieceRecord pieces;
};

}  // namespace lobbytest
