#include "ui/NumberCounter.h"

#include <limits>
#include <utility>

NumberCounter::NumberCounter(long long value, int type, std::string prefix, std::string suffix,
                             bool knowsScore)
    : type_(type),
      current_(value),
      target_(value),
      prefix_(std::move(prefix)),
      suffix_(std::move(suffix)),
      knowsScore_(knowsScore) {}

namespace {

// a - b in 64-bit two's complement, without signed overflow.
long long wrappingDifference(long long a, long long b) {
    return static_cast<long long>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

}  // namespace

int32_t NumberCounter::stepFor(long long difference, float duration) {
    const auto reduced = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(difference)));
    const double perFrame = static_cast<float>(reduced) / duration / 60.0;
    // Below 1 (negative, zero, or the -inf of a zero duration) and NaN all mean the minimum step;
    // only finite in-range values are converted, as anything else has no defined integer.
    if (!(perFrame >= 1.0)) return 1;
    if (perFrame >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(perFrame);
}

void NumberCounter::setNumber(long long value, bool animate, float duration) {
    target_ = value;
    step_ = stepFor(wrappingDifference(target_, current_), duration);
    if (!(animate && target_ >= current_)) current_ = target_;
}

bool NumberCounter::advance() {
    // The step never carries the count past its target (nor past the end of the 64-bit range).
    const bool below = current_ < target_;
    const uint64_t remaining = static_cast<uint64_t>(target_) - static_cast<uint64_t>(current_);
    if (below && remaining > static_cast<uint64_t>(step_)) {
        current_ += step_;
    } else {
        current_ = target_;
    }
    return isCounting();
}

std::string NumberCounter::textFor(long long value) const {
    return prefix_ + formatNumberPart(type_, value, knowsScore_) + suffix_;
}
