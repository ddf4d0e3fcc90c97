#pragma once
// Runs a program's benchmarks, repeated and interleaved unless the command
// line says otherwise (medians are steadier on a busy machine, and drifts hit
// every benchmark alike), and keeps each one's time per iteration so that
// main() can print its ratios against the baseline of the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vexor::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            const std::string name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                m_medians[name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                m_times[name] = r.GetAdjustedRealTime();
        }
    }
    // The median when repeated, else the single run's time; 0 when it did not run.
    double time(const std::string &name) const
    {
        if (auto it = m_medians.find(name); it != m_medians.end())
            return it->second;
        auto it = m_times.find(name);
        return it == m_times.end() ? 0.0 : it->second;
    }

    // Prints "label: ours/baseline suffix" when both ran.
    void printRatio(const std::string &ours, const std::string &baseline, const char *label, const char *suffix) const
    {
        const double a = time(ours), b = time(baseline);
        if (a > 0 && b > 0)
            std::printf("%s: %.2f%s\n", label, a / b, suffix);
    }

private:
    std::map<std::string, double> m_times, m_medians;
};

// Initializes and runs the benchmarks into reporter; the caller prints its
// ratios and calls benchmark::Shutdown().
inline void runBenchmarks(int argc, char **argv, RatioReporter &reporter)
{
    std::vector<char *> args(argv, argv + argc);
    static std::string repetitions = "--benchmark_repetitions=5";
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i)
        repetitionsGiven = repetitionsGiven || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!repetitionsGiven) {
        args.push_back(repetitions.data());
        args.push_back(interleave.data());
    }
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

} // namespace vexor::bench
