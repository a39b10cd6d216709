// Copies the WAL back into the database file on a connection and thread of its own, so no
// write runs a checkpoint. The writing connection reports how long its WAL has grown after each
// commit; past a threshold the thread runs passive checkpoints, which wait for nobody and hold up
// no writer. Under steady writes those never catch up (frames keep arriving while they copy), and
// SQLite starts the WAL afresh only after a checkpoint that copied all of it: so the few frames
// committed meanwhile are copied with writes held off (a short wait for them, a sync or two), which
// keeps the WAL from growing without end.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "util/Result.h"

struct sqlite3;

namespace slotsrv {

class Checkpointer {
  public:
    static constexpr int kPages = 1000;   // SQLite's own automatic threshold
    static constexpr int kRounds = 4;     // passive rounds at most before the one with writes held
    static constexpr int kLeftOver = 64;  // frames few enough to copy with writes held

    // Runs a step while no write commits.
    using Quiet = std::function<void(const std::function<void()>& step)>;

    // Opens its own connection to `path`.
    static Result<std::unique_ptr<Checkpointer>> start(const std::string& path, Quiet quiet);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Installs the commit hook on the writing connection (borrowed; closed after this stops).
    void watch(sqlite3* writer);

  private:
    Checkpointer(sqlite3* db, Quiet quiet);
    static int onCommit(void* self, sqlite3* db, const char* name, int pages);
    void run();
    void checkpoint();

    sqlite3* db_;  // owned
    Quiet quiet_;
    std::atomic<int> walFrames_{0};  // frames in the WAL after the last commit
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;      // a commit found the WAL past the threshold
    bool running_ = false;  // a checkpoint is being copied
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace slotsrv
