// The shared library as the host sees it: exactly the JNI entry points exported, and the start-up
// sequence run by the desktop host with a start-up script written by the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Wraps text as one shell word. Inside single quotes the shell takes everything literally,
// backslashes included, except the quote itself, so each quote closes the word, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file that cannot be opened reads as empty text, so a host that never wrote its log shows up as
// a log without lines.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text) {
    // An output stream does not create folders, so they are made first. The stream is a temporary
    // that closes at the end of its statement, so the text is written out before the host is
    // started.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Blank lines are kept and count towards the positions the tests index; a newline at the very end
// adds no extra line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Compares whole sets, so the test fails for an entry point that is missing as well as for a
// symbol that leaked out. A new export has to be added to the list here.
TEST(LibraryExports, AreExactlyTheJniEntryPoints) {
    FILE* pipe = popen(("nm -D --defined-only " + quoted(SLOTS_LIBRARY)).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, name;
        // A symbol line of nm has three fields: address, type and name. Lines with fewer are
        // passed over.
        if (fields >> address >> type >> name) exported.insert(name);
    }
    // pclose gives the exit status of the command, so a failing nm is reported here and not as a
    // puzzling difference between the sets.
    ASSERT_EQ(pclose(pipe), 0);
    const std::set<std::string> expected = {
        "JNI_OnLoad",
        "Java_com_tolvari_engine_EngineRenderer_nativeInit",
        "Java_com_tolvari_engine_EngineRenderer_nativeRender",
        "Java_com_tolvari_engine_EngineRenderer_nativeOnPause",
        "Java_com_tolvari_engine_EngineRenderer_nativeOnResume",
        "Java_com_tolvari_engine_EngineRenderer_nativeTouchesBegin",
        "Java_com_tolvari_engine_EngineRenderer_nativeTouchesMove",
        "Java_com_tolvari_engine_EngineRenderer_nativeTouchesEnd",
        "Java_com_tolvari_engine_EngineRenderer_nativeTouchesCancel",
        "Java_com_tolvari_engine_EngineRenderer_nativeKeyBack",
        "Java_com_tolvari_engine_EngineRenderer_nativeCopyFrame",
        "Java_com_tolvari_engine_EngineRenderer_nativeTakeLog",
        "Java_com_tolvari_engine_EngineRenderer_nativeSetFixedStep",
        "Java_com_tolvari_engine_EngineRenderer_nativeSessionOpen",
        "Java_com_tolvari_engine_EngineRenderer_nativeSessionState",
        "Java_com_tolvari_engine_EngineRenderer_nativeSessionMessage",
        "Java_com_tolvari_engine_EngineRenderer_nativeSessionEnd",
        "Java_com_tolvari_util_C_k",
        "Java_com_tolvari_util_C_uploadAvatar",
        "Java_com_tolvari_util_C_androidPaymentSucceed",
        "Java_com_tolvari_util_C_fbloginsuccess",
        "Java_com_tolvari_util_C_fbloginfailed",
        "Java_com_tolvari_util_C_uid",
        "Java_com_tolvari_util_C_clickRate",
        "Java_com_tolvari_util_C_activeRate",
        "Java_com_tolvari_util_C_getGooglePayUrl",
        "Java_com_tolvari_util_C_getAmazonPayUrl",
    };
    EXPECT_EQ(exported, expected);
}

// Runs the desktop host headless for a few frames over a package folder; the engine's log is its
// standard error.
class DesktopHostStartup : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X characters, so the pattern must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/slots-startup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    // remove_all deletes a symbolic link without following it, so the build's resources that one
    // test links into this folder survive.
    void TearDown() override { fs::remove_all(dir_); }

    // `run` chooses how long the host runs: a frame count or an input script.
    std::vector<std::string> runHost(const fs::path& root, const std::string& run = "--frames 3") {
        // The command first changes into the temporary folder, so the configured Java, jar and
        // library paths must not be relative ones. `run` is inserted unquoted because it holds
        // several arguments; a caller that puts a path in it must quote that path. Standard output
        // and standard error go to separate files: the log is parsed, the other is shown when a
        // run fails.
        const std::string command =
            "cd " + quoted(dir_.string()) + " && SLOTS_LOBBY_URL=http://127.0.0.1:9/ SLOTS_RESOURCE_ROOT=" +
            quoted(root.string()) + " " + quoted(SLOTS_JAVA) + " -jar " + quoted(SLOTS_HOST_JAR) +
            " --headless " + run + " --library " +
            quoted(SLOTS_LIBRARY) + " --data-dir " + quoted((dir_ / "data").string()) + " > " +
            quoted((dir_ / "out").string()) + " 2> " + quoted((dir_ / "log").string());
        status_ = std::system(command.c_str());
        return linesOf(readFile(dir_ / "log"));
    }

    // Drops everything before the first line that starts with the prefix, so tests can count lines
    // from a known point whatever was logged earlier. Without such a line the result is empty,
    // which is why callers assert the size before indexing. rfind with position 0 looks only at
    // the start of the line.
    static std::vector<std::string> from(const std::vector<std::string>& lines, const std::string& prefix) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0)
                return std::vector<std::string>(lines.begin() + long(i), lines.end());
        return {};
    }

    fs::path dir_;
    // Starts as a failure value, so a test that checks it without running the host cannot pass.
    int status_ = -1;
};

// Joining text with nil is an error in Lua, so the first line is logged only if the start-up file
// global was set before the script ran.
constexpr char kProbeScript[] = R"(
engineLog("script: file=" .. __LUA_STARTUP_FILE__)
engineLog("script: path=" .. package.path)
)";

TEST_F(DesktopHostStartup, ScriptSeesItsPathAndItsTwoSearchDirectories) {
    const fs::path root = dir_ / "package";
    writeFile(root / "scripts/main.lua", kProbeScript);
    const std::vector<std::string> log = from(runHost(root), "path -> ");
    EXPECT_EQ(status_, 0) << readFile(dir_ / "out");
    const std::string script = (root / "scripts/main.lua").string();
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0], "path -> " + script);
    EXPECT_EQ(log[2], "LOAD LUA FILE: " + script);
    EXPECT_EQ(log[4], "script: file=" + script);
    // Only the beginning is compared: the package folder and its scripts folder must come first,
    // and other entries may follow them.
    EXPECT_EQ(
        log[5].rfind("script: path=" + root.string() + "/?.lua;" + root.string() + "/scripts/?.lua;", 0), 0u)
        << log[5];
    // Searched for and not indexed, as its exact place is left open. The list was already cut at
    // the path line, so the call must come after it.
    EXPECT_NE(std::find(log.begin(), log.end(), "jni:initAppLovin"), log.end());
}

TEST_F(DesktopHostStartup, BackslashesInTheResolvedPathBecomeSlashes) {
    // The package folder's name holds a backslash; the sequence runs the script under the slashed
    // path instead, which this test provides too.
    const fs::path root = dir_ / "a\\b";
    // On this platform a backslash is an ordinary character in a name, so the first root is one
    // folder called a\b and this one is folder b inside folder a.
    const fs::path slashed = dir_ / "a" / "b";
    // The two scripts log different text, so the log shows which of them ran.
    writeFile(root / "scripts/main.lua", "engineLog('script: the unslashed file ran')");
    writeFile(slashed / "scripts/main.lua", kProbeScript);
    const std::vector<std::string> log = from(runHost(root), "path -> ");
    EXPECT_EQ(status_, 0) << readFile(dir_ / "out");
    ASSERT_GE(log.size(), 6u);
    // The path is logged before its backslashes are replaced, so this line still has the original
    // form while the load line below has the slashed one.
    EXPECT_EQ(log[0], "path -> " + (root / "scripts/main.lua").string());
    EXPECT_EQ(log[2], "LOAD LUA FILE: " + (slashed / "scripts/main.lua").string());
    EXPECT_EQ(log[4], "script: file=" + (slashed / "scripts/main.lua").string());
    EXPECT_EQ(log[5].rfind(
                  "script: path=" + slashed.string() + "/?.lua;" + slashed.string() + "/scripts/?.lua;", 0),
              0u)
        << log[5];
    EXPECT_EQ(std::find(log.begin(), log.end(), "script: the unslashed file ran"), log.end());
}

constexpr char kBindingScript[] = R"(
local function try(name, fn)
    local ok, err = pcall(fn)
    engineLog("script: " .. name .. " -> " .. (ok and "no error" or tostring(err)))
end
try("scene with an argument", function() return LobbyLoadingScene:scene(42) end)
try("delegate of the class", function() return LobbyLoadingScene.__KVHTTPRequestDelegate__ end)
local scene = LobbyLoadingScene:scene()
engineLog("script: the factory gave a " .. tolua.type(scene))
Director:getInstance():runWithScene(scene)
)";

// The start-up script reaches the loading scene through the binding: the guest button it shows
// answers a tap, and both of the binding's errors reach the script.
TEST_F(DesktopHostStartup, TheScriptOpensTheLoadingSceneThroughTheBinding) {
    const fs::path root = dir_ / "package";
    writeFile(root / "scripts/main.lua", kBindingScript);
    // The package made here holds only a script, so the build's resources are linked in for the
    // scene to load.
    fs::create_directory_symlink(fs::path(SLOTS_BUILD_DIR) / "res", root / "res");
    // The first wait gives the scene time to appear before the tap, the second gives the tap time
    // to take effect before the run ends.
    writeFile(dir_ / "input.txt", "wait 0.5\ntap 680 490\nwait 0.3\n");
    const std::vector<std::string> log = runHost(root, "--script " + quoted((dir_ / "input.txt").string()));
    EXPECT_EQ(status_, 0) << readFile(dir_ / "out");
    // The errors are looked for as parts of the whole text, while the shorter messages further
    // down must match a complete line.
    const std::string all = readFile(dir_ / "log");
    EXPECT_NE(all.find("script: scene with an argument -> " + (root / "scripts/main.lua").string() +
                       ":6: error in function 'scene'."),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("script: delegate of the class -> invalid 'self' in accessing variable "
                       "'__KVHTTPRequestDelegate__'"),
              std::string::npos)
        << all;
    EXPECT_NE(std::find(log.begin(), log.end(), "script: the factory gave a Scene"), log.end()) << all;
    EXPECT_NE(std::find(log.begin(), log.end(), "login guest"), log.end()) << all;
    EXPECT_EQ(all.find("[LUA ERROR]"), std::string::npos) << all;
}

}  // namespace
