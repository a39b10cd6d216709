/*
 * Gives each test its own server and working directory, runs the gallery against them and turns
 * the text it prints into numbers. SetUp has to bring the server up before run can use its lobby
 * address, and TearDown undoes both. Runs within one test share the server and the device
 * directory, so a later login shows the balance an earlier purchase left. The log readers are
 * static and need just the output of a finished run.
 */
#include "StoreRun.h"

#include <unistd.h>

#include <regex>

namespace e2e_store {

namespace fs = std::filesystem;

namespace taps {

// Subtracting from 640 turns a height measured from the bottom into one measured from the top: row
// 1 is 374 up, which gives "tap 800 266".
std::string storeBuy(int row) {
    // Rows 66 points apart from y = 440 (design), buy buttons at x = 800.
    return "tap 800 " + std::to_string(640 - (440 - 66 * row));
}

std::string cup(int k) {
    const int column = k % 5;
    const int row = k / 5;
    // Multiplying before halving keeps the 127.5 spacing from losing half a pixel per column:
    // column 1 gives 352, column 2 exactly 480.
    const int x = 225 + column * 255 / 2;
    return "tap " + std::to_string(x) + " " + std::to_string(640 - (145 + 140 * row));
}

}  // namespace taps

void StoreRun::SetUp() {
    dir_ = fs::temp_directory_path() / ("slots-e2e-store-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "server");
    fs::create_directories(SLOTS_SCREENSHOT_DIR);
    ASSERT_TRUE(server_.start(SLOTS_SERVER, (dir_ / "server").string())) << server_.log();
}

void StoreRun::TearDown() {
    // The server stops first because its data lives in the directory deleted next.
    server_.stop();
    fs::remove_all(dir_);
}

gallery_test::HostRun StoreRun::run(const std::string& script, const std::vector<std::string>& hostOptions) {
    gallery_test::HostRun result = gallery_test::runGallery(
        server_.lobbyUrl(), script, (dir_ / "input.txt").string(), (dir_ / "device").string(), hostOptions);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result;
}

std::string StoreRun::screenshot(const std::string& name) {
    return std::string(SLOTS_SCREENSHOT_DIR) + "/" + name + ".png";
}

long long StoreRun::loginBalance(const gallery_test::HostRun& run) {
    std::smatch m;
    if (!std::regex_search(run.output, m, std::regex("gallery: signed in as [^,]+, balance (-?\\d+)")))
        return -1;
    return std::stoll(m[1]);
}

std::vector<long long> StoreRun::payments(const gallery_test::HostRun& run) {
    std::vector<long long> found;
    const std::regex line("gallery: payment, balance (-?\\d+)");
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), line);
         it != std::sregex_iterator(); ++it) {
        found.push_back(std::stoll((*it)[1]));
    }
    return found;
}

long long StoreRun::rowCoins(const gallery_test::HostRun& run, int row) {
    std::smatch m;
    const std::regex line("gallery: store row " + std::to_string(row) +
                          " is \\S+, (\\d+) coins \\+ (\\d+) bonus");
    if (!std::regex_search(run.output, m, line)) return -1;
    return std::stoll(m[1]) + std::stoll(m[2]);
}

size_t StoreRun::count(const gallery_test::HostRun& run, const std::string& text) {
    size_t n = 0;
    // Advancing by one character means overlapping matches count too.
    for (size_t at = run.output.find(text); at != std::string::npos; at = run.output.find(text, at + 1)) ++n;
    return n;
}

}  // namespace e2e_store
