// Fuzzes the game's sign-in: the loading scene's guest login, the download screen and the lobby
// with the game's own pieces, on the fixed-step director. The input is the server's answers,
// separated by NUL bytes: the login, the lobby configuration, then one for every other request;
// "@GAME@" in them stands for the stage's own address (the game server the login names).
//
// The sign-in must come to an end the player can act on within a minute of game time: the lobby
// on screen (given three seconds more for its own requests), or a dialog open. A screen left with
// nothing to press is a finding.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "GameStage.h"
#include "dialogs/Dialog.h"
#include "lobby/LobbyLoadingScene.h"
#include "lobby/LobbyScene.h"

namespace {

constexpr long long kLongestSignInFrames = 60 * 60;
// Once on screen, the lobby's own requests and what they open get three seconds.
constexpr long long kLobbyFrames = 3 * 60;

template <typename T>
T* find(const fuzz::GameStage& stage) {
    T* found = nullptr;
    stage.forEachNode([&found](engine::Node* node) {
        if (!found) found = dynamic_cast<T*>(node);
    });
    return found;
}

std::vector<std::string> splitAnswers(const uint8_t* data, size_t size, const std::string& gameServer) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && parts.size() < 3) {
            parts.emplace_back();
        } else {
            parts.back().push_back(char(data[i]));
        }
    }
    parts.resize(3);
    for (std::string& part : parts) {
        for (size_t at = part.find("@GAME@"); at != std::string::npos; at = part.find("@GAME@", at))
            part.replace(at, 6, gameServer);
    }
    return parts;
}

// Milliseconds of the stage's frames, so the splash's two seconds are frames too.
int64_t frameClock() {
    return 1'000'000 + fuzz::GameStage::get().frames() * 1000 / 60;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameStage& stage = fuzz::GameStage::get();
    std::vector<std::string> answers = splitAnswers(data, size, stage.url());
    stage.answerByPath({{"/player/create", answers[0]},
                        {"/player/login_facebook_mobile", answers[0]},
                        {"/app/lobbyConfigure.reskin", answers[1]}},
                       answers[2]);
    setenv("SLOTS_LOBBY_URL", (stage.url() + "/").c_str(), 1);
    LobbyLoadingScene::useClock(&frameClock);
    stage.present(LobbyLoadingScene::scene());
    if (LobbyLoadingScene* splash = find<LobbyLoadingScene>(stage)) splash->onClickGuestLogin();
    bool ended = false;
    long long lobbySince = -1;
    for (long long frame = 0; frame < kLongestSignInFrames && !ended; ++frame) {
        // The answers travel in real time: a little of it between frames.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        stage.step();
        if (lobbySince < 0 && find<LobbyScene>(stage)) lobbySince = frame;
        ended = find<Dialog>(stage) || (lobbySince >= 0 && frame - lobbySince >= kLobbyFrames);
    }
    FUZZ_CHECK(ended);
    FUZZ_CHECK(stage.endInput());
    return 0;
}
