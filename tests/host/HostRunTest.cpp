// The desktop host as a separate process: java loads the engine test library, runs it headless,
// replays input scripts and writes screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "TestScene.h"

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the shell could not be started or did not exit normally, so it never
// passes for a success.
struct HostRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
    bool has(const std::string& text) const { return output.find(text) != std::string::npos; }
};

// Single quotes keep the shell from splitting or expanding a path; the text must hold no single
// quote itself.
std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// A decoded PNG as ARGB pixels.
class Picture {
  public:
    // A picture that fails to load leaves surface_ null. The conversion gives each pixel one
    // 32-bit word whatever format the PNG has, which rgb() relies on.
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    // Two copies would free the same surface twice.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool valid() const { return surface_ != nullptr; }
    // The size and pixel readers dereference surface_, so a test asserts valid() before it calls
    // them.
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // 0xRRGGBB at a pixel, origin top left.
    uint32_t rgb(int x, int y) const {
        // The pitch counts bytes and may include padding, so the row is found on a byte pointer
        // before the cast to 32-bit pixels. With a pitch of 3840, row 2 starts at byte 7680.
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        // The mask drops the alpha byte, so the result compares directly with an engine colour
        // packed by the free rgb() below.
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xffffffu;
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

// Packs a colour in the layout Picture::rgb returns: 255, 128, 0 becomes 0xff8000.
uint32_t rgb(const engine::Color3B& c) {
    return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b);
}

// Gives each test a folder of its own for scripts, pictures and the host's data. A test writes its
// script there, calls host(), which blocks until the run has ended, and then judges the exit code,
// the log and the screenshots.
class HostRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests running in parallel out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("slots-host-run-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left its files here, and an old screenshot
        // would pass for a new one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Each call overwrites the same input.txt, so a test with several scripts must finish one run
    // before writing the next. The bad-line tests also expect that file name in the host's
    // messages.
    std::string writeScript(const std::string& content) const {
        const std::string file = path("input.txt");
        // The temporary stream is closed by the end of this statement, so the host finds the whole
        // script.
        std::ofstream(file) << content;
        return file;
    }

    // Runs the host with a library (the engine test library by default) and these arguments; the
    // launcher (e.g. a virtual display) goes in front of java, the main class may be a test driver.
    // `feeder` is a shell command whose output is the host's standard input.
    HostRun host(const std::string& args, const std::string& library = "enginetest",
                 const std::string& launcher = "",
                 const std::string& mainClass = "com.tolvari.desktop.DesktopHost",
                 const std::string& feeder = "true") const {
        // The option is looked up in the argument text so that java's own headless flag goes with
        // it; a window run must start without that flag.
        const bool headless = args.find("--headless") != std::string::npos;
        // The feeder's output is piped into the host. The default, true, prints nothing and ends,
        // so standard input is closed at once. The shell reports the status of the pipeline's last
        // command, so a feeder's own result does not change the exit code. The launcher and args
        // go in unquoted because they hold several words; callers quote the paths inside them. The
        // closing 2>&1 puts the host's errors into the same stream, in order with its log.
        const std::string command =
            "(" + feeder + ") | " + launcher + " " + quoted(SLOTS_JAVA) + " -Djava.library.path=" + quoted(SLOTS_LIB_DIR) +
            (headless ? " -Djava.awt.headless=true" : "") + " -cp " +
            quoted(std::string(SLOTS_HOST_JAR) + ":" + SLOTS_TEST_JAR) + " " + mainClass + " --library " +
            quoted(library) + " --data-dir " + quoted(path("data")) + " " + args + " 2>&1";
        HostRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 4096> chunk{};
        size_t got = 0;
        while ((got = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.output.append(chunk.data(), got);
        // The output has been read to its end by now, so the child cannot be stuck on a full pipe
        // while pclose waits for it.
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    fs::path dir_;
};

TEST_F(HostRunTest, HeadlessRunRendersFramesAndWritesAScreenshot) {
    const HostRun run = host("--headless --frames 120 --screenshot 120:" + quoted(path("shot.png")));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.has("loaded library enginetest")) << run.output;
    EXPECT_TRUE(run.has("test application launched (960x640)")) << run.output;
    EXPECT_TRUE(run.has("run ended after 120 frames")) << run.output;
    const Picture shot(path("shot.png"));
    ASSERT_TRUE(shot.valid()) << run.output;
    EXPECT_EQ(shot.width(), 960);
    EXPECT_EQ(shot.height(), 640);
    // A point near the corner shows the backdrop, and the middle of the 960 x 640 surface shows
    // the untouched button.
    EXPECT_EQ(shot.rgb(10, 10), rgb(enginetest::kBackdropColor));
    EXPECT_EQ(shot.rgb(480, 320), rgb(enginetest::kButtonColor));
}

TEST_F(HostRunTest, UncappedRunStepsGameTimeByFrameAndWritesEachFramesTime) {
    // 130 frames of 1/60 s pass 2 s of game time however fast they are drawn.
    const HostRun run = host("--headless --uncapped --frames 130 --frame-times " + quoted(path("times.txt")));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.has("test scene: 2 seconds of game time")) << run.output;
    std::ifstream times(path("times.txt"));
    int lines = 0;
    // The loop ends at the first value that cannot be read, so the count below also fails if a
    // line is not a number.
    for (double micros = 0; times >> micros; ++lines) EXPECT_GT(micros, 0.0) << "line " << lines + 1;
    EXPECT_EQ(lines, 130);

    // The counterpart: 110 frames of 1/60 s are about 1.83 s, short of the mark, so the line must
    // be missing. Together the two runs tie game time to the number of frames.
    const HostRun shorter = host("--headless --uncapped --frames 110");
    ASSERT_EQ(shorter.exitCode, 0) << shorter.output;
    EXPECT_FALSE(shorter.has("test scene: 2 seconds of game time")) << shorter.output;
}

TEST_F(HostRunTest, TapThroughTheHostRunsTheHandlerOnTheRenderThread) {
    // The first wait lets the scene come up before the tap, and the second lets the pressed colour
    // be drawn before the screenshot. The line starting with # is a comment to the script reader.
    const std::string script = writeScript(
        "# press the button\nwait 0.2\ntap 480 320\nwait 0.2\nscreenshot " + path("after.png") + "\n");
    const HostRun run = host("--headless --script " + quoted(script));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.has("test button tapped on thread render (tap 1)")) << run.output;
    const Picture after(path("after.png"));
    ASSERT_TRUE(after.valid()) << run.output;
    EXPECT_EQ(after.rgb(480, 320), rgb(enginetest::kPressedColor));
}

TEST_F(HostRunTest, TapBesideTheButtonDoesNothingAndBackReachesTheScene) {
    // The point 100, 100 lies on the backdrop, so only the back key may leave a trace in the log.
    const std::string script = writeScript("tap 100 100\nback\nwait 0.1\n");
    const HostRun run = host("--headless --script " + quoted(script));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.has("test button tapped")) << run.output;
    EXPECT_TRUE(run.has("test back key pressed on thread render")) << run.output;
}

TEST_F(HostRunTest, LargerSurfaceIsLetterboxedForDrawingAndTouches) {
    // The design area is 3:2, so at a height of 1080 it is 1620 wide and leaves a bar of (1920 -
    // 1620) / 2 = 150 pixels on each side. The pixel at x = 60 is therefore in the bar and the one
    // at x = 200 in the scene. The tap at the surface's middle has to land on the design area's
    // middle, where the button is.
    const std::string script = writeScript("tap 960 540\nwait 0.1\nscreenshot " + path("big.png") + "\n");
    const HostRun run = host("--headless --size 1920x1080 --script " + quoted(script));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.has("test application launched (1920x1080)")) << run.output;
    EXPECT_TRUE(run.has("test button tapped on thread render (tap 1)")) << run.output;
    const Picture big(path("big.png"));
    ASSERT_TRUE(big.valid());
    EXPECT_EQ(big.width(), 1920);
    EXPECT_EQ(big.height(), 1080);
    EXPECT_EQ(big.rgb(60, 540), 0u);  // the bar left of the design area
    EXPECT_EQ(big.rgb(200, 540), rgb(enginetest::kBackdropColor));
    EXPECT_EQ(big.rgb(960, 540), rgb(enginetest::kPressedColor));
}

TEST_F(HostRunTest, ScreenshotByTimeIsTakenAtItsFrame) {
    // At 60 frames per second, 0.5 s falls on frame 30 and the whole second on frame 60.
    const HostRun run = host("--headless --seconds 1 --screenshot 0.5s:" + quoted(path("half.png")));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.has("(frame 30)")) << run.output;
    EXPECT_TRUE(run.has("run ended after 60 frames")) << run.output;
    EXPECT_TRUE(fs::exists(path("half.png")));
}

TEST_F(HostRunTest, AScriptsLastWaitHoldsTheRunUntilItHasPassed) {
    // No frame count or duration is given, so the script alone decides when the run ends.
    const HostRun run = host("--headless --script " + quoted(writeScript("wait 0.1\nwait 1\n")));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Read at frame 1, the first wait ends at frame 7; the second, read then, at frame 67.
    EXPECT_TRUE(run.has("run ended after 67 frames")) << run.output;
}

TEST_F(HostRunTest, AnAwaitHoldsTheScriptUntilTheLibraryLogsTheLine) {
    // The host's own lines count too: its surface line comes before the library's launch.
    const std::string script = writeScript(
        "await 30 host: surface 960x640\nawait 30 test application launched\ntap 480 320\n"
        "await 30 test button tapped\nscreenshot " +
        path("after.png") + "\n");
    const HostRun run = host("--headless --script " + quoted(script));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t tapped = run.output.find("test button tapped on thread render (tap 1)");
    const size_t met = run.output.find("script: line 4 met");
    ASSERT_NE(tapped, std::string::npos) << run.output;
    ASSERT_NE(met, std::string::npos) << run.output;
    EXPECT_LT(tapped, met);
    const Picture after(path("after.png"));
    ASSERT_TRUE(after.valid()) << run.output;
    EXPECT_EQ(after.rgb(480, 320), rgb(enginetest::kPressedColor)) << "the screenshot came after the tap";
}

TEST_F(HostRunTest, AnAwaitedFileLetsTheScriptGoOnOnceTheDriverMadeIt) {
    const std::string ready = path("ready.png");
    const std::string go = path("go");
    const std::string script =
        writeScript("screenshot " + ready + "\nawait-file 30 " + go + "\ntap 480 320\nwait 0.1\n");
    // The driver acts once the run is under way: it makes the file after the first screenshot.
    std::thread driver([&] {
        // The wait is bounded at 3000 x 10 ms = 30 s. If the screenshot never comes, the file is
        // made anyway and the thread still ends.
        for (int i = 0; i < 3000 && !fs::exists(ready); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ofstream(go) << "go";
    });
    // host() blocks until the run is over, so the thread that makes the file has to be started
    // before it.
    const HostRun run = host("--headless --script " + quoted(script));
    // The join comes before the first ASSERT: a failing ASSERT returns from the test, and
    // destroying a thread that is still joinable ends the whole process. It also keeps the strings
    // the lambda captured by reference alive long enough.
    driver.join();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.has("script: line 2 met")) << run.output;
    EXPECT_TRUE(run.has("test button tapped on thread render (tap 1)")) << run.output;
}

TEST_F(HostRunTest, AStreamedScriptPlaysLinesWrittenWhileTheRunGoesOnAndEndsWhenClosed) {
    const std::string ready = path("ready.png");
    // The tap is written only once the run has taken the screenshot the first line asked for.
    const std::string feeder = "echo 'screenshot " + ready + "'; for i in $(seq 3000); do [ -f " + quoted(ready) +
                               " ] && break; sleep 0.01; done; echo 'tap 480 320'; echo 'await 30 test button "
                               "tapped'; echo 'wait 0.5'";
    // A script named - is read from standard input, here the feeder's output. Its loop gives up
    // after 3000 x 0.01 s, about 30 s plus the shell's own time.
    const HostRun run =
        host("--headless --uncapped --script -", "enginetest", "", "com.tolvari.desktop.DesktopHost", feeder);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t shot = run.output.find("screenshot " + ready);
    const size_t tapped = run.output.find("test button tapped on thread render (tap 1)");
    ASSERT_NE(shot, std::string::npos) << run.output;
    ASSERT_NE(tapped, std::string::npos) << run.output;
    // The tap was not yet written when the screenshot was taken, so this order shows that the host
    // plays lines as they arrive rather than reading to the end first.
    EXPECT_LT(shot, tapped);
    EXPECT_TRUE(run.has("script: line 3 met")) << run.output;
}

TEST_F(HostRunTest, AStreamedScriptHoldsTheRunUntilItsInputCloses) {
    // Nothing to do for seconds, yet the run goes on (at its real-time pace) until the stream closes.
    const HostRun run = host("--headless --script -", "enginetest", "", "com.tolvari.desktop.DesktopHost",
                             "sleep 4; echo 'wait 0.1'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The only line asks for 0.1 s, about 6 frames. Reaching 2 s of game time is possible only
    // because the open stream held the run for the feeder's 4 s.
    EXPECT_TRUE(run.has("test scene: 2 seconds of game time")) << run.output;
}

TEST_F(HostRunTest, ABadStreamedLineEndsTheRunNamingItsLine) {
    const HostRun run = host("--headless --script -", "enginetest", "", "com.tolvari.desktop.DesktopHost",
                             "echo 'wait 0.1'; echo 'tap 10'; sleep 2; echo 'tap 480 320'");
    // A bad line met in a stream gives exit code 1, while the same mistake in a script file gives
    // 2. The valid tap the feeder sends 2 s later must not be played.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(run.has("script standard input:2: tap takes 2 value(s)")) << run.output;
    EXPECT_FALSE(run.has("(tap 1)")) << run.output;
}

// A script whose await cannot be met, the message expected for it, and a log text that would show
// the script went on regardless.
struct MissedEvent {
    const char* script;
    const char* message;
    const char* notDone;  // the tap after the missed event
};

TEST_F(HostRunTest, AnEventThatDoesNotComeEndsTheRunNamingItsLine) {
    // Where the script's first tap is meant to hit the button, "(tap 1)" is expected in the log,
    // so those cases look for "(tap 2)" as the sign of a script that went on.
    const MissedEvent cases[] = {
        {"await 0.5 never logged\ntap 480 320\n",
         "script line 1: await 0.5 never logged: not met within 0.5 seconds", "(tap 1)"},
        // Each await reads only after the line the previous one matched: one tap is seen once.
        {"tap 480 320\nawait 30 test button tapped\nawait 0.5 test button tapped\ntap 480 320\n",
         "script line 3: await 0.5 test button tapped: not met within 0.5 seconds", "(tap 2)"},
        // Nor can a line logged before the script's last tap.
        {"tap 480 320\nwait 0.5\ntap 100 100\nawait 0.5 test button tapped\ntap 480 320\n",
         "script line 4: await 0.5 test button tapped: not met within 0.5 seconds", "(tap 2)"},
        {"await-file 0.5 no-such-file\ntap 480 320\n",
         "script line 1: await-file 0.5 no-such-file: not met within 0.5 seconds", "(tap 1)"},
    };
    for (const MissedEvent& c : cases) {
        // Names the failing script in the report, as all cases share the same checks.
        SCOPED_TRACE(c.script);
        const HostRun run = host("--headless --script " + quoted(writeScript(c.script)));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(run.has(c.message)) << run.output;
        EXPECT_FALSE(run.has(c.notDone)) << "the rest of the script was dropped\n" << run.output;
    }
}

TEST_F(HostRunTest, ScreenshotAfterTheEndIsAFailure) {
    // Frame 20 never comes in a run of 10 frames. The host has to report that with a failing exit
    // code instead of ending quietly without the picture.
    const HostRun run = host("--headless --frames 10 --screenshot 20:" + quoted(path("late.png")));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(run.has("not taken")) << run.output;
    EXPECT_FALSE(fs::exists(path("late.png")));
}

TEST_F(HostRunTest, WindowRunShowsTheSceneOnADisplay) {
#ifdef SLOTS_XVFB_RUN
    // Without --headless the host opens a real window, on a virtual display here. The -a option
    // picks a free display number, so parallel tests do not collide, and the 1280 x 800 screen has
    // room for the 960 x 640 window.
    const HostRun run = host("--frames 60 --screenshot 60:" + quoted(path("window.png")), "enginetest",
                             quoted(SLOTS_XVFB_RUN) + " -a -s '-screen 0 1280x800x24'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.has("window run of enginetest")) << run.output;
    EXPECT_TRUE(run.has("run ended after 60 frames")) << run.output;
    const Picture shot(path("window.png"));
    ASSERT_TRUE(shot.valid()) << run.output;
    EXPECT_EQ(shot.rgb(480, 320), rgb(enginetest::kButtonColor));
#else
    GTEST_SKIP() << "xvfb-run is not installed: no display to open a window on";
#endif
}

TEST_F(HostRunTest, WindowTurnsClickEscapeAndMinimiseIntoEngineEventsOnTheRenderThread) {
#ifdef SLOTS_XVFB_RUN
    // A test driver takes the place of the host's main class and works the window. The 60 seconds
    // are only an upper bound.
    const HostRun run =
        host("--seconds 60", "enginetest", quoted(SLOTS_XVFB_RUN) + " -a -s '-screen 0 1280x800x24'",
             "enginetest.WindowDriver");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.has("driver: minimised and restored")) << run.output;
    EXPECT_TRUE(run.has("test button tapped on thread render (tap 1)")) << run.output;
    EXPECT_TRUE(run.has("test back key pressed on thread render")) << run.output;
    // The line break inside the text requires the two messages to be adjacent: the engine's event
    // directly follows the host's pause, with nothing logged between. The resume below is checked
    // the same way.
    EXPECT_TRUE(run.has("host: paused\ntest application entered the background")) << run.output;
    EXPECT_TRUE(run.has("host: resumed\ntest application came to the foreground")) << run.output;
    EXPECT_FALSE(run.has("run ended")) << run.output;  // closing the window ended it
#else
    GTEST_SKIP() << "xvfb-run is not installed: no display to open a window on";
#endif
}

TEST_F(HostRunTest, WindowRunWithoutADisplaySaysHowToRunHeadless) {
    // Both variables are removed from the environment, so the host finds no display even when the
    // tests run on a desktop.
    const HostRun run = host("--frames 5", "enginetest", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_TRUE(run.has("no display for a window")) << run.output;
    EXPECT_TRUE(run.has("--headless --seconds 5 --screenshot 2s:shot.png")) << run.output;
}

TEST_F(HostRunTest, ALibraryNotOnItsPathIsReportedWithHowToStartTheHost) {
    const HostRun run = host("--headless --frames 5", "nosuchgame");
    // Exit code 3 stands for a library that cannot be loaded, apart from 2 for a refused command
    // line and 1 for a run that failed.
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_TRUE(run.has("cannot load library nosuchgame")) << run.output;
    EXPECT_TRUE(run.has("./play")) << run.output;
    EXPECT_TRUE(run.has("java -Djava.library.path=build/lib -jar build/host/slots-host.jar")) << run.output;
}

#ifdef SLOTS_GAME_LIBRARY
// The game's own library in the host: the load hook, the start-up sequence with its script and its
// first call-out, then frames until the planned end.
TEST_F(HostRunTest, GameLibraryStartsUpAndRunsFrames) {
    const HostRun run =
        host("--headless --frames 120 --screenshot 120:" + quoted(path("game.png")), SLOTS_GAME_LIBRARY);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.has(std::string("loaded library ") + SLOTS_GAME_LIBRARY)) << run.output;
    EXPECT_TRUE(run.has("LOAD LUA FILE: ")) << run.output;
    // The second line, Chinese for "this function exists", must directly follow the name of the
    // call-out.
    EXPECT_TRUE(run.has("jni:initAppLovin\njni:此函数存在")) << run.output;
    EXPECT_TRUE(run.has("run ended after 120 frames")) << run.output;
    const Picture shot(path("game.png"));
    // Only the picture's size is checked, so the test does not depend on what the game draws by
    // frame 120.
    ASSERT_TRUE(shot.valid()) << run.output;
    EXPECT_EQ(shot.width(), 960);
    EXPECT_EQ(shot.height(), 640);
}
#endif

// Shared by two tests: args holds command line options in the first and the text of a script in
// the second.
struct BadCommand {
    const char* args;
    const char* message;
};

TEST_F(HostRunTest, BadCommandLinesAreRefusedWithTheUsage) {
    // The cases cover values that do not parse or are out of range, an unknown option, options
    // that exclude each other, and options missing their value at the end of the line.
    const BadCommand cases[] = {
        {"--headless --frames zero", "--frames wants a positive whole number"},
        {"--headless --frames -5", "--frames wants a positive whole number"},
        {"--headless --screenshot shot.png", "--screenshot wants WHEN:PATH"},
        {"--headless --size 960", "--size wants WxH"},
        {"--headless --bogus", "unknown option --bogus"},
        {"--headless --facebook maybe", "--facebook wants success or fail"},
        {"--headless --store maybe", "--store wants success, cancel or refuse"},
        {"--headless --uncapped --replay x.jsonl", "--uncapped runs on its own clock"},
        {"--headless --store-order", "--store-order needs a value"},
        {"--headless --frames", "--frames needs a value"},
    };
    for (const BadCommand& c : cases) {
        SCOPED_TRACE(c.args);
        const HostRun run = host(c.args);
        // Each refusal must give the reason as well as the usage, under the same exit code.
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_TRUE(run.has(c.message)) << run.output;
        EXPECT_TRUE(run.has("usage: DesktopHost")) << run.output;
    }
}

TEST_F(HostRunTest, BadScriptLineNamesItsLine) {
    // The first case starts with a valid line, so the reported number 2 shows that lines are
    // counted from 1. A bound of 0 is refused because it has to be positive.
    const BadCommand cases[] = {
        {"wait 0.1\ntap 10\n", "input.txt:2: tap takes 2 value(s)"},
        {"await 5\n", "input.txt:1: await needs a bound in seconds and what to wait for"},
        {"await-file 0 go\n", "input.txt:1: await-file wants a positive bound in seconds"},
    };
    for (const BadCommand& c : cases) {
        SCOPED_TRACE(c.args);
        const HostRun run = host("--headless --script " + quoted(writeScript(c.args)));
        // The same exit code as for a bad command line.
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_TRUE(run.has(c.message)) << run.output;
    }
}

TEST_F(HostRunTest, MissingLibraryIsReported) {
    const HostRun run = host("--headless --frames 5", "no_such_library");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_TRUE(run.has("cannot load library no_such_library")) << run.output;
}

}  // namespace
