// The desktop host running libgallery.so headless with an input script, pointed at a lobby URL.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gallery_test {

struct HostRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
    bool has(const std::string& text) const { return output.find(text) != std::string::npos; }
};

// Writes `script` to `scriptFile` and runs the gallery with it, its device data in `deviceDir`;
// `hostOptions` go to the host as they are.
HostRun runGallery(const std::string& lobbyUrl, const std::string& script, const std::string& scriptFile,
                   const std::string& deviceDir, const std::vector<std::string>& hostOptions = {});

// The width and height of a PNG, or 0 x 0 when it cannot be read.
std::pair<int, int> pictureSize(const std::string& path);

}  // namespace gallery_test
