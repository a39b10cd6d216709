/*
 * Chooses the Util formatter for a type and returns the number without the label's prefix and
 * suffix. NumberTypePlain has no case of its own and shares the default with unknown types.
 */
#include "ui/NumberType.h"

#include "app/Util.h"

std::string formatNumberPart(int type, long long value, bool knowsScore) {
    switch (type) {
        case NumberTypeCoins:
            return Util::formatCoins(value);
        case NumberTypeCoins2:
            return Util::formatCoins2(value);
        case NumberTypeDollar:
            return "$ " + Util::formatNumber(value);
        case NumberTypeScore:
            if (knowsScore) return Util::formatScore(value);
            return Util::formatNumber(value);
        default:
            return Util::formatNumber(value);
    }
}
