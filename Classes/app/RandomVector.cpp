/*
 * Draws by taking a random index within the current size, copying the value out and then erasing
 * that slot.
 */
#include "app/RandomVector.h"

#include <cstdlib>

int32_t RandomVector::getNext() {
    if (values_.empty()) return 0;
    const size_t index = static_cast<size_t>(lrand48()) % values_.size();
    const int32_t value = values_[index];
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(index));
    return value;
}
