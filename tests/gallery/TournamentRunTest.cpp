// The tournament panel in the desktop host against a real slots-server with short rounds and bots:
// the gallery's tournament screen joins a round at its start, spins, and follows the round through
// the panel's polls. The countdown follows the server's round, the rank list shows the player after
// the spins, and the round's end offers the result dialog to the player, who scored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "GalleryHost.h"
#include "ScriptSteps.h"
#include "ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr long long kMatchSeconds = 18;
constexpr long long kFrozenSeconds = 12;
// The spins this seed gives win 1100, 0 and 850: a score in the round whatever the bots do.
const std::vector<std::string> kSettings = {"--tour_fast_match",  std::to_string(kMatchSeconds),
                                            "--tour_fast_frozen", std::to_string(kFrozenSeconds),
                                            "--tour_bots",        "3",
                                            "--spin_seed",        "7"};
// Host seconds from its start to the screen's first poll, about; the host starts that long before
// a round does, so the panel's first answer is of the new round.
constexpr double kLeadSeconds = 2.0;

struct Answer {
    int status;
    long long tour;
    long long serverLeft;
    long long countdown;
};

std::vector<Answer> answersIn(const std::string& output) {
    static const std::regex line(
        "gallery: match answer status (\\d) tour (\\d+), server says (-?\\d+) s left, countdown (-?\\d+) s");
    std::vector<Answer> out;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator();
         ++it) {
        out.push_back(
            Answer{std::stoi((*it)[1]), std::stoll((*it)[2]), std::stoll((*it)[3]), std::stoll((*it)[4])});
    }
    return out;
}

double unixNow() {
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

class TournamentRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("slots-tournament-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "server");
        fs::create_directories(shots());
    }
    void TearDown() override {
        server_.stop();
        fs::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string shots() { return std::string(SLOTS_SCREENSHOTS) + "/tournament/"; }

    // Starts the server and returns the start of its rounds: the minute it first started in.
    long long startServer() {
        for (;;) {
            const long long before = static_cast<long long>(unixNow()) / 60;
            if (!server_.start(SLOTS_SERVER, path("server"), kSettings)) return -1;
            if (static_cast<long long>(unixNow()) / 60 == before) return before * 60;
            // The minute turned while it started: its rounds may begin at either.
            server_.stop();
            fs::remove_all(dir_ / "server");
            fs::create_directories(dir_ / "server");
        }
    }

    fs::path dir_;
    gallery_test::ServerProcess server_;
};

TEST_F(TournamentRunTest, ThePanelFollowsARoundFromTheSpinsToTheResultDialog) {
    const long long epoch = startServer();
    ASSERT_GT(epoch, 0) << server_.log();
    const long long cycle = kMatchSeconds + kFrozenSeconds;
    const double now = unixNow();
    const long long nextRound =
        epoch + cycle * static_cast<long long>((now + kLeadSeconds + 0.5 - epoch) / cycle + 1);
    std::this_thread::sleep_for(duration<double>(static_cast<double>(nextRound) - kLeadSeconds - now));

    const std::string rankShot = shots() + "host_panel_rank_list.png";
    const std::string dialogShot = shots() + "host_result_dialog.png";
    // The tournament button, then three spins early in the round, each once the previous one is back;
    // a later poll in the round shows the rank list, one in the frozen phase the dialog.
    using script_steps::awaitLine;
    const std::string spin = "tap 560 528\n" + awaitLine("gallery: spin won");
    const std::string script = "wait 2\ntap 840 528\n" + awaitLine("gallery: lobby lists") + spin + spin +
                               spin + awaitLine("gallery: rank list shows me at # ") + "screenshot " +
                               rankShot + "\n" + awaitLine("gallery: result dialog: ") +
                               "wait 0.5\nscreenshot " + dialogShot + "\n";
    const gallery_test::HostRun run =
        gallery_test::runGallery(server_.lobbyUrl(), script, path("input.txt"), path("device"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.has("gallery: tournament screen, logging in")) << run.output;

    // The countdown shows the server's time left plus the panel's 5 s of slack, ticked once.
    const std::vector<Answer> answers = answersIn(run.output);
    ASSERT_GE(answers.size(), 3u) << run.output;
    for (const Answer& a : answers) {
        EXPECT_NEAR(a.countdown, a.serverLeft + 4, 5) << run.output;
        EXPECT_LE(a.serverLeft, a.status == 0 ? kMatchSeconds : kFrozenSeconds) << run.output;
    }
    // The round's answers while it runs, then the same round frozen.
    const long long tour = answers[0].tour;
    size_t frozen = 0;
    while (frozen < answers.size() && answers[frozen].status == 0) ++frozen;
    ASSERT_GE(frozen, 2u) << run.output;
    ASSERT_LT(frozen, answers.size()) << run.output;
    for (size_t i = 0; i <= frozen; ++i) EXPECT_EQ(answers[i].tour, tour) << run.output;
    EXPECT_EQ(answers[frozen].status, 1) << run.output;

    // After the spins the player's own row is in the rank list; the round's end brings the dialog.
    const size_t spun = run.output.find("gallery: spin won 1100");
    const size_t ranked = run.output.find("gallery: rank list shows me at # ");
    const size_t offered = run.output.find("gallery: result dialog: ");
    ASSERT_NE(spun, std::string::npos) << run.output;
    ASSERT_NE(ranked, std::string::npos) << run.output;
    ASSERT_NE(offered, std::string::npos) << run.output;
    EXPECT_LT(spun, ranked);
    EXPECT_LT(ranked, offered);
    EXPECT_TRUE(std::regex_search(run.output.substr(offered),
                                  std::regex("^gallery: result dialog: (Congratulation! |You complete the "
                                             "tournament in \\d+(st|nd|rd|th)\\.)")))
        << run.output;
    EXPECT_EQ(gallery_test::pictureSize(rankShot), std::make_pair(960, 640)) << run.output;
    EXPECT_EQ(gallery_test::pictureSize(dialogShot), std::make_pair(960, 640)) << run.output;
}

}  // namespace
