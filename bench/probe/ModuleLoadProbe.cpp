// The probe of bench_ModuleLoad: a process that, as the ERP does, runs a
// QApplication and then loads one library with dlopen; prints how long the
// load took (the module starts up inside it when a QApplication exists), in
// seconds, and exits. Linked to Qt only, so that everything of ours the
// library needs loads with it and is timed.
#include <QApplication>

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    const char *library = argv[1];
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const auto start = std::chrono::steady_clock::now();
    void *handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!handle) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    std::printf("%.9f\n", took.count());
    std::fflush(stdout);
    // Leave without unloading or tearing down: only the load is measured.
    std::_Exit(0);
}
