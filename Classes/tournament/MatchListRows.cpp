/*
 * Cuts or pads a store's list to a fixed row count, so callers can index the result without
 * checking its length.
 */
#include "tournament/MatchListRows.h"

#include "engine/base/Log.h"

namespace match_list {

std::vector<QuickMatchInfo> shownRows(const std::vector<QuickMatchInfo>& rows, size_t shown) {
    std::vector<QuickMatchInfo> out(shown);
    // With 2 rows and shown = 5, entries 2 to 4 stay default rows whose valid is false.
    for (size_t i = 0; i < shown && i < rows.size(); ++i) out[i] = rows[i];
    return out;
}

std::vector<QuickMatchInfo> refreshedRows(const std::vector<QuickMatchInfo>& rows, size_t shown) {
    if (rows.size() > shown) {
        engine::log("warning! size =%d, > maxlength %d", static_cast<int>(rows.size()),
                    static_cast<int>(shown));
    }
    return shownRows(rows, shown);
}

}  // namespace match_list
