#pragma once
// The files of one print, switched in together with the commit of the
// print's transaction: either every target holds its new file and the
// transaction committed, or every target is as it was, no new file is left
// behind and nothing was committed.
//
// add() writes one file in full under a hidden name in its target's folder
// (".NAME.XXXXXX", mode 0666 less the umask) and syncs it to disk; a write
// that stores fewer bytes than asked goes on with the rest, so a full disk or
// a file-size limit is noticed as the system's error. publish(commit) moves
// the existing targets aside, moves the new files in, runs commit and only
// then removes the old files. A failure at any step before commit returns
// puts the old files back, removes the new ones and passes the error on (the
// caller rolls its transaction back). Without publish, the destructor removes
// every file add() wrote.
//
// Errors are std::runtime_error "cannot write TARGET: REASON", REASON the
// system's own text. Every file-system call goes through FileSystem, so that
// a test can fail any one of them.
#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace vexor::host {

// The calls OutputFiles makes, as the system's: -1 (0 written, for write)
// with errno set on failure. The default forwards to the system.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int open(const char *path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void *data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char *from, const char *to);
    virtual int unlink(const char *path);

    static FileSystem &system();
};

// The folder entry a path names once every link of its folders is followed
// (the entry itself is what a rename replaces: a link there is not followed).
QString resolvedEntry(const QString &path);
// Whether path names folder itself or anything inside it, links and ".."
// resolved as resolvedEntry does.
bool isInsideFolder(const QString &path, const QString &folder);

class OutputFiles {
public:
    explicit OutputFiles(FileSystem &fs = FileSystem::system());
    ~OutputFiles();
    OutputFiles(const OutputFiles &) = delete;
    OutputFiles &operator=(const OutputFiles &) = delete;

    // Writes and syncs the new content of target beside it.
    void add(const QString &target, const QByteArray &content);
    // Switches every added file in around commit. Returns what could not be
    // tidied once committed (an old file that could not be removed), one
    // message each; the print stands.
    std::vector<std::string> publish(const std::function<void()> &commit);

private:
    struct Entry {
        QString target;
        QByteArray path;   // target, encoded
        QByteArray temp;   // the new file until it is moved in
        QByteArray aside;  // the old file while the switch-over runs
        bool movedIn = false;
    };

    [[noreturn]] void fail(const Entry &e, int error, const QString &detail = {}) const;
    // Creates a file of a name no other file has, beside the target.
    QByteArray createBeside(const Entry &e, const char *suffix, int *fd);
    void writeAll(const Entry &e, int fd, const QByteArray &content);
    void moveAside(Entry &e);
    void moveIn(Entry &e);
    // Back to the state before publish; the problems it met, one each.
    QStringList putBack();

    FileSystem &m_fs;
    std::vector<Entry> m_entries;
    bool m_published = false;
};

} // namespace vexor::host
