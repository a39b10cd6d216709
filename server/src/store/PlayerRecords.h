// Rows of the players and sessions tables. Sessions keep only the SHA-256 digest of a login
// token, so a copy of the database does not hand out logins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/Database.h"

namespace slotsrv {

struct PlayerRecord {
    int64_t id = 0;
    std::string kind;      // "guest" or "facebook"
    std::string identity;  // device id or Facebook identity
    std::string name;
    int64_t credits = 0;
    int64_t gems = 0;
    int64_t tickets = 0;
    int64_t level = 1;
    int64_t experience = 0;
    int64_t lifetimeSpins = 0;
    int64_t createdAt = 0;
    int64_t nextBonusAt = 0;
    int64_t dailyDay = -1;  // last day (days since the epoch, UTC) whose daily bonus was collected
    int64_t dailyStreak = 0;
};

Result<std::optional<PlayerRecord>> findPlayer(Sql& sql, int64_t id);
// As findPlayer, for requests that name a player: a missing one is an UnknownPlayer error.
Result<PlayerRecord> requirePlayer(Sql& sql, int64_t id);
Result<std::optional<PlayerRecord>> findPlayerByIdentity(Sql& sql, const std::string& kind,
                                                         const std::string& identity);
// Inserts the record (its id is ignored) and returns the new id.
Result<int64_t> insertPlayer(Sql& sql, const PlayerRecord& player);
// Writes every mutable column of the record.
Status savePlayer(Sql& sql, const PlayerRecord& player);
Status addCredits(Sql& sql, int64_t playerId, int64_t amount);

struct SessionRecord {
    int64_t playerId = 0;
    int64_t expiresAt = 0;
};

Status insertSession(Sql& sql, const std::string& tokenHash, int64_t playerId, int64_t expiresAt);
// A live session, or nothing.
Result<std::optional<SessionRecord>> liveSession(Sql& sql, const std::string& tokenHash, int64_t now);
Status deleteExpiredSessions(Sql& sql, int64_t playerId, int64_t now);

}  // namespace slotsrv
