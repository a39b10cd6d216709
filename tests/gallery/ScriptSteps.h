// Lines of the host's input script that wait for an event rather than a time: what the game has
// answered comes late on a loaded machine, so a script holds until the run logs it. The bound is
// generous; a missed event ends the run with an error naming the script line.
#pragma once

#include <string>

namespace script_steps {

inline constexpr const char* kBoundSeconds = "60";

// Holds the script until the library or the host has logged a line holding `text`.
inline std::string awaitLine(const std::string& text) {
    return std::string("await ") + kBoundSeconds + " " + text + "\n";
}

// Holds the script until `path` exists: the test makes it once it has acted (stopped a server, ...).
inline std::string awaitFile(const std::string& path) {
    return std::string("await-file ") + kBoundSeconds + " " + path + "\n";
}

}  // namespace script_steps
