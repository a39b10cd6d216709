/*
 * Serves random numbers through one replaceable function shared by all callers; while that
 * function is empty, next() uses Util::randNum().
 */
#include "ui/RandomSource.h"

#include <utility>

#include "app/Util.h"

namespace {

std::function<uint32_t()>& replacement() {
    static std::function<uint32_t()> source;
    return source;
}

}  // namespace

uint32_t RandomSource::next() {
    const std::function<uint32_t()>& source = replacement();
    return source ? source() : Util::randNum();
}

void RandomSource::replace(std::function<uint32_t()> source) {
    replacement() = std::move(source);
}
