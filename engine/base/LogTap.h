// engine::LogTap: a copy of every log line kept until a reader takes it, so a host can act on what the
// engine logs. The lines still reach the sink that was in place before.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

class LogTap {
  public:
    // Lines kept while nobody takes them; past this the oldest are dropped.
    static constexpr size_t kMaxKept = 10000;

    // Puts itself in front of the current sink.
    LogTap();
    // Puts the previous sink back.
    ~LogTap();
    LogTap(const LogTap&) = delete;
    LogTap& operator=(const LogTap&) = delete;

    // The lines logged since the previous call, oldest first.
    std::vector<std::string> take();

  private:
    struct Kept;
    std::shared_ptr<Kept> kept_;  // shared with the installed sink
};

}  // namespace engine
