// Sections: the shared worker; submission (any thread); the loop (worker thread).
#include "network/KVHTTPTransferWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace {

// How long an idle worker sleeps between looks when nothing wakes it.
constexpr int kIdlePollMs = 1000;

CURLM* multiOf(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

// --- the shared worker ---------------------------------------------------------------------------

KVHTTPTransferWorker& KVHTTPTransferWorker::shared() {
    // Made on first use, with thread-safe initialisation, and destroyed at process exit, where the
    // destructor ends the thread.
    static KVHTTPTransferWorker worker;
    return worker;
}

KVHTTPTransferWorker::KVHTTPTransferWorker() = default;

// The order matters: the flag is set before the wake so the loop sees it, and the multi handle is
// freed only after the join, since the thread uses it to the end.
KVHTTPTransferWorker::~KVHTTPTransferWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake();
    if (thread_.joinable()) thread_.join();
    if (multi_) curl_multi_cleanup(multiOf(multi_));
}

// --- submission (any thread) ---------------------------------------------------------------------

bool KVHTTPTransferWorker::submit(Transfer transfer) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ || !startLocked()) return false;
        pending_.push_back(std::move(transfer));
    }
    // wake() locks the same non-recursive mutex, so it must be called after the block above has
    // released it.
    wake();
    return true;
}

// The caller holds mutex_. The multi handle must exist before the thread, which uses it without a
// check; if the thread cannot start, the handle is kept for the next attempt.
bool KVHTTPTransferWorker::startLocked() {
    if (thread_.joinable()) return true;
    if (!multi_) multi_ = curl_multi_init();
    if (!multi_) return false;
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void KVHTTPTransferWorker::wake() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (multi_) curl_multi_wakeup(multiOf(multi_));
}

// --- the loop (worker thread) --------------------------------------------------------------------

void KVHTTPTransferWorker::run() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
        }
        adoptPending();
        int active = 0;
        curl_multi_perform(multiOf(multi_), &active);
        // Finished transfers are collected before abandoned ones are dropped, so one that
        // completed in this round keeps its own result even if it was cancelled meanwhile.
        collectFinished();
        dropAbandoned();
        // Returns on socket activity, on a wakeup or after the idle limit. A wakeup sent before
        // this call is remembered, so a submission made during the round is not left waiting.
        curl_multi_poll(multiOf(multi_), nullptr, 0, kIdlePollMs, nullptr);
    }
    // Transfers queued before the stop are taken in as well, so that finishAll() also reports
    // them.
    adoptPending();
    finishAll();
}

void KVHTTPTransferWorker::adoptPending() {
    std::vector<Transfer> taken;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapped out under the lock but handled outside it, because a `finished` callback may
        // call submit(), which takes the same mutex.
        taken.swap(pending_);
    }
    for (Transfer& t : taken) {
        if (curl_multi_add_handle(multiOf(multi_), t.handle) != CURLM_OK) {
            t.finished(CURLE_FAILED_INIT);
            continue;
        }
        running_.push_back(std::move(t));
    }
}

void KVHTTPTransferWorker::collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message dies with the handle's removal: copy what is needed first.
        CURL* handle = message->easy_handle;
        const CURLcode code = message->data.result;
        const auto it = std::find_if(running_.begin(), running_.end(),
                                     [handle](const Transfer& t) { return t.handle == handle; });
        if (it == running_.end()) continue;
        Transfer done = std::move(*it);
        // The entry leaves the list and the handle leaves the multi before the callback, which may
        // free the handle or submit another transfer.
        running_.erase(it);
        curl_multi_remove_handle(multiOf(multi_), handle);
        done.finished(code);
    }
}

void KVHTTPTransferWorker::dropAbandoned() {
    // Collected first: a `finished` may submit again, which never touches running_ directly.
    std::vector<Transfer> dropped;
    for (auto it = running_.begin(); it != running_.end();) {
        if (it->abandon && it->abandon()) {
            curl_multi_remove_handle(multiOf(multi_), it->handle);
            dropped.push_back(std::move(*it));
            it = running_.erase(it);
        } else {
            ++it;
        }
    }
    for (Transfer& t : dropped) t.finished(CURLE_ABORTED_BY_CALLBACK);
}

void KVHTTPTransferWorker::finishAll() {
    std::vector<Transfer> all;
    // Emptied first, so the callbacks run while running_ no longer lists their transfers.
    all.swap(running_);
    for (Transfer& t : all) {
        curl_multi_remove_handle(multiOf(multi_), t.handle);
        t.finished(CURLE_ABORTED_BY_CALLBACK);
    }
    // What a `finished` above submitted is refused (stopping), so nothing is left behind.
}
