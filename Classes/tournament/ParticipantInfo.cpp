/*
 * Turns a row's JSON profile into a plain struct whose exists flag tells a real profile from none.
 */
#include "tournament/ParticipantInfo.h"

#include <json/value.h>

#include "network/JsonAccess.h"

ParticipantInfo ParticipantInfo::fromJson(const Json::Value& playerInfo) {
    using namespace JsonAccess;
    ParticipantInfo info;
    // Returning before exists is set leaves the defaults in place, so the name is empty here, not
    // "unknown".
    if (playerInfo.isNull()) return info;
    info.exists = true;
    info.level = readInt(playerInfo, "level");
    info.playerId = readIdText(playerInfo, "playerId");
    info.avatarUrl = readText(playerInfo, "avatar");
    info.device = readInt(playerInfo, "device");
    info.name = readText(playerInfo, "name", "unknown");
    info.credits = readInt64(playerInfo, "credits");
    return info;
}
