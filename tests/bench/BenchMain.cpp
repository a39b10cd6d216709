// Runs the benchmarks of one executable and reports each as a ratio against its baseline.
// A benchmark named "Baseline_<Group>" is the baseline of every benchmark named "<Group>..."; with
// arguments, "<Group>.../<args>" takes "Baseline_<Group>/<args>" when there is one. A ratio is a cost
// in units of something measured in the same run on the same machine, so it can be compared across
// machines where absolute times cannot.
//
// Repetitions run interleaved (every benchmark once per round, in random order) and each ratio is
// the median of the per-round ratios benchmark / baseline: a slow stretch of the machine lands on
// both sides of a pair instead of on one benchmark. The lowest and highest pair show the spread.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kBaselinePrefix = "Baseline_";
const char* const kDefaultRepetitions = "--benchmark_repetitions=5";
const char* const kDefaultInterleaving = "--benchmark_enable_random_interleaving=true";

struct NameParts {
    std::string family;  // up to the first '/'
    std::string args;    // from the first '/', or empty
};

NameParts split(const std::string& name) {
    const size_t slash = name.find('/');
    if (slash == std::string::npos) return {name, ""};
    return {name.substr(0, slash), name.substr(slash)};
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            times_[run.benchmark_name()][run.repetition_index] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::cout.flush();
        // The console's last colour reset has no line end of its own.
        std::printf("\n");
        for (const auto& entry : times_) {
            if (startsWith(entry.first, kBaselinePrefix)) continue;
            const std::string baseline = baselineOf(entry.first);
            if (!baseline.empty()) printRatio(entry.first, baseline);
        }
    }

  private:
    // The baseline a benchmark is measured against, or empty.
    std::string baselineOf(const std::string& name) const {
        const NameParts parts = split(name);
        std::string best;
        for (const auto& entry : times_) {
            if (!startsWith(entry.first, kBaselinePrefix)) continue;
            const NameParts base = split(entry.first.substr(std::strlen(kBaselinePrefix)));
            if (!startsWith(parts.family, base.family)) continue;
            if (base.args == parts.args) return entry.first;
            if (base.args.empty()) best = entry.first;
        }
        return best;
    }

    void printRatio(const std::string& name, const std::string& baseline) const {
        const std::map<int64_t, double>& own = times_.at(name);
        const std::map<int64_t, double>& base = times_.at(baseline);
        std::vector<double> ratios;
        for (const auto& [round, time] : own) {
            const auto paired = base.find(round);
            if (paired != base.end() && paired->second > 0) ratios.push_back(time / paired->second);
        }
        if (ratios.empty()) return;
        const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("ratio %-44s %9.3f x %-28s (%.3f .. %.3f, %zu pairs)\n", name.c_str(), median(ratios),
                    baseline.c_str(), *low, *high, ratios.size());
    }

    std::map<std::string, std::map<int64_t, double>> times_;  // name -> repetition -> time
};

// A reporter of our own does not see --benchmark_color: colour only on a terminal, unless refused.
benchmark::ConsoleReporter::OutputOptions consoleOptions(int argc, char** argv) {
    bool color = isatty(STDOUT_FILENO) != 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--benchmark_color=false" || arg == "--benchmark_color=no") color = false;
    }
    return color ? benchmark::ConsoleReporter::OO_Defaults : benchmark::ConsoleReporter::OO_Tabular;
}

bool given(int argc, char** argv, const char* flag) {
    const size_t length = std::strchr(flag, '=') - flag;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, length) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Interleaved repetitions unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    if (!given(argc, argv, kDefaultRepetitions)) args.push_back(const_cast<char*>(kDefaultRepetitions));
    if (!given(argc, argv, kDefaultInterleaving)) args.push_back(const_cast<char*>(kDefaultInterleaving));
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter(consoleOptions(argc, argv));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
