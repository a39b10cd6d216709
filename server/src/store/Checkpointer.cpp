#include "store/Checkpointer.h"

#include <sqlite3.h>

#include <cstdio>

namespace slotsrv {

Result<std::unique_ptr<Checkpointer>> Checkpointer::start(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return makeError(ErrorCode::Internal, "cannot open " + path + " for checkpoints: " + message);
    }
    sqlite3_busy_timeout(db, 5000);
    return std::unique_ptr<Checkpointer>(new Checkpointer(db));
}

Checkpointer::Checkpointer(sqlite3* db) : db_(db), thread_([this] { run(); }) {}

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
        // Passive: copies what it can without waiting for anyone; the next write restarts the
        // WAL once all of it is copied.
        const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            std::fprintf(stderr, "slots-server: checkpoint failed: %s\n", sqlite3_errmsg(db_));
        lock.lock();
        running_ = false;
    }
}

}  // namespace slotsrv
