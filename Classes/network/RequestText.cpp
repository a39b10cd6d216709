/*
 * Percent-encodes query values and cuts the device's millisecond clock to whole seconds.
 */
#include "network/RequestText.h"

#include "app/Util.h"

std::string queryValue(const std::string& raw) {
    return Util::urlencode(raw);
}

long long deviceSeconds() {
    return static_cast<long long>(Util::getCurrentTime() / 1000);
}
