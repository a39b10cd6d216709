/*
 * Keeps one lazily created store for each tournament kind and finds the player's own row in its
 * lists with one shared scan against the id in DataCenter.
 */
#include "tournament/QuickMatchCenter.h"

#include <string>

#include "data/DataCenter.h"

QuickMatchCenter* QuickMatchCenter::zut_instance = nullptr;
QuickMatchCenter* QuickMatchCenter::brek_instance = nullptr;

QuickMatchCenter* QuickMatchCenter::getInstance(int type) {
    // Points at the static pointer itself, so the creation below fills the slot of the right kind.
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
        // Padding rows are skipped through valid, whatever their uid holds.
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
