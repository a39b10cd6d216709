// One line per request: time, peer, method, target, status, body bytes, milliseconds and any
// injected fault. Secrets never reach it: the values of key, token, at (Facebook access token),
// signature and data (names compared percent-decoded), and the path segment after a "token"
// segment, are written as ***.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace slotsrv {

std::string redactTarget(const std::string& target);

struct AccessEntry {
    std::string remote;
    std::string method;
    std::string target;  // as received; redacted when written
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
