/*
 * Brings a database up to the schema this server expects by running SQL scripts in order.
 * schemaVersion reads the number stored in the database, and migrate runs the scripts after that
 * number up to the target, storing the new number with each one. A script's place in kMigrations
 * is its version less one, so inserting or reordering entries would make existing databases skip
 * or repeat steps. A fresh database takes the same path as an old one and just starts at 0.
 */
#include "store/Schema.h"

#include <string>

namespace slotsrv {

namespace {

// Append only: a released migration never changes.
const char* const kMigrations[] = {
    // 1: accounts, login sessions (token digests only), the spin ledger, server-wide values.
    R"sql(
    CREATE TABLE players (
        id INTEGER PRIMARY KEY,
        kind TEXT NOT NULL,
        identity TEXT NOT NULL,
        name TEXT NOT NULL,
        credits INTEGER NOT NULL,
        gems INTEGER NOT NULL,
        tickets INTEGER NOT NULL,
        level INTEGER NOT NULL,
        experience INTEGER NOT NULL,
        lifetime_spins INTEGER NOT NULL,
        created_at INTEGER NOT NULL,
        next_bonus_at INTEGER NOT NULL,
        UNIQUE (kind, identity));
    CREATE TABLE sessions (
        token_hash TEXT PRIMARY KEY,
        player_id INTEGER NOT NULL REFERENCES players(id),
        expires_at INTEGER NOT NULL);
    CREATE INDEX sessions_by_player ON sessions(player_id);
    CREATE TABLE spins (
        id INTEGER PRIMARY KEY,
        player_id INTEGER NOT NULL REFERENCES players(id),
        machine TEXT NOT NULL,
        bet INTEGER NOT NULL,
        lines INTEGER NOT NULL,
        stake INTEGER NOT NULL,
        win INTEGER NOT NULL,
        jackpot_win INTEGER NOT NULL,
        level_bonus INTEGER NOT NULL,
        credits_after INTEGER NOT NULL,
        at INTEGER NOT NULL);
    CREATE INDEX spins_by_player ON spins(player_id);
    CREATE TABLE meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL);
    )sql",
    // 2: purchases and the daily bonus.
    R"sql(
    CREATE TABLE orders (
        store TEXT NOT NULL,
        order_id TEXT NOT NULL,
        player_id INTEGER NOT NULL REFERENCES players(id),
        product_id TEXT NOT NULL,
        at INTEGER NOT NULL,
        PRIMARY KEY (store, order_id));
    CREATE INDEX orders_by_player ON orders(player_id);
    ALTER TABLE players ADD COLUMN daily_day INTEGER NOT NULL DEFAULT -1;
    ALTER TABLE players ADD COLUMN daily_streak INTEGER NOT NULL DEFAULT 0;
    CREATE TABLE daily_offers (
        player_id INTEGER NOT NULL REFERENCES players(id),
        day INTEGER NOT NULL,
        streak INTEGER NOT NULL,
        picks TEXT NOT NULL,
        misses TEXT NOT NULL,
        collected INTEGER NOT NULL,
        PRIMARY KEY (player_id, day));
    )sql",
    // 3: tournaments.
    R"sql(
    CREATE TABLE tour_rounds (
        kind TEXT NOT NULL,
        round INTEGER NOT NULL,
        bets INTEGER NOT NULL,
        settled INTEGER NOT NULL,
        PRIMARY KEY (kind, round));
    CREATE TABLE tour_scores (
        kind TEXT NOT NULL,
        round INTEGER NOT NULL,
        player_id INTEGER NOT NULL REFERENCES players(id),
        win INTEGER NOT NULL,
        PRIMARY KEY (kind, round, player_id));
    CREATE TABLE tour_prizes (
        kind TEXT NOT NULL,
        round INTEGER NOT NULL,
        rank INTEGER NOT NULL,
        uid TEXT NOT NULL,
        bonus INTEGER NOT NULL,
        PRIMARY KEY (kind, round, rank));
    )sql",
    // 4: a spin changes fewer pages. Nothing that serves requests reads the ledger by player, so it
    // loses that index; a round's bets are counted per player beside the score (the round's own
    // total keeps the bets counted before).
    R"sql(
    DROP INDEX spins_by_player;
    ALTER TABLE tour_scores ADD COLUMN bets INTEGER NOT NULL DEFAULT 0;
    )sql",
};

// Counted from the array, so appending a script raises it by itself; the four scripts here give 4.
constexpr int kLatest = int(sizeof(kMigrations) / sizeof(kMigrations[0]));

}  // namespace

int latestSchemaVersion() {
    return kLatest;
}

Result<int> schemaVersion(Database& db) {
    int version = 0;
    Status status = db.read([&](Sql& sql) -> Status {
        // SQLite keeps user_version in the database header, and it is 0 until set, which makes an
        // empty database count as version 0.
        Result<std::optional<SqlRow>> row = sql.one("PRAGMA user_version");
        if (!row) return row.error();
        version = row.value() ? int(row.value()->integer(0)) : 0;
        return Status::success();
    });
    if (!status) return status.error();
    return version;
}

// Moves only upward: with a target at or below the current version the loop does nothing and the
// call succeeds. From version 2 with the default target it runs kMigrations[2] and kMigrations[3],
// storing 3 and then 4.
Status migrate(Database& db, int target) {
    // A negative or too large target means the latest; 0 is kept and runs nothing.
    if (target < 0 || target > kLatest) target = kLatest;
    Result<int> current = schemaVersion(db);
    if (!current) return current.error();
    if (current.value() > kLatest) {
        return makeError(ErrorCode::Internal, "database schema " + std::to_string(current.value()) +
                                                  " is newer than this server (" + std::to_string(kLatest) +
                                                  ")");
    }
    for (int version = current.value() + 1; version <= target; ++version) {
        // The script and its version number commit together. Apart, a stop between them would run
        // the script again at the next start, and its CREATE TABLE or ADD COLUMN would fail on
        // what already exists.
        Status status = db.write([&](Sql& sql) -> Status {
            Status applied = sql.script(kMigrations[version - 1]);
            if (!applied) return applied;
            const std::string stamp = "PRAGMA user_version = " + std::to_string(version);
            return sql.script(stamp.c_str());
        });
        // Earlier steps stay committed, so the next call resumes at the one that failed.
        if (!status) return status;
    }
    return Status::success();
}

}  // namespace slotsrv
