#pragma once
// Runs a program's benchmarks in rounds and prints its ratios.
//
// A round runs every benchmark of the program once (one iteration), in an
// order that turns round by round, so the two sides of a ratio always run
// next to each other and a drift of the machine (another build starting, the
// clock changing speed) falls on both alike. The first rounds warm caches up
// and are thrown away. A ratio is the median, over the rounds, of the ratio
// of its two sides in each round: a round that something else disturbed
// moves it little. A sample's time is the CPU time of the thread that runs
// it (time spent waiting for a processor on a busy machine is not the
// code's), unless the program's work runs in other processes. The data a
// benchmark reads is made once by main(), outside every sample.
//
// Each ratio prints as one line, which scripts/bench reads:
//   result: 1.18 (target <= 1.25) 100,000 rows ... vs a forward-only QSqlQuery
// A ratio whose side failed (SkipWithError) prints no result line.
// --rounds=N on the command line changes the number of rounds kept.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace vexor::bench {

// One ratio a program reports: ours / baseline, met at or under target.
struct Ratio {
    const char *ours;
    const char *baseline;
    double target;
    const char *compares;   // what is measured against what, for people
};

struct Sampling {
    int rounds = 25;            // rounds kept
    int warmUpRounds = 2;       // rounds run first and thrown away
    bool wallClock = false;     // time by the wall clock (the work runs in other processes)
};

class RatioRun : private benchmark::BenchmarkReporter {
public:
    // `alsoTimed`: benchmarks run in every round for information only.
    RatioRun(std::vector<Ratio> ratios, std::vector<std::string> alsoTimed = {}, Sampling sampling = {})
        : m_ratios(std::move(ratios)), m_sampling(sampling)
    {
        for (const Ratio &r : m_ratios)
            for (const char *name : {r.ours, r.baseline})
                addName(name);
        for (const std::string &name : alsoTimed)
            addName(name);
    }

    // Runs the rounds, then prints the table of samples and the result lines.
    void run(int argc, char **argv)
    {
        int rounds = m_sampling.rounds;
        std::vector<char *> args;
        for (int i = 0; i < argc; ++i) {
            if (std::string(argv[i]).rfind("--rounds=", 0) == 0)
                rounds = std::max(1, std::atoi(argv[i] + 9));
            else
                args.push_back(argv[i]);
        }
        static char oneIteration[] = "--benchmark_min_time=0.000000001";
        static char noRepetitions[] = "--benchmark_repetitions=1";
        args.push_back(oneIteration);
        args.push_back(noRepetitions);
        int n = int(args.size());
        benchmark::Initialize(&n, args.data());
        const int total = m_sampling.warmUpRounds + rounds;
        for (int round = 0; round < total && m_failed.empty(); ++round) {
            m_keep = round >= m_sampling.warmUpRounds;
            for (size_t k = 0; k < m_names.size(); ++k)
                benchmark::RunSpecifiedBenchmarks(this, "^" + m_names[(k + size_t(round)) % m_names.size()] + "(/.*)?$");
        }
        print();
    }

    // Seconds of the fastest sample; 0 when the benchmark failed or did not run.
    double fastest(const std::string &name) const
    {
        const std::vector<double> *s = samples(name);
        return s ? *std::min_element(s->begin(), s->end()) : 0.0;
    }
    // The median of the rounds' ratios ours/baseline; 0 when a side failed.
    double ratio(const Ratio &r) const { return ratio({r.ours}, r.baseline); }
    // The median of the rounds' (ours - shared) / (baseline - shared): the
    // ratio of what is left once the work both sides share is taken off.
    double ratioLess(const std::string &ours, const std::string &baseline, const std::string &shared) const
    {
        const std::vector<double> *a = samples(ours), *b = samples(baseline), *c = samples(shared);
        if (!a || !b || !c || a->size() != b->size() || b->size() != c->size())
            return 0.0;
        std::vector<double> each;
        for (size_t i = 0; i < a->size(); ++i)
            if ((*b)[i] > (*c)[i])
                each.push_back(((*a)[i] - (*c)[i]) / ((*b)[i] - (*c)[i]));
        return each.empty() ? 0.0 : median(each);
    }
    // The same with the sum of several benchmarks of a round as ours.
    double ratio(const std::vector<std::string> &ours, const std::string &baseline) const
    {
        const std::vector<double> *b = samples(baseline);
        if (!b || ours.empty())
            return 0.0;
        std::vector<double> sums(b->size(), 0.0);
        for (const std::string &name : ours) {
            const std::vector<double> *a = samples(name);
            if (!a || a->size() != b->size())
                return 0.0;
            for (size_t i = 0; i < a->size(); ++i)
                sums[i] += (*a)[i];
        }
        std::vector<double> each;
        for (size_t i = 0; i < b->size(); ++i)
            each.push_back(sums[i] / (*b)[i]);
        return median(each);
    }

private:
    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration)
                continue;
            const std::string name = r.run_name.function_name;
            if (r.error_occurred) {
                std::printf("%s: %s\n", name.c_str(), r.error_message.c_str());
                m_failed.push_back(name);
            } else if (m_keep && r.iterations > 0) {
                const double t = m_sampling.wallClock ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
                m_samples[name].push_back(t / benchmark::GetTimeUnitMultiplier(r.time_unit));
            }
        }
    }

    void print() const
    {
        std::printf("%-28s %8s %12s %12s\n", "benchmark", "samples", "fastest ms", "median ms");
        for (const std::string &name : m_names)
            if (const std::vector<double> *s = samples(name))
                std::printf("%-28s %8zu %12.3f %12.3f\n", name.c_str(), s->size(), fastest(name) * 1e3, median(*s) * 1e3);
        for (const Ratio &r : m_ratios)
            if (const double v = ratio(r); v > 0)
                std::printf("result: %.2f (target <= %.2f) %s\n", v, r.target, r.compares);
        std::fflush(stdout);
    }

    void addName(const std::string &name)
    {
        if (std::find(m_names.begin(), m_names.end(), name) == m_names.end())
            m_names.push_back(name);
    }
    const std::vector<double> *samples(const std::string &name) const
    {
        if (std::find(m_failed.begin(), m_failed.end(), name) != m_failed.end())
            return nullptr;
        auto it = m_samples.find(name);
        return it == m_samples.end() || it->second.empty() ? nullptr : &it->second;
    }
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }

    std::vector<Ratio> m_ratios;
    Sampling m_sampling;
    std::vector<std::string> m_names;
    std::map<std::string, std::vector<double>> m_samples;
    std::vector<std::string> m_failed;
    bool m_keep = false;
};

} // namespace vexor::bench
