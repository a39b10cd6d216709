/*
 * Answers questions about the server's SQLite database, each query through a connection of its own
 * that is closed again on return. Single-statement lookups go through pairs() or single();
 * playerOf() binds two parameters and so repeats their steps itself. A database that cannot be
 * opened or a statement that cannot be prepared yields an empty or missing result, not an error.
 */
#include "ServerLedger.h"

#include <sqlite3.h>

#include <memory>

namespace soak {

namespace {

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct Finaliser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, Closer>;
using Statement = std::unique_ptr<sqlite3_stmt, Finaliser>;

// Read-only beside the running server (WAL lets both go on); a busy moment is waited out.
Db openReadOnly(const std::string& path) {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails, so it must be closed here;
        // closing null does nothing.
        sqlite3_close(raw);
        return nullptr;
    }
    sqlite3_busy_timeout(raw, 5000);
    return Db(raw);
}

Statement prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return nullptr;
    return Statement(raw);
}

std::string text(sqlite3_stmt* statement, int column) {
    const unsigned char* value = sqlite3_column_text(statement, column);
    return value ? reinterpret_cast<const char*>(value) : "";
}

}  // namespace

std::map<std::string, int64_t> ServerLedger::pairs(const std::string& sql) const {
    std::map<std::string, int64_t> out;
    // Declared before the statement so that it is destroyed after it: sqlite3_close refuses a
    // connection that still has unfinalised statements.
    Db db = openReadOnly(path_);
    if (!db) return out;
    Statement statement = prepare(db.get(), sql);
    if (!statement) return out;
    // Stops at the last row or at an error alike, so a database still busy after five seconds
    // gives only the rows read so far.
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        out[text(statement.get(), 0)] = sqlite3_column_int64(statement.get(), 1);
    }
    return out;
}

std::optional<int64_t> ServerLedger::single(const std::string& sql, const std::string& parameter) const {
    Db db = openReadOnly(path_);
    if (!db) return std::nullopt;
    Statement statement = prepare(db.get(), sql);
    if (!statement) return std::nullopt;
    // The counting queries have no placeholder; an empty parameter means there is nothing to bind.
    if (!parameter.empty()) sqlite3_bind_text(statement.get(), 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(statement.get(), 0);
}

std::map<int64_t, int64_t> ServerLedger::spinsByPlayer() const {
    std::map<int64_t, int64_t> out;
    for (const auto& [player, spins] : pairs("SELECT player_id, COUNT(*) FROM spins GROUP BY player_id")) {
        out[std::stoll(player)] = spins;
    }
    return out;
}

std::map<std::string, int64_t> ServerLedger::spinsByEndpoint() const {
    return pairs("SELECT machine, COUNT(*) FROM spins GROUP BY machine");
}

std::optional<int64_t> ServerLedger::credits(int64_t playerId) const {
    return single("SELECT credits FROM players WHERE id = ?1", std::to_string(playerId));
}

std::optional<int64_t> ServerLedger::playerOf(const std::string& kind, const std::string& identity) const {
    Db db = openReadOnly(path_);
    if (!db) return std::nullopt;
    Statement statement = prepare(db.get(), "SELECT id FROM players WHERE kind = ?1 AND identity = ?2");
    if (!statement) return std::nullopt;
    sqlite3_bind_text(statement.get(), 1, kind.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement.get(), 2, identity.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(statement.get(), 0);
}

int64_t ServerLedger::orders() const {
    // COUNT(*) yields a row even for an empty table, so the fallback 0 stands for a database that
    // could not be read.
    return single("SELECT COUNT(*) FROM orders").value_or(0);
}

int64_t ServerLedger::tournamentPrizes() const {
    return single("SELECT COUNT(*) FROM tour_prizes").value_or(0);
}

int64_t ServerLedger::tournamentRounds() const {
    // The kind is part of the key because round numbers may repeat between kinds: a/3 and b/3 are
    // two rounds.
    return single("SELECT COUNT(DISTINCT kind || '/' || round) FROM tour_scores").value_or(0);
}

std::set<std::string> ServerLedger::sessionDigests() const {
    std::set<std::string> out;
    // pairs() wants an integer second column, so a constant 0 fills it and only the keys are kept.
    for (const auto& entry : pairs("SELECT token_hash, 0 FROM sessions")) out.insert(entry.first);
    return out;
}

}  // namespace soak
