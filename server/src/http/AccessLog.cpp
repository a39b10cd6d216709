/*
 * Builds one line per request and appends it to the chosen output. write() passes path and query
 * to loggedTarget(), which masks secret values first and then escapes what is left. Path and query
 * are masked by separate rules, because the path arrives decoded and the query as sent.
 */
#include "http/AccessLog.h"

#include <ctime>

#include "http/QueryText.h"

namespace slotsrv {

namespace {

// Names are compared decoded: "%74oken" is the token the server reads.
bool isSecretName(const std::string& raw) {
    const std::string name = percentDecode(raw);
    return name == "key" || name == "token" || name == "at" || name == "signature" || name == "data";
}

std::string redactQuery(const std::string& query) {
    std::string out;
    size_t begin = 0;
    // The loop runs once more when begin equals the size, so an empty query part after a final '&'
    // is kept. Example: "key=abc&lines=5" becomes "key=***&lines=5".
    while (begin <= query.size()) {
        size_t end = query.find('&', begin);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(begin, end - begin);
        const size_t eq = pair.find('=');
        if (begin > 0) out += '&';
        if (eq != std::string::npos && isSecretName(pair.substr(0, eq))) {
            out += pair.substr(0, eq) + "=***";
        } else {
            out += pair;
        }
        begin = end + 1;
    }
    return out;
}

// The segment after a "token" segment is the token, however many slashes stand between them
// (the router collapses them). `path` is decoded, so "token%2f<token>" is split as routed.
std::string redactPath(const std::string& path) {
    std::string out;
    bool afterToken = false;
    size_t begin = 0;
    while (begin < path.size()) {
        if (path[begin] == '/') {
            out += '/';
            ++begin;
            continue;
        }
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(begin, end - begin);
        out += afterToken ? "***" : segment;
        // Tests the real segment, not the masked one: in "/token/token/x" both the second "token"
        // and "x" are masked. Slashes leave the flag as it is.
        afterToken = segment == "token";
        begin = end;
    }
    return out;
}

// Bytes outside printable ASCII as %XX; in the decoded path also '%', so the line reads unambiguously.
std::string escaped(const std::string& text, bool escapePercent) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // A plain char may be negative, which would break both the range test and the index into
        // kHex.
        const auto byte = static_cast<unsigned char>(c);
        // The space is escaped as well, as %20, so the target stays one field of the line.
        if (byte > 0x20 && byte < 0x7f && !(escapePercent && c == '%')) {
            out.push_back(c);
        } else {
            out += {'%', kHex[byte >> 4], kHex[byte & 15]};
        }
    }
    return out;
}

}  // namespace

std::string loggedTarget(const std::string& path, const std::string& query) {
    // In the decoded path a '%' is a literal character and becomes %25; in the query it already
    // belongs to an escape as sent.
    const std::string shown = escaped(redactPath(path), true);
    if (query.empty()) return shown;
    return shown + "?" + escaped(redactQuery(query), false);
}

AccessLog::AccessLog(const std::string& destination) {
    // "off" leaves file_ null while ok() stays true. Only a failed open makes ok() false, and
    // write() then does nothing.
    if (destination == "off") return;
    if (destination == "-" || destination.empty()) {
        file_ = stderr;
        return;
    }
    file_ = std::fopen(destination.c_str(), "a");
    ownsFile_ = file_ != nullptr;
    ok_ = file_ != nullptr;
}

AccessLog::~AccessLog() {
    if (ownsFile_) std::fclose(file_);
}

void AccessLog::write(const AccessEntry& e) {
    if (!file_) return;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::string target = loggedTarget(e.path, e.query);
    // The line is prepared outside the lock, which covers just the output, so lines from several
    // threads do not mix.
    std::lock_guard<std::mutex> lock(mutex_);
    std::fprintf(file_, "%s %s %s %s %d %zuB %.1fms%s%s\n", stamp, e.remote.c_str(), e.method.c_str(),
                 target.c_str(), e.status, e.bytes, e.milliseconds, e.fault ? " fault=" : "",
                 e.fault ? e.fault : "");
    std::fflush(file_);
}

}  // namespace slotsrv
