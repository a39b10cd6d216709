// The clock and random sources of Util. Both go through the engine's session, so a recorded
// session replays with the same times and the same draws.
#include <cstdlib>
#include <random>

#include "app/Util.h"
#include "engine/platform/Session.h"

int64_t Util::getCurrentTime() {
    return engine::session().wallClockMillis();
}

uint32_t Util::randNum() {
    // Seeded once from the session's entropy; a strong generator is not needed for animation draws.
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(engine::session().randomSeed("util")));
    return static_cast<uint32_t>(generator());
}

void Util::randSeed() {
    srand48(static_cast<long>(getCurrentTime() / 1000));
}
