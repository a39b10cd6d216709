/*
 * Steps the main loop until a condition holds or real time runs out.
 */
#include "NetworkTest.h"

#include <chrono>
#include <thread>

namespace nettest {

bool NetworkTest::pumpUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one already met succeeds without a step.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace nettest
