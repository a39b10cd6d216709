#include "store/Database.h"

#include <sqlite3.h>

namespace slotsrv {

Error Sql::failure(const char* what) const {
    return makeError(ErrorCode::Internal, std::string(what) + ": " + sqlite3_errmsg(db_));
}

Result<sqlite3_stmt*> Sql::prepare(const char* sql, const SqlArgs& args) {
    sqlite3_stmt*& stmt = cache_[sql];
    if (!stmt && sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        stmt = nullptr;
        return failure("prepare");
    }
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
    Result<std::vector<SqlRow>> rows = all(sql, args);
    if (!rows) return rows.error();
    if (rows->empty()) return std::optional<SqlRow>();
    return std::optional<SqlRow>(std::move(rows->front()));
}

Status Sql::exec(const char* sql, const SqlArgs& args) {
    Result<std::vector<SqlRow>> rows = all(sql, args);
    if (!rows) return rows.error();
    return Status::success();
}

Status Sql::script(const char* sql) {
    char* message = nullptr;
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

Result<std::unique_ptr<Database>> Database::open(const std::string& path, const std::string& sync) {
    if (sync != "normal" && sync != "full")
        return makeError(ErrorCode::BadRequest, "db_sync is normal or full");
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return makeError(ErrorCode::Internal, "cannot open " + path + ": " + message);
    }
    std::unique_ptr<Database> database(new Database(db));
    sqlite3_busy_timeout(db, 5000);
    std::unordered_map<std::string, sqlite3_stmt*> scratch;
    Sql sql(db, scratch);
    Result<std::optional<SqlRow>> mode = sql.one("PRAGMA journal_mode=WAL");
    const bool wal = mode && mode.value() && mode.value()->text(0) == "wal";
    for (auto& entry : scratch) sqlite3_finalize(entry.second);
    if (!wal) return makeError(ErrorCode::Internal, "cannot switch " + path + " to WAL mode");
    const std::string pragmas = "PRAGMA synchronous=" + sync + "; PRAGMA foreign_keys=ON;";
    Status status = sql.script(pragmas.c_str());
    if (!status) return status.error();
    return database;
}

Database::~Database() {
    for (auto& entry : cache_) sqlite3_finalize(entry.second);
    sqlite3_close(db_);
}

Status Database::run(const char* begin, const Body& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    Sql sql(db_, cache_);
    Status status = sql.script(begin);
    if (!status) return status;
    status = body(sql);
    if (status) status = sql.script("COMMIT");
    if (!status) sql.script("ROLLBACK");
    return status;
}

Status Database::write(const Body& body) {
    return run("BEGIN IMMEDIATE", body);
}

Status Database::read(const Body& body) {
    return run("BEGIN", body);
}

}  // namespace slotsrv
