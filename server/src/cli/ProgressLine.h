// The simulation's progress on standard error: one line rewritten in place on a terminal, a line
// per tenth when piped. Reports may come out of order from several threads; what is shown only
// moves forward.
#pragma once

#include <cstdint>
#include <string>

namespace slotsrv {

class ProgressLine {
  public:
    explicit ProgressLine(bool terminal) : terminal_(terminal) {}
    // The text to write for this report (empty: nothing new to show).
    std::string update(int64_t done, int64_t total);

  private:
    bool terminal_;
    int64_t shown_ = -1;  // the largest count shown so far
    int tenth_ = -1;      // piped: the last tenth written
};

}  // namespace slotsrv
