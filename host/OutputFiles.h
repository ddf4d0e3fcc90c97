#pragma once
// The files a command writes, switched in whole: at every moment each target
// holds its old content or its new one, never nothing and never a cut file.
// A print switches its files in with the commit of its transaction: either
// every target holds its new file and the transaction committed, or every
// target is as it was.
//
// add() follows the target's links (the file a link names is replaced, the
// link kept), refuses a target that is not a regular file, one the user may
// not write and one inside the journal folder, then writes the new content in
// full under a hidden name beside the file (".NAME.XXXXXX"), with the old
// file's mode and, where the process may, its owner (a new file: 0666 less
// the umask), and syncs it. A write that stores fewer bytes than asked goes on
// with the rest, so a full disk or a file-size limit is noticed as the
// system's error. publish() links each old file aside (".NAME.old.XXXXXX"),
// renames the new files over the targets, runs commit and only then removes
// the old files; a failure before commit returns renames the old files back
// and removes the new ones. A commit that reports an error is decided by its
// marker, as the next command decides it.
//
// A target whose folder refuses a new file while the file itself may be
// written is the exception: it cannot be switched over whole, so it is
// written in place, its content made first, once everything else is done (for
// a print, after the commit), so that nothing of it must ever be undone.
//
// Every step is first recorded in a journal in the journal folder (the
// database folder, ".vexor-outputs.XXXXXX"), held locked while the command
// lives (a lock that cannot be taken fails the command). When the process
// dies part-way, recoverOutputs() in the next command finishes the
// switch-over (its files were ready, the command did not start undoing it
// and, for a print, the transaction committed the journal's marker) or undoes
// it, and removes the journal: no hidden file is left and the files agree
// with the stamps.
//
// Errors are std::runtime_error "cannot write TARGET: REASON", REASON the
// system's own text. Every file-system call that changes a file goes through
// FileSystem, so that a test can fail any one of them.
#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace vexor::db {
class Connection;
}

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
    virtual int link(const char *from, const char *to);
    virtual int unlink(const char *path);
    virtual int flock(int fd, int operation);

    static FileSystem &system();
};

// The file a write to path replaces: every link followed, the folders'
// links and ".." resolved. Empty with *error set (ELOOP for a loop) when the
// links cannot be followed.
QString outputFile(const QString &path, int *error = nullptr);
// Whether the file a write to path replaces is folder itself or inside it.
bool isInsideFolder(const QString &path, const QString &folder);
// Empty when a write to path may replace what is there (nothing, or a
// regular file), else why not ("a folder", "a FIFO", ...: what it is).
QString notRegularFile(const QString &path);

class OutputFiles {
public:
    // journalFolder: the database folder; no target may be inside it.
    explicit OutputFiles(const QString &journalFolder, FileSystem &fs = FileSystem::system());
    ~OutputFiles();
    OutputFiles(const OutputFiles &) = delete;
    OutputFiles &operator=(const OutputFiles &) = delete;

    // Writes and syncs the new content of target beside it.
    void add(const QString &target, const QByteArray &content);
    // Switches every added file in; with commit, around it: commit writes
    // the marker (writeMarker) in the transaction it commits. When commit
    // throws, committed (markerCommitted) says whether it landed all the
    // same: the outputs are then finished, else undone, and the error
    // thrown on; when it cannot tell (it throws), the journal is kept for the
    // next command. Returns what could not be tidied once done (an old file
    // that could not be removed, left for the next command), one message
    // each; the outputs stand.
    std::vector<std::string> publish(const std::function<void(const QString &marker)> &commit = {},
                                     const std::function<bool(const QString &marker)> &committed = {});

    struct Entry {
        QString target;
        QByteArray path;   // the file replaced, links followed
        QByteArray temp;   // the new file until it is moved in
        QByteArray aside;  // the old file while the switch-over runs
        dev_t device = 0;  // the new file's
        ino_t inode = 0;
        QByteArray content; // a file written in place: what it gets
    };

private:
    [[noreturn]] void fail(const Entry &e, int error, const QString &detail = {}) const;
    void openJournal(const Entry &e);
    void record(const Entry &e, const QByteArray &line);
    void writeAll(const Entry &e, int fd, const QByteArray &content);
    void linkAside(Entry &e);
    // The old file copied to e.aside; false with *error set when it cannot be.
    bool copyAside(const Entry &e, int *error);
    // Back to the state before publish; the problems it met, one each.
    std::vector<std::string> undo();
    // Every new file in, the journal closed; the problems it met, one each.
    std::vector<std::string> finish();
    void writeInPlace(const Entry &e);
    void closeJournal(bool remove);

    QString m_folder;
    FileSystem &m_fs;
    std::vector<Entry> m_entries;
    std::vector<Entry> m_inPlace;       // written over the old content once all else is done
    std::vector<QByteArray> m_temps;   // every new file made, also those that failed
    QByteArray m_journal;
    QString m_marker;
    int m_journalFd = -1;
    bool m_done = false;
};

// Finishes or undoes the switch-overs that dead processes left in
// journalFolder; committed(marker) says whether a print's transaction
// committed its marker (it may throw: the journal then waits for the next
// command). Returns the problems met, one message each.
std::vector<std::string> recoverOutputs(const QString &journalFolder,
                                        const std::function<bool(const QString &marker)> &committed,
                                        FileSystem &fs = FileSystem::system());

// The marker of a print's switch-over, written in its transaction into the
// host's table VEXOR.VEXOR_OUTPUT_MARKER (made when missing); the markers of
// finished switch-overs go with it.
void writeMarker(db::Connection &connection, const QString &journalFolder, const QString &marker);
// Whether marker is committed (false inside the transaction still open).
bool markerCommitted(db::Connection &connection, const QString &marker);
// recoverOutputs over connection's database.
void recoverOutputs(db::Connection &connection, const QString &journalFolder);

} // namespace vexor::host
