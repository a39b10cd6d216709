// The account members the login and the player-info answers share, read into the data centre.
#pragma once

#include <json/value.h>

#include "data/DataCenter.h"
#include "network/JsonAccess.h"

inline void decodeAccountFields(const Json::Value& root, DataCenter& data) {
    using namespace JsonAccess;
    data.setCoin(readInt64(root, "credits"));
    data.setGem(readInt64(root, "gems"));
    data.level = readInt(root, "level");
    data.experience = readInt64(root, "experience");
    data.levelMaxXp = readInt64(root, "level_max_xp");
    data.lifetimeSpins = readInt(root, "total_lifetime_spins");
}
