#include "hostdb/FolderSwap.h"

#include "platform/db/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vexor::hostdb {

namespace {

const QLatin1String kBuildPrefix(".vexor-new-");
const QLatin1String kSwapName(".vexor-swap");

QByteArray native(const QString &path) { return QFile::encodeName(path); }

[[noreturn]] void fail(const QString &what, const QString &path, int error)
{
    throw db::Error(QStringLiteral("%1 (%2: %3)").arg(what, path, QString::fromLocal8Bit(std::strerror(error))));
}

// An exclusive flock on a directory, released with the object (or the
// process): the folder's own while files move, a build folder's while its
// process lives.
int lockFolder(const QString &path, bool wait, bool followLink = true)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return -1;
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

struct FolderLock {
    int fd;
    explicit FolderLock(const QString &folder) : fd(lockFolder(folder, true))
    {
        if (fd < 0)
            fail(QStringLiteral("Cannot lock the database folder"), folder, errno);
    }
    ~FolderLock() { ::close(fd); }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
};

void syncPath(const QString &path, bool folder)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        fail(QStringLiteral("Cannot open"), path, errno);
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (rc != 0)
        fail(QStringLiteral("Cannot sync"), path, error);
}

void removeOrFail(const QString &path)
{
    if (::unlink(native(path).constData()) != 0 && errno != ENOENT)
        fail(QStringLiteral("Cannot remove"), path, errno);
}

QStringList filesIn(const QString &folder, const QStringList &patterns = {})
{
    return QDir(folder).entryList(patterns, QDir::Files | QDir::Hidden | QDir::System);
}

// Removes a folder holding only files; what it cannot remove stays.
void removeFolder(const QString &folder)
{
    for (const QString &name : filesIn(folder))
        ::unlink(native(QDir(folder).filePath(name)).constData());
    ::rmdir(native(folder).constData());
}

bool isFolder(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

void moveInLocked(const QString &folder)
{
    const QDir dir(folder);
    const QString swap = dir.filePath(kSwapName);
    if (!isFolder(swap))
        return;
    // The point of no return on disk before any old file goes.
    syncPath(folder, true);
    const QStringList files = filesIn(swap);
    for (const QString &name : files) {
        // An old journal left beside a new file would be played back into it.
        if (name.endsWith(QLatin1String(".db")))
            for (const char *suffix : {"-journal", "-wal", "-shm"})
                removeOrFail(dir.filePath(name + QLatin1String(suffix)));
        const QString from = QDir(swap).filePath(name), to = dir.filePath(name);
        if (::rename(native(from).constData(), native(to).constData()) != 0)
            fail(QStringLiteral("Cannot move %1 into %2").arg(name, folder), from, errno);
    }
    // The super-journals of the old set: no journal names them any more.
    for (const QString &name : filesIn(folder, {QStringLiteral("HOST.db-mj*")}))
        removeOrFail(dir.filePath(name));
    syncPath(folder, true);
    if (::rmdir(native(swap).constData()) != 0)
        fail(QStringLiteral("Cannot remove"), swap, errno);
    syncPath(folder, true);
}

// With the folder's lock held.
void finishLocked(const QString &folder)
{
    try {
        moveInLocked(folder);
    } catch (const db::Error &e) {
        throw db::Error(QStringLiteral("%1; the next command that opens %2 finishes moving the new database in")
                            .arg(e.message(), folder));
    }
}

// With the folder's lock held, so that no build is taken between its making
// and its lock.
void removeAbandonedLocked(const QString &folder)
{
    const QDir dir(folder);
    const QStringList builds =
        dir.entryList({kBuildPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString &name : builds) {
        const QString build = dir.filePath(name);
        const int fd = lockFolder(build, false, false);
        if (fd < 0)
            continue; // a live init-db builds there (or it is no folder of ours)
        removeFolder(build);
        ::close(fd);
    }
}

} // namespace

FolderSwap::FolderSwap(const QString &folder) : m_folder(QDir(folder).absolutePath())
{
    const FolderLock lock(m_folder);
    removeAbandonedLocked(m_folder);
    QByteArray name = native(QDir(m_folder).filePath(kBuildPrefix + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(name.data()))
        fail(QStringLiteral("Cannot create a folder in %1").arg(m_folder), QFile::decodeName(name), errno);
    m_build = QFile::decodeName(name);
    // Made and locked under the folder's lock: no other init-db takes it for abandoned.
    m_buildLock = lockFolder(m_build, false, false);
    if (m_buildLock < 0) {
        const int error = errno;
        ::rmdir(name.constData());
        fail(QStringLiteral("Cannot lock"), m_build, error);
    }
}

FolderSwap::~FolderSwap()
{
    if (!m_swapped)
        removeFolder(m_build);
    ::close(m_buildLock);
}

void FolderSwap::swapIn()
{
    // The new set is on disk before anything points to it.
    for (const QString &name : filesIn(m_build))
        syncPath(QDir(m_build).filePath(name), false);
    syncPath(m_build, true);
    const FolderLock lock(m_folder);
    finishLocked(m_folder);
    const QString swap = QDir(m_folder).filePath(kSwapName);
    if (::rename(native(m_build).constData(), native(swap).constData()) != 0)
        fail(QStringLiteral("Cannot move the new database into %1").arg(m_folder), m_build, errno);
    m_swapped = true;
    finishLocked(m_folder);
}

bool FolderSwap::pending(const QString &folder) { return isFolder(QDir(folder).filePath(kSwapName)); }

void FolderSwap::finishCutShort(const QString &folder)
{
    if (!pending(folder))
        return;
    const FolderLock lock(folder);
    finishLocked(folder);
}

void FolderSwap::removeAbandonedBuilds(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    const FolderLock lock(folder);
    removeAbandonedLocked(folder);
}

} // namespace vexor::hostdb
