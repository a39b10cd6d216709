/*
 * Runs callers' functions as SQLite transactions, on one writing connection and a pool of reading
 * ones. open() prepares the writer first, then starts the checkpointer and hooks it to the
 * writer's commits. A write queues itself; whichever waiting thread finds the turn free commits
 * the whole queue, and withoutWrites() takes that same turn to keep commits out while the
 * checkpointer works. Bodies reach the connection through Sql, whose queries all pass through
 * prepare() and its statement cache.
 */
#include "store/Database.h"

#include <sqlite3.h>

#include "store/Checkpointer.h"
#include "store/WalWriteVfs.h"

namespace slotsrv {

// Reads the connection's latest error, so it has to be called before another SQLite call replaces
// it.
Error Sql::failure(const char* what) const {
    return makeError(ErrorCode::Internal, std::string(what) + ": " + sqlite3_errmsg(db_));
}

// Returns a cached or newly compiled statement, rewound and bound to args. The cache keeps
// ownership, so callers reset it but must not finalize it. More arguments than placeholders fail
// at the bind; missing ones stay NULL.
Result<sqlite3_stmt*> Sql::prepare(const char* sql, const SqlArgs& args) {
    sqlite3_stmt* stmt = nullptr;
    const auto cached = cache_.find(std::string_view(sql));
    if (cached != cache_.end()) {
        stmt = cached->second;
    } else {
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return failure("prepare");
        }
        // The key views the statement's own text because the caller's string may be a temporary,
        // as in a query joined from parts.
        cache_.emplace(std::string_view(sqlite3_sql(stmt)), stmt);
    }
    // SQLite refuses to bind to a statement that is still mid-run, and bindings survive a reset,
    // so both are cleared before reuse.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (size_t i = 0; i < args.size(); ++i) {
        const SqlValue& v = args[i];
        const int index = int(i) + 1;
        int rc = SQLITE_OK;
        switch (v.kind) {
            case SqlValue::Kind::Null:
                rc = sqlite3_bind_null(stmt, index);
                break;
            case SqlValue::Kind::Integer:
                rc = sqlite3_bind_int64(stmt, index, v.integer);
                break;
            case SqlValue::Kind::Real:
                rc = sqlite3_bind_double(stmt, index, v.real);
                break;
            case SqlValue::Kind::Text:
                // SQLITE_TRANSIENT makes SQLite copy the text, so the statement does not depend on
                // how long args lives.
                rc = sqlite3_bind_text(stmt, index, v.text.data(), int(v.text.size()), SQLITE_TRANSIENT);
                break;
        }
        if (rc != SQLITE_OK) return failure("bind");
    }
    return stmt;
}

Result<std::vector<SqlRow>> Sql::all(const char* sql, const SqlArgs& args) {
    Result<sqlite3_stmt*> prepared = prepare(sql, args);
    if (!prepared) return prepared.error();
    sqlite3_stmt* stmt = prepared.value();
    std::vector<SqlRow> rows;
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            // The message is taken first, then the statement is rewound so it does not stay active
            // in the transaction.
            Error error = failure("step");
            sqlite3_reset(stmt);
            return error;
        }
        const int columns = sqlite3_column_count(stmt);
        std::vector<SqlValue> cells;
        cells.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    cells.emplace_back(static_cast<long long>(sqlite3_column_int64(stmt, c)));
                    break;
                case SQLITE_FLOAT:
                    cells.emplace_back(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_NULL:
                    cells.emplace_back(nullptr);
                    break;
                default: {
                    const unsigned char* text = sqlite3_column_text(stmt, c);
                    // Asked after the text, since fetching the text may convert the value and
                    // change its length. Using the size keeps embedded zero bytes; blobs take this
                    // path too.
                    const int size = sqlite3_column_bytes(stmt, c);
                    cells.emplace_back(std::string(reinterpret_cast<const char*>(text), size_t(size)));
                }
            }
        }
        rows.emplace_back(std::move(cells));
    }
    sqlite3_reset(stmt);
    return rows;
}

Result<std::optional<SqlRow>> Sql::one(const char* sql, const SqlArgs& args) {
    // Reads the full result and keeps its first row, so a query that may match many should carry
    // its own LIMIT.
    Result<std::vector<SqlRow>> rows = all(sql, args);
    if (!rows) return rows.error();
    if (rows->empty()) return std::optional<SqlRow>();
    return std::optional<SqlRow>(std::move(rows->front()));
}

Status Sql::exec(const char* sql, const SqlArgs& args) {
    // Steps to the end like a query and drops the rows, which lets BEGIN, COMMIT and changes share
    // the cached path.
    Result<std::vector<SqlRow>> rows = all(sql, args);
    if (!rows) return rows.error();
    return Status::success();
}

Status Sql::script(const char* sql) {
    char* message = nullptr;
    // Bypasses the cache and stops at the first failing statement; earlier ones keep their effect
    // unless a surrounding transaction is rolled back.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        Error error =
            makeError(ErrorCode::Internal, std::string("script: ") + (message ? message : "failed"));
        sqlite3_free(message);
        return error;
    }
    return Status::success();
}

int64_t Sql::changes() const {
    return sqlite3_changes(db_);
}

int64_t Sql::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

// One connection and its prepared statements (BEGIN and COMMIT among them), kept for reuse.
struct Database::Connection {
    sqlite3* db = nullptr;  // owned
    StatementCache cache;

    ~Connection() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (auto& entry : cache) sqlite3_finalize(entry.second);
        sqlite3_close(db);
    }
};

Database::Database(std::string path, std::string sync) : path_(std::move(path)), sync_(std::move(sync)) {}

Result<std::unique_ptr<Database::Connection>> Database::connect(bool writer) const {
    std::unique_ptr<Connection> c(new Connection);
    const int flags = SQLITE_OPEN_READWRITE | (writer ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    // Only the writer may create the file. A failed open can still leave a handle, which
    // Connection's destructor closes.
    if (sqlite3_open_v2(path_.c_str(), &c->db, flags, walWriteVfs()) != SQLITE_OK) {
        std::string message = c->db ? sqlite3_errmsg(c->db) : "out of memory";
        return makeError(ErrorCode::Internal, "cannot open " + path_ + ": " + message);
    }
    sqlite3_busy_timeout(c->db, 5000);
    Sql sql(c->db, c->cache);
    if (writer) {
        // Small pages for a new database: a spin changes a handful of rows on as many pages, and each
        // changed page is written whole to the WAL at commit. An existing database keeps its size.
        Status paged = sql.script("PRAGMA page_size=1024;");
        if (!paged) return paged.error();
        Result<std::optional<SqlRow>> mode = sql.one("PRAGMA journal_mode=WAL");
        if (!mode || !mode.value() || mode.value()->text(0) != "wal")
            return makeError(ErrorCode::Internal, "cannot switch " + path_ + " to WAL mode");
    }
    // The writer leaves checkpoints to the Checkpointer; readers refuse any change.
    const std::string pragmas = "PRAGMA synchronous=" + sync_ + "; PRAGMA foreign_keys=ON; " +
                                (writer ? "PRAGMA wal_autocheckpoint=0;" : "PRAGMA query_only=1;");
    Status status = sql.script(pragmas.c_str());
    if (!status) return status.error();
    return c;
}

namespace {

// Before SQLite starts (the first database a process opens): SQLite otherwise counts every
// allocation under one process-wide mutex, for statistics nothing here reads.
void skipMemoryStatistics() {
    // A function-local static, so the call is made once however many databases are opened.
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}

}  // namespace

Result<std::unique_ptr<Database>> Database::open(const std::string& path, const std::string& sync) {
    if (sync != "normal" && sync != "full")
        return makeError(ErrorCode::BadRequest, "db_sync is normal or full");
    skipMemoryStatistics();
    std::unique_ptr<Database> database(new Database(path, sync));
    Result<std::unique_ptr<Connection>> writer = database->connect(true);
    if (!writer) return writer.error();
    database->writer_ = std::move(writer.value());
    // The lambda holds the plain pointer; the object sits on the heap, so its address stays the
    // same when the unique_ptr is moved to the caller.
    Database* raw = database.get();
    Result<std::unique_ptr<Checkpointer>> checkpointer =
        Checkpointer::start(path, [raw](const std::function<void()>& step) { raw->withoutWrites(step); });
    if (!checkpointer) return checkpointer.error();
    database->checkpointer_ = std::move(checkpointer.value());
    database->checkpointer_->watch(database->writer_->db);
    return database;
}

// The writer closes last: the last connection to close copies the WAL back and removes it.
Database::~Database() {
    idleReaders_.clear();
    // Joins the checkpointer's thread, which may be inside withoutWrites() and so still needs this
    // object's mutex and writer. The commit hook points at the checkpointer as well, so no write
    // may run from here on.
    checkpointer_.reset();
    writer_.reset();
}

Status Database::run(Connection& connection, const char* begin, const Body& body) {
    Sql sql(connection.db, connection.cache);
    Status status = sql.exec(begin);
    if (!status) return status;
    status = body(sql);
    if (status) status = sql.exec("COMMIT");
    // Reached when the body or the COMMIT failed. The rollback's own result is ignored so the
    // caller gets the first error.
    if (!status) sql.exec("ROLLBACK");
    return status;
}

std::unique_ptr<Database::Connection> Database::takeReader() {
    {
        std::lock_guard<std::mutex> lock(readersMutex_);
        if (!idleReaders_.empty()) {
            std::unique_ptr<Connection> reader = std::move(idleReaders_.back());
            idleReaders_.pop_back();
            return reader;
        }
    }
    // Opened outside the lock, so other readers can use the pool meanwhile. The pool grows to the
    // largest number of reads that ran at once.
    Result<std::unique_ptr<Connection>> made = connect(false);
    return made ? std::move(made.value()) : nullptr;
}

void Database::giveBackReader(std::unique_ptr<Connection> reader) {
    std::lock_guard<std::mutex> lock(readersMutex_);
    idleReaders_.push_back(std::move(reader));
}

// Lives on the stack of the caller blocked in write(), which does not return before done is set,
// so the queue's pointers stay valid. The committing thread fills in status without the lock; the
// owner reads it after seeing done under the lock.
struct Database::PendingWrite {
    const Body* body;  // borrowed from the waiting caller
    Status status = Status::success();
    bool done = false;
};

// The first waiting writer commits everything queued, then hands over to whoever queued meanwhile.
Status Database::write(const Body& body) {
    PendingWrite mine{&body};
    std::unique_lock<std::mutex> lock(writeMutex_);
    queued_.push_back(&mine);
    while (!mine.done) {
        // Checked again after each wake-up, since it may come from a group without this write. If
        // A commits alone while B, C and D queue, the first of those three to wake commits them
        // all and the others find themselves done.
        if (committing_ || pauseWanted_) {
            written_.wait(lock);
            continue;
        }
        committing_ = true;
        std::vector<PendingWrite*> group;
        // Emptied under the lock, so writes that arrive during the commit form the next group.
        group.swap(queued_);
        lock.unlock();
        commitGroup(group);
        lock.lock();
        for (PendingWrite* write : group) write->done = true;
        committing_ = false;
        written_.notify_all();
    }
    return mine.status;
}

void Database::withoutWrites(const std::function<void()>& step) {
    std::unique_lock<std::mutex> lock(writeMutex_);
    // Writes arriving meanwhile wait, or a steady stream of them would never leave a gap.
    pauseWanted_ = true;
    written_.wait(lock, [this] { return !committing_; });
    pauseWanted_ = false;
    // Takes over from pauseWanted_ under the same lock, so no writer can slip in between the two
    // flags.
    committing_ = true;
    lock.unlock();
    step();
    lock.lock();
    committing_ = false;
    written_.notify_all();
}

void Database::commitGroup(const std::vector<PendingWrite*>& group) {
    // A lone write needs no savepoint, as its failure rolls back the whole transaction anyway.
    if (group.size() == 1) {
        group.front()->status = run(*writer_, "BEGIN IMMEDIATE", *group.front()->body);
        return;
    }
    Sql sql(writer_->db, writer_->cache);
    Status outcome = sql.exec("BEGIN IMMEDIATE");
    for (PendingWrite* write : group) {
        // The remaining bodies are not run; their status is still success, so the last loop gives
        // them the group's error.
        if (!outcome) break;
        write->status = sql.exec("SAVEPOINT one_write");
        if (write->status) write->status = (*write->body)(sql);
        if (!write->status) sql.exec("ROLLBACK TO one_write");
        // Needed after a rollback too: ROLLBACK TO undoes the changes but leaves the savepoint
        // open, and the next body would nest inside it.
        sql.exec("RELEASE one_write");
        // Some failures (a full disk, an I/O error) end the whole transaction, taking the earlier
        // bodies' changes with it.
        if (sqlite3_get_autocommit(writer_->db))
            outcome = makeError(ErrorCode::Internal, "the write group was rolled back");
    }
    if (outcome) outcome = sql.exec("COMMIT");
    // The bodies' own statuses stand: one that failed reports its error while the rest are
    // committed.
    if (outcome) return;
    // Autocommit is off while a transaction is open, for instance after a COMMIT that failed as
    // busy; it must end before the writer is used again.
    if (!sqlite3_get_autocommit(writer_->db)) sql.exec("ROLLBACK");
    for (PendingWrite* write : group) {
        // Bodies that had succeeded lost their changes and take the group's error; one that failed
        // by itself keeps its more precise one.
        if (write->status) write->status = outcome;
    }
}

Status Database::read(const Body& body) {
    std::unique_ptr<Connection> reader = takeReader();
    if (!reader) return makeError(ErrorCode::Internal, "cannot open a reading connection to " + path_);
    // A plain BEGIN takes no write lock, and the body's queries see one snapshot, fixed at its
    // first read. The connection goes back to the pool even if the body failed, since run() has
    // ended the transaction.
    Status status = run(*reader, "BEGIN", body);
    giveBackReader(std::move(reader));
    return status;
}

}  // namespace slotsrv
