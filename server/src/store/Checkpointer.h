// Copies the WAL back into the database file on a connection and thread of its own, so the
// sync of a checkpoint never lands inside a write. The writing connection reports how long its
// WAL has grown after each commit; past a threshold the thread runs a passive checkpoint, which
// waits for nobody and holds up no writer.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "util/Result.h"

struct sqlite3;

namespace slotsrv {

class Checkpointer {
  public:
    static constexpr int kPages = 1000;  // SQLite's own automatic threshold

    // Opens its own connection to `path`.
    static Result<std::unique_ptr<Checkpointer>> start(const std::string& path);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Installs the commit hook on the writing connection (borrowed; closed after this stops).
    void watch(sqlite3* writer);

  private:
    explicit Checkpointer(sqlite3* db);
    static int onCommit(void* self, sqlite3* db, const char* name, int pages);
    void run();

    sqlite3* db_;  // owned
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;      // a commit found the WAL past the threshold
    bool running_ = false;  // a checkpoint is being copied
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace slotsrv
