/*
 * A mutex-guarded map from token digest to player and expiry, which remember() fills and find()
 * answers from.
 */
#include "game/SessionCache.h"

namespace slotsrv {

std::optional<int64_t> SessionCache::find(const std::string& tokenDigest, int64_t now) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = entries_.find(tokenDigest);
    // The expiry second itself is too late: an entry with expiresAt 100 is found at 99 but not at
    // 100.
    if (found == entries_.end() || found->second.expiresAt <= now) return std::nullopt;
    return found->second.playerId;
}

void SessionCache::remember(const std::string& tokenDigest, int64_t playerId, int64_t expiresAt) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_[tokenDigest] = Entry{playerId, expiresAt};
}

}  // namespace slotsrv
