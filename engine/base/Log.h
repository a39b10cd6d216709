// engine::log: printf-style logging into a replaceable sink (stderr by default, captured by tests).
#pragma once

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void log(const char* format, ...);

// The same printf-style formatting into a string, for texts that are built rather than logged.
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
formatText(const char* format, ...);

// Logs a line that is already formatted (no printf interpretation of '%').
void logLine(const std::string& line);

// Replaces the sink; an empty function restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace engine
