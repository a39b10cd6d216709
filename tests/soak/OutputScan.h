// What the soak looks for in the whole output of every process: signs of a crash or a sanitizer
// report, and secrets that must never be written.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace soak {

// Lines that show a crash, a JVM fatal error or a sanitizer report.
std::vector<std::string> crashSigns(const std::string& output);

// Every secret of `secrets` that appears in `output`, and every login token (48 hex digits) whose
// SHA-256 digest is one of `tokenDigests`, each named once (tokens only by the start of their digest).
std::vector<std::string> leakedSecrets(const std::string& output, const std::vector<std::string>& secrets,
                                       const std::set<std::string>& tokenDigests);

}  // namespace soak
