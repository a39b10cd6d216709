// The text formatters of Util: numbers with thousands separators, compact scores and clock times.
#include <cstdarg>
#include <cstdio>

#include "app/Util.h"

namespace {

std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Shared by the formatters below. vsnprintf bounds the output to the buffer, so a text longer than
// 63 characters is cut; a 64-bit integer needs at most 20.
std::string printed(const char* format, ...) {
    char buffer[64];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

}  // namespace

std::string Util::int2Str(long long value) {
    return printed("%lld", value);
}

std::string Util::formatNumber(long long value) {
    const std::string text = int2Str(value);
    // The sign stays outside the digit groups, so -1000 reads -1,000 rather than -,1000.
    const size_t firstDigit = value < 0 ? 1 : 0;
    std::string result;
    size_t fromRight = 0;
    // Walks from the last digit to the first, putting a comma in front of every completed group of
    // three when another digit follows. 1234567 builds up as 567, then 4,567 and finally
    // 1,234,567.
    for (size_t i = text.size(); i > firstDigit; --i, ++fromRight) {
        if (fromRight != 0 && fromRight % 3 == 0) result.insert(result.begin(), ',');
        result.insert(result.begin(), text[i - 1]);
    }
    return text.substr(0, firstDigit) + result;
}

std::string Util::formatCoins(long long value) {
    return formatNumber(value);
}

std::string Util::formatCoins2(long long value) {
    return formatNumber(value);
}

std::string Util::smartFormatCoins(long long value) {
    return value > 10000 ? formatCoins2(value) : formatCoins(value);
}

// The limits are exclusive and each unit starts at ten of itself: 10000 stays "10000", 12345
// becomes "12.3K", 10000000 is still "10000.0K" and 12345678 becomes "12.3M". Zero and negative
// scores read "0".
std::string Util::formatScore(long long value) {
    const float f = static_cast<float>(value);
    if (f > 10000000000.0f) return printed("%.1fB", f / 1000 / 1000 / 1000);
    if (f > 10000000.0f) return printed("%.1fM", f / 1000 / 1000);
    if (f > 10000.0f) return printed("%.1fK", f / 1000);
    if (f > 0) return int2Str(value);
    return "0";
}

std::string Util::float2Str(double value) {
    return printed("%.1f", value);
}

std::string Util::formatTimeout(int seconds) {
    if (seconds <= 0) seconds = 0;
    // Hours are not wrapped at a day: 3725 seconds read 01:02:05 and 90000 seconds read 25:00:00.
    return printed("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string Util::formatTimeoutWithoutHour(int seconds) {
    if (seconds <= 0) seconds = 0;
    // Whole hours are dropped, not carried into the minutes, so 3725 seconds read 02:05.
    return printed("%02d:%02d", seconds / 60 % 60, seconds % 60);
}

std::string Util::formatTimeWithDay(int seconds) {
    if (seconds <= 0) seconds = 0;
    const int days = seconds / 86400;
    // Hours are the remainder after whole days. 93784 seconds read "1 D,02:03:04"; below one day
    // the prefix is left out.
    const int hours = seconds / 3600 % 24;
    if (days >= 1) return printed("%d D,%02d:%02d:%02d", days, hours, seconds / 60 % 60, seconds % 60);
    return printed("%02d:%02d:%02d", hours, seconds / 60 % 60, seconds % 60);
}
