#include "hostdb/SuperJournals.h"

#include "platform/db/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace vexor::hostdb {

namespace {

// The bytes that end a journal's super-journal record (and begin each of
// its headers).
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
// Longer names are no record of ours (SQLite's own limit is lower).
constexpr quint32 kLongestName = 4096;

// The record at a journal's end: 4 bytes of page number, the name, its
// length, its checksum and the magic bytes, the numbers big-endian.
struct SuperRecord {
    QByteArray name;
    off_t start = 0; // where the record begins: the journal without it ends there
};

quint32 bigEndian(const unsigned char *p) { return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]; }

bool readAt(int fd, void *to, size_t n, off_t at) { return ::pread(fd, to, n, at) == ssize_t(n); }

std::optional<SuperRecord> readSuperRecord(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size < 20)
        return std::nullopt;
    unsigned char tail[16];
    if (!readAt(fd, tail, sizeof tail, st.st_size - 16) || std::memcmp(tail + 8, kJournalMagic, 8) != 0)
        return std::nullopt;
    const quint32 length = bigEndian(tail);
    if (length == 0 || length > kLongestName || off_t(length) > st.st_size - 20)
        return std::nullopt;
    SuperRecord record;
    record.name.resize(qsizetype(length));
    if (!readAt(fd, record.name.data(), length, st.st_size - 16 - off_t(length)))
        return std::nullopt;
    // SQLite's checksum: the sum of the name's bytes taken as signed chars.
    quint32 sum = bigEndian(tail + 4);
    for (const char c : std::as_const(record.name))
        sum -= quint32(qint32(static_cast<signed char>(c)));
    if (sum != 0 || record.name.front() == '\0')
        return std::nullopt;
    record.start = st.st_size - 20 - off_t(length);
    return record;
}

struct Fd {
    int fd = -1;
    explicit Fd(const QString &path, int flags) : fd(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC)) {}
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
};

QStringList journalsIn(const QDir &dir)
{
    return dir.entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden | QDir::System);
}

bool sameFolder(const QString &a, const struct stat &folder)
{
    struct stat st;
    return ::stat(QFile::encodeName(a).constData(), &st) == 0 && st.st_dev == folder.st_dev && st.st_ino == folder.st_ino;
}

// Whether the super-journal lists a journal of that file name, wherever the
// folder was then (its list holds absolute paths, each ending in a NUL).
bool listsJournal(const QString &superJournal, const QString &journalName)
{
    QFile f(superJournal);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray list = f.read(1 << 20);
    const QByteArray wanted = QFile::encodeName(journalName);
    for (const QByteArray &path : list.split('\0'))
        if (path.mid(path.lastIndexOf('/') + 1) == wanted)
            return true;
    return false;
}

// SQLite plays a journal back only when its first byte is not zero: the
// header's magic is written when the journal is first synced.
bool isHot(const QString &journal)
{
    const Fd f(journal, O_RDONLY);
    char first = 0;
    return f.fd >= 0 && readAt(f.fd, &first, 1, 0) && first != 0;
}

[[noreturn]] void refuse(const QString &journal, const QString &named, const QString &how)
{
    throw db::Error(QStringLiteral("The journal %1 belongs to a commit cut short in another folder: it names the super-journal %2 "
                                   "(the folder was moved or copied after a host stopped in a commit). %3")
                        .arg(journal, named, how));
}

} // namespace

QString superJournalNamedBy(const QString &journal)
{
    const Fd f(journal, O_RDONLY);
    if (f.fd < 0)
        return {};
    const auto record = readSuperRecord(f.fd);
    return record ? QFile::decodeName(record->name) : QString();
}

void settleMovedJournals(const QString &folder)
{
    const QDir dir(folder);
    struct stat here;
    if (::stat(QFile::encodeName(dir.absolutePath()).constData(), &here) != 0)
        return;
    for (const QString &name : journalsIn(dir)) {
        const QString journal = dir.absoluteFilePath(name);
        const QString named = superJournalNamedBy(journal);
        if (named.isEmpty())
            continue;
        const qsizetype slash = named.lastIndexOf(QLatin1Char('/'));
        if (slash < 0 || sameFolder(slash == 0 ? QStringLiteral("/") : named.left(slash), here))
            continue; // SQLite finds it (or its absence) where the journal says
        const QString base = named.mid(slash + 1);
        const QString copy = dir.absoluteFilePath(base);
        struct stat st;
        const bool hasCopy = !base.isEmpty() && base != QLatin1String("..") && base != QLatin1String(".")
                             && ::lstat(QFile::encodeName(copy).constData(), &st) == 0;
        if (!hasCopy) {
            if (isHot(journal) && ::access(QFile::encodeName(named).constData(), F_OK) == 0)
                refuse(journal, named,
                       QStringLiteral("This folder lacks its copy %1: copy %2 to %1 and run the command again.")
                           .arg(copy, named));
            continue; // the commit had ended before the folder was moved
        }
        if ((!S_ISREG(st.st_mode) || !listsJournal(copy, name)) && isHot(journal))
            refuse(journal, named,
                   QStringLiteral("%1 in this folder is another commit's: move the folder back to %2, run any "
                                  "command there, and move it again.")
                       .arg(copy, named.left(slash)));
        // The commit never reached its end: this file is rolled back on its own.
        const Fd f(journal, O_RDWR);
        if (f.fd < 0 && errno == ENOENT)
            continue; // another host rolled it back meanwhile
        std::optional<SuperRecord> record;
        if (f.fd >= 0)
            record = readSuperRecord(f.fd);
        if (f.fd < 0 || (record && (::ftruncate(f.fd, record->start) != 0 || ::fdatasync(f.fd) != 0)))
            throw db::Error(QStringLiteral("Cannot undo the commit cut short that %1 belongs to (%1: %2)")
                                .arg(journal, QString::fromLocal8Bit(std::strerror(errno))));
    }
}

void removeUnnamedSuperJournals(const QString &folder)
{
    const QDir dir(folder);
    const QStringList superJournals =
        dir.entryList({QStringLiteral("HOST.db-mj*")}, QDir::Files | QDir::Hidden | QDir::System);
    if (superJournals.isEmpty())
        return;
    // By file name: a journal of a folder moved after a crash names its old
    // place. A journal that is not hot is never played back: what it names
    // is left of a commit that died before its first sync.
    QSet<QString> named;
    for (const QString &journal : journalsIn(dir)) {
        if (!isHot(dir.filePath(journal)))
            continue;
        const QString name = superJournalNamedBy(dir.filePath(journal));
        named.insert(name.mid(name.lastIndexOf(QLatin1Char('/')) + 1));
    }
    for (const QString &name : superJournals)
        if (!named.contains(name))
            QFile::remove(dir.filePath(name));
}

namespace {

int removeAtCommit(void *p)
{
    auto *db = static_cast<sqlite3 *>(p);
    // Only a commit that holds the write lock of every file: no other commit
    // can then be between writing its super-journal and naming it.
    int files = 0;
    for (int i = 0; const char *schema = sqlite3_db_name(db, i); ++i) {
        if (std::strcmp(schema, "temp") == 0)
            continue;
        if (sqlite3_txn_state(db, schema) != SQLITE_TXN_WRITE)
            return 0;
        ++files;
    }
    const char *main = sqlite3_db_filename(db, "main");
    if (files < 2 || !main || !*main)
        return 0;
    try {
        removeUnnamedSuperJournals(QFileInfo(QFile::decodeName(main)).absolutePath());
    } catch (...) {
        // Left for the next commit.
    }
    return 0;
}

} // namespace

void removeUnnamedSuperJournalsAtCommit(sqlite3 *db) { sqlite3_commit_hook(db, removeAtCommit, db); }

} // namespace vexor::hostdb
