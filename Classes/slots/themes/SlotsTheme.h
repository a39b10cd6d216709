// SlotsTheme: everything that differs between the themed machines, as one row of data: identity
// and play rules, reel geometry, symbols with their layers and animations, atlases, timings and the
// paytable's values. Resource names are built from the theme word. A new machine is a new row in
// SlotsThemes.cpp.
//
// Sections: paytable values; symbol animations; the row; the table.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "slots/WheelImageData.h"

// --- paytable values ------------------------------------------------------------------------------
// Positions on the paytable picture (W x H): arrows at W / 2 -/+ arrowX; the y values count down
// from its top edge (y = H - value).
struct PaytableTheme {
    std::string word;  // the theme word the files are named after
    int pages = 3;
    float arrowX = 150;
    float arrowsFromTop = 300;
    float backFromTop = 300;
    float pageFromTop = 175;

    std::string backgroundFile() const { return "ui/" + word + "/bg.jpg"; }
    std::string pictureFile() const { return "ui/" + word + "/" + word + "_paytable_bg.png"; }
    std::string arrowFile() const { return "ui/" + word + "/" + word + "_paytable_button_arrow.png"; }
    std::string backFile() const { return "ui/" + word + "/" + word + "_paytable_button_back.png"; }
    // Pages are numbered from 1.
    std::string pageFile(int page) const;
};

// --- symbol animations ----------------------------------------------------------------------------
// The looping animation a highlighted cell plays for one symbol id: frames 0 ... frames - 1 of the
// printf-style format, drawn at the picture's centre plus the offset.
struct SymbolAnimation {
    int id = 0;
    std::string format;
    int frames = 0;
    engine::Vec2 offset;

    std::string frameName(int index) const;
    std::string firstFrame() const { return frameName(0); }
};

// --- the row --------------------------------------------------------------------------------------
struct SlotsTheme {
    static constexpr int kJackpotSymbol = 11;
    static constexpr const char* kJackpotPicture = "item_jackpot.png";

    // Identity and play rules
    std::string className;  // e.g. "OzSlotsScene"
    int gameId = 0;
    std::string word;  // e.g. "oz": every resource name is built from it
    int lines = 30;
    int slotsType = 0;             // the spin endpoint
    int bigWinSecondsPerType = 2;  // the big-win count-up lasts this x big win types + 1 s
    float levelUpWaitSeconds = 3;
    bool countsInterstitials = true;  // counts each finished spin towards an interstitial

    // Reel geometry, in the reel container's 960 x 640 space; reel i = 0 ... 4 from the left
    int rows = 3;
    engine::Size reelSize;
    float cellHeight = 0;
    float firstReelX = 0;
    float reelSpacing = 0;
    float reelCentreY = 0;
    std::vector<float> cellBackgroundY;  // bottom to top

    // Symbols: pictures of ids 1 ... 10 in id order (11 is the shared jackpot symbol)
    std::vector<std::string> symbolPictures;
    std::vector<int> layerOneSymbols;
    std::vector<SymbolAnimation> animations;
    std::vector<int> topLayerSymbols;  // held over the others while highlighted
    std::vector<std::string> animationAtlasNames;

    PaytableTheme paytable;

    // Resource names
    std::string backgroundFile() const { return "ui/" + word + "/bg.jpg"; }
    std::string frameFile() const { return "ui/" + word + "/frame.png"; }
    std::string cellBackgroundFrame() const { return word + "_item_bg.png"; }
    std::string musicName() const { return "ui/" + word + "/sound/" + word + "_spin"; }
    std::string mainAtlas() const { return "ui/" + word + "/" + word; }
    // In loading order, after the main atlas.
    std::vector<std::string> animationAtlases() const;

    // Derived values
    float reelCentreX(int reel) const { return firstReelX + reelSpacing * reel; }
    const std::vector<int>& strip(int reel) const;
    // Ids 1 ... 11 with pictures and layers.
    WheelItemMap itemMap() const;
    // Null for an id that shows its still picture.
    const SymbolAnimation* animationFor(int id) const;
    bool isTopLayerSymbol(int id) const;
    // Never below 1 s, whatever the count.
    float bigWinCountSeconds(int bigWinTypes) const;
};

// --- the table ------------------------------------------------------------------------------------
// Every machine, in the order of their game ids; rows live for the process.
const std::vector<SlotsTheme>& slotsThemes();
// Null for a game id no machine answers to.
const SlotsTheme* findSlotsTheme(int gameId);
