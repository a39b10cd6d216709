/*
 * Turns a package's coin and bonus counts into the texts a store row shows.
 */
#include "dialogs/StoreFigures.h"

#include "app/Util.h"
#include "data/PayInfo.h"

namespace store_figures {

std::string bonusPercent(const PayInfo& package) {
    // Multiplying before dividing keeps the fraction: 50 bonus on 200 coins gives 5000 / 200, so
    // "25%".
    const long long percent =
        package.coin == 0 ? 0 : static_cast<long long>(package.bonus) * 100 / package.coin;
    return std::to_string(percent) + "%";
}

std::string total(const PayInfo& package) {
    return Util::formatNumber(static_cast<long long>(package.coin) + package.bonus);
}

std::string coins(const PayInfo& package) {
    return Util::formatCoins(package.coin);
}

}  // namespace store_figures
