/*
 * Copies optional members of a login answer into plain values, testing for presence or type so
 * that an incomplete answer falls back to a default or keeps what is held. The advertising draw
 * only returns a decision; the rest writes straight into the data centre.
 */
#include "lobby/LoginSettings.h"

#include <json/value.h>

#include "data/DataCenter.h"
#include "network/JsonAccess.h"

using namespace JsonAccess;

namespace login_settings {

namespace {

bool isInteger(const Json::Value& value) {
    return value.isInt() || value.isInt64() || value.isUInt() || value.isUInt64();
}

void readIntegerInto(const Json::Value& object, const char* key, int& target) {
    if (hasValue(object, key)) target = readInt(object, key, target);
}

}  // namespace

bool wantsAdvertising(const Json::Value& answer, uint32_t randomNumber) {
    if (!has(answer, "applovin_rate")) return true;
    // The draw runs from 1 to 100: 249 gives 50, which a rate of 50 still meets and 49 does not.
    const double draw = static_cast<double>(randomNumber % 100) + 1;
    return readDouble(answer, "applovin_rate") >= draw;
}

void apply(const Json::Value& answer, DataCenter& data) {
    const Json::Value& rate = readObject(answer, "rate_config");
    readIntegerInto(rate, "rate_freq", data.rateFreq);
    readIntegerInto(rate, "rate_type", data.rateType);
    readIntegerInto(rate, "rate_limit", data.rateLimit);

    if (!has(answer, "config") || !member(answer, "config").isObject()) return;
    const Json::Value& config = member(answer, "config");
    const Json::Value& interval = member(config, "applovin_interval");
    data.adInterval = isInteger(interval) ? toInt(interval, kDefaultAdInterval) : kDefaultAdInterval;
    const Json::Value& tapjoy = member(config, "show_tapjoy");
    // Only 1 switches it on; other integers switch it off, and a non-integer leaves the old
    // setting.
    if (isInteger(tapjoy)) data.showTapjoy = toInt64(tapjoy) == 1;
    data.inviteBonus = readInt(config, "invite_bonus");
}

}  // namespace login_settings
