/*
 * Writes the message, then its place, and returns, so the caller carries on.
 */
#include "network/AssertLog.h"

#include "engine/base/Log.h"

void logAssertFailure(const char* message, const char* file, const char* function, int line) {
    engine::log("Assert failed: %s", message);
    engine::log("%s, %s, line %d", file, function, line);
}
