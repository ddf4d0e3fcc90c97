// Loading the module in a fresh process (its contract units registering the
// whole catalogue and building the boleto field map) beside loading an empty
// library with the same dependencies, each through the probe process; prints
// the ratio. Target: the module's load within 3x of the empty library's.
#include "bench/RatioRun.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

extern char **environ;

namespace {

std::string besideThisProgram(const char *file)
{
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    const std::string exe(buf, n > 0 ? std::size_t(n) : 0);
    return exe.substr(0, exe.rfind('/') + 1) + file;
}

// One probe process that loads the library; false when it failed.
bool probe(const std::string &library)
{
    static const std::string program = besideThisProgram("bench_ModuleLoadProbe");
    char *argv[] = {const_cast<char *>(program.c_str()), const_cast<char *>(library.c_str()), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void loadLibrary(benchmark::State &state, const std::string &library)
{
    for (auto _ : state) {
        if (!probe(library)) {
            state.SkipWithError(("the probe could not load " + library).c_str());
            break;
        }
    }
}

void BM_LoadModule(benchmark::State &state) { loadLibrary(state, besideThisProgram("libvexormodule.so")); }
void BM_LoadEmptyLibrary(benchmark::State &state) { loadLibrary(state, besideThisProgram("libvexorloadbaseline.so")); }

BENCHMARK(BM_LoadModule)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadEmptyLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    vexor::bench::Sampling sampling;
    sampling.wallClock = true;   // the loading happens in the probe processes
    vexor::bench::RatioRun run({{"BM_LoadModule", "BM_LoadEmptyLibrary", 3.0,
                                 "a fresh process loading the module vs an empty library with its dependencies"}},
                               {}, sampling);
    run.run(argc, argv);
    benchmark::Shutdown();
    return 0;
}
