#include "tournament/QuickMatchCenter.h"

#include <json/value.h>

#include <string>

#include "data/DataCenter.h"
#include "network/JsonAccess.h"

QuickMatchCenter* QuickMatchCenter::zut_instance = nullptr;
QuickMatchCenter* QuickMatchCenter::brek_instance = nullptr;

QuickMatchCenter* QuickMatchCenter::getInstance(int type) {
    QuickMatchCenter** slot = type == MatchTypeZUT    ? &zut_instance
                              : type == MatchTypeBrek ? &brek_instance
                                                      : nullptr;
    if (!slot) return nullptr;
    if (!*slot) *slot = new QuickMatchCenter();
    return *slot;
}

namespace {

QuickMatchInfo findPlayer(const std::vector<QuickMatchInfo>& rows) {
    const std::string& playerId = Singleton<DataCenter>::getInstance()->playerId;
    for (const QuickMatchInfo& row : rows) {
        if (row.valid && row.uid == playerId) return row;
    }
    return QuickMatchInfo();
}

}  // namespace

QuickMatchInfo QuickMatchCenter::findUserRank() const {
    return findPlayer(rankList);
}

QuickMatchInfo QuickMatchCenter::findUserTop() const {
    return findPlayer(topList);
}

ParticipantInfo ParticipantInfo::fromJson(const Json::Value& playerInfo) {
    using namespace JsonAccess;
    ParticipantInfo info;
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
