/*
 * Reads the system clock and cuts the fraction of a second off.
 */
#include "util/Clock.h"

#include <chrono>

namespace slotsrv {

int64_t SystemClock::now() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace slotsrv
