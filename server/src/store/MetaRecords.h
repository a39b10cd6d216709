// Server-wide integers that must survive a restart (the jackpot pool, the tournament epoch).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/Database.h"

namespace slotsrv {

Result<std::optional<int64_t>> readMeta(Sql& sql, const std::string& key);
Status writeMeta(Sql& sql, const std::string& key, int64_t value);
// Adds to a stored value; the sum, or nothing (and no change) when there is no such value.
Result<std::optional<int64_t>> addToMeta(Sql& sql, const std::string& key, int64_t amount);
// The stored value, or `initial` stored now when there is none.
Result<int64_t> readMetaOr(Sql& sql, const std::string& key, int64_t initial);

}  // namespace slotsrv
