/*
 * Derives resource paths, frame names and symbol lookups from the plain data of one theme row. The
 * methods are const and cache nothing, so what they build reflects the row's fields at the time of
 * the call. Symbol ids start at 1 while the picture list starts at 0, a shift that itemMap makes.
 */
#include "slots/themes/SlotsTheme.h"

#include <algorithm>

#include "slots/themes/ReelStrips.h"

std::string PaytableTheme::pageFile(int page) const {
    return "ui/" + word + "/" + word + "_paytable_" + std::to_string(page) + ".png";
}

// The format is data: its "%d" is replaced as text, never handed to printf.
std::string SymbolAnimation::frameName(int index) const {
    std::string name = format;
    const size_t at = name.find("%d");
    // Only the first "%d" is replaced, and a format without one comes back unchanged:
    // "oz_item_wild_anim_%d.png" with index 3 gives oz_item_wild_anim_3.png.
    if (at != std::string::npos) name.replace(at, 2, std::to_string(index));
    return name;
}

std::vector<std::string> SlotsTheme::animationAtlases() const {
    std::vector<std::string> paths;
    for (const std::string& name : animationAtlasNames) paths.push_back("ui/" + word + "/" + name);
    return paths;
}

const std::vector<int>& SlotsTheme::strip(int reel) const {
    return reelStrip(reel);
}

WheelItemMap SlotsTheme::itemMap() const {
    WheelItemMap map;
    for (size_t i = 0; i < symbolPictures.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        const bool layerOne =
            std::find(layerOneSymbols.begin(), layerOneSymbols.end(), id) != layerOneSymbols.end();
        map[id] = WheelImageData{symbolPictures[i], layerOne ? 1 : 0};
    }
    map[kJackpotSymbol] = WheelImageData{kJackpotPicture, 0};
    return map;
}

const SymbolAnimation* SlotsTheme::animationFor(int id) const {
    for (const SymbolAnimation& animation : animations) {
        // Points into this row's own vector, so the pointer lasts no longer than the row.
        if (animation.id == id) return &animation;
    }
    return nullptr;
}

bool SlotsTheme::isTopLayerSymbol(int id) const {
    return std::find(topLayerSymbols.begin(), topLayerSymbols.end(), id) != topLayerSymbols.end();
}

// max keeps a negative count from shortening the time: at 2 seconds per type, 3 types give 7 s,
// while 0 or -1 gives 1 s.
float SlotsTheme::bigWinCountSeconds(int bigWinTypes) const {
    return static_cast<float>(bigWinSecondsPerType * std::max(bigWinTypes, 0) + 1);
}
