// Server-wide integers that must survive a restart (the jackpot pool, the tournament epoch).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/Database.h"

namespace slotsrv {

Result<std::optional<int64_t>> readMeta(Sql& sql, const std::string& key);
Status writeMeta(Sql& sql, const std::string& key, int64_t value);
// The stored value, or `initial` stored now when there is none.
Result<int64_t> readMetaOr(Sql& sql, const std::string& key, int64_t initial);

}  // namespace slotsrv
