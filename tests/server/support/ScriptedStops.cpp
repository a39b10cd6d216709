/*
 * Supplies reel stops for spins: queued ones in push order, then draws from a generator with a
 * fixed seed once the queue is empty. One mutex guards the queue, the flag and the generator, so a
 * test may push while another thread draws. The two free functions search a sheet for stops worth
 * queueing.
 */
#include "support/ScriptedStops.h"

namespace slotsrv::test {

void ScriptedStops::push(const Stops& stops) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(stops);
}

void ScriptedStops::avoidJackpots(bool avoid) {
    std::lock_guard<std::mutex> lock(mutex_);
    avoidJackpots_ = avoid;
}

void ScriptedStops::draw(const MachineSheet& sheet, int stops[kReels]) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.empty()) {
        Evaluation e;
        do {
            drawStops(random_, sheet, stops);
            evaluate(sheet, matrixAt(sheet, stops), 1, e);
        } while (avoidJackpots_ && e.jackpot);
        return;
    }
    // Queued stops skip the jackpot filter, so a pushed jackpot comes out even while
    // avoidJackpots_ is set.
    for (int reel = 0; reel < kReels; ++reel) stops[reel] = queue_.front()[size_t(reel)];
    queue_.pop_front();
}

Stops findStops(const MachineSheet& sheet, const std::function<bool(const Matrix&)>& wanted) {
    Random random(99);
    int stops[kReels];
    for (int attempt = 0; attempt < 10000000; ++attempt) {
        drawStops(random, sheet, stops);
        if (wanted(matrixAt(sheet, stops))) return {stops[0], stops[1], stops[2], stops[3], stops[4]};
    }
    // Nothing matched in ten million draws; -1 is no strip position, so callers must check for it.
    return {-1, -1, -1, -1, -1};
}

Stops jackpotStops(const MachineSheet& sheet) {
    Stops out{};
    for (int reel = 0; reel < kReels; ++reel) {
        const std::vector<int>& strip = sheet.strips[size_t(reel)];
        for (size_t i = 0; i < strip.size(); ++i) {
            if (strip[i] == kJackpotSymbol) {
                out[size_t(reel)] = int(i);  // the symbol sits in the top row
                break;
            }
        }
    }
    return out;
}

}  // namespace slotsrv::test
