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
    static std::recursive_mutex m;
    return m;
}

LogSink& sink() {
    static LogSink s;
    return s;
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
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    logLine(line);
}

LogSink setLogSink(LogSink newSink) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    return std::exchange(sink(), std::move(newSink));
}

}  // namespace engine
