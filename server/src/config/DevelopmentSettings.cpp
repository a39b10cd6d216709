/*
 * Refuses a development setting that is in use while demo mode is off, and names the first one
 * found. Texts count as used when not empty and flags when true, so giving one its off value
 * passes.
 */
#include "config/DevelopmentSettings.h"

#include "config/SettingTable.h"

namespace slotsrv {

namespace {

// A new development setting must be added to the array of its kind, or the check passes it by.
constexpr SettingKey kDevelopmentTexts[] = {SettingKey::TestSpins, SettingKey::TestPlayer};
constexpr SettingKey kDevelopmentFlags[] = {SettingKey::TestRoundsNow};

Error refusal(SettingKey key) {
    return makeError(ErrorCode::BadRequest, std::string(settingInfo(key).name) +
                                                " is a development setting: it needs demo mode (demo true)");
}

}  // namespace

Status checkDevelopmentSettings(const Settings& settings) {
    if (settings.flag(SettingKey::Demo)) return Status::success();
    for (SettingKey key : kDevelopmentTexts) {
        if (!settings.text(key).empty()) return refusal(key);
    }
    for (SettingKey key : kDevelopmentFlags) {
        if (settings.flag(key)) return refusal(key);
    }
    return Status::success();
}

}  // namespace slotsrv
