/*
 * Turns a progress report into text for the caller to write, or into an empty string when nothing
 * is due.
 */
#include "cli/ProgressLine.h"

#include <cstdio>

namespace slotsrv {

std::string ProgressLine::update(int64_t done, int64_t total) {
    if (done <= shown_) return std::string();
    const int percent = total > 0 ? int(100 * done / total) : 100;
    // Piped, 19 % after 10 % stays silent and 20 % prints.
    if (!terminal_ && percent / 10 <= tenth_) return std::string();
    shown_ = done;
    tenth_ = percent / 10;
    char text[96];
    std::snprintf(text, sizeof text, "%ssimulating: %3d %% (%lld of %lld spins)%s", terminal_ ? "\r" : "",
                  percent, static_cast<long long>(done), static_cast<long long>(total),
                  !terminal_ || done >= total ? "\n" : "");
    return text;
}

}  // namespace slotsrv
