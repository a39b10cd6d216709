// Runs the benchmarks of one executable and reports each as a ratio against its baseline.
// A benchmark named "Baseline_<Group>..." is the baseline of every benchmark named "<Group>...";
// a ratio is a cost in units of something measured in the same run on the same machine, so it can
// be compared across machines where absolute times cannot.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            times_.emplace_back(run.benchmark_name(), run.GetAdjustedRealTime());
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::map<std::string, double> baselines;
        const std::string prefix = "Baseline_";
        for (const auto& [name, time] : times_) {
            if (name.rfind(prefix, 0) == 0) baselines[name.substr(prefix.size())] = time;
        }
        for (const auto& [name, time] : times_) {
            if (name.rfind(prefix, 0) == 0) continue;
            for (const auto& [group, base] : baselines) {
                if (name.rfind(group, 0) == 0 && base > 0) {
                    std::printf("ratio %-48s %10.2f x Baseline_%s\n", name.c_str(), time / base, group.c_str());
                }
            }
        }
    }

private:
    std::vector<std::pair<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
