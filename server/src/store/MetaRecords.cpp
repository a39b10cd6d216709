/*
 * Stores named integers in the meta table, one row per key, with a write replacing the earlier
 * value. readMetaOr joins the two other functions: it reads first and writes only when the key has
 * no row.
 */
#include "store/MetaRecords.h"

namespace slotsrv {

Result<std::optional<int64_t>> readMeta(Sql& sql, const std::string& key) {
    Result<std::optional<SqlRow>> row = sql.one("SELECT value FROM meta WHERE key = ?", {key});
    if (!row) return row.error();
    // A missing key is a success with an empty optional, which keeps it apart from a stored 0.
    if (!row.value()) return std::optional<int64_t>();
    return std::optional<int64_t>(row.value()->integer(0));
}

Status writeMeta(Sql& sql, const std::string& key, int64_t value) {
    return sql.exec(
        "INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
        {key, value});
}

Result<int64_t> readMetaOr(Sql& sql, const std::string& key, int64_t initial) {
    Result<std::optional<int64_t>> stored = readMeta(sql, key);
    if (!stored) return stored.error();
    if (stored.value()) return *stored.value();
    Status status = writeMeta(sql, key, initial);
    if (!status) return status.error();
    return initial;
}

}  // namespace slotsrv
