// SlotsTheme: everything that differs between the machines, as one plain row of data: identity and
// play rules, reel geometry, symbols, animations and atlases. Names of files follow the theme word.
// The table holds one row per machine; a new machine is a new row.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "slots/WheelImageData.h"

// A symbol's looping animation in the cell highlight.
struct SymbolAnimation {
    int id = 0;
    std::string format;  // frame names, "%d" = 0 .. frames - 1
    int frames = 0;
    engine::Vec2 offset;  // from the symbol picture's centre
};

struct SlotsTheme {
    static constexpr int kSymbolCount = 11;  // ids 1 .. 11; 11 is the jackpot symbol everywhere
    static constexpr int kJackpotSymbol = 11;

    // Identity and play rules
    std::string machineName;  // the machine's class name in logs
    int gameId = 0;
    std::string word;  // the theme word resource names are built from
    int lines = 0;
    int slotsType = 0;
    int bigWinSecondsPerKind = 2;  // the big-win count-up lasts this x kinds + 1 seconds
    float levelUpWaitSeconds = 3;
    int paytablePages = 3;
    bool countsInterstitials = true;

    // Reel geometry, in the reel container's 960 x 640 space
    int rows = 3;
    engine::Size reelSize;
    float firstReelX = 0;
    float reelSpacing = 0;
    float reelCentreY = 0;
    std::vector<float> cellBackgroundY;  // bottom to top

    // Symbols: pictures of ids 1 .. 10 (11 is the jackpot symbol), the ids drawn over neighbours,
    // the looping animations, and the ids whose highlight sits on top.
    std::array<std::string, kSymbolCount - 1> pictures;
    std::vector<int> layerOneIds;
    std::vector<SymbolAnimation> animations;
    std::vector<int> topLayerIds;
    std::vector<std::string> animationAtlasNames;  // each "ui/<word>/<name>"

    std::string backgroundFile() const { return "ui/" + word + "/bg.jpg"; }
    std::string frameFile() const { return "ui/" + word + "/frame.png"; }
    std::string cellBackgroundFrame() const { return word + "_item_bg.png"; }
    std::string musicName() const { return "ui/" + word + "/sound/" + word + "_spin"; }
    std::string mainAtlas() const { return "ui/" + word + "/" + word; }
    std::vector<std::string> animationAtlases() const;
    float reelCentreX(int reel) const { return firstReelX + reelSpacing * static_cast<float>(reel); }
    float bigWinCountSeconds(int kinds) const { return static_cast<float>(bigWinSecondsPerKind * kinds + 1); }
    WheelItemMap itemMap() const;
    const SymbolAnimation* animationFor(int id) const;
    bool isTopLayerSymbol(int id) const;
    // The strip of reel 0 .. 4: the same five in every machine.
    static const std::vector<int>& strip(int reel);
};

// Every machine's row, in game-id order.
const std::vector<SlotsTheme>& slotsThemes();
// The row of `gameId`, or null.
const SlotsTheme* findSlotsTheme(int gameId);
