#include "cli/SimulateCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "config/Settings.h"
#include "math/MachineSheet.h"
#include "sim/Simulator.h"

namespace slotsrv {

namespace {

bool parseCount(const std::string& text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && out > 0;
}

// One line that rewrites itself on a terminal; a new line every tenth elsewhere.
void showProgress(int64_t done, int64_t total) {
    static int lastTenth = -1;
    const bool terminal = isatty(STDERR_FILENO);
    const int percent = int(100 * done / (total > 0 ? total : 1));
    if (terminal) {
        std::fprintf(stderr, "\rsimulating: %3d %% (%lld of %lld spins)", percent,
                     static_cast<long long>(done), static_cast<long long>(total));
        if (done == total) std::fputc('\n', stderr);
    } else if (percent / 10 != lastTenth) {
        lastTenth = percent / 10;
        std::fprintf(stderr, "simulating: %3d %% (%lld of %lld spins)\n", percent,
                     static_cast<long long>(done), static_cast<long long>(total));
    }
    std::fflush(stderr);
}

}  // namespace

int runSimulate(const std::vector<std::string>& args) {
    SimulationRequest request;
    request.spins = 1000000;
    // The figures do not depend on the number of threads, so use every core unless told otherwise.
    request.threads = int(std::max(1u, std::thread::hardware_concurrency()));
    request.jackpotRate = Settings().share(SettingKey::JackpotRate);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "simulate: %s needs a value\n", name.c_str());
            return 2;
        }
        const std::string& value = args[++i];
        long long number = 0;
        if (name == "--type") {
            request.sheet = findMachine(value == "A" || value == "B" ? "quorvelType" + value : value);
        } else if ((name == "--spins" || name == "--seed" || name == "--threads") &&
                   parseCount(value, number)) {
            if (name == "--spins") request.spins = number;
            if (name == "--seed") request.seed = uint64_t(number);
            if (name == "--threads") request.threads = int(number);
        } else {
            std::fprintf(stderr, "simulate: bad argument %s %s\n", name.c_str(), value.c_str());
            return 2;
        }
    }
    if (!request.sheet) {
        std::fprintf(stderr, "simulate: --type A or --type B is required\n");
        return 2;
    }
    request.progress = showProgress;
    const SimulationReport report = simulate(request);
    std::fputs(formatReport(report).c_str(), stdout);
    return 0;
}

}  // namespace slotsrv
