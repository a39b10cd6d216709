// The one thread that runs every KVHTTPRequest transfer, all at once, through libcurl's multi
// interface: no thread per request, and connections the server keeps alive are used again.
//
// Threads: submit() and wake() may be called from any thread. The callbacks of a transfer run on
// the worker thread; `finished` runs exactly once per submitted transfer, after libcurl has let go
// of the handle (even when the process is shutting the worker down).
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class KVHTTPTransferWorker {
  public:
    struct Transfer {
        void* handle;                       // CURL*, borrowed: the submitter frees it in `finished`
        std::function<bool()> abandon;      // polled on the worker: true drops the transfer at once
        std::function<void(int)> finished;  // the CURLcode the transfer ended with
    };

    static KVHTTPTransferWorker& shared();

    KVHTTPTransferWorker();
    ~KVHTTPTransferWorker();
    KVHTTPTransferWorker(const KVHTTPTransferWorker&) = delete;
    KVHTTPTransferWorker& operator=(const KVHTTPTransferWorker&) = delete;

    // False when the worker cannot run (no thread, no multi handle): the transfer was not taken.
    bool submit(Transfer transfer);
    // Makes the worker look at its transfers now (a cancel, a new submission).
    void wake();

  private:
    void run();
    bool startLocked();
    void adoptPending();
    void collectFinished();
    void dropAbandoned();
    void finishAll();

    std::mutex mutex_;
    std::vector<Transfer> pending_;  // guarded by mutex_
    bool stopping_ = false;          // guarded by mutex_
    void* multi_ = nullptr;          // CURLM*, owned; made with the thread, freed when it ends
    std::thread thread_;
    std::vector<Transfer> running_;  // worker thread only
};
