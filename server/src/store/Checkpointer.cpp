#include "store/Checkpointer.h"

#include <sqlite3.h>

#include <cstdio>

#include "store/WalWriteVfs.h"

namespace slotsrv {

Result<std::unique_ptr<Checkpointer>> Checkpointer::start(const std::string& path, Quiet quiet) {
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                        walWriteVfs()) == SQLITE_OK;
    if (opened) sqlite3_busy_timeout(db, 5000);
    // A connection finds the database in WAL mode only once it has read it; until then it would
    // take every checkpoint for one with nothing to do.
    if (!opened ||
        sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return makeError(ErrorCode::Internal, "cannot open " + path + " for checkpoints: " + message);
    }
    return std::unique_ptr<Checkpointer>(new Checkpointer(db, std::move(quiet)));
}

Checkpointer::Checkpointer(sqlite3* db, Quiet quiet)
    : db_(db), quiet_(std::move(quiet)), thread_([this] { run(); }) {}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    sqlite3_close(db_);
}

void Checkpointer::watch(sqlite3* writer) {
    sqlite3_wal_hook(writer, &Checkpointer::onCommit, this);
}

// Wakes the thread once per checkpoint: commits that find one due or running only leave the flag.
int Checkpointer::onCommit(void* self, sqlite3*, const char*, int pages) {
    Checkpointer& c = *static_cast<Checkpointer*>(self);
    c.walFrames_ = pages;
    if (pages < kPages) return SQLITE_OK;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(c.mutex_);
        wake = !c.due_ && !c.running_;
        c.due_ = true;
    }
    if (wake) c.wake_.notify_one();
    return SQLITE_OK;
}

void Checkpointer::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || due_; });
        if (stopping_) return;
        due_ = false;
        running_ = true;
        lock.unlock();
        checkpoint();
        lock.lock();
        // Commits during the run asked for what it has just done.
        due_ = false;
        running_ = false;
    }
}

// Passive rounds copy what they can without waiting for anyone while writes go on, each round
// what came in during the one before, until little is left; that little is copied with writes held
// off, so the next write finds the whole WAL copied and starts it afresh.
void Checkpointer::checkpoint() {
    int rc = SQLITE_OK;
    for (int round = 0; round < kRounds; ++round) {
        int copied = 0;
        rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, &copied);
        if (rc != SQLITE_OK || walFrames_.load() - copied <= kLeftOver) break;
    }
    if (rc == SQLITE_OK) {
        quiet_([&] {
            rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        });
    }
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        std::fprintf(stderr, "slots-server: checkpoint failed: %s\n", sqlite3_errmsg(db_));
}

}  // namespace slotsrv
