// Live login sessions seen lately, so checking a request's token does not read the database each
// time. A session leaves the database only once expired (nothing ends one early), so an entry
// stays true until its expiry, which find() checks as the database query does. Whatever ends a
// session early must forget its entry here too.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace slotsrv {

class SessionCache {
  public:
    // The player of a cached session live at `now`.
    std::optional<int64_t> find(const std::string& tokenDigest, int64_t now) const;
    void remember(const std::string& tokenDigest, int64_t playerId, int64_t expiresAt);

  private:
    struct Entry {
        int64_t playerId;
        int64_t expiresAt;
    };
    // Past this many the cache starts afresh; the database still has every session.
    static constexpr size_t kMaxEntries = 100000;

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace slotsrv
