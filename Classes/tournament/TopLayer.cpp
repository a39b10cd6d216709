/*
 * Stacks medal rows that are created once and keep their place, while updateInfo copies the
 * store's current list and hands each row its entry.
 */
#include "tournament/TopLayer.h"

#include "tournament/MatchListLayout.h"
#include "tournament/MatchListRows.h"
#include "tournament/QuickMatchCenter.h"
#include "tournament/TopInfo.h"

TopLayer* TopLayer::create(int type) {
    return engine::createRef<TopLayer>(type);
}

bool TopLayer::init(int type) {
    const QuickMatchCenter* store = QuickMatchCenter::getInstance(type);
    if (!Layer::init() || !store) return false;
    type_ = type;
    setContentSize(engine::Size(match_list::kWidth, match_list::kHeight));
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const std::vector<QuickMatchInfo> rows = match_list::shownRows(store->topList, kRows);
    for (int i = 0; i < kRows; ++i) {
        // The medal pictures count from 1, so row 0 gets place 1.
        TopInfo* row = TopInfo::create(rows[static_cast<size_t>(i)], i + 1);
        if (!row) return false;
        // Row 1 is centred at 318 - 4 - 99 * 1.5 = 165.5.
        row->setPosition(match_list::rowCentre(i, TopInfo::kHeight));
        addChild(row);
        rows_[static_cast<size_t>(i)] = row;
    }
    return true;
}

// Needs a successful init: neither the store nor the rows are checked for null here.
void TopLayer::updateInfo() {
    const std::vector<QuickMatchInfo> rows =
        match_list::refreshedRows(QuickMatchCenter::getInstance(type_)->topList, kRows);
    for (int i = 0; i < kRows; ++i) rows_[static_cast<size_t>(i)]->setInfo(rows[static_cast<size_t>(i)]);
}
