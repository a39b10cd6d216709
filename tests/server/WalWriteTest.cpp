// The store's WAL handling: a commit held back for one write is in the file when it returns (a plain
// SQLite connection of its own sees it), long transactions that spill and roll back leave nothing,
// a write the disk refuses fails its commit, and the WAL stays bounded under steady writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "store/Database.h"
#include "store/Schema.h"
#include "support/ProtocolFixture.h"

namespace slotsrv {
namespace {

class WalWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        Result<std::unique_ptr<Database>> db = Database::open(path_, "normal");
        ASSERT_TRUE(db.ok()) << db.error().message;
        db_ = std::move(db.value());
        ASSERT_TRUE(db_->write([](Sql& q) {
                           return q.script("CREATE TABLE notes (id INTEGER PRIMARY KEY, body BLOB NOT NULL)");
                       })
                        .ok());
    }

    Status insert(int rows, int bytes, bool fail = false) {
        return db_->write([&](Sql& q) -> Status {
            for (int i = 0; i < rows; ++i) {
                Status status = q.exec("INSERT INTO notes (body) VALUES (zeroblob(?))", {bytes});
                if (!status) return status;
            }
            if (fail) return makeError(ErrorCode::BadRequest, "given up");
            return Status::success();
        });
    }

    // Rows and bytes as a connection of SQLite's own file layer, opened now, reads them.
    std::pair<int64_t, int64_t> plainCount() const {
        sqlite3* plain = nullptr;
        std::pair<int64_t, int64_t> out{-1, -1};
        if (sqlite3_open_v2(path_.c_str(), &plain, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(plain, "SELECT COUNT(*), TOTAL(LENGTH(body)) FROM notes", -1, &stmt, nullptr);
            if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
                out = {sqlite3_column_int64(stmt, 0), int64_t(sqlite3_column_double(stmt, 1))};
            sqlite3_finalize(stmt);
        }
        sqlite3_close(plain);
        return out;
    }

    test::TempDir dir_;
    const std::string path_ = dir_.file("wal.db");
    std::unique_ptr<Database> db_;
};

TEST_F(WalWrite, EveryCommitIsInTheFileWhenItReturns) {
    for (int i = 1; i <= 50; ++i) {
        ASSERT_TRUE(insert(1 + i % 3, 100 * i).ok());
        int64_t rows = 0;
        for (int j = 1; j <= i; ++j) rows += 1 + j % 3;
        EXPECT_EQ(plainCount().first, rows) << "after commit " << i;
    }
}

// Far more than a commit is held back for, with a cache small enough that pages spill to the WAL
// before the commit: what is rolled back leaves nothing; what commits reads back whole.
TEST_F(WalWrite, LongTransactionsCommitWholeOrLeaveNothing) {
    ASSERT_TRUE(db_->write([](Sql& q) { return q.script("PRAGMA cache_size = 20"); }).ok());
    ASSERT_TRUE(insert(10, 500).ok());
    EXPECT_FALSE(insert(600, 1500, true).ok());
    EXPECT_EQ(plainCount(), std::make_pair(int64_t(10), int64_t(5000)));
    const Status whole = insert(600, 1500);
    ASSERT_TRUE(whole.ok()) << whole.error().message;
    EXPECT_EQ(plainCount(), std::make_pair(int64_t(610), int64_t(5000 + 600 * 1500)));
}

// A WAL that may not grow (the file size limit stands in for a full disk): the commit that needs
// more fails, nothing of it is kept, and the store goes on once there is room again.
TEST_F(WalWrite, AWriteTheDiskRefusesFailsItsCommit) {
    ASSERT_TRUE(insert(3, 100).ok());
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = rlim_t(std::filesystem::file_size(path_ + "-wal") + 4096);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const Status refused = insert(20, 4000);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(plainCount().first, 3);
    ASSERT_TRUE(insert(2, 100).ok());
    EXPECT_EQ(plainCount().first, 5);
}

// One small commit after another with no pause, each adding a row as a spin adds one to its
// ledger: checkpoints copy the WAL back and it starts afresh, so it stays near the checkpoint
// threshold instead of holding every commit ever made.
TEST_F(WalWrite, TheWalStaysBoundedUnderSteadyWrites) {
    constexpr int kCommits = 30000;
    uintmax_t largest = 0;
    for (int i = 0; i < kCommits; ++i) {
        ASSERT_TRUE(insert(1, 100).ok());
        if (i % 100 == 0) largest = std::max(largest, std::filesystem::file_size(path_ + "-wal"));
    }
    // Every commit writes at least one page of 1 KB: without checkpoints the WAL would pass 30 MB.
    EXPECT_LT(largest, uintmax_t(8) << 20);
}

}  // namespace
}  // namespace slotsrv
