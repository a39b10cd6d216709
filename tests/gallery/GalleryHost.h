// The desktop host running the gallery headless as a child process, with an input script, against
// a lobby URL; what it printed and how it ended.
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

// Runs the gallery with `script` (written to <dir>/input.txt) and the device data in <dir>/device,
// so runs sharing `dir` are the same device; `hostOptions` go to the host as they are.
HostRun runGallery(const std::string& lobbyUrl, const std::string& dir, const std::string& script,
                   const std::vector<std::string>& hostOptions = {});

// The width and height of a PNG, or 0 x 0 when it cannot be read.
std::pair<int, int> pictureSize(const std::string& path);

}  // namespace gallery_test
