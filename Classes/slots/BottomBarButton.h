// The eleven buttons of a machine's bottom bar, in the order the machine keeps them.
#pragma once

enum class BottomBarButton {
    Spin,
    AutoSpin,
    Stop,
    StopAutoSpin,
    Help,
    BetUp,
    BetDown,
    LinesUp,
    LinesDown,
    Previous,
    Next,
};

constexpr int kBottomBarButtonCount = 11;
