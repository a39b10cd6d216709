/*
 * Installs a sink that stores each line in a bounded buffer and then passes it on to the sink it
 * replaced. Since the destructor puts back the sink found at construction, stacked taps must be
 * destroyed in reverse order.
 */
#include "engine/base/LogTap.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

namespace engine {

struct LogTap::Kept {
    std::mutex mutex;
    std::deque<std::string> lines;
    LogSink previous;
};

LogTap::LogTap() : kept_(std::make_shared<Kept>()) {
    // The sink captures the shared state instead of this, so a copy of it may outlive the tap.
    auto kept = kept_;
    LogSink previous = setLogSink([kept](const std::string& line) {
        LogSink next;
        {
            std::lock_guard<std::mutex> lock(kept->mutex);
            kept->lines.push_back(line);
            if (kept->lines.size() > kMaxKept) kept->lines.pop_front();
            next = kept->previous;
        }
        // Outside the lock: the next sink may log again.
        if (next) {
            next(line);
        } else {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    });
    std::lock_guard<std::mutex> lock(kept->mutex);
    // The old sink is known only after the swap, when another thread may already be in the new
    // one, hence the lock.
    kept->previous = std::move(previous);
}

LogTap::~LogTap() {
    LogSink previous;
    {
        std::lock_guard<std::mutex> lock(kept_->mutex);
        previous = kept_->previous;
    }
    // Called with the buffer lock released: a logging thread takes the sink lock first and this
    // one second, so the opposite order could deadlock.
    setLogSink(std::move(previous));
}

std::vector<std::string> LogTap::take() {
    std::lock_guard<std::mutex> lock(kept_->mutex);
    std::vector<std::string> lines(std::make_move_iterator(kept_->lines.begin()),
                                   std::make_move_iterator(kept_->lines.end()));
    kept_->lines.clear();
    return lines;
}

}  // namespace engine
