// The SQLite database: one connection in WAL mode, used by one request at a time. Every access is
// a transaction: write() runs its body inside BEGIN IMMEDIATE and commits only when the body
// succeeds, so a failure (or a killed process) leaves no half-done change behind.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/SqlValue.h"
#include "util/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace slotsrv {

using SqlArgs = std::vector<SqlValue>;

// The connection as seen inside a transaction body; prepared statements are cached per text.
class Sql {
  public:
    Status exec(const char* sql, const SqlArgs& args = {});
    Result<std::optional<SqlRow>> one(const char* sql, const SqlArgs& args = {});
    Result<std::vector<SqlRow>> all(const char* sql, const SqlArgs& args = {});
    // Several statements without arguments (schema scripts).
    Status script(const char* sql);
    int64_t changes() const;
    int64_t lastInsertId() const;

  private:
    friend class Database;
    Sql(sqlite3* db, std::unordered_map<std::string, sqlite3_stmt*>& cache) : db_(db), cache_(cache) {}
    Result<sqlite3_stmt*> prepare(const char* sql, const SqlArgs& args);
    Error failure(const char* what) const;

    sqlite3* db_;  // owned by the Database
    std::unordered_map<std::string, sqlite3_stmt*>& cache_;
};

class Database {
  public:
    using Body = std::function<Status(Sql&)>;

    // sync: "normal" or "full".
    static Result<std::unique_ptr<Database>> open(const std::string& path, const std::string& sync);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Status write(const Body& body);
    Status read(const Body& body);

  private:
    explicit Database(sqlite3* db) : db_(db) {}
    Status run(const char* begin, const Body& body);

    std::mutex mutex_;
    sqlite3* db_;  // owned
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace slotsrv
