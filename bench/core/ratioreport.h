#pragma once

// A console report that ends with the ratio of each benchmark to its baseline
// measured in the same run, so a figure is never read against a number taken
// on another day or machine. With --benchmark_repetitions the medians are
// compared, otherwise the single runs. CPU time is compared: on a shared
// machine the wall clock also counts the time other processes held the core.
//
// Use RATIO_BENCHMARK_MAIN({{"BM_Subject", "BM_Baseline"}, ...}) in place of
// BENCHMARK_MAIN(). A name with arguments is written as Google Benchmark
// prints it, e.g. "BM_Fft/65536".

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchratio {

using Pair = std::pair<std::string, std::string>;

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    explicit RatioReporter(std::vector<Pair> pairs) : m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    m_medians[name] = run.GetAdjustedCPUTime();
            } else {
                m_singles[name] = run.GetAdjustedCPUTime();
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %-36s %12s %12s %7s\n", "subject", "baseline", "subject cpu",
                    "baseline cpu", "ratio");
        for (const Pair &pair : m_pairs) {
            double subject = 0;
            double baseline = 0;
            if (!timeOf(pair.first, &subject) || !timeOf(pair.second, &baseline) ||
                baseline <= 0) {
                std::printf("%-44s %-36s %12s\n", pair.first.c_str(), pair.second.c_str(),
                            "(not run)");
                continue;
            }
            std::printf("%-44s %-36s %12.4g %12.4g %6.2fx\n", pair.first.c_str(),
                        pair.second.c_str(), subject, baseline, subject / baseline);
        }
        std::fflush(stdout);
    }

private:
    // The time in the unit the benchmark reports (its own Unit()).
    bool timeOf(const std::string &name, double *time) const
    {
        for (const auto *table : {&m_medians, &m_singles}) {
            const auto it = table->find(name);
            if (it != table->end()) {
                *time = it->second;
                return true;
            }
        }
        return false;
    }

    std::vector<Pair> m_pairs;
    std::map<std::string, double> m_medians;
    std::map<std::string, double> m_singles;
};

inline int runWithRatios(int argc, char **argv, std::vector<Pair> pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace benchratio

#define RATIO_BENCHMARK_MAIN(...)                                                                  \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        return benchratio::runWithRatios(argc, argv, __VA_ARGS__);                                 \
    }
