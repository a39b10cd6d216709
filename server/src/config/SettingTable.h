// One row per setting: name on the command line and in config files, type, defaults, help.
#pragma once

#include "config/SettingKey.h"

namespace slotsrv {

enum class SettingType { Integer, Share, Flag, Text };

struct SettingInfo {
    SettingKey key;
    const char* name;
    SettingType type;
    const char* value;      // default for real play
    const char* demoValue;  // default in demo mode; null when the same
    const char* help;
};

// Indexed by SettingKey.
const SettingInfo& settingInfo(SettingKey key);
// Null when no setting has this name ('-' and '_' are the same).
const SettingInfo* findSetting(const char* name);

}  // namespace slotsrv
