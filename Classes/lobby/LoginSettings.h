// What the loading scene takes from an accepted login answer besides the account (which the
// request itself decodes): the login-time advertising draw, the rating prompt and the ad settings.
#pragma once

#include <json/forwards.h>

#include <cstdint>

class DataCenter;

namespace login_settings {

constexpr int kDefaultAdInterval = 30;

// Always without "applovin_rate"; otherwise when the rate reaches the draw (randomNumber mod 100) + 1.
bool wantsAdvertising(const Json::Value& answer, uint32_t randomNumber);
// "rate_config" and "config" into the data centre; members that are absent leave values alone,
// except the ad interval (30) and the invite bonus (0) of a present "config".
void apply(const Json::Value& answer, DataCenter& data);

}  // namespace login_settings
