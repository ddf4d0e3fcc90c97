#include "host/OutputFiles.h"

#include "hostdb/OracleDialect.h"
#include "hostdb/SqliteStatement.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSet>
#include <QStringList>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace vexor::host {

int FileSystem::open(const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileSystem::write(int fd, const void *data, size_t size) { return ::write(fd, data, size); }
int FileSystem::fsync(int fd) { return ::fsync(fd); }
int FileSystem::close(int fd) { return ::close(fd); }
int FileSystem::rename(const char *from, const char *to) { return std::rename(from, to); }
int FileSystem::link(const char *from, const char *to) { return ::link(from, to); }
int FileSystem::unlink(const char *path) { return ::unlink(path); }
int FileSystem::flock(int fd, int operation) { return ::flock(fd, operation); }

FileSystem &FileSystem::system()
{
    static FileSystem fs;
    return fs;
}

namespace {

constexpr char kJournalPrefix[] = ".vexor-outputs.";
constexpr char kMarkerPrefix[] = "*OUTPUT*";
// As the kernel counts links followed in one path.
constexpr int kMaxLinks = 40;

QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString shown(const QByteArray &path) { return QFile::decodeName(path); }

QByteArray randomLetters(int n)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return out;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// A hidden name of our own beside path: ".NAME<suffix>.XXXXXX".
QByteArray besideName(const QByteArray &path, const char *suffix)
{
    const qsizetype slash = path.lastIndexOf('/');
    return path.left(slash + 1) + '.' + path.mid(slash + 1) + suffix + '.' + randomLetters(6);
}

bool exists(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// An absolute path with its folders' links and ".." resolved (a folder that
// does not exist yet is kept as written).
QString resolvedFolders(const QString &path)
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

// The steps of one switch-over as the journal records them; the paths hex.
struct Step {
    QByteArray path, temp, aside;
    dev_t device = 0;
    ino_t inode = 0;
};

struct Journal {
    std::vector<QByteArray> temps;
    std::vector<Step> files;
    bool ready = false;
    bool undo = false; // the command undid it, or began to
    QString marker;
};

Journal parse(const QByteArray &text)
{
    Journal j;
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        // The last line may be cut by a kill: only whole lines count, and
        // every line ends with its own end-of-record field.
        if (f.isEmpty() || f.last() != ".")
            continue;
        if (f[0] == "temp" && f.size() == 3) {
            j.temps.push_back(QByteArray::fromHex(f[1]));
        } else if (f[0] == "file" && f.size() == 7) {
            Step s{QByteArray::fromHex(f[1]), QByteArray::fromHex(f[2]), QByteArray::fromHex(f[3]),
                   dev_t(f[4].toULongLong()), ino_t(f[5].toULongLong())};
            // A later line for the same new file (another aside name) replaces the earlier.
            bool replaced = false;
            for (Step &old : j.files)
                if (old.temp == s.temp) {
                    old = s;
                    replaced = true;
                }
            if (!replaced)
                j.files.push_back(s);
        } else if (f[0] == "ready" && f.size() == 3) {
            j.ready = true;
            j.marker = f[1] == "-" ? QString() : QString::fromLatin1(f[1]);
        } else if (f[0] == "undo" && f.size() == 2) {
            j.undo = true;
        }
    }
    return j;
}

// The renames on disk before the journal goes; only a machine crash needs
// it, so a failure here changes nothing the command reports.
void syncFolders(const Journal &j)
{
    QSet<QByteArray> folders;
    for (const Step &s : j.files)
        folders.insert(folderOf(s.path));
    for (const QByteArray &f : folders) {
        const int fd = ::open(f.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}

// Every target back to its old content; the new files and the old ones
// linked aside go.
std::vector<std::string> undoSteps(FileSystem &fs, const Journal &j)
{
    std::vector<std::string> problems;
    const auto problem = [&problems](const QString &text, int error) {
        problems.push_back(QStringLiteral("%1: %2").arg(text, reason(error)).toStdString());
    };
    QSet<QByteArray> stepped;
    for (auto it = j.files.rbegin(); it != j.files.rend(); ++it) {
        const Step &s = *it;
        stepped.insert(s.temp);
        if (exists(s.temp)) {
            // Never moved in: the target still holds its old content.
            if (fs.unlink(s.temp.constData()) != 0 && errno != ENOENT)
                problem(QStringLiteral("cannot remove %1").arg(shown(s.temp)), errno);
            if (!s.aside.isEmpty() && exists(s.aside) && fs.unlink(s.aside.constData()) != 0 && errno != ENOENT)
                problem(QStringLiteral("cannot remove %1").arg(shown(s.aside)), errno);
            continue;
        }
        struct stat st;
        const bool ours = ::lstat(s.path.constData(), &st) == 0 && st.st_dev == s.device && st.st_ino == s.inode;
        if (!s.aside.isEmpty() && exists(s.aside)) {
            if (ours ? fs.rename(s.aside.constData(), s.path.constData()) != 0
                     : fs.unlink(s.aside.constData()) != 0 && errno != ENOENT)
                problem(QStringLiteral("cannot put back %1, kept as %2").arg(shown(s.path), shown(s.aside)), errno);
        } else if (s.aside.isEmpty() && ours && fs.unlink(s.path.constData()) != 0 && errno != ENOENT) {
            problem(QStringLiteral("cannot remove the new %1").arg(shown(s.path)), errno);
        }
    }
    for (const QByteArray &t : j.temps)
        if (!stepped.contains(t) && exists(t) && fs.unlink(t.constData()) != 0 && errno != ENOENT)
            problem(QStringLiteral("cannot remove %1").arg(shown(t)), errno);
    syncFolders(j);
    return problems;
}

// Every new file in; the old ones linked aside go.
std::vector<std::string> finishSteps(FileSystem &fs, const Journal &j)
{
    std::vector<std::string> problems;
    for (const Step &s : j.files) {
        if (exists(s.temp) && fs.rename(s.temp.constData(), s.path.constData()) != 0)
            problems.push_back(QStringLiteral("cannot move the new %1 in, kept as %2: %3")
                                   .arg(shown(s.path), shown(s.temp), reason(errno))
                                   .toStdString());
        if (!s.aside.isEmpty() && exists(s.aside) && fs.unlink(s.aside.constData()) != 0 && errno != ENOENT)
            problems.push_back(QStringLiteral("the old %1 is left as %2: %3")
                                   .arg(shown(s.path), shown(s.aside), reason(errno))
                                   .toStdString());
    }
    syncFolders(j);
    return problems;
}

QString markerOf(const QString &journalName)
{
    return QLatin1String(kMarkerPrefix) + journalName.mid(int(sizeof kJournalPrefix) - 1);
}

QStringList journalsIn(const QString &folder)
{
    return QDir(folder).entryList({QLatin1String(kJournalPrefix) + QLatin1Char('*')},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

QString outputFile(const QString &path, int *error)
{
    QString current = resolvedFolders(path);
    for (int links = 0;; ++links) {
        const QByteArray encoded = QFile::encodeName(current);
        struct stat st;
        if (::lstat(encoded.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        if (links == kMaxLinks) {
            if (error)
                *error = ELOOP;
            return {};
        }
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(encoded.constData(), buffer, sizeof buffer);
        if (n < 0) {
            if (error)
                *error = errno;
            return {};
        }
        const QString next = QFile::decodeName(QByteArray(buffer, n));
        current = resolvedFolders(next.startsWith(QLatin1Char('/'))
                                      ? next
                                      : QFileInfo(current).absolutePath() + QLatin1Char('/') + next);
    }
}

bool isInsideFolder(const QString &path, const QString &folder)
{
    QString file = outputFile(path);
    if (file.isEmpty())
        file = resolvedFolders(path);
    QString inside = resolvedFolders(folder);
    if (!inside.endsWith(QLatin1Char('/')))
        inside += QLatin1Char('/');
    return file + QLatin1Char('/') == inside || file.startsWith(inside);
}

QString notRegularFile(const QString &path)
{
    const QString file = outputFile(path);
    struct stat st;
    if (file.isEmpty() || ::stat(QFile::encodeName(file).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("a device");
    return QStringLiteral("not a regular file");
}

OutputFiles::OutputFiles(const QString &journalFolder, FileSystem &fs) : m_folder(journalFolder), m_fs(fs) {}

OutputFiles::~OutputFiles()
{
    if (m_done || m_journalFd < 0)
        return;
    const std::vector<std::string> problems = undo();
    for (const std::string &p : problems)
        std::fprintf(stderr, "vexor-host: %s\n", p.c_str());
    closeJournal(problems.empty());
}

void OutputFiles::fail(const Entry &e, int error, const QString &detail) const
{
    throw std::runtime_error(QStringLiteral("cannot write %1: %2%3").arg(e.target, reason(error), detail).toStdString());
}

void OutputFiles::openJournal(const Entry &e)
{
    // Another command's recovery may take a journal made a moment ago, not
    // yet held, for a dead one's and remove it: a few new names then.
    constexpr int kAttempts = 100;
    const QByteArray folder = QFile::encodeName(QDir(m_folder).absolutePath());
    for (int attempt = 1;; ++attempt) {
        const QByteArray suffix = randomLetters(12);
        const QByteArray path = folder + '/' + kJournalPrefix + suffix;
        const QString journal = QStringLiteral(" (the journal %1)").arg(shown(path));
        const int fd = m_fs.open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST && attempt < kAttempts)
                continue;
            fail(e, errno, journal);
        }
        // Held while this process lives: a journal nobody holds is a dead process's.
        struct stat st;
        int error = 0;
        if (m_fs.flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0) {
            error = errno;
            m_fs.unlink(path.constData());
        } else if (st.st_nlink == 0) {
            if (attempt < kAttempts) {
                m_fs.close(fd);
                continue;
            }
            error = ENOENT;
        }
        if (error != 0) {
            m_fs.close(fd);
            fail(e, error, journal);
        }
        m_journal = path;
        m_journalFd = fd;
        m_marker = QLatin1String(kMarkerPrefix) + QString::fromLatin1(suffix);
        return;
    }
}

void OutputFiles::record(const Entry &e, const QByteArray &line)
{
    const QByteArray text = line + " .\n";
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t n = m_fs.write(m_journalFd, text.constData() + done, size_t(text.size() - done));
        if (n > 0)
            done += n;
        else if (!(n < 0 && errno == EINTR))
            fail(e, n < 0 ? errno : ENOSPC, QStringLiteral(" (the journal %1)").arg(shown(m_journal)));
    }
    if (m_fs.fsync(m_journalFd) != 0)
        fail(e, errno, QStringLiteral(" (the journal %1)").arg(shown(m_journal)));
}

void OutputFiles::closeJournal(bool remove)
{
    if (m_journalFd < 0)
        return;
    if (remove)
        m_fs.unlink(m_journal.constData());
    ::close(m_journalFd);
    m_journalFd = -1;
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
    int error = 0;
    const QString file = outputFile(target, &error);
    if (file.isEmpty())
        fail(e, error);
    if (isInsideFolder(file, m_folder))
        throw std::runtime_error(
            QStringLiteral("cannot write %1: it is inside the database folder").arg(target).toStdString());
    if (const QString what = notRegularFile(file); !what.isEmpty())
        throw std::runtime_error(
            QStringLiteral("cannot write %1: it is %2, not a regular file").arg(target, what).toStdString());
    e.path = QFile::encodeName(file);
    struct stat old;
    const bool replaces = ::stat(e.path.constData(), &old) == 0;
    // Refused as writing the file in place would be.
    if (replaces && ::access(e.path.constData(), W_OK) != 0)
        fail(e, errno);
    if (m_journalFd < 0)
        openJournal(e);

    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        e.temp = besideName(e.path, "");
        if (exists(e.temp) && attempt < 100)
            continue;
        // Recorded first, so that a kill between the two never leaves it behind.
        record(e, "temp " + e.temp.toHex());
        m_temps.push_back(e.temp);
        // 0666: the kernel takes the umask off, as for any new file.
        fd = m_fs.open(e.temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && replaces && (errno == EACCES || errno == EPERM) &&
            ::faccessat(AT_FDCWD, folderOf(e.path).constData(), W_OK, AT_EACCESS) != 0) {
            // The folder refuses a new file where the file itself may be
            // written: written in place once everything else is done.
            e.temp.clear();
            e.content = content;
            m_inPlace.push_back(e);
            return;
        }
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            fail(e, errno);
    }
    struct stat made;
    if (replaces) {
        // The old file's mode, and its owner where the process may give it.
        if (::fchmod(fd, old.st_mode & 07777) != 0) {
            const int err = errno;
            m_fs.close(fd);
            fail(e, err);
        }
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
            // Neither: the new file stays the process's, as a new file would.
        }
    }
    if (::fstat(fd, &made) != 0) {
        const int err = errno;
        m_fs.close(fd);
        fail(e, err);
    }
    e.device = made.st_dev;
    e.inode = made.st_ino;
    m_entries.push_back(e);
    writeAll(e, fd, content);
}

void OutputFiles::linkAside(Entry &e)
{
    if (!exists(e.path))
        return;
    for (int attempt = 0;; ++attempt) {
        e.aside = besideName(e.path, ".old");
        if (exists(e.aside) && attempt < 100)
            continue;
        record(e, "file " + e.path.toHex() + ' ' + e.temp.toHex() + ' ' + e.aside.toHex() + ' ' +
                      QByteArray::number(qulonglong(e.device)) + ' ' + QByteArray::number(qulonglong(e.inode)));
        // The target keeps its content: the old file gets a second name.
        if (m_fs.link(e.path.constData(), e.aside.constData()) == 0)
            return;
        int error = errno;
        // No second name on this file system (or not for a file of another
        // owner): a copy of the old file serves as well.
        if ((error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS) && copyAside(e, &error))
            return;
        if (error != EEXIST || attempt == 100) {
            e.aside.clear();
            fail(e, error);
        }
    }
}

bool OutputFiles::copyAside(const Entry &e, int *error)
{
    struct stat st;
    const int from = ::open(e.path.constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0 || ::fstat(from, &st) != 0) {
        *error = errno;
        if (from >= 0)
            ::close(from);
        return false;
    }
    const int to = m_fs.open(e.aside.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (to < 0) {
        *error = errno;
        ::close(from);
        return false;
    }
    QByteArray content;
    char buffer[65536];
    for (ssize_t n; (n = ::read(from, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = errno;
            ::close(from);
            m_fs.close(to);
            m_fs.unlink(e.aside.constData());
            return false;
        }
        content.append(buffer, n);
    }
    ::close(from);
    if (::fchown(to, st.st_uid, st.st_gid) != 0) {
        // Kept as the process's: the copy is only read back by this switch-over.
    }
    try {
        writeAll(e, to, content);
    } catch (...) {
        m_fs.unlink(e.aside.constData());
        throw;
    }
    return true;
}

std::vector<std::string> OutputFiles::undo()
{
    Journal j;
    j.temps = m_temps;
    for (const Entry &e : m_entries)
        j.files.push_back({e.path, e.temp, e.aside, e.device, e.inode});
    return undoSteps(m_fs, j);
}

namespace {

std::string messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "the outputs failed";
    }
}

} // namespace

void OutputFiles::writeInPlace(const Entry &e)
{
    // Over the old content: a failure part-way leaves neither, which is why
    // this comes after the commit.
    const int fd = m_fs.open(e.path.constData(), O_WRONLY | O_CLOEXEC, 0);
    if (fd < 0)
        fail(e, errno);
    if (::ftruncate(fd, 0) != 0) {
        const int error = errno;
        m_fs.close(fd);
        fail(e, error);
    }
    writeAll(e, fd, e.content);
}

std::vector<std::string> OutputFiles::finish()
{
    m_done = true;
    Journal j;
    for (const Entry &e : m_entries)
        j.files.push_back({e.path, e.temp, e.aside, e.device, e.inode});
    std::vector<std::string> left = finishSteps(m_fs, j);
    // Kept while an old file is left: the next command removes it.
    closeJournal(left.empty());
    return left;
}

std::vector<std::string> OutputFiles::publish(const std::function<void(const QString &marker)> &commit,
                                              const std::function<bool(const QString &marker)> &committed)
{
    bool committing = false;
    try {
        for (Entry &e : m_entries) {
            if (exists(e.path)) {
                linkAside(e);
            } else {
                record(e, "file " + e.path.toHex() + ' ' + e.temp.toHex() + " - " +
                              QByteArray::number(qulonglong(e.device)) + ' ' + QByteArray::number(qulonglong(e.inode)));
            }
        }
        if (!m_entries.empty())
            record(m_entries.front(), "ready " + (commit ? m_marker.toLatin1() : QByteArray("-")));
        for (Entry &e : m_entries)
            if (m_fs.rename(e.temp.constData(), e.path.constData()) != 0)
                fail(e, errno);
        if (commit) {
            committing = true;
            commit(m_marker);
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        m_done = true;
        if (committing && committed) {
            // A commit that reports an error may have landed all the same:
            // its marker decides, as it does for the next command.
            bool landed = false;
            try {
                landed = committed(m_marker);
            } catch (const std::exception &e) {
                closeJournal(false);
                throw std::runtime_error(QStringLiteral("%1; whether the transaction committed cannot be read (%2): "
                                                        "the next command finishes or undoes the outputs (the journal %3)")
                                             .arg(QString::fromStdString(messageOf(failure)), QString::fromUtf8(e.what()),
                                                  shown(m_journal))
                                             .toStdString());
            }
            if (landed) {
                std::string what = messageOf(failure) + "; the transaction committed all the same and the files are in";
                for (const std::string &left : finish())
                    what += "; " + left;
                for (const Entry &e : m_inPlace) {
                    try {
                        writeInPlace(e);
                    } catch (const std::exception &error) {
                        what += std::string("; ") + error.what();
                    }
                }
                throw std::runtime_error(what);
            }
        }
        // Recorded first: a journal left with "ready" alone would be finished
        // by the next command, whatever was undone here.
        std::string unrecorded;
        if (m_journalFd >= 0 && !m_entries.empty()) {
            try {
                record(m_entries.front(), "undo");
            } catch (const std::exception &e) {
                unrecorded = e.what();
            }
        }
        const std::vector<std::string> problems = undo();
        // Kept for the next command while something is not put back.
        closeJournal(problems.empty());
        if (problems.empty())
            std::rethrow_exception(failure);
        std::string what = messageOf(failure);
        if (!unrecorded.empty())
            what += "; " + unrecorded;
        for (const std::string &p : problems)
            what += "; " + p;
        throw std::runtime_error(what);
    }
    const std::vector<std::string> left = finish();
    for (const Entry &e : m_inPlace)
        writeInPlace(e);
    return left;
}

std::vector<std::string> recoverOutputs(const QString &journalFolder,
                                        const std::function<bool(const QString &marker)> &committed, FileSystem &fs)
{
    std::vector<std::string> problems;
    for (const QString &name : journalsIn(journalFolder)) {
        const QByteArray path = QFile::encodeName(QDir(journalFolder).absoluteFilePath(name));
        const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        // Held: its process is alive. Unlinked: another command took care of it.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        QByteArray text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            text.append(buffer, n);
        }
        const Journal j = parse(text);
        std::vector<std::string> left;
        try {
            const bool finish = j.ready && !j.undo && (j.marker.isEmpty() || committed(j.marker));
            left = finish ? finishSteps(fs, j) : undoSteps(fs, j);
        } catch (const std::exception &e) {
            left.push_back(QStringLiteral("the outputs of %1 wait: %2").arg(shown(path), QString::fromUtf8(e.what()))
                               .toStdString());
        }
        if (left.empty())
            fs.unlink(path.constData());
        ::close(fd);
        problems.insert(problems.end(), left.begin(), left.end());
    }
    return problems;
}

namespace {

// The markers live in a table of the host's own in the VEXOR schema, written
// on the connection's SQLite handle inside its transaction: a table of the
// ERP's (VEXOR_SESSION is each connection's own) would not outlive the command.
constexpr char kMarkerTable[] = "VEXOR.VEXOR_OUTPUT_MARKER";

sqlite3 *handleOf(db::Connection &connection)
{
    sqlite3 *handle = hostdb::OracleDialect::handle(connection.database());
    if (!handle)
        throw std::runtime_error("the switch-over's marker needs the host database");
    return handle;
}

// Runs sql with its text parameters (*rows: the last row's first column).
// With mayLackTable, a table that does not exist yet gives false.
bool runOn(db::Connection &connection, const QString &sql, const QStringList &params, int *rows = nullptr,
           bool mayLackTable = false)
{
    const hostdb::SqliteRun run =
        hostdb::runStatement(handleOf(connection), sql.toUtf8(), std::vector<QVariant>(params.begin(), params.end()));
    if (run.code != SQLITE_OK) {
        if (mayLackTable && run.message.startsWith(QLatin1String("no such table")))
            return false;
        // A full disk or an I/O error names the file and the system's reason.
        QString where;
        if (const auto &dialect = connection.dialect())
            where = dialect->takeFileFailure();
        throw std::runtime_error(QStringLiteral("%1: %2%3")
                                     .arg(sql, run.message, where.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(where))
                                     .toStdString());
    }
    if (rows && !run.rows.empty() && !run.rows.back().empty())
        *rows = run.rows.back().front().toInt();
    return true;
}

} // namespace

void writeMarker(db::Connection &connection, const QString &journalFolder, const QString &marker)
{
    const QString table = QLatin1String(kMarkerTable);
    runOn(connection, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (NAME TEXT PRIMARY KEY)").arg(table), {});
    // The markers of switch-overs still in progress stay; the rest are done with.
    QStringList kept;
    QStringList marks;
    for (const QString &name : journalsIn(journalFolder)) {
        kept << markerOf(name);
        marks << QStringLiteral("?");
    }
    runOn(connection,
          QStringLiteral("DELETE FROM %1%2").arg(table, kept.isEmpty() ? QString()
                                                                       : QStringLiteral(" WHERE NAME NOT IN (%1)")
                                                                             .arg(marks.join(QLatin1String(", ")))),
          kept);
    runOn(connection, QStringLiteral("INSERT INTO %1 (NAME) VALUES (?)").arg(table), {marker});
}

bool markerCommitted(db::Connection &connection, const QString &marker)
{
    // Nothing of a transaction still open is committed.
    if (connection.InTransaction())
        return false;
    int rows = 0;
    return runOn(connection,
                 QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NAME = ?").arg(QLatin1String(kMarkerTable)), {marker},
                 &rows, true) &&
           rows > 0;
}

void recoverOutputs(db::Connection &connection, const QString &journalFolder)
{
    if (journalsIn(journalFolder).isEmpty())
        return;
    for (const std::string &p : recoverOutputs(journalFolder, [&connection](const QString &marker) {
             return markerCommitted(connection, marker);
         }))
        std::fprintf(stderr, "vexor-host: %s\n", p.c_str());
}

} // namespace vexor::host
