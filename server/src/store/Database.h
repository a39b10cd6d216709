// The SQLite database in WAL mode. Every access is a transaction: write() runs its body on the one
// writing connection and returns only once its change is committed, or rolled back when the body
// fails, so a failure (or a killed process) leaves no half-done change behind. Writes that arrive
// while one is running are committed together (group commit): each body in a savepoint of its own,
// in arrival order, one commit for all, so a failing body undoes only itself. read() runs on a
// reading connection of its own (query only), so reads never wait for a write. WAL checkpoints run
// on a background connection, so no write waits for one either.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/SqlValue.h"
#include "util/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace slotsrv {

using SqlArgs = std::vector<SqlValue>;
class Checkpointer;

// Prepared statements of one connection, keyed by their text (the key views the statement's own
// copy of it, so a look-up allocates nothing).
using StatementCache = std::unordered_map<std::string_view, sqlite3_stmt*>;

// The connection as seen inside a transaction body.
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
    Sql(sqlite3* db, StatementCache& cache) : db_(db), cache_(cache) {}
    Result<sqlite3_stmt*> prepare(const char* sql, const SqlArgs& args);
    Error failure(const char* what) const;

    sqlite3* db_;  // owned by the Database
    StatementCache& cache_;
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
    struct Connection;
    struct PendingWrite;
    Database(std::string path, std::string sync);
    void commitGroup(const std::vector<PendingWrite*>& group);
    // Runs `step` holding the turn to commit, so no write commits meanwhile.
    void withoutWrites(const std::function<void()>& step);
    Result<std::unique_ptr<Connection>> connect(bool writer) const;
    Status run(Connection& connection, const char* begin, const Body& body);
    std::unique_ptr<Connection> takeReader();
    void giveBackReader(std::unique_ptr<Connection> reader);

    const std::string path_;
    const std::string sync_;
    std::unique_ptr<Checkpointer> checkpointer_;  // stopped before the writer closes (the destructor)
    std::unique_ptr<Connection> writer_;
    std::mutex writeMutex_;  // guards the queue and the flag; the writer is used by the committing thread
    std::condition_variable written_;
    std::vector<PendingWrite*> queued_;
    bool committing_ = false;
    bool pauseWanted_ = false;  // withoutWrites() waits for its turn
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Connection>> idleReaders_;
};

}  // namespace slotsrv
