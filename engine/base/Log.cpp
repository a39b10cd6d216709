/*
 * Formats text and delivers it line by line to the installed sink, or to stderr when there is
 * none. Formatting happens before the lock is taken, delivery while it is held, so lines from
 * several threads reach the sink one at a time. Replacing the sink takes the same lock and
 * therefore waits for a delivery on another thread to end.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Worker threads (HTTP transfers) may log too, so the sink is guarded.
std::recursive_mutex& sinkMutex() {
    // Recursive because the sink runs with the lock held and may log again on the same thread,
    // which would deadlock a plain mutex.
    static std::recursive_mutex m;
    return m;
}

LogSink& sink() {
    static LogSink s;
    return s;
}

#if defined(__GNUC__)
__attribute__((format(printf, 1, 0)))
#endif
std::string
formatList(const char* format, va_list args) {
    // Measuring consumes an argument list, so it works on a copy and leaves args for the real
    // pass. For "%d" with 42 the length is 2 and the buffer 3, with room for the terminating null.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return std::string();
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

}  // namespace

void logLine(const std::string& line) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatList(format, args);
    va_end(args);
    logLine(line);
}

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatList(format, args);
    va_end(args);
    return text;
}

LogSink setLogSink(LogSink newSink) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    return std::exchange(sink(), std::move(newSink));
}

}  // namespace engine
