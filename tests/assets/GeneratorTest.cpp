/*
 * These tests drive the whole path from manifest text to files on disk: run() parses a body, hands
 * the manifest to generate(), and each test then inspects the result and the output folder.
 * SetUp() builds a private folder per test holding a font and a readme, and points the shared
 * options at it. Tests may change those options before generating, and TearDown() deletes the
 * folder with everything in it.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Generator.h"
#include "Manifest.h"

namespace fs = std::filesystem;

namespace assets {
namespace {

class GeneratorTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep folders apart, so tests running at the
        // same time in separate processes do not delete each other's files.
        root = fs::temp_directory_path() / ("slots-generator-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run with the same process id may have left.
        fs::remove_all(root);
        fs::create_directories(root / "fonts");
        fs::copy_file(SLOTS_TEST_FONT, root / "fonts/Face.ttf");
        std::ofstream(root / "readme.md") << "generated placeholders\n";
        options.outDir = (root / "res").string();
        options.fontDirs = {(root / "fonts").string()};
        options.readmeSource = (root / "readme.md").string();
        options.jobs = 2;
    }
    void TearDown() override { fs::remove_all(root); }

    // Adds the label font line that pictures need before parsing the body. The check is EXPECT
    // rather than ASSERT because a fatal assertion cannot be used in a function that returns a
    // value, so generation still runs after a parse failure.
    GeneratorResult run(const std::string& body) {
        const ManifestResult m = parseManifest("set label-font=Face.ttf\n" + body);
        EXPECT_TRUE(m.ok()) << m.error;
        return generate(m.manifest, options);
    }

    // Paths start at res/, so "../fonts/Face.ttf" reaches the source font beside it. A file that
    // cannot be opened reads as empty text.
    std::string read(const std::string& relative) {
        std::ifstream in(root / "res" / relative, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path root;
    GeneratorOptions options;
};

TEST_F(GeneratorTest, WritesEveryKindOfOutputAndListsIt) {
    const GeneratorResult r =
        run("atlas a plist=ui/a.plist texture=ui/a.pvr.ccz\n"
            "frame b_%d.png atlas=a size=30x20 style=button label=\"B%d\" range=0-2\n"
            "image ui/bg.jpg size=96x64 style=bg label=BG\n"
            "image ui/dot.png size=8x8 style=dot\n"
            "particle ui/p.plist texture=ui/dot.png\n"
            "sound sound/click.mp3 shape=click length=0.05\n"
            "font fonts/Copy.ttf from=Face.ttf\n"
            "bmfont fonts/level.fnt from=Face.ttf size=20\n");
    ASSERT_TRUE(r.ok()) << r.error;
    // The list is in byte order, which puts the capitals of README.md first. Some names differ
    // from the manifest: click.mp3 is written as click.wav, a.pvr.ccz as a.png, and level.fnt
    // brings its page level.png.
    const std::vector<std::string> expected = {
        "README.md",  "fonts/Copy.ttf", "fonts/level.fnt", "fonts/level.png", "sound/click.wav",
        "ui/a.plist", "ui/a.png",       "ui/bg.jpg",       "ui/dot.png",      "ui/p.plist"};
    EXPECT_EQ(r.written, expected);
    for (const std::string& f : expected) EXPECT_TRUE(fs::exists(root / "res" / f)) << f;
    // The range 0-2 includes its end, so b_2.png is the last frame.
    EXPECT_NE(read("ui/a.plist").find("<key>b_2.png</key>"), std::string::npos);
    EXPECT_NE(read("ui/a.plist").find("<string>a.pvr.ccz</string>"), std::string::npos);
    EXPECT_EQ(read("fonts/Copy.ttf"), read("../fonts/Face.ttf"));
    EXPECT_EQ(read("README.md"), "generated placeholders\n");
    SDL_Surface* jpg = IMG_Load((root / "res/ui/bg.jpg").string().c_str());
    ASSERT_NE(jpg, nullptr) << IMG_GetError();
    EXPECT_EQ(jpg->w, 96);
    EXPECT_EQ(jpg->h, 64);
    SDL_FreeSurface(jpg);
}

// The README may be the only output, or be copied before any other output has made the folder.
TEST_F(GeneratorTest, TheReadmeAloneMakesTheOutputFolder) {
    const GeneratorResult r = run("");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.written, std::vector<std::string>{"README.md"});
    EXPECT_EQ(read("README.md"), "generated placeholders\n");
}

TEST_F(GeneratorTest, AMissingFontFileIsAnErrorNamingIt) {
    const GeneratorResult r = run("font fonts/X.ttf from=NoSuchFace.otf\n");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("NoSuchFace.otf"), std::string::npos) << r.error;
}

TEST_F(GeneratorTest, AMissingLabelFontStopsBeforeDrawing) {
    // Parses directly because run() would put its own label font line in front.
    const ManifestResult m = parseManifest("set label-font=Absent.ttf\nimage a.png size=4x4 style=box\n");
    ASSERT_TRUE(m.ok()) << m.error;
    const GeneratorResult r = generate(m.manifest, options);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("Absent.ttf"), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(root / "res/a.png"));
}

TEST_F(GeneratorTest, AnUnwritableOutputIsReported) {
    // An ordinary file takes the place of the output folder, so no folder or file can be created
    // beneath it.
    std::ofstream(root / "blocker") << "a file where a folder should be";
    options.outDir = (root / "blocker").string();
    const GeneratorResult r = run("image ui/a.png size=4x4 style=box\n");
    EXPECT_FALSE(r.ok());
}

}  // namespace
}  // namespace assets
