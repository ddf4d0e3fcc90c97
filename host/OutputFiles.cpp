#include "host/OutputFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace vexor::host {

int FileSystem::open(const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileSystem::write(int fd, const void *data, size_t size) { return ::write(fd, data, size); }
int FileSystem::fsync(int fd) { return ::fsync(fd); }
int FileSystem::close(int fd) { return ::close(fd); }
int FileSystem::rename(const char *from, const char *to) { return std::rename(from, to); }
int FileSystem::unlink(const char *path) { return ::unlink(path); }

FileSystem &FileSystem::system()
{
    static FileSystem fs;
    return fs;
}

namespace {

QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString shown(const QByteArray &path) { return QFile::decodeName(path); }

} // namespace

QString resolvedEntry(const QString &path)
{
    const QFileInfo info(path);
    QString folder = info.absolutePath();
    QString rest = QLatin1Char('/') + info.fileName();
    while (!QFileInfo::exists(folder)) {
        const QFileInfo f(folder);
        rest.prepend(QLatin1Char('/') + f.fileName());
        folder = f.absolutePath();
    }
    return QDir::cleanPath(QFileInfo(folder).canonicalFilePath() + rest);
}

bool isInsideFolder(const QString &path, const QString &folder)
{
    const QString entry = resolvedEntry(path);
    QString inside = resolvedEntry(folder);
    if (!inside.endsWith(QLatin1Char('/')))
        inside += QLatin1Char('/');
    return entry + QLatin1Char('/') == inside || entry.startsWith(inside);
}

OutputFiles::OutputFiles(FileSystem &fs) : m_fs(fs) {}

OutputFiles::~OutputFiles()
{
    if (m_published)
        return;
    // The new files that never got in (a moved-in one was taken out by putBack).
    for (const Entry &e : m_entries)
        if (!e.movedIn && !e.temp.isEmpty())
            m_fs.unlink(e.temp.constData());
}

void OutputFiles::fail(const Entry &e, int error, const QString &detail) const
{
    throw std::runtime_error(QStringLiteral("cannot write %1: %2%3").arg(e.target, reason(error), detail).toStdString());
}

QByteArray OutputFiles::createBeside(const Entry &e, const char *suffix, int *fd)
{
    const QFileInfo info(e.target);
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0;; ++attempt) {
        QByteArray name = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + suffix + '.';
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
        // 0666: the kernel takes the umask off, as for any new file.
        *fd = m_fs.open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (*fd >= 0)
            return name;
        if (errno != EEXIST || attempt == 100)
            fail(e, errno);
    }
}

void OutputFiles::writeAll(const Entry &e, int fd, const QByteArray &content)
{
    const char *data = content.constData();
    const auto total = static_cast<std::size_t>(content.size());
    std::size_t written = 0;
    while (written < total) {
        const ssize_t n = m_fs.write(fd, data + written, total - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A write that stores nothing and gives no reason: the device is full.
        const int error = n < 0 ? errno : ENOSPC;
        m_fs.close(fd);
        fail(e, error, QStringLiteral(" (%1 of %2 bytes written)").arg(written).arg(total));
    }
    if (m_fs.fsync(fd) != 0) {
        const int error = errno;
        m_fs.close(fd);
        fail(e, error);
    }
    // A close can still report a write that did not reach the disk.
    if (m_fs.close(fd) != 0)
        fail(e, errno);
}

void OutputFiles::add(const QString &target, const QByteArray &content)
{
    Entry e;
    e.target = target;
    e.path = QFile::encodeName(target);
    if (QFileInfo(target).isDir())
        throw std::runtime_error(QStringLiteral("cannot write %1: it is a folder").arg(target).toStdString());
    int fd = -1;
    e.temp = createBeside(e, "", &fd);
    m_entries.push_back(e);
    writeAll(e, fd, content);
}

void OutputFiles::moveAside(Entry &e)
{
    struct stat st;
    if (::lstat(e.path.constData(), &st) != 0) {
        if (errno == ENOENT)
            return;
        fail(e, errno);
    }
    // A name of our own to move the old file to: rename would replace any file there.
    int fd = -1;
    const QByteArray aside = createBeside(e, ".old", &fd);
    if (m_fs.close(fd) != 0 || m_fs.rename(e.path.constData(), aside.constData()) != 0) {
        const int error = errno;
        m_fs.unlink(aside.constData());
        fail(e, error);
    }
    e.aside = aside;
}

void OutputFiles::moveIn(Entry &e)
{
    if (m_fs.rename(e.temp.constData(), e.path.constData()) != 0)
        fail(e, errno);
    e.movedIn = true;
}

QStringList OutputFiles::putBack()
{
    QStringList problems;
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        Entry &e = *it;
        if (!e.aside.isEmpty()) {
            // Over the new file, if it got in.
            if (m_fs.rename(e.aside.constData(), e.path.constData()) == 0) {
                e.aside.clear();
                e.movedIn = false;
            } else {
                problems << QStringLiteral("cannot put back %1: %2; the old file is kept as %3")
                                .arg(e.target, reason(errno), shown(e.aside));
            }
        } else if (e.movedIn) {
            if (m_fs.unlink(e.path.constData()) == 0)
                e.movedIn = false;
            else
                problems << QStringLiteral("cannot remove the new %1: %2").arg(e.target, reason(errno));
        }
    }
    return problems;
}

std::vector<std::string> OutputFiles::publish(const std::function<void()> &commit)
{
    try {
        for (Entry &e : m_entries)
            moveAside(e);
        for (Entry &e : m_entries)
            moveIn(e);
        commit();
    } catch (...) {
        const QStringList problems = putBack();
        if (problems.isEmpty())
            throw;
        std::string what;
        try {
            throw;
        } catch (const std::exception &error) {
            what = error.what();
        } catch (...) {
            what = "the print failed";
        }
        throw std::runtime_error(what + "; " + problems.join(QStringLiteral("; ")).toStdString());
    }
    m_published = true;
    std::vector<std::string> left;
    for (const Entry &e : m_entries)
        if (!e.aside.isEmpty() && m_fs.unlink(e.aside.constData()) != 0)
            left.push_back(QStringLiteral("the old %1 is left as %2: %3")
                               .arg(e.target, shown(e.aside), reason(errno))
                               .toStdString());
    return left;
}

} // namespace vexor::host
