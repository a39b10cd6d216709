// Spin answers for the machine tests, written as the server writes them, and a fixture that puts a
// real machine in front of an in-process server answering them.
#pragma once

#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "MachineFixture.h"
#include "TestServer.h"
#include "slots/SlotsSceneDelegate.h"

class ThemedSlotsScene;

namespace machinetest {

struct Line {
    std::vector<int> rows;    // per reel, 0 = top
    std::vector<int> choose;  // per reel, 1 = part of the win
    int win = 0;
    int lineIndex = 1;
};

// One answer. The matrix is per reel, top row first.
struct Answer {
    std::string status = "ok";
    std::vector<std::vector<int>> matrix;
    std::vector<std::vector<int>> jackpot;  // empty: all zeros
    std::vector<std::vector<int>> choose;   // empty: all zeros
    std::vector<Line> lines;
    int win = 0;
    int winTypes = 0;     // how many of tiny, small, middle, high
    int bigWinTypes = 0;  // how many of big, super, mega
    bool winJackpot = false;
    long long jackpotWin = 0;
    long long credits = 100000;
    bool levelUp = false;
    long long pool = 5000000;
    int spins = 1;  // entries of "data"

    Json::Value json() const;
    std::string text() const;
};

// A plain matrix of `rows` rows with no line across it: reel i shows i + 1 everywhere.
std::vector<std::vector<int>> quietMatrix(int rows);

struct CountingPages : SlotsSceneDelegate {
    int previous = 0;
    int next = 0;
    int particles = 0;
    void playParticleAnim() override { ++particles; }
    void prePage() override { ++previous; }
    void nextPage() override { ++next; }
};

class SpinTest : public MachineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The machine of `gameId` on screen, talking to this test's server.
    ThemedSlotsScene* open(int gameId);
    // The next answers the server gives, in order; the last one repeats.
    void script(const std::vector<Answer>& answers);
    void script(const Answer& answer) { script(std::vector<Answer>{answer}); }
    // Steps frames until the machine's request has been answered (false after 5 s of real time).
    bool awaitAnswer();
    // Steps until every reel rests (false after `seconds` of frames).
    bool awaitSettled(float seconds = 5.0f);
    size_t spinRequests() const;

    std::unique_ptr<nettest::TestServer> server_;
    CountingPages pages_;
    ThemedSlotsScene* machine_ = nullptr;

  private:
    struct Script;
    std::shared_ptr<Script> script_;
};

}  // namespace machinetest
