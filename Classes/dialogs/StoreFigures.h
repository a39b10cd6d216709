// StoreFigures: the texts of a store row computed from a package's server values. Defined for every
// value the server can send: a package of no coins shows "0%", sums never overflow an int.
#pragma once

#include <string>

struct PayInfo;

namespace store_figures {

// The bonus as a whole percentage of the coins, "%d%%" (truncated toward zero).
std::string bonusPercent(const PayInfo& package);
// Coins plus bonus, digit-grouped.
std::string total(const PayInfo& package);
// The coins, formatted as coins.
std::string coins(const PayInfo& package);

}  // namespace store_figures
