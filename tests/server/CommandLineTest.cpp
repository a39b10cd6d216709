// The command line: --help, and arguments that must stop the server or the simulation with a
// usage error instead of running with something the user did not ask for.
#include <gtest/gtest.h>

#include <cstdio>

#include "cli/CommandLine.h"
#include "cli/ProgressLine.h"
#include "cli/ServeCommand.h"
#include "cli/SimulateCommand.h"

namespace slotsrv {
namespace {

// Builds an argv with the program name in front, as main receives it. The pointers lead into the
// strings of args, which is taken by value so that they stay valid and writable during the call.
int runWith(std::vector<std::string> args) {
    std::vector<char*> argv;
    static char name[] = "slots-server";
    argv.push_back(name);
    for (std::string& arg : args) argv.push_back(arg.data());
    return runCommandLine(int(argv.size()), argv.data());
}

TEST(CommandLine, HelpDescribesBothCommandsAndExitsCleanly) {
    for (const char* help : {"--help", "-h"}) {
        testing::internal::CaptureStdout();
        const int code = runWith({help});
        std::fflush(stdout);
        const std::string text = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0);
        EXPECT_NE(text.find("simulate --type A|B"), std::string::npos) << help;
        EXPECT_NE(text.find("--port"), std::string::npos) << help;
        EXPECT_NE(text.find("SIGTERM"), std::string::npos) << help;
    }
    // Here help comes after a complete serve command and must still win; otherwise the call would
    // go on to start a server and not return.
    testing::internal::CaptureStdout();
    EXPECT_EQ(runWith({"serve", "--port", "1", "--help"}), 0) << "help wins over everything else";
    std::fflush(stdout);
    // The text isn't needed, but the capture has to be ended: GoogleTest allows one capture of a
    // stream at a time.
    testing::internal::GetCapturedStdout();
}

TEST(CommandLine, BadServeArgumentsAreUsageErrors) {
    // In order: a value that is no number, an unknown setting, a word that is no option, a config
    // file that doesn't exist, and an option without its value.
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "eighty"}, {"--no_such_setting", "1"}, {"stray"}, {"--config", "/nonexistent/server.conf"},
        {"--threads"},
    };
    for (const std::vector<std::string>& args : cases) {
        testing::internal::CaptureStderr();
        // The code 2 has to come back before the server starts to listen, or the test would hang
        // at this call.
        EXPECT_EQ(runServe(args), 2) << args[0];
        EXPECT_NE(testing::internal::GetCapturedStderr().find("see --help"), std::string::npos) << args[0];
    }
}

TEST(CommandLine, BadSimulateArgumentsAreUsageErrors) {
    // The first case has no arguments at all, since --type is required. That is why the failure
    // message prints the whole list and not args[0]. The others break one thing each: the type,
    // the count, the thread number, a missing value and an unknown option.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--type", "C"},
        {"--type", "A", "--spins", "0"},
        {"--type", "A", "--spins", "ten"},
        {"--type", "B", "--threads", "-2"},
        {"--type", "A", "--spins"},
        {"--type", "A", "--colour", "red"},
    };
    for (const std::vector<std::string>& args : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(runSimulate(args), 2) << testing::PrintToString(args);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("simulate:"), std::string::npos);
    }
}

// The sheet goes to standard output and the progress to standard error, so the sheet can be
// redirected alone. Both are captured to check that each text lands on its own stream.
TEST(CommandLine, SimulatePrintsTheSheetOfTheAskedEndpoint) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runSimulate({"--type", "B", "--spins", "70000", "--seed", "3", "--threads", "2"});
    std::fflush(stdout);
    const std::string progress = testing::internal::GetCapturedStderr();
    const std::string sheet = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_NE(sheet.find("quorvelTypeB (5 reels x 4 rows, 50 lines)"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("spins              70000 (seed 3)"), std::string::npos) << sheet;
    // With two threads reporting, the last progress must still show the full count.
    EXPECT_NE(progress.find("100 % (70000 of 70000 spins)"), std::string::npos) << progress;
}

}  // namespace
}  // namespace slotsrv

namespace slotsrv {
namespace {

TEST(CommandLine, SimulateReadsOptionsLikeServe) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Both spellings are mixed on purpose: --type=A with an equals sign and --seed 4 as two
    // arguments.
    const int code = runSimulate({"--type=A", "--spins=5000", "--seed", "4", "--threads=1"});
    std::fflush(stdout);
    const std::string progress = testing::internal::GetCapturedStderr();
    const std::string sheet = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << progress;
    EXPECT_NE(sheet.find("quorvelTypeA"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("spins              5000 (seed 4)"), std::string::npos) << sheet;
    testing::internal::CaptureStderr();
    // An empty value after the equals sign is a usage error; it must not fall back to the default
    // count.
    EXPECT_EQ(runSimulate({"--type=A", "--spins="}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("simulate:"), std::string::npos);
}

// Threads report in any order; a piped progress shows each tenth once, never a smaller one.
TEST(ProgressLine, PipedProgressNeverGoesBackwards) {
    ProgressLine line(false);
    std::string shown;
    // 5 is shown as the first report, then 12 and 35 each open a new tenth. 31 is dropped because
    // 35 was already shown, as are 64 and 69 after 70, and 90 after 100. Tenths that no report
    // falls into are skipped.
    for (int64_t done : {5, 12, 35, 31, 70, 64, 69, 100, 90}) shown += line.update(done, 100);
    EXPECT_EQ(shown,
              "simulating:   5 % (5 of 100 spins)\n"
              "simulating:  12 % (12 of 100 spins)\n"
              "simulating:  35 % (35 of 100 spins)\n"
              "simulating:  70 % (70 of 100 spins)\n"
              "simulating: 100 % (100 of 100 spins)\n");
    // What has been shown is kept in the object, so a new run needs a new ProgressLine; the old
    // one would stay silent after its 100 %.
    ProgressLine again(false);
    EXPECT_EQ(again.update(100, 100), "simulating: 100 % (100 of 100 spins)\n") << "a run starts afresh";
}

// On a terminal each text starts with a carriage return and overwrites the one before. The line
// break comes only at 100 %, so that later output starts on a new line, and a smaller count gives
// an empty string.
TEST(ProgressLine, OnATerminalTheLineRewritesItselfForward) {
    ProgressLine line(true);
    EXPECT_EQ(line.update(40, 100), "\rsimulating:  40 % (40 of 100 spins)");
    EXPECT_EQ(line.update(30, 100), "");
    EXPECT_EQ(line.update(100, 100), "\rsimulating: 100 % (100 of 100 spins)\n");
    // A total of 0 counts as finished and gives 100 %, where a plain division would have no
    // result.
    EXPECT_EQ(ProgressLine(true).update(0, 0), "\rsimulating: 100 % (0 of 0 spins)\n");
}

}  // namespace
}  // namespace slotsrv
