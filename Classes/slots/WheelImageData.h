// WheelImageData: what one symbol id looks like on a reel. A layer-1 symbol (an oversized picture)
// is drawn over every layer-0 neighbour: cells add layer x 100 to their drawing order.
#pragma once

#include <map>
#include <string>

struct WheelImageData {
    std::string imageName;  // sprite-frame name, in an atlas the machine has loaded
    int layer = 0;
};

// Symbol id -> picture; the ascending keys are the ids a reel without a strip draws from.
using WheelItemMap = std::map<int, WheelImageData>;
