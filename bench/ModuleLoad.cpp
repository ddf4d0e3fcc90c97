// Loading the module in a fresh process that runs a QApplication, as the ERP
// loads it (the load includes the module's start-up: its contract units
// registering the whole catalogue, the boleto field map, the module's
// initialisation), beside loading an empty library with the same
// dependencies the same way. Each sample is one probe process; only the
// dlopen is timed, inside the probe (process start and exit left out).
// Prints the ratio. Target: the module's load within 3x of the empty library's.
#include "bench/RatioRun.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string besideThisProgram(const char *file)
{
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    const std::string exe(buf, n > 0 ? std::size_t(n) : 0);
    return exe.substr(0, exe.rfind('/') + 1) + file;
}

// One probe process that loads the library; the seconds its load took, or
// a negative number when it failed.
double probe(const std::string &library)
{
    static const std::string program = besideThisProgram("bench_ModuleLoadProbe");
    const std::string command = "'" + program + "' '" + library + "'";
    FILE *out = popen(command.c_str(), "r");
    if (!out)
        return -1;
    double seconds = -1;
    if (std::fscanf(out, "%lf", &seconds) != 1)
        seconds = -1;
    return pclose(out) == 0 ? seconds : -1;
}

void loadLibrary(benchmark::State &state, const std::string &library)
{
    for (auto _ : state) {
        const double seconds = probe(library);
        if (seconds < 0) {
            state.SkipWithError(("the probe could not load " + library).c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_LoadModule(benchmark::State &state) { loadLibrary(state, besideThisProgram("libvexormodule.so")); }
void BM_LoadEmptyLibrary(benchmark::State &state) { loadLibrary(state, besideThisProgram("libvexorloadbaseline.so")); }

BENCHMARK(BM_LoadModule)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_LoadEmptyLibrary)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    vexor::bench::Sampling sampling;
    sampling.wallClock = true;   // the probes' own timings of their loads
    vexor::bench::RatioRun run({{"BM_LoadModule", "BM_LoadEmptyLibrary", 3.0,
                                 "loading the module in a fresh process with a QApplication vs an empty library "
                                 "with its dependencies"}},
                               {}, sampling);
    run.run(argc, argv);
    benchmark::Shutdown();
    return 0;
}
