/*
 * Checks the atlases in the resource folder against themselves and against the frame names the
 * game uses. The first tests look at each atlas alone: its size, its texture and the placing of
 * its frames. The later ones start from a frame name, derive the screen that asks for it and the
 * atlases that screen has loaded, and require the frame to be in one of them. The last tests
 * compare frame sizes with the layout numbers of the reels and the rank rows.
 */
#include <gtest/gtest.h>

#include <set>

#include "ResourceFiles.h"

namespace assets_test {
namespace {

// Each name serves as frame prefix, as folder under ui/ and as the name of the machine's main
// atlas, so a new machine has to use one spelling for all three.
const char* const kThemes[] = {"cowboy", "elven", "kingkong", "oz", "pet", "unicorn", "vampire", "wolf"};

bool startsWith(const std::string& text, const std::string& head) {
    return text.compare(0, head.size(), head) == 0;
}

// A name without a slash is taken for a frame; "Arial" has none either but is a font.
std::vector<std::string> frameNames() {
    std::vector<std::string> out;
    for (const std::string& name : assetNames()) {
        if (name.find('/') == std::string::npos && name != "Arial") out.push_back(name);
    }
    return out;
}

// A frame may be in several atlases. The pointers refer to the elements of atlases(), so that
// collection has to outlive the result.
std::vector<const AtlasFile*> holding(const std::string& frame) {
    std::vector<const AtlasFile*> out;
    for (const AtlasFile& a : atlases()) {
        if (a.frames.count(frame)) out.push_back(&a);
    }
    return out;
}

TEST(AtlasFiles, EveryAtlasIsWellFormedAndItsTextureMatchesItsSize) {
    ASSERT_FALSE(atlases().empty());
    for (const AtlasFile& a : atlases()) {
        SCOPED_TRACE(a.plist);
        for (const std::string& problem : a.problems) ADD_FAILURE() << problem;
        EXPECT_FALSE(a.frames.empty());
        // Stops the test without a texture path, since there would be no picture to measure.
        ASSERT_FALSE(a.texture.empty()) << "no texture for textureFileName \"" << a.textureFileName << "\"";
        EXPECT_EQ(pictureSize(a.texture), std::make_pair(a.width, a.height));
    }
}

TEST(AtlasFiles, EveryFrameLiesInsideItsTextureApartFromTheOthers) {
    for (const AtlasFile& a : atlases()) {
        SCOPED_TRACE(a.plist);
        std::vector<FrameRect> placed;
        for (const auto& [name, f] : a.frames) {
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.w > 0 && f.h > 0 && f.x + f.w <= a.width &&
                        f.y + f.h <= a.height)
                << name << " outside " << a.width << " x " << a.height;
            EXPECT_FALSE(f.rotated) << name;
            // Frames are stored upright and untrimmed: no rotation, no offset, and a source size
            // equal to the stored size.
            EXPECT_EQ(f.offset, "{0,0}") << name;
            EXPECT_EQ(std::make_pair(f.sourceW, f.sourceH), std::make_pair(f.w, f.h)) << name;
            for (const FrameRect& o : placed) {
                // Two frames are apart if one ends where the other begins, or earlier, on either
                // axis. A frame at x 0 with width 10 and another at x 10 may touch, since 10 <=
                // 10. Comparing with the frames already placed covers each pair once.
                const bool apart =
                    f.x + f.w <= o.x || o.x + o.w <= f.x || f.y + f.h <= o.y || o.y + o.h <= f.y;
                EXPECT_TRUE(apart) << name << " overlaps another frame";
            }
            placed.push_back(f);
        }
    }
}

TEST(AtlasFiles, MachineFramesLiveInTheirMachinesOwnAtlases) {
    for (const std::string& frame : frameNames()) {
        for (const char* theme : kThemes) {
            if (!startsWith(frame, std::string(theme) + "_")) continue;
            const auto in = holding(frame);
            // Needed because the loop below checks nothing when no atlas holds the frame.
            EXPECT_FALSE(in.empty()) << frame;
            for (const AtlasFile* a : in) {
                EXPECT_TRUE(startsWith(a->plist, "ui/" + std::string(theme) + "/"))
                    << frame << " in " << a->plist;
            }
        }
    }
}

// The atlases each screen has loaded when it asks for frames by name.
std::set<std::string> loadedBy(const std::string& screen) {
    // The sets build on each other: the lobby keeps what the loading screen loaded, and the panel,
    // the offer and the machines add theirs to the lobby's.
    const std::set<std::string> loading = {"ui/reskin/loadingScene.plist", "ui/reskin/dialog.plist"};
    std::set<std::string> lobby = loading;
    lobby.insert({"ui/reskin/slot.plist", "ui/reskin/top.plist", "ui/coin_anim.plist",
                  "ui/reskin/jackpot_anim.plist", "ui/reskin/win_jackpot_anim.plist"});
    if (screen == "loading") return loading;
    if (screen == "lobby") return lobby;
    if (screen == "panel") {
        lobby.insert({"ui/reskin/quickmatch.plist", "ui/brek_timer.plist"});
    } else if (screen == "offer") {
        lobby.insert("ui/dialog/firstpayment.plist");
    } else {  // a machine: the lobby's atlases and its own folder's
        for (const AtlasFile& a : atlases()) {
            if (startsWith(a.plist, "ui/" + screen + "/")) lobby.insert(a.plist);
        }
    }
    return lobby;
}

// The first match wins and whatever matches nothing counts as a lobby frame. So "wolf_item_bg.png"
// goes to "wolf" and "fp_coin_1.png" to "offer". A frame for a new screen needs an entry here, or
// it is checked against the lobby's atlases.
std::string screenAsking(const std::string& frame) {
    for (const char* theme : kThemes) {
        if (startsWith(frame, std::string(theme) + "_")) return theme;
    }
    for (const char* head : {"quick_match_", "user_rank_", "rank_frame", "tournament_", "brek_time_",
                             "open_match_btn", "close_match_btn"}) {
        if (startsWith(frame, head)) return "panel";
    }
    for (const char* head : {"firstpayment_bg", "fp_coin_", "fp_price_"}) {
        if (startsWith(frame, head)) return "offer";
    }
    for (const char* name : {"logo.png", "fb_btn.png", "guest_btn.png", "dialog_bg.png", "error.png",
                             "restart_btn.png", "feedback_btn.png", "close_btn.png", "exit_btn.png"}) {
        if (frame == name) return "loading";
    }
    return "lobby";
}

TEST(AtlasFiles, EveryFrameIsInAnAtlasLoadedBeforeItIsAskedFor) {
    for (const std::string& frame : frameNames()) {
        if (frame == "item_jackpot.png") continue;  // asked for by every machine, checked below
        const std::string screen = screenAsking(frame);
        const std::set<std::string> loaded = loadedBy(screen);
        bool reachable = false;
        // One loaded atlas is enough; further copies in atlases that are not loaded do no harm.
        for (const AtlasFile* a : holding(frame)) reachable = reachable || loaded.count(a->plist);
        EXPECT_TRUE(reachable) << frame << " is not in an atlas the " << screen << " screen has loaded";
    }
    for (const char* theme : kThemes) {
        const AtlasFile* main = atlasNamed("ui/" + std::string(theme) + "/" + theme + ".plist");
        ASSERT_NE(main, nullptr) << theme;
        EXPECT_EQ(main->frames.count("item_jackpot.png"), 1u) << theme;
    }
}

// The frames the manifest places in a named atlas.
TEST(AtlasFiles, FramesNamedWithTheirAtlasAreInIt) {
    const std::pair<const char*, const char*> placed[] = {
        {"ui/reskin/top.plist", "top_bg.png"},
        {"ui/reskin/quickmatch.plist", "quick_match_bg.png"},
        {"ui/brek_timer.plist", "brek_time_bg.png"},
        {"ui/coin_anim.plist", "coin_anim_0.png"},
        {"ui/coin_anim.plist", "coin_anim_19.png"}};
    for (const auto& [plist, frame] : placed) {
        const AtlasFile* a = atlasNamed(plist);
        ASSERT_NE(a, nullptr) << plist;
        EXPECT_EQ(a->frames.count(frame), 1u) << frame << " in " << plist;
    }
}

struct Reel {
    const char* theme;
    int width, cellHeight;
};

// Reel width and cell height (view height / rows) of each machine's reel geometry.
const Reel kReels[] = {{"cowboy", 100, 82}, {"elven", 99, 100},   {"kingkong", 102, 76}, {"oz", 105, 91},
                       {"pet", 102, 78},    {"unicorn", 100, 64}, {"vampire", 96, 69},   {"wolf", 106, 96}};

TEST(AtlasFiles, ReelCellsAndSymbolsHaveTheSizeOfTheirReels) {
    for (const Reel& reel : kReels) {
        const std::string t = reel.theme;
        const AtlasFile* main = atlasNamed("ui/" + t + "/" + t + ".plist");
        ASSERT_NE(main, nullptr) << t;
        // A missing cell frame makes at() throw, which ends the test as a failure.
        const FrameRect& cell = main->frames.at(t + "_item_bg.png");
        EXPECT_EQ(std::make_pair(cell.w, cell.h), std::make_pair(reel.width, reel.cellHeight)) << t;
        for (const auto& [name, f] : main->frames) {
            // The cell background matches this prefix too and meets both limits exactly. Symbols
            // may be larger than their cell but not smaller.
            if (!startsWith(name, t + "_item_")) continue;
            EXPECT_GE(f.w, reel.width) << name;
            EXPECT_GE(f.h, reel.cellHeight) << name;
        }
    }
}

TEST(AtlasFiles, RankRowsHaveTheirContentSize) {
    const AtlasFile* panel = atlasNamed("ui/reskin/quickmatch.plist");
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"user_rank_bg.png", "user_rank_bg_self.png"}) {
        const FrameRect& f = panel->frames.at(name);
        EXPECT_EQ(std::make_pair(f.w, f.h), std::make_pair(119, 59)) << name;
    }
}

}  // namespace
}  // namespace assets_test
