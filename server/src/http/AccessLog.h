// One line per request: time, peer, method, target, status, body bytes, milliseconds and any
// injected fault. The target is the decoded path the router reads plus the query as sent. Secrets
// never reach it: the values of key, token, at (Facebook access token), signature and data (names
// compared percent-decoded), and the path segment after a "token" segment, are written as ***.
// Bytes that are not printable ASCII are written as %XX, so a target cannot forge a line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace slotsrv {

// `path` decoded (as routed), `query` as received.
std::string loggedTarget(const std::string& path, const std::string& query);

struct AccessEntry {
    std::string remote;
    std::string method;
    std::string path;   // decoded, as the router reads it
    std::string query;  // as received
    // both redacted and escaped when written
    int status = 0;
    size_t bytes = 0;
    double milliseconds = 0;
    const char* fault = nullptr;
};

class AccessLog {
  public:
    // "-": standard error; "off": nothing; anything else: a file, appended to.
    explicit AccessLog(const std::string& destination);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    bool ok() const { return ok_; }
    void write(const AccessEntry& entry);

  private:
    std::mutex mutex_;
    FILE* file_ = nullptr;  // owned unless it is stderr
    bool ownsFile_ = false;
    bool ok_ = true;
};

}  // namespace slotsrv
