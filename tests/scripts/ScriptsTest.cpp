// The newcomer's first commands: `./play --help` answers without building or starting anything, and
// scripts/bootstrap installs the packages the build uses (and only those), saying what it does.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the command could not be started or did not exit normally, so
// neither case passes for success.
struct ScriptRun {
    int exitCode = -1;
    std::string output;
};

// A directory of stand-ins for the tools the scripts call; each call is written to calls.txt.
class ScriptsTest : public ::testing::Test {
  protected:
    // The process id and the test name keep the directories of tests running at the same time
    // apart. Clearing it first removes calls left by an earlier process with the same id.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("slots-scripts-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "bin");
        // dpkg-query knows no package: everything looks missing.
        for (const char* tool : {"cmake", "ninja", "java", "apt-get", "sudo", "dpkg-query", "make"}) {
            const fs::path file = dir_ / "bin" / tool;
            std::ofstream(file) << "#!/bin/sh\necho \"" << tool << " $*\" >> '" << calls() << "'\n"
                                << (std::string(tool) == "dpkg-query" ? "exit 1\n" : "exit 0\n");
            // The shell finds a command through PATH only if it is executable, and a newly written
            // file isn't. Without this the real tool further along PATH would run.
            fs::permissions(file, fs::perms::owner_all);
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string calls() const { return (dir_ / "calls.txt").string(); }
    // If no tool was called the file doesn't exist and the result is an empty string, which the
    // help test compares against.
    std::string recorded() const {
        std::ifstream in(calls());
        std::stringstream out;
        out << in.rdbuf();
        return out.str();
    }

    ScriptRun run(const std::string& command) const {
        const std::string full = "cd '" SLOTS_SOURCE_DIR "' && env PATH='" + (dir_ / "bin").string() +
                                 "':\"$PATH\" " + command + " 2>&1 < /dev/null";
        ScriptRun result;
        FILE* pipe = popen(full.c_str(), "r");
        if (!pipe) return result;
        std::array<char, 4096> chunk{};
        size_t got = 0;
        // The output is read to its end before pclose; a script that fills the pipe would
        // otherwise block while the test waits for it to exit.
        while ((got = fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
            result.output.append(chunk.data(), got);
        const int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    fs::path dir_;
};

TEST_F(ScriptsTest, PlayHelpAnswersWithoutBuildingOrStartingAnything) {
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const ScriptRun r = run(std::string("./play ") + help);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("usage: ./play"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("--library"), std::string::npos) << r.output;
        EXPECT_EQ(recorded(), "") << "nothing was built, installed or started";
    }
}

TEST_F(ScriptsTest, BootstrapInstallsWhatTheBuildUsesAndShowsItsProgress) {
    const ScriptRun r = run("scripts/bootstrap");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string log = recorded();
    const size_t install = log.find("apt-get install");
    ASSERT_NE(install, std::string::npos) << log;
    // Cuts the record down to the one line of the install call, so that a package named in a
    // dpkg-query call doesn't count as installed.
    const std::string line = log.substr(install, log.find('\n', install) - install);
    // The leading space ties each name to the start of an argument, so the end of a longer package
    // name can't match.
    for (const char* used : {" libssl-dev", " libzip-dev", " libcpp-httplib-dev", " openssl"}) {
        EXPECT_NE(line.find(used), std::string::npos) << used << " in " << line;
    }
    for (const char* unused : {"zipcmp", "zipmerge", "ziptool"}) {
        EXPECT_EQ(line.find(unused), std::string::npos) << unused << " in " << line;
    }
    EXPECT_EQ(line.find("-qq"), std::string::npos) << "apt's own progress is shown: " << line;
    EXPECT_NE(r.output.find("packages to install; this can take a few minutes"), std::string::npos)
        << r.output;
}

}  // namespace
