/*
 * Searches captured process output for crash marks, line by line, and for leaked secrets across
 * the whole text. Plain secrets are looked up literally, while login tokens are known only by
 * digest, so each candidate run of hex digits is hashed and compared.
 */
#include "OutputScan.h"

#include <cctype>
#include <sstream>

#include "util/Crypto.h"

namespace soak {

namespace {

constexpr size_t kTokenDigits = 48;

const char* const kCrashMarks[] = {
    "render thread stopped", "hs_err_pid",         "A fatal error has been detected",
    "AddressSanitizer",      "LeakSanitizer",      "UndefinedBehaviorSanitizer",
    "runtime error:",        "Segmentation fault", "Aborted",
    "[LUA ERROR]",
};

// Lower case only: an upper-case letter ends a run.
bool hexDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
}

}  // namespace

std::vector<std::string> crashSigns(const std::string& output) {
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        for (const char* mark : kCrashMarks) {
            if (line.find(mark) != std::string::npos) {
                found.push_back(line);
                // One line may carry several marks but is reported once.
                break;
            }
        }
    }
    return found;
}

std::vector<std::string> leakedSecrets(const std::string& output, const std::vector<std::string>& secrets,
                                       const std::set<std::string>& tokenDigests) {
    std::vector<std::string> found;
    for (const std::string& secret : secrets) {
        // An empty secret would be found in any output, so it is skipped.
        if (!secret.empty() && output.find(secret) != std::string::npos) found.push_back("secret " + secret);
    }
    std::set<std::string> named;
    for (size_t at = 0; at < output.size();) {
        if (!hexDigit(output[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < output.size() && hexDigit(output[end])) ++end;
        // A token stands alone: a longer run of hex digits is something else (a digest, say).
        if (end - at == kTokenDigits) {
            const std::string digest = slotsrv::sha256Hex(output.substr(at, kTokenDigits));
            // The insert fails for a digest already reported, which keeps a repeated token to one
            // entry.
            if (tokenDigests.count(digest) && named.insert(digest).second) {
                found.push_back("login token with digest " + digest.substr(0, 12) + "...");
            }
        }
        // Skips the whole run, not one digit: otherwise the last 48 digits of a 50-digit run would
        // pass for a token.
        at = end;
    }
    return found;
}

}  // namespace soak
