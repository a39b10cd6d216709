// Where the game's packaged files live: "<root>/res/" for the assets, "<root>/" for the names that
// start with res/ or scripts/. The root is a build setting; desktop and test builds may replace it
// with the environment variable SLOTS_RESOURCE_ROOT.
#pragma once

#include <string>

std::string resourceRoot();
// Appends both directories to the file utilities' search paths (after any already there).
void addResourceSearchPaths();
