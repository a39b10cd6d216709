// The clock and random sources of Util.
#include <sys/time.h>

#include <cstdlib>
#include <ctime>

#include "app/Util.h"

int64_t Util::getCurrentTime() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return int64_t(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

uint32_t Util::randNum() {
    return arc4random();
}

void Util::randSeed() {
    srand48(static_cast<long>(time(nullptr)));
}
