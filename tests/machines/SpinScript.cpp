/*
 * Renders spin answers as JSON text and serves them to a real machine through an in-process
 * server. script() turns each Answer into text and stores it in a shared Script, and the handlers
 * of both spin routes draw from that list through take(). Test and handlers share the list, so
 * both sides lock its mutex. open() has to come before the wait methods, which use machine_
 * unchecked and step frames until the request is gone or the reels rest.
 */
#include "SpinScript.h"

#include <json/writer.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "data/DataCenter.h"
#include "slots/SlotsColumn.h"
#include "slots/ThemedSlotsScene.h"
#include "slots/themes/SlotsMachineFactory.h"

namespace machinetest {

namespace {

// Starting from arrayValue makes an empty matrix come out as [] and not as null.
Json::Value intMatrix(const std::vector<std::vector<int>>& m) {
    Json::Value out(Json::arrayValue);
    for (const auto& reel : m) {
        Json::Value column(Json::arrayValue);
        for (int v : reel) column.append(v);
        out.append(column);
    }
    return out;
}

Json::Value ints(const std::vector<int>& list) {
    Json::Value out(Json::arrayValue);
    for (int v : list) out.append(v);
    return out;
}

// Each reel keeps its own length: {{7,8},{9}} gives {{0,0},{0}}.
std::vector<std::vector<int>> zerosLike(const std::vector<std::vector<int>>& m) {
    std::vector<std::vector<int>> zeros;
    for (const auto& reel : m) zeros.emplace_back(reel.size(), 0);
    return zeros;
}

// Numbers the first `count` names from 1, so 2 gives TINY_WIN 1 and SMALL_WIN 2. Nothing checks
// `count` against the length of `names`.
Json::Value winKeys(int count, const char* const* names) {
    Json::Value out(Json::objectValue);
    for (int i = 0; i < count; ++i) out[names[i]] = i + 1;
    return out;
}

}  // namespace

std::vector<std::vector<int>> quietMatrix(int rows) {
    std::vector<std::vector<int>> m;
    for (int reel = 0; reel < 5; ++reel) m.emplace_back(static_cast<size_t>(rows), reel + 1);
    return m;
}

Json::Value Answer::json() const {
    Json::Value root(Json::objectValue);
    root["status"] = status;
    if (status == "maintance") root["maintance_time"] = 300;
    Json::Value data(Json::objectValue);
    data["win"] = win;
    data["total_win"] = win;
    data["matrix"] = intMatrix(matrix);
    data["wild_matrix"] = intMatrix(zerosLike(matrix));
    // The filler takes its shape from `matrix`; a matrix given by the test is sent as it is,
    // without a check that the shapes agree.
    data["choose"] = intMatrix(choose.empty() ? zerosLike(matrix) : choose);
    data["jckpot_mx"] = intMatrix(jackpot.empty() ? zerosLike(matrix) : jackpot);
    data["win_jackpot"] = winJackpot;
    data["jackpot_win"] = Json::Int64(jackpotWin);
    Json::Value combinations(Json::arrayValue);
    for (const Line& line : lines) {
        Json::Value c(Json::objectValue);
        c["win"] = line.win;
        c["element"] = 1;
        c["lineIndex"] = line.lineIndex;
        c["winLine"] = ints(line.rows);
        c["lineChoose"] = ints(line.choose);
        combinations.append(c);
    }
    data["combinations"] = combinations;

    Json::Value result(Json::objectValue);
    result["data"] = Json::Value(Json::arrayValue);
    // Every entry is a copy of the same data: spins = 3 sends three equal results, and 0 leaves
    // the array empty.
    for (int i = 0; i < spins; ++i) result["data"].append(data);
    result["account"]["credits"] = Json::Int64(credits);
    result["account"]["is_level_up"] = levelUp;
    result["account"]["level_up_bonus"] = levelUp ? 1000 : 0;
    result["jackpot"]["jackpot_pool"] = Json::Int64(pool);
    static const char* const kWins[] = {"TINY_WIN", "SMALL_WIN", "MIDDLE_WIN", "HIGH_WIN"};
    static const char* const kBig[] = {"BIG_WIN", "SUPER_WIN", "MEGA_WIN"};
    Json::Value types = winKeys(winTypes, kWins);
    // Big wins join the same object, each with the value 1 in place of its number: winTypes 2 and
    // bigWinTypes 1 give TINY_WIN 1, SMALL_WIN 2, BIG_WIN 1.
    for (const auto& name : winKeys(bigWinTypes, kBig).getMemberNames()) types[name] = 1;
    result["win_type"] = types;
    root["result"] = result;
    return root;
}

std::string Answer::text() const {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, json());
}

struct SpinTest::Script {
    std::mutex mutex;
    std::vector<std::string> bodies;
    size_t next = 0;
    std::string take() {
        std::lock_guard<std::mutex> lock(mutex);
        if (bodies.empty()) return "{}";
        // The index stops at the last body: with two bodies, four calls return the first, then the
        // second three times.
        const std::string& body = bodies[std::min(next, bodies.size() - 1)];
        ++next;
        return body;
    }
};

void SpinTest::SetUp() {
    MachineTest::SetUp();
    server_ = std::make_unique<nettest::TestServer>();
    script_ = std::make_shared<Script>();
    // The handlers capture this pointer by value and so keep the list alive themselves. script()
    // must therefore refill this object, not replace it.
    std::shared_ptr<Script> answers = script_;
    for (const char* path : {"/app/quorvelTypeA.spin", "/app/quorvelTypeB.spin"}) {
        server_->route(path, [answers](const nettest::Exchange&) {
            nettest::Reply reply;
            reply.body = answers->take();
            return reply;
        });
    }
    data().gameServerUrl = server_->url();
}

void SpinTest::TearDown() {
    // A transfer still running holds itself until the main loop hears its end: let every one end.
    if (machine_) awaitAnswer();
    // At least 100 ms of real time, with the main loop stepped throughout, while the server is
    // still up.
    for (int frame = 0; frame < 50; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        step();
    }
    machine_ = nullptr;
    server_.reset();
    MachineTest::TearDown();
}

ThemedSlotsScene* SpinTest::open(int gameId) {
    machine_ = static_cast<ThemedSlotsScene*>(createSlotsMachine(gameId, &pages_));
    present(machine_);
    return machine_;
}

void SpinTest::script(const std::vector<Answer>& answers) {
    std::lock_guard<std::mutex> lock(script_->mutex);
    // Clearing and rewinding under one lock keeps a request from seeing the new list with the old
    // position.
    script_->bodies.clear();
    for (const Answer& answer : answers) script_->bodies.push_back(answer.text());
    script_->next = 0;
}

bool SpinTest::awaitAnswer() {
    // Real time, because the answer arrives over a real transfer; stepping lets the main loop take
    // it in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (machine_->getCurrentRequest()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step();
    }
    return true;
}

bool SpinTest::awaitSettled(float seconds) {
    // Counts 60 steps to a second without sleeping, so 5.0 means at most 300 steps.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        if (machine_->allReelsStopped()) return true;
        step();
    }
    // The last step may be the one that stopped the reels, so they are checked once more.
    return machine_->allReelsStopped();
}

size_t SpinTest::spinRequests() const {
    return server_->received().size();
}

}  // namespace machinetest
