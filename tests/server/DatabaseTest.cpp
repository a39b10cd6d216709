// Storage: WAL mode, transactions that leave nothing behind on failure, schema migration.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "store/Database.h"
#include "store/PlayerRecords.h"
#include "store/Schema.h"
#include "support/ProtocolFixture.h"

namespace slotsrv {
namespace {

// Drives the SQLite storage through read and write, which run a caller's body and return a Status;
// a write whose body returns an error must leave the database unchanged. The tests open real files
// in a temporary directory, migrate them and look at the result through separate reads. Closing
// and reopening a file shows what survives, and several threads writing at once show that each
// caller gets the outcome of its own body. openAt reports a failed open as a test failure and
// returns null.
std::unique_ptr<Database> openAt(const std::string& path) {
    Result<std::unique_ptr<Database>> db = Database::open(path, "normal");
    EXPECT_TRUE(db.ok()) << (db.ok() ? "" : db.error().message);
    return db.ok() ? std::move(db.value()) : nullptr;
}

// Runs a query and returns the integer in its first column. The query has to yield a row, as
// COUNT(*) does, because the optional is dereferenced without a check. If the read fails, n stays
// -1, which matches none of the expected values.
int64_t count(Database& db, const char* sql) {
    int64_t n = -1;
    EXPECT_TRUE(db.read([&](Sql& q) -> Status {
                      Result<std::optional<SqlRow>> row = q.one(sql);
                      if (!row) return row.error();
                      n = row.value()->integer(0);
                      return Status::success();
                  }).ok());
    return n;
}

TEST(Database, UsesWalAndRollsBackAFailedBody) {
    test::TempDir dir;
    auto db = openAt(dir.file("a.db"));
    ASSERT_TRUE(db);
    ASSERT_TRUE(migrate(*db).ok());
    std::string mode;
    ASSERT_TRUE(db->read([&](Sql& q) -> Status {
                      mode = q.one("PRAGMA journal_mode").value()->text(0);
                      return Status::success();
                  }).ok());
    EXPECT_EQ(mode, "wal");

    PlayerRecord p;
    p.kind = "guest";
    p.identity = "device-1";
    p.name = "n";
    Status failed = db->write([&](Sql& q) -> Status {
        Result<int64_t> id = insertPlayer(q, p);
        if (!id) return id.error();
        // The insert has already succeeded here, so the zero count below shows that the returned
        // error alone undoes it.
        return makeError(ErrorCode::BadRequest, "changed my mind");
    });
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM players"), 0);

    Status bad = db->write([&](Sql& q) -> Status { return q.exec("INSERT INTO no_such_table VALUES (1)"); });
    EXPECT_FALSE(bad.ok());
    // An SQL failure arrives as Internal, which keeps it apart from a refusal such as the
    // BadRequest above.
    EXPECT_EQ(bad.error().code, ErrorCode::Internal);
    // The same record goes in after two failed writes, so neither left a transaction open or the
    // identity taken.
    Status inserted = db->write([&](Sql& q) -> Status {
        Result<int64_t> id = insertPlayer(q, p);
        return id ? Status::success() : Status(id.error());
    });
    EXPECT_TRUE(inserted.ok());
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM players"), 1);
}

TEST(Schema, MigratesAnOldDatabaseAndKeepsItsData) {
    test::TempDir dir;
    const std::string path = dir.file("old.db");
    {
        auto db = openAt(path);
        // The second argument stops the migration at version 1. The enclosing block then closes
        // the database, so the next open finds an old file on disk.
        ASSERT_TRUE(migrate(*db, 1).ok());
        EXPECT_EQ(schemaVersion(*db).value(), 1);
        ASSERT_TRUE(db->write([](Sql& q) -> Status {
                          return q.exec(
                              "INSERT INTO players (kind, identity, name, credits, gems, tickets, level, "
                              "experience, lifetime_spins, created_at, next_bonus_at) "
                              "VALUES ('guest', 'd', 'Old', 777, 1, 2, 3, 4, 5, 6, 7)");
                      }).ok());
    }
    auto db = openAt(path);
    ASSERT_TRUE(migrate(*db).ok());
    EXPECT_EQ(schemaVersion(*db).value(), latestSchemaVersion());
    std::optional<PlayerRecord> player;
    ASSERT_TRUE(db->read([&](Sql& q) -> Status {
                      player = findPlayer(q, 1).value();
                      return Status::success();
                  }).ok());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->credits, 777);
    // The version 1 insert gave no daily day; a migrated player reads as -1.
    EXPECT_EQ(player->dailyDay, -1);
    // Zero, and not the -1 of a failed query, shows that the table now exists and is empty.
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM tour_rounds"), 0);
    ASSERT_TRUE(migrate(*db).ok());  // nothing left to do
}

TEST(Schema, RefusesADatabaseFromANewerServer) {
    test::TempDir dir;
    auto db = openAt(dir.file("new.db"));
    // SQLite stores user_version in the file header, so 99 makes this file look like the work of a
    // later schema.
    ASSERT_TRUE(db->write([](Sql& q) -> Status { return q.script("PRAGMA user_version = 99"); }).ok());
    Status status = migrate(*db);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find("newer"), std::string::npos);
}

// Writes that queue up behind a slow one are committed together; a failing body in the group
// leaves no trace and the others all land.
TEST(Database, QueuedWritesLandTogetherAndAFailingOneUndoesOnlyItself) {
    test::TempDir dir;
    auto db = openAt(dir.file("group.db"));
    ASSERT_TRUE(db);
    ASSERT_TRUE(migrate(*db).ok());
    constexpr int kThreads = 8, kWrites = 40;
    // Each thread writes only its own elements. vector<bool> would pack neighbours into one byte
    // and make those writes a data race, so char is used.
    std::vector<std::vector<char>> succeeded(kThreads, std::vector<char>(kWrites, 0));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop goes on changing it; the rest may be held by reference
        // since the threads are joined before the test ends.
        threads.emplace_back([&, t] {
            for (int w = 0; w < kWrites; ++w) {
                Status status = db->write([&](Sql& q) -> Status {
                    PlayerRecord p;
                    p.kind = "guest";
                    p.identity = "t" + std::to_string(t) + "-" + std::to_string(w);
                    p.name = "n";
                    Result<int64_t> id = insertPlayer(q, p);
                    if (!id) return id.error();
                    // A slow body lets the other threads queue behind it.
                    if (w % 7 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    // The refusal comes after the insert, so a refused body has a row to undo
                    // while its neighbours' rows must stay.
                    if (w % 5 == 3) return makeError(ErrorCode::BadRequest, "refused");
                    return Status::success();
                });
                succeeded[size_t(t)][size_t(w)] = status.ok();
            }
        });
    }
    // Joining first makes the results in succeeded visible to this thread and ends all writing
    // before the checks.
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int w = 0; w < kWrites; ++w) {
            const std::string identity = "t" + std::to_string(t) + "-" + std::to_string(w);
            // Refused are w = 3, 8, 13 and so on to 38, which is 8 of each thread's 40 writes. The
            // reported status and the stored row must agree on it.
            EXPECT_EQ(bool(succeeded[size_t(t)][size_t(w)]), w % 5 != 3) << identity;
            std::optional<PlayerRecord> found;
            ASSERT_TRUE(db->read([&](Sql& q) -> Status {
                              found = findPlayerByIdentity(q, "guest", identity).value();
                              return Status::success();
                          }).ok());
            EXPECT_EQ(found.has_value(), w % 5 != 3) << identity;
        }
    }
    // 8 threads times 40 writes is 320, and four fifths of that is 256.
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM players"), kThreads * kWrites * 4 / 5);
}

// New databases get small pages (fewer bytes written per commit); an existing one keeps its own.
TEST(Database, NewDatabasesUseSmallPagesAndOldOnesKeepTheirs) {
    test::TempDir dir;
    const std::string fresh = dir.file("fresh.db"), old = dir.file("old.db");
    {
        auto db = openAt(fresh);
        ASSERT_TRUE(db);
        ASSERT_TRUE(migrate(*db).ok());
        EXPECT_EQ(count(*db, "PRAGMA page_size"), 1024);
    }
    // The old file is made with plain SQLite, so that none of Database's own settings touch it.
    // The page size has to be set before the first table is created, because it is fixed once the
    // file has content.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(old.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  raw, "PRAGMA page_size=4096; CREATE TABLE kept (v INTEGER); INSERT INTO kept VALUES (7);",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    auto db = openAt(old);
    ASSERT_TRUE(db);
    EXPECT_EQ(count(*db, "PRAGMA page_size"), 4096);
    EXPECT_EQ(count(*db, "SELECT v FROM kept"), 7);
}

}  // namespace
}  // namespace slotsrv
