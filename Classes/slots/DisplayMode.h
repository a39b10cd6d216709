// DisplayMode: what the display panel above the reels shows.
#pragma once

enum DisplayMode {
    DisplayModeBlank = 1,      // the mode is recorded; nothing is shown or hidden
    DisplayModeMessage = 2,    // the message label
    DisplayModeAnimation = 3,  // the animation strip
};
