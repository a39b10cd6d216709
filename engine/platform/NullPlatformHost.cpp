/*
 * Only logs and records requests, so terminateProcess returns here and the statements after the
 * caller's request still run.
 */
#include "engine/platform/NullPlatformHost.h"

#include "engine/base/Log.h"

namespace engine {

void NullPlatformHost::showMessageBox(const std::string& title, const std::string& message) {
    log("message box \"%s\": %s", title.c_str(), message.c_str());
    messages_.emplace_back(title, message);
}

void NullPlatformHost::terminateProcess() {
    log("end of the process requested (no host to end it)");
    ++terminateRequests_;
}

}  // namespace engine
