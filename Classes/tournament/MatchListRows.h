// How both tournament lists read their store: the first rows of a list, cut to what is shown and
// padded with empty rows.
#pragma once

#include <vector>

#include "tournament/QuickMatchInfo.h"

namespace match_list {

// Exactly `shown` rows: entry i of `rows`, or an empty row past its end.
std::vector<QuickMatchInfo> shownRows(const std::vector<QuickMatchInfo>& rows, size_t shown);
// shownRows, logging "warning! size =%d, > maxlength <shown>" for a longer list.
std::vector<QuickMatchInfo> refreshedRows(const std::vector<QuickMatchInfo>& rows, size_t shown);

}  // namespace match_list
