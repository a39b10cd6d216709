#include "config/DevelopmentSettings.h"

#include "config/SettingTable.h"

namespace slotsrv {

namespace {

constexpr SettingKey kDevelopmentKeys[] = {SettingKey::TestSpins, SettingKey::TestPlayer};

}  // namespace

Status checkDevelopmentSettings(const Settings& settings) {
    if (settings.flag(SettingKey::Demo)) return Status::success();
    for (SettingKey key : kDevelopmentKeys) {
        if (!settings.text(key).empty()) {
            return makeError(ErrorCode::BadRequest, std::string(settingInfo(key).name) +
                                                        " is a development setting: it needs demo mode "
                                                        "(demo true)");
        }
    }
    return Status::success();
}

}  // namespace slotsrv
