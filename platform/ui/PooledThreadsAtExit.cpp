// Qt's thread pools stop their workers when the QApplication goes, but the
// workers are detached: QThreadPool::waitForDone() returns before a worker has
// released its per-thread data, which it does in a thread-specific destructor
// on its way out. When the process exits, libQt6Core deletes that key, and a
// worker not yet past it never releases its data (152 bytes per worker, seen
// by LeakSanitizer under load). This library is finalized before libQt6Core,
// so here the process waits for such workers to be gone.
#include <QCoreApplication>

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace vexor::ui {

namespace {

// The name Qt gives every pool worker (15 characters, the kernel's limit).
constexpr char kPooledThreadName[] = "Thread (pooled)";

bool pooledThreadAlive()
{
    DIR *tasks = opendir("/proc/self/task");
    if (!tasks)
        return false;
    bool alive = false;
    while (const dirent *task = readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        char path[300];
        std::snprintf(path, sizeof path, "/proc/self/task/%s/comm", task->d_name);
        std::FILE *comm = std::fopen(path, "re");
        if (!comm)
            continue; // gone meanwhile
        char name[32] = {};
        const bool read = std::fgets(name, sizeof name, comm) != nullptr;
        std::fclose(comm);
        name[std::strcspn(name, "\n")] = '\0';
        if (read && std::strcmp(name, kPooledThreadName) == 0) {
            alive = true;
            break;
        }
    }
    closedir(tasks);
    return alive;
}

struct JoinPooledThreadsAtExit {
    ~JoinPooledThreadsAtExit()
    {
        // While an application lives its workers idle in the pool; only
        // workers of a destroyed application are on their way out.
        if (QCoreApplication::instance())
            return;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (pooledThreadAlive() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

const JoinPooledThreadsAtExit g_joinPooledThreadsAtExit;

} // namespace

} // namespace vexor::ui
