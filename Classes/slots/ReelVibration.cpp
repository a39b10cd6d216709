/*
 * Passes a vibration's name to an installed function if there is one, otherwise to the platform.
 */
#include "slots/ReelVibration.h"

#include "app/PlatformAPI.h"

namespace {

// Play and replace share this one static, built on first use.
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> installed;
    return installed;
}

}  // namespace

void ReelVibration::play(const std::string& effect) {
    if (sink()) {
        sink()(effect);
        return;
    }
    PlatformAPI::playVibrateEffect(effect);
}

void ReelVibration::replace(std::function<void(const std::string&)> sink_) {
    sink() = std::move(sink_);
}
