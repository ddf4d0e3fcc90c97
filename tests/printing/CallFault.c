/* Preloaded (LD_PRELOAD) into a vexor-host that CommitFaultTest starts: it
 * counts the calls write, pwrite64, fsync, fdatasync, rename and unlink that
 * the process makes on the files of the folders in VEXOR_FAULT_FOLDERS
 * (absolute, ':' between them), each name on its own, whatever thread makes
 * them; calls on any other file (the font cache, the event loop's wake-ups)
 * are not counted, so the count is the same in every run.
 *
 *   VEXOR_FAULT_LOG     a file outside those folders: one line per counted
 *                       call, "NAME N PATH", "!" first on the one faulted
 *   VEXOR_FAULT_CALL    the name of the call to fault (as above)
 *   VEXOR_FAULT_WHEN    its number among the counted calls of that name
 *   VEXOR_FAULT_ACTION  an errno name (ENOSPC, EIO) the call fails with
 *                       without running, or KILL: the process gets SIGKILL
 *                       instead of the call
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

enum { kWrite, kPwrite, kFsync, kFdatasync, kRename, kUnlink, kCalls };
static const char *const kNames[kCalls] = {"write", "pwrite64", "fsync", "fdatasync", "rename", "unlink"};

static pthread_once_t g_once = PTHREAD_ONCE_INIT;
static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
static ssize_t (*real_write)(int, const void *, size_t);
static ssize_t (*real_pwrite)(int, const void *, size_t, off_t);
static ssize_t (*real_pwrite64)(int, const void *, size_t, off64_t);
static int (*real_fsync)(int);
static int (*real_fdatasync)(int);
static int (*real_rename)(const char *, const char *);
static int (*real_renameat)(int, const char *, int, const char *);
static int (*real_renameat2)(int, const char *, int, const char *, unsigned int);
static int (*real_unlink)(const char *);
static int (*real_unlinkat)(int, const char *, int);

static char g_folders[8][PATH_MAX];
static int g_folderCount;
static int g_log = -1;
static int g_faultCall = -1;
static long g_faultWhen;
static int g_faultError; /* 0: SIGKILL */
static long g_counts[kCalls];

static void setUp(void)
{
    real_write = (ssize_t(*)(int, const void *, size_t))dlsym(RTLD_NEXT, "write");
    real_pwrite = (ssize_t(*)(int, const void *, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
    real_pwrite64 = (ssize_t(*)(int, const void *, size_t, off64_t))dlsym(RTLD_NEXT, "pwrite64");
    real_fsync = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    real_fdatasync = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    real_rename = (int (*)(const char *, const char *))dlsym(RTLD_NEXT, "rename");
    real_renameat = (int (*)(int, const char *, int, const char *))dlsym(RTLD_NEXT, "renameat");
    real_renameat2 = (int (*)(int, const char *, int, const char *, unsigned int))dlsym(RTLD_NEXT, "renameat2");
    real_unlink = (int (*)(const char *))dlsym(RTLD_NEXT, "unlink");
    real_unlinkat = (int (*)(int, const char *, int))dlsym(RTLD_NEXT, "unlinkat");

    const char *folders = getenv("VEXOR_FAULT_FOLDERS");
    while (folders && *folders && g_folderCount < 8) {
        const char *end = strchr(folders, ':');
        const size_t n = end ? (size_t)(end - folders) : strlen(folders);
        if (n > 0 && n < PATH_MAX) {
            memcpy(g_folders[g_folderCount], folders, n);
            g_folders[g_folderCount][n] = '\0';
            ++g_folderCount;
        }
        folders = end ? end + 1 : NULL;
    }
    const char *log = getenv("VEXOR_FAULT_LOG");
    if (log)
        g_log = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const char *call = getenv("VEXOR_FAULT_CALL");
    for (int i = 0; call && i < kCalls; ++i)
        if (strcmp(call, kNames[i]) == 0)
            g_faultCall = i;
    const char *when = getenv("VEXOR_FAULT_WHEN");
    g_faultWhen = when ? atol(when) : 0;
    const char *action = getenv("VEXOR_FAULT_ACTION");
    g_faultError = !action || strcmp(action, "KILL") == 0 ? 0 : strcmp(action, "ENOSPC") == 0 ? ENOSPC : EIO;
}

static void init(void) { pthread_once(&g_once, setUp); }

static int inFolders(const char *path)
{
    for (int i = 0; i < g_folderCount; ++i) {
        const size_t n = strlen(g_folders[i]);
        if (strncmp(path, g_folders[i], n) == 0 && (path[n] == '\0' || path[n] == '/'))
            return 1;
    }
    return 0;
}

/* The absolute path a call names: relative to dirfd (AT_FDCWD: the working folder). */
static void absolute(int dirfd, const char *path, char *out)
{
    if (path[0] == '/') {
        snprintf(out, PATH_MAX, "%s", path);
        return;
    }
    char base[PATH_MAX] = "";
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            base[0] = '\0';
    } else {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t n = readlink(link, base, sizeof base - 1);
        base[n > 0 ? n : 0] = '\0';
    }
    snprintf(out, PATH_MAX, "%s/%s", base, path);
}

static void pathOfFd(int fd, char *out)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, out, PATH_MAX - 1);
    out[n > 0 ? n : 0] = '\0';
}

/* Counts the call when it names a file of the folders; 1 when it is the one
 * to fail (errno set), after logging it. */
static int faulted(int call, const char *path, const char *other)
{
    if (!inFolders(path) && !(other && inFolders(other)))
        return 0;
    const int saved = errno;
    pthread_mutex_lock(&g_lock);
    const long n = ++g_counts[call];
    const int fault = call == g_faultCall && n == g_faultWhen;
    if (g_log >= 0) {
        char line[PATH_MAX + 64];
        const int len = snprintf(line, sizeof line, "%s%s %ld %s\n", fault ? "! " : "", kNames[call], n, path);
        if (len > 0)
            real_write(g_log, line, (size_t)len < sizeof line ? (size_t)len : sizeof line - 1);
    }
    pthread_mutex_unlock(&g_lock);
    if (!fault) {
        errno = saved;
        return 0;
    }
    if (g_faultError == 0)
        kill(getpid(), SIGKILL);
    errno = g_faultError;
    return 1;
}

static int faultedFd(int call, int fd)
{
    init();
    if (g_folderCount == 0)
        return 0;
    char path[PATH_MAX];
    pathOfFd(fd, path);
    return faulted(call, path, NULL);
}

static int faultedPaths(int call, int fromDir, const char *from, int toDir, const char *to)
{
    init();
    if (g_folderCount == 0 || !from)
        return 0;
    char a[PATH_MAX], b[PATH_MAX];
    absolute(fromDir, from, a);
    if (to)
        absolute(toDir, to, b);
    return faulted(call, a, to ? b : NULL);
}

ssize_t write(int fd, const void *data, size_t size)
{
    return faultedFd(kWrite, fd) ? -1 : real_write(fd, data, size);
}

ssize_t pwrite(int fd, const void *data, size_t size, off_t at)
{
    return faultedFd(kPwrite, fd) ? -1 : real_pwrite(fd, data, size, at);
}

ssize_t pwrite64(int fd, const void *data, size_t size, off64_t at)
{
    return faultedFd(kPwrite, fd) ? -1 : real_pwrite64(fd, data, size, at);
}

int fsync(int fd) { return faultedFd(kFsync, fd) ? -1 : real_fsync(fd); }

int fdatasync(int fd) { return faultedFd(kFdatasync, fd) ? -1 : real_fdatasync(fd); }

int rename(const char *from, const char *to)
{
    return faultedPaths(kRename, AT_FDCWD, from, AT_FDCWD, to) ? -1 : real_rename(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    return faultedPaths(kRename, fromDir, from, toDir, to) ? -1 : real_renameat(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    return faultedPaths(kRename, fromDir, from, toDir, to) ? -1 : real_renameat2(fromDir, from, toDir, to, flags);
}

int unlink(const char *path) { return faultedPaths(kUnlink, AT_FDCWD, path, AT_FDCWD, NULL) ? -1 : real_unlink(path); }

int unlinkat(int dir, const char *path, int flags)
{
    return faultedPaths(kUnlink, dir, path, AT_FDCWD, NULL) ? -1 : real_unlinkat(dir, path, flags);
}
