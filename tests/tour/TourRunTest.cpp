// The screenshot tour from its script: every screen a leg names has its picture, each picture differs
// from the one before it (the step really changed the screen), and the contact sheet names them all.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The screens in tour order, as the legs' "screenshot @NAME" lines name them.
std::vector<std::string> expectedScreens() {
    std::vector<fs::path> legs;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(SLOTS_SOURCE_DIR) / "tools/tour")) {
        if (e.path().extension() == ".tour") legs.push_back(e.path());
    }
    // Directory iteration comes in no defined order, and the picture numbers count on from leg to
    // leg, so an unsorted list would give names that change between machines.
    std::sort(legs.begin(), legs.end());
    const std::regex shot(R"(^\s*screenshot\s+@(\S+))");
    std::vector<std::string> files;
    for (const fs::path& leg : legs) {
        std::ifstream in(leg);
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, shot)) continue;
            char number[8];
            // The count starts at 1 and does not restart with a new leg: if two shots came before,
            // "screenshot @lobby" becomes "03-lobby.png".
            std::snprintf(number, sizeof number, "%02zu-", files.size() + 1);
            files.push_back(number + m[1].str() + ".png");
        }
    }
    return files;
}

// A width and height of 0 mean that loading failed. The bytes are packed at four per pixel with no
// gaps between rows, so two pictures can be compared as plain vectors.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

Picture load(const fs::path& path) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return p;
    // One fixed pixel format makes the byte comparison independent of how each PNG was stored.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return p;
    p.width = rgba->w;
    p.height = rgba->h;
    const auto* pixels = static_cast<const unsigned char*>(rgba->pixels);
    // Rows are copied one by one because the pitch may exceed width * 4, and padding bytes could
    // make equal pictures look different.
    for (int y = 0; y < rgba->h; ++y) {
        p.rgba.insert(p.rgba.end(), pixels + y * rgba->pitch, pixels + y * rgba->pitch + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return p;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Tour, EveryScreenIsShotAndEachDiffersFromTheOneBefore) {
    const std::vector<std::string> screens = expectedScreens();
    ASSERT_FALSE(screens.empty()) << "no screenshot lines in tools/tour";
    const fs::path out = SLOTS_TOUR_OUT;
    const std::string command = "SLOTS_BUILD='" SLOTS_BUILD_DIR "' '" SLOTS_SOURCE_DIR
                                "/scripts/tour' --out '" +
                                out.string() + "' > '" SLOTS_BUILD_DIR "/tour.log' 2>&1";
    const int status = std::system(command.c_str());
    // This check does not end the test, so after a failed run the loop still names the first
    // picture that is missing.
    EXPECT_EQ(status, 0) << readAll(SLOTS_BUILD_DIR "/tour.log");

    const std::string sheet = readAll(out / "index.html");
    // This starts with no pixels, so the first screen passes the comparison without a special
    // case.
    Picture before;
    for (const std::string& file : screens) {
        SCOPED_TRACE(file);
        const Picture picture = load(out / file);
        ASSERT_EQ(picture.width, 960) << "missing or unreadable";
        ASSERT_EQ(picture.height, 640);
        EXPECT_NE(picture.rgba, before.rgba) << "the same picture as the screen before";
        EXPECT_NE(sheet.find("src=\"" + file + "\""), std::string::npos) << "not on the contact sheet";
        before = picture;
    }
}

}  // namespace
