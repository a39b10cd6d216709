// One run of the desktop host (headless, uncapped, every frame's time written) on a script, in a
// folder of its own under the temporary directory, against a slots-server started there; what the
// run logged, how long its frames took and how much memory the host held while it ran.
#pragma once

#include <string>
#include <vector>

#include "HostProcess.h"
#include "ServerProcess.h"

namespace host_bench {

struct FrameFigures {
    size_t frames = 0;
    double p50Ms = 0, p99Ms = 0, maxMs = 0;
    size_t over8Ms = 0;  // frames longer than 8 ms
};

// Nearest-rank percentiles of frame times in microseconds; zeros for none.
FrameFigures figuresOf(std::vector<double> micros);

struct Memory {
    double rssMb = 0;  // resident when measured
    double hwmMb = 0;  // the highest resident set until then
};

class HostSession {
  public:
    // `name` names the folder; `serverSettings` go to slots-server after its port and database.
    HostSession(const std::string& name, const std::vector<std::string>& serverSettings);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // The folder's path for `file`.
    std::string path(const std::string& file) const;
    // Runs the host on `script` with `hostArguments` and waits for its end. When `measureAfter` is
    // not empty, the script must end with awaitMeasured(): the host's memory is read once the run
    // has logged `measureAfter`, then the script is let go. False (with why()) when anything failed.
    bool run(const std::string& script, const std::string& hostArguments,
             const std::string& measureAfter = "");
    // The script line that holds the host until its memory has been read.
    std::string awaitMeasured() const;

    const std::string& why() const { return why_; }
    std::string output() const { return host_.output(); }
    size_t count(const std::string& text) const { return host_.count(text); }
    std::string serverLog() const { return server_.log(); }
    // The frame times the host wrote (microseconds), in frame order.
    std::vector<double> frameTimes() const;
    const Memory& memory() const { return memory_; }

  private:
    bool fail(const std::string& why);

    std::string dir_;
    gallery_test::ServerProcess server_;
    e2e::HostProcess host_;
    Memory memory_;
    std::string why_;
};

}  // namespace host_bench
