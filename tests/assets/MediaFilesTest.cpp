/*
 * These tests check the media files in the resource folder as the game would meet them: sounds,
 * particle plists, the bitmap font, backgrounds and paytable pictures. Files are found and read
 * through the shared resource helpers, then taken apart here with small readers for little-endian
 * numbers, plist dictionaries and font lines. Picture checks need only the width and height, which
 * are compared with the screen positions written into the tests. Several tests first make sure
 * that there is something to check, so an empty folder cannot pass them.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "ResourceFiles.h"

namespace assets_test {
namespace {

// Reads width bytes starting at the lowest, walking from the last byte back to the first. Bytes 10
// 00 (hex) give 0, then 0x10, so 16. The cast to unsigned char stops bytes of 0x80 and above from
// being sign-extended. The caller must make sure that at + width lies within the string.
uint32_t little(const std::string& b, size_t at, int width) {
    uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

TEST(MediaFiles, EverySoundIsAnAudiblePcmWav) {
    const std::vector<std::string> sounds = filesEndingWith(".wav");
    ASSERT_FALSE(sounds.empty());
    for (const std::string& path : sounds) {
        SCOPED_TRACE(path);
        const std::string wav = readFile(path);
        // The checks below use fixed offsets into a 44-byte header, so a shorter file has to stop
        // the test here. The strict comparison also demands some sample data.
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(little(wav, 20, 2), 1u) << "PCM";
        EXPECT_EQ(little(wav, 22, 2), 1u) << "mono";
        EXPECT_EQ(little(wav, 34, 2), 16u) << "16-bit";
        EXPECT_EQ(wav.substr(36, 4), "data");
        // The data size must account for everything after the header, which leaves no room for
        // further chunks behind the samples.
        EXPECT_EQ(little(wav, 40, 4), wav.size() - 44);
        int peak = 0;
        for (size_t i = 44; i + 1 < wav.size(); i += 2) {
            // The cast to int16_t restores the sign: bytes FF FF read as 65535 and become -1, so a
            // quiet negative sample does not count as a loud one.
            peak = std::max(peak, std::abs(static_cast<int16_t>(little(wav, i, 2))));
        }
        // Full scale is 32767, so the loudest sample has to pass roughly an eighth of it.
        EXPECT_GT(peak, 4000);
    }
}

TEST(MediaFiles, NoTwoSoundsAreTheSame) {
    std::map<std::string, std::string> byContent;
    for (const std::string& path : filesEndingWith(".wav")) {
        // The header is cut off so that only the samples are compared. When the content is already
        // known, emplace keeps the old entry, and it->second names the earlier file for the
        // message.
        auto [it, fresh] = byContent.emplace(readFile(path).substr(44), path);
        EXPECT_TRUE(fresh) << path << " sounds exactly like " << it->second;
    }
}

// Pairs each key element with the element right after it. The nodes are handles into the parsed
// document, which must outlive the map. If a key occurs twice, the later one wins.
std::map<std::string, pugi::xml_node> entries(pugi::xml_node dict) {
    std::map<std::string, pugi::xml_node> out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
        out[key.text().get()] = key.next_sibling();
    return out;
}

TEST(MediaFiles, ParticleSystemsHaveEveryKeyAndTheirTextureBesideThem) {
    const char* keys[] = {"maxParticles",
                          "duration",
                          "particleLifespan",
                          "particleLifespanVariance",
                          "emitterType",
                          "angle",
                          "angleVariance",
                          "speed",
                          "speedVariance",
                          "gravityx",
                          "gravityy",
                          "sourcePositionVariancex",
                          "sourcePositionVariancey",
                          "startParticleSize",
                          "startParticleSizeVariance",
                          "finishParticleSize",
                          "finishParticleSizeVariance",
                          "startColorRed",
                          "startColorGreen",
                          "startColorBlue",
                          "startColorAlpha",
                          "startColorVarianceRed",
                          "startColorVarianceGreen",
                          "startColorVarianceBlue",
                          "startColorVarianceAlpha",
                          "finishColorRed",
                          "finishColorGreen",
                          "finishColorBlue",
                          "finishColorAlpha",
                          "finishColorVarianceRed",
                          "finishColorVarianceGreen",
                          "finishColorVarianceBlue",
                          "finishColorVarianceAlpha",
                          "rotationStart",
                          "rotationEnd",
                          "blendFuncSource",
                          "blendFuncDestination",
                          "textureFileName"};
    int systems = 0;
    for (const std::string& plist : filesEndingWith(".plist")) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((resDir() + "/" + plist).c_str())) << plist;
        const auto d = entries(doc.child("plist").child("dict"));
        // A plist with frames is an atlas and not a particle system.
        if (d.count("frames")) continue;
        ++systems;
        SCOPED_TRACE(plist);
        for (const char* key : keys) EXPECT_EQ(d.count(key), 1u) << key;
        // at() throws on an absent key, so a plist without a texture name is left here, its
        // failure already recorded by the loop above.
        if (d.count("textureFileName") == 0) continue;
        // The default of -1 keeps an empty value from passing as the expected 0.
        EXPECT_EQ(d.at("emitterType").text().as_int(-1), 0);
        EXPECT_GT(d.at("particleLifespan").text().as_double(), 0.0);
        EXPECT_GT(d.at("maxParticles").text().as_int(), 0);
        // Keeps the slash: "ui/p.plist" gives "ui/". Without a slash, npos + 1 wraps to 0 and the
        // folder is empty.
        const std::string folder = plist.substr(0, plist.find_last_of('/') + 1);
        EXPECT_NE(pictureSize(folder + d.at("textureFileName").text().get()).first, 0);
    }
    EXPECT_GT(systems, 0);
}

// Splits a font line at blanks, drops its first word and keeps the key=value words: "char id=65
// x=3" gives id 65 and x 3. Quotes stay in the value, and a quoted value containing a blank would
// be cut at that blank.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    std::string word;
    in >> word;
    while (in >> word) {
        const size_t eq = word.find('=');
        if (eq != std::string::npos) out[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return out;
}

TEST(MediaFiles, TheLevelFontCoversTextAndStaysOnItsPage) {
    std::istringstream fnt(readFile("fonts/level_font.fnt"));
    std::map<int, std::map<std::string, std::string>> chars;
    std::map<std::string, std::string> common;
    std::string page;
    // Without a chars line this stays -1, which turns into a huge size_t below and cannot equal
    // the number of glyphs.
    int declared = -1;
    for (std::string line; std::getline(fnt, line);) {
        // rfind with position 0 tests only the start of the line. The blank after each word
        // matters, as it keeps "chars " and "char " apart.
        if (line.rfind("common ", 0) == 0) common = fields(line);
        if (line.rfind("page ", 0) == 0) page = fields(line)["file"];
        if (line.rfind("chars ", 0) == 0) declared = std::atoi(fields(line)["count"].c_str());
        if (line.rfind("char ", 0) == 0) chars[std::atoi(fields(line)["id"].c_str())] = fields(line);
    }
    ASSERT_EQ(page, "\"level_font.png\"");
    // Glyphs are stored by id, so a repeated id collapses into one entry and shows up here as a
    // wrong count.
    EXPECT_EQ(static_cast<size_t>(declared), chars.size());
    EXPECT_EQ(common["pages"], "1");
    EXPECT_GT(std::atoi(common["lineHeight"].c_str()), 0);
    const int w = std::atoi(common["scaleW"].c_str()), h = std::atoi(common["scaleH"].c_str());
    EXPECT_EQ(pictureSize("fonts/level_font.png"), std::make_pair(w, h));
    const std::string wanted = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,:!?%$+-";
    for (char c : wanted) {
        // The wanted characters are all ASCII, so their char values equal the ids used as keys.
        auto found = chars.find(c);
        ASSERT_NE(found, chars.end()) << "no glyph for " << c;
        auto& g = found->second;
        const int x = std::atoi(g["x"].c_str()), y = std::atoi(g["y"].c_str());
        const int gw = std::atoi(g["width"].c_str()), gh = std::atoi(g["height"].c_str());
        // The glyph's rectangle must have an area and lie wholly on the page. Touching the right
        // or bottom edge is allowed.
        EXPECT_TRUE(gw > 0 && gh > 0 && x >= 0 && y >= 0 && x + gw <= w && y + gh <= h) << c;
        EXPECT_GT(std::atoi(g["xadvance"].c_str()), 0) << c;
    }
}

TEST(MediaFiles, BackgroundsCoverTheWindowWhereTheyArePlaced) {
    // The loading and lobby pictures sit at the window centre; a machine's at (537, 330).
    for (const char* path : {"ui/reskin/loading_bg.jpg", "ui/reskin/lobby_bg.jpg"}) {
        EXPECT_EQ(pictureSize(path), std::make_pair(960, 640)) << path;
    }
    for (const char* theme : {"cowboy", "elven", "kingkong", "oz", "pet", "unicorn", "vampire", "wolf"}) {
        const auto [w, h] = pictureSize("ui/" + std::string(theme) + "/bg.jpg");
        // A picture centred at x = 537 reaches the left edge only if half its width is at least
        // 537, so 1074 pixels, and it then ends at 1074, past the window's 960. Likewise 660
        // pixels of height cover all 640. Dividing by 2.0 keeps the half pixel of odd sizes.
        EXPECT_GE(w / 2.0, 537.0) << theme;
        EXPECT_GE(h / 2.0, 330.0) << theme;
        EXPECT_LE(537 - w / 2.0, 0.0) << theme;
    }
}

// Layout of one theme's paytable. The FromTop values are distances from the picture's top edge to
// the centre of each item, which is why the test adds and subtracts half heights.
struct Paytable {
    const char* theme;
    int pages, arrowsFromTop, backFromTop, pageFromTop;
};

const Paytable kPaytables[] = {{"cowboy", 3, 300, 300, 175},   {"elven", 3, 280, 280, 135},
                               {"kingkong", 4, 280, 280, 135}, {"oz", 3, 257, 250, 125},
                               {"pet", 4, 285, 285, 155},      {"unicorn", 4, 240, 240, 115},
                               {"vampire", 4, 265, 265, 125},  {"wolf", 3, 300, 300, 150}};

TEST(MediaFiles, PaytablePicturesHoldTheirButtonsAndPages) {
    for (const Paytable& p : kPaytables) {
        const std::string dir = "ui/" + std::string(p.theme) + "/" + p.theme;
        SCOPED_TRACE(p.theme);
        const auto [w, h] = pictureSize(dir + "_paytable_bg.png");
        const auto arrow = pictureSize(dir + "_paytable_button_arrow.png");
        const auto back = pictureSize(dir + "_paytable_button_back.png");
        // A height of 0 means that the background could not be loaded, and comparing the rest with
        // it would be pointless.
        ASSERT_GT(h, 0);
        EXPECT_LE(p.arrowsFromTop + arrow.second / 2, h) << "arrows fall off the bottom";
        EXPECT_LE(p.backFromTop + back.second / 2, h) << "back button falls off the bottom";
        for (int page = 1; page <= p.pages; ++page) {
            const auto [pw, ph] = pictureSize(dir + "_paytable_" + std::to_string(page) + ".png");
            EXPECT_LE(pw, w);
            // The page's lower edge may touch the arrows' upper edge but not pass it. For cowboy,
            // a page 200 high ends at 175 + 100 = 275, which just clears arrows 50 high that start
            // at 300 - 25 = 275.
            EXPECT_LE(p.pageFromTop + ph / 2, p.arrowsFromTop - arrow.second / 2) << "page covers the arrows";
            EXPECT_GE(p.pageFromTop - ph / 2, 0) << "page sticks out of the top";
        }
        // The picture after the last page must not load, which ties the page count in the table to
        // the files: cowboy has 3 pages, so number 4 has to be absent.
        EXPECT_EQ(pictureSize(dir + "_paytable_" + std::to_string(p.pages + 1) + ".png").first, 0)
            << "one page too many";
    }
}

}  // namespace
}  // namespace assets_test
