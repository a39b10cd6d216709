/*
 * Reads the options into a SimulationRequest, runs it and prints the report. Progress goes to
 * standard error and the report to standard output, so redirecting the report keeps it free of
 * progress text. Argument errors return 2 before anything is simulated.
 */
#include "cli/SimulateCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "cli/ProgressLine.h"
#include "config/Settings.h"
#include "math/MachineSheet.h"
#include "sim/Simulator.h"

namespace slotsrv {

namespace {

// The whole text must be a decimal number above zero, so "", "12x" and "0" are refused, for the
// seed as well.
bool parseCount(const std::string& text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && out > 0;
}

// "--name=value" or "--name value", as serve reads them; false when the value is missing.
bool nextOption(const std::vector<std::string>& args, size_t& i, std::string& name, std::string& value) {
    // "--spins=500" is split at the first '=' and leaves i alone; "--spins 500" moves i onto the
    // value, so the caller's own increment lands on the next option.
    name = args[i];
    const size_t eq = name.find('=');
    if (eq != std::string::npos) {
        value = name.substr(eq + 1);
        name.resize(eq);
        return true;
    }
    if (i + 1 >= args.size()) return false;
    value = args[++i];
    return true;
}

}  // namespace

int runSimulate(const std::vector<std::string>& args) {
    SimulationRequest request;
    request.spins = 1000000;
    // The figures do not depend on the number of threads, so use every core unless told otherwise.
    request.threads = int(std::max(1u, std::thread::hardware_concurrency()));
    // Taken from a fresh Settings, so it is the built-in default and not a value from a config
    // file.
    request.jackpotRate = Settings().share(SettingKey::JackpotRate);
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name, value;
        if (!nextOption(args, i, name, value)) {
            std::fprintf(stderr, "simulate: %s needs a value\n", name.c_str());
            return 2;
        }
        long long number = 0;
        if (name == "--type") {
            // "A" becomes "quorvelTypeA"; anything but A or B is looked up as written.
            request.sheet = findMachine(value == "A" || value == "B" ? "quorvelType" + value : value);
        } else if ((name == "--spins" || name == "--seed" || name == "--threads") &&
                   parseCount(value, number)) {
            if (name == "--spins") request.spins = number;
            if (name == "--seed") request.seed = uint64_t(number);
            if (name == "--threads") request.threads = int(number);
        } else {
            // Reached by unknown options and also by known ones whose number did not parse.
            std::fprintf(stderr, "simulate: bad argument %s %s\n", name.c_str(), value.c_str());
            return 2;
        }
    }
    if (!request.sheet) {
        std::fprintf(stderr, "simulate: --type A or --type B is required\n");
        return 2;
    }
    ProgressLine line(isatty(STDERR_FILENO));
    // Holds a reference to line, which therefore has to outlive the simulate call.
    request.progress = [&line](int64_t done, int64_t total) {
        std::fputs(line.update(done, total).c_str(), stderr);
        std::fflush(stderr);
    };
    const SimulationReport report = simulate(request);
    std::fputs(formatReport(report).c_str(), stdout);
    return 0;
}

}  // namespace slotsrv
