/*
 * Drives a running host by writing script lines to it and searching its growing log for the
 * answers. Outgoing lines all pass through send(), whose count lets sync() recognise the host's
 * reply to its own line. Searches begin at mark_, an offset that await() moves past what it finds.
 * A failed write, an ended host or a timed-out sync clears alive_ for good.
 */
#include "HostConversation.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

namespace soak {

namespace {

constexpr double kSyncBoundSeconds = 60;
constexpr auto kPoll = std::chrono::milliseconds(5);
constexpr double kGameStepSeconds = 0.5;
constexpr double kGlanceSeconds = 0.05;

}  // namespace

HostConversation::HostConversation(e2e::HostProcess& host, float scale, std::string marker)
    : host_(host), scale_(scale), marker_(std::move(marker)) {}

void HostConversation::tap(int x, int y) {
    // Halves round away from zero: at scale 0.5, y 33 gives 16.5 and is sent as 17.
    const auto scaled = [this](int v) { return std::to_string(std::lround(static_cast<float>(v) * scale_)); };
    send("tap " + scaled(x) + " " + scaled(y));
}

void HostConversation::step(const std::string& line) {
    send(line);
}

void HostConversation::send(const std::string& line) {
    // Has to match the host's own numbering, so `line` must not contain a line break.
    ++lines_;
    if (!host_.send(line + "\n")) alive_ = false;
}

void HostConversation::mark() {
    mark_ = host_.outputSize();
}

int HostConversation::await(const std::vector<std::string>& texts, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const std::string seen = host_.outputFrom(mark_);
        size_t first = std::string::npos;
        int which = -1;
        for (size_t i = 0; i < texts.size(); ++i) {
            const size_t at = seen.find(texts[i]);
            // The text logged earliest wins, whatever its place in `texts`; an absent one gives
            // npos, which is never below `first`.
            if (at < first) {
                first = at;
                which = static_cast<int>(i);
            }
        }
        if (which >= 0) {
            mark_ += first + texts[static_cast<size_t>(which)].size();
            return which;
        }
        if (!host_.running()) {
            alive_ = false;
            return -1;
        }
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(kPoll);
    }
}

int HostConversation::awaitGame(const std::vector<std::string>& texts, double gameSeconds) {
    // For 2 game seconds: four glances, each followed by a 0.5 s sync, then a last glance.
    for (double waited = 0; waited < gameSeconds; waited += kGameStepSeconds) {
        const int found = await(texts, kGlanceSeconds);
        if (found >= 0 || !sync(kGameStepSeconds)) return found;
    }
    return await(texts, kGlanceSeconds);
}

bool HostConversation::sync(double seconds) {
    const size_t from = host_.outputSize();
    send("wait " + std::to_string(seconds));
    send("await-file " + std::to_string(static_cast<int>(kSyncBoundSeconds)) + " " + marker_);
    const std::string met = "script: line " + std::to_string(lines_) + " met";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSyncBoundSeconds);
    while (host_.outputFrom(from).find(met) == std::string::npos) {
        if (!host_.running() || std::chrono::steady_clock::now() > deadline) {
            alive_ = false;
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

std::string HostConversation::sinceMark() const {
    return host_.outputFrom(mark_);
}

}  // namespace soak
