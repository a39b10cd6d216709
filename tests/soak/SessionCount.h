// What one host run did, counted from its log into a player's figures.
#pragma once

#include <string>

#include "SoakFigures.h"

namespace soak {

void countSession(const std::string& output, PlayerFigures& figures);

}  // namespace soak
