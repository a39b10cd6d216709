/*
 * Picks the CA bundle path; an unset or empty variable falls back to the build setting.
 */
#include "app/CaBundlePath.h"

#include <cstdlib>

#include "BuildSettings.h"

std::string caBundlePath() {
    const char* fromEnvironment = settings::kReadEnvironment ? std::getenv("SLOTS_CA_BUNDLE") : nullptr;
    if (!fromEnvironment || !*fromEnvironment) return settings::kCaBundlePath;
    return fromEnvironment;
}
