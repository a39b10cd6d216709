// ReelVibration: the short device vibrations a reel asks for as it stops ("SlotBounce") and as it
// settles ("SlotBounce2"). They go to the host unless a test has put a recorder of its own in place.
#pragma once

#include <functional>
#include <string>

class ReelVibration {
  public:
    static void play(const std::string& effect);
    // An empty function restores the host.
    static void replace(std::function<void(const std::string&)> sink);
};
