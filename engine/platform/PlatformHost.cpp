/*
 * Chooses the host anew on every request, so the answer can change from the null host to the Java
 * host once a VM is set.
 */
#include "engine/platform/PlatformHost.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/JavaPlatformHost.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/NullPlatformHost.h"

namespace engine {
namespace {

std::unique_ptr<PlatformHost>& installed() {
    static std::unique_ptr<PlatformHost> host;
    return host;
}

}  // namespace

PlatformHost* PlatformHost::get() {
    if (installed()) return installed().get();
    static JavaPlatformHost java;
    static NullPlatformHost none;
    if (JniHelper::getJavaVM()) return &java;
    return &none;
}

// Destroys the previously installed host at once, so a pointer from get() must not be kept across
// this call.
void PlatformHost::install(std::unique_ptr<PlatformHost> host) {
    installed() = std::move(host);
}

void showMessageBox(const std::string& title, const std::string& message) {
    PlatformHost::get()->showMessageBox(title, message);
}

}  // namespace engine
