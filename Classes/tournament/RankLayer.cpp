/*
 * Builds a fixed column of rows from one kind's store and later hands each row its new content,
 * leaving it to the row whether to flip.
 */
#include "tournament/RankLayer.h"

#include "tournament/MatchListLayout.h"
#include "tournament/MatchListRows.h"
#include "tournament/QuickMatchCenter.h"
#include "tournament/RankInfo.h"

RankLayer* RankLayer::create(int type) {
    return engine::createRef<RankLayer>(type);
}

bool RankLayer::init(int type) {
    // An unknown kind has no store and fails init; updateInfo relies on this when it uses the
    // store unchecked.
    const QuickMatchCenter* store = QuickMatchCenter::getInstance(type);
    if (!Layer::init() || !store) return false;
    type_ = type;
    setContentSize(engine::Size(match_list::kWidth, match_list::kHeight));
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const std::vector<QuickMatchInfo> rows = match_list::shownRows(store->rankList, kRows);
    for (int i = 0; i < kRows; ++i) {
        RankInfo* row = RankInfo::create(rows[static_cast<size_t>(i)]);
        if (!row) return false;
        row->setPosition(match_list::rowCentre(i, RankInfo::kHeight));
        addChild(row);
        rows_[static_cast<size_t>(i)] = row;
    }
    return true;
}

void RankLayer::updateInfo() {
    const std::vector<QuickMatchInfo> rows =
        match_list::refreshedRows(QuickMatchCenter::getInstance(type_)->rankList, kRows);
    // Delays run from 0 for the top row to 1.2 s for the last; an unchanged row still uses up its
    // turn.
    for (int i = 0; i < kRows; ++i)
        rows_[static_cast<size_t>(i)]->setInfo(rows[static_cast<size_t>(i)], i * kRowDelay);
}
