// One machine of each endpoint in the headless desktop host against the real slots-server: a few
// manual spins, then auto-spin for a few spins and its stop. After every settled spin the gallery's
// stage logs the balance the machine shows and then the balance the server reports; they must agree.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "ServerProcess.h"

namespace {

namespace fs = std::filesystem;

// Surface pixels (top left origin) of the bottom bar's spin and auto-spin buttons.
constexpr const char* kSpinTap = "tap 835 594";
constexpr const char* kAutoTap = "tap 716 594";

struct Settled {
    int spin;
    std::string mode;
    long long shown;
    long long server;
};

struct MachineCase {
    int gameId;
    const char* endpoint;
    const char* shot;
};

class MachineRun : public ::testing::TestWithParam<MachineCase> {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("slots-machine-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam().gameId));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "server");
        fs::create_directories(SLOTS_SHOTS_DIR);
    }
    void TearDown() override {
        server_.stop();
        fs::remove_all(dir_);
    }

    std::string run(int gameId, const std::string& script) const {
        const std::string scriptFile = (dir_ / "input.txt").string();
        std::ofstream(scriptFile) << script;
        const std::string command = "SLOTS_GALLERY_MACHINE=" + std::to_string(gameId) + " SLOTS_LOBBY_URL='" +
                                    server_.lobbyUrl() + "' '" + SLOTS_JAVA + "' -Djava.library.path='" +
                                    SLOTS_LIB_DIR + "' -Djava.awt.headless=true -jar '" + SLOTS_HOST_JAR +
                                    "' --library gallery --headless --data-dir '" +
                                    (dir_ / "device").string() + "' --script '" + scriptFile + "' 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return output;
        std::array<char, 4096> chunk{};
        size_t got = 0;
        while ((got = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) output.append(chunk.data(), got);
        pclose(pipe);
        return output;
    }

    // Each settled spin with the server's balance logged after it.
    static std::vector<Settled> settled(const std::string& output) {
        std::vector<Settled> spins;
        const std::regex line(
            "gallery: machine \\d+ spin (\\d+) \\((manual|auto)\\) shows "
            "(-?\\d+)\\s+(?:[^\\n]*\\n)*?gallery: "
            "server balance (-?\\d+)");
        for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator();
             ++it) {
            spins.push_back({std::stoi((*it)[1]), (*it)[2], std::stoll((*it)[3]), std::stoll((*it)[4])});
        }
        return spins;
    }

    fs::path dir_;
    gallery_test::ServerProcess server_;
};

TEST_P(MachineRun, BalanceShownEqualsTheServersAfterEverySpin) {
    const MachineCase& c = GetParam();
    // No rate prompt: a dialog would take the taps.
    ASSERT_TRUE(server_.start(SLOTS_SERVER, (dir_ / "server").string(), {"--rate_type", "0"}))
        << server_.log();
    // Two manual spins; the auto-spin tap waits out the longest presentation (a level-up with a big
    // win) of the second one, so the buttons are unlocked again by then.
    const std::string script = "wait 2.5\n" + std::string(kSpinTap) + "\nwait 5.5\n" + kSpinTap +
                               "\nwait 12\n" + kAutoTap + "\nwait 11\n" + kAutoTap + "\nwait 6\nscreenshot " +
                               SLOTS_SHOTS_DIR + "/" + c.shot + "\n";
    const std::string output = run(c.gameId, script);
    ASSERT_NE(output.find("gallery: machine " + std::to_string(c.gameId) + " open"), std::string::npos)
        << output;

    const std::vector<Settled> spins = settled(output);
    int manual = 0, automatic = 0;
    for (const Settled& s : spins) {
        EXPECT_EQ(s.shown, s.server) << "spin " << s.spin;
        (s.mode == "auto" ? automatic : manual) += 1;
    }
    EXPECT_GE(manual, 1) << output;
    EXPECT_GE(automatic, 2) << output;
    EXPECT_EQ(output.find("gallery: balance failed"), std::string::npos) << output;
    EXPECT_EQ(output.find("showConnectionErrorDialog"), std::string::npos) << output;

    const std::string serverLog = server_.log();
    const std::regex request(std::string("/app/") + c.endpoint + "\\.spin");
    const auto requests = std::distance(std::sregex_iterator(serverLog.begin(), serverLog.end(), request),
                                        std::sregex_iterator());
    EXPECT_GE(requests, static_cast<long>(spins.size())) << serverLog;
}

INSTANTIATE_TEST_SUITE_P(Endpoints, MachineRun,
                         ::testing::Values(MachineCase{21, "quorvelTypeA", "e2e_oz.png"},
                                           MachineCase{17, "quorvelTypeB", "e2e_kingkong.png"}),
                         [](const ::testing::TestParamInfo<MachineCase>& p) {
                             return std::string(p.param.endpoint);
                         });

}  // namespace
