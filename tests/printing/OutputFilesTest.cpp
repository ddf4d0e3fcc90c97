// The switch-over of a print's files around the commit of its stamps: every
// file-system call and the commit failed in turn, until the run completes;
// after each failure the old targets, the folder and the lot are as they
// were.
#include "PrintingTestSupport.h"

#include "host/OutputFiles.h"
#include "host/ReportOutputs.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRenderers.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace vexor::printingtest {
namespace {

// Fails call number failAt of the steps a print makes, or the first call of
// the step failFirst (unlink, the clean-up, only so); each write stores at
// most kChunk bytes, as a nearly full disk does.
class FaultyFileSystem : public host::FileSystem {
public:
    static constexpr size_t kChunk = 1000;
    int failAt = 0;
    std::string failFirst;
    bool noLinks = false; // a file system without hard links
    // Every call of the step failEvery after the first passFirst fails.
    std::string failEvery;
    int passFirst = 0;
    int passed = 0;
    // Another command's recovery removing the journals of this folder
    // before the first lock is taken.
    QString removeJournalsIn;
    int calls = 0;
    std::string failed;   // the step that was failed
    int error = 0;

    bool every(const char *step, int e)
    {
        if (failEvery != step || ++passed <= passFirst)
            return false;
        errno = e;
        return true;
    }
    bool fire(const char *step, int e)
    {
        ++calls;
        if (failFirst.empty() ? calls != failAt : (failFirst != step || !failed.empty()))
            return false;
        failed = step;
        error = e;
        errno = e;
        return true;
    }
    int open(const char *path, int flags, mode_t mode) override
    {
        return fire("open", EACCES) ? -1 : FileSystem::open(path, flags, mode);
    }
    ssize_t write(int fd, const void *data, size_t size) override
    {
        return fire("write", ENOSPC) ? -1 : FileSystem::write(fd, data, std::min(size, kChunk));
    }
    int fsync(int fd) override { return fire("fsync", EIO) ? -1 : FileSystem::fsync(fd); }
    int close(int fd) override
    {
        // The descriptor is gone even when close reports an error.
        const int r = FileSystem::close(fd);
        return fire("close", EIO) ? -1 : r;
    }
    int rename(const char *from, const char *to) override
    {
        return every("rename", EPERM) || fire("rename", EPERM) ? -1 : FileSystem::rename(from, to);
    }
    int link(const char *from, const char *to) override
    {
        if (noLinks) {
            errno = EPERM;
            return -1;
        }
        return fire("link", EXDEV) ? -1 : FileSystem::link(from, to);
    }
    int flock(int fd, int operation) override
    {
        if (!removeJournalsIn.isEmpty()) {
            for (const QString &name : QDir(removeJournalsIn).entryList({QStringLiteral(".vexor-outputs.*")},
                                                                         QDir::Files | QDir::Hidden))
                QFile::remove(QDir(removeJournalsIn).filePath(name));
            removeJournalsIn.clear();
        }
        return every("flock", ENOLCK) ? -1 : FileSystem::flock(fd, operation);
    }
    int unlink(const char *path) override
    {
        return failFirst == "unlink" && fire("unlink", EBUSY) ? -1 : FileSystem::unlink(path);
    }
};

class OutputFilesTest : public PrintingTest {
protected:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    void writeFile(const char *name, const QByteArray &content) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    // Every entry of the folder, hidden ones included, with its content.
    std::map<QString, QByteArray> folder() const
    {
        std::map<QString, QByteArray> out;
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
            QFile f(m_dir.filePath(name));
            out[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        }
        return out;
    }

    // How the commit of runPrint ends, besides what fs fails.
    enum class CommitEnd { Normal, FailsBeforeLanding, FailsAfterLanding };

    // The print's last step as vexor-host print runs it: stamps in a
    // transaction, the two files switched in around its commit, a failed
    // commit decided by its marker (unless it cannot be read).
    std::vector<std::string> runPrint(FaultyFileSystem &fs, CommitEnd end = CommitEnd::Normal, bool markerReadable = true)
    {
        connection().StartTransaction();
        try {
            exec(QStringLiteral("UPDATE VEXOR_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = 'G', NUMERO_DOCUMENTO = 4321 "
                                "WHERE ID_LOTE_ENTRADA = 9001"));
            host::OutputFiles outputs(m_journal.path(), fs);
            outputs.add(path("g.txt"), m_text);
            outputs.add(path("g.pdf"), m_pdf);
            return outputs.publish(
                [&](const QString &marker) {
                    host::writeMarker(connection(), m_journal.path(), marker);
                    if (fs.fire("commit", 0) || end == CommitEnd::FailsBeforeLanding)
                        throw db::Error(QStringLiteral("the commit failed"));
                    connection().Commit();
                    if (end == CommitEnd::FailsAfterLanding)
                        throw db::Error(QStringLiteral("the commit failed after its commit point"));
                },
                [&](const QString &marker) {
                    if (!markerReadable)
                        throw std::runtime_error("disk I/O error");
                    return host::markerCommitted(connection(), marker);
                });
        } catch (...) {
            if (connection().InTransaction())
                connection().Rollback();
            throw;
        }
    }
    std::vector<std::string> recover()
    {
        return host::recoverOutputs(m_journal.path(), [this](const QString &marker) {
            return host::markerCommitted(connection(), marker);
        });
    }

    // The journals left in the journal folder.
    QStringList journals() const
    {
        return QDir(m_journal.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    const QByteArray m_text = QByteArray(2500, 'T');
    const QByteArray m_pdf = QByteArray(1500, 'P');
    QTemporaryDir m_dir;
    QTemporaryDir m_journal; // stands for the database folder
};

TEST_F(OutputFilesTest, EachStepFailedInTurnLeavesTargetsFolderAndStampsAsTheyWere)
{
    const struct {
        const char *what;
        QByteArray oldText, oldPdf; // empty: no such target
    } cases[] = {
        {"no target yet", {}, {}},
        {"an old text file", "old text", {}},
        {"both targets old", "old text", "old pdf"},
    };
    std::set<std::string> stepsFailed;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 1;; ++n) {
            SCOPED_TRACE("call " + std::to_string(n));
            for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
                ASSERT_TRUE(QFile::remove(m_dir.filePath(name)));
            if (!c.oldText.isEmpty())
                writeFile("g.txt", c.oldText);
            if (!c.oldPdf.isEmpty())
                writeFile("g.pdf", c.oldPdf);
            const auto before = folder();
            const QString lotBefore = lot(9001);

            FaultyFileSystem fs;
            fs.failAt = n;
            std::string message;
            try {
                EXPECT_TRUE(runPrint(fs).empty());
            } catch (const std::exception &e) {
                message = e.what();
            }
            if (fs.failed.empty()) {
                // Ran clean: both files in place, the stamp committed, nothing else left.
                EXPECT_EQ(message, "");
                EXPECT_EQ(folder(), (std::map<QString, QByteArray>{{"g.pdf", m_pdf}, {"g.txt", m_text}}));
                EXPECT_EQ(lot(9001), QStringLiteral("G|4321"));
                exec(QStringLiteral("UPDATE VEXOR_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL "
                                    "WHERE ID_LOTE_ENTRADA = 9001"));
                break;
            }
            stepsFailed.insert(fs.failed);
            SCOPED_TRACE("failed step: " + fs.failed);
            EXPECT_EQ(folder(), before);
            EXPECT_EQ(journals(), QStringList());
            EXPECT_EQ(lot(9001), lotBefore);
            if (fs.failed == "commit") {
                EXPECT_EQ(message, "the commit failed");
            } else {
                const std::string reason = std::strerror(fs.error);
                EXPECT_TRUE(message.rfind("cannot write " + path("g.txt").toStdString() + ": " + reason, 0) == 0 ||
                            message.rfind("cannot write " + path("g.pdf").toStdString() + ": " + reason, 0) == 0)
                    << message;
            }
        }
    }
    EXPECT_EQ(stepsFailed, (std::set<std::string>{"open", "write", "fsync", "close", "rename", "link", "commit"}));
}

TEST_F(OutputFilesTest, MessagesNameTheFileThatFailedWithHowMuchWasWritten)
{
    const std::string text = "cannot write " + path("g.txt").toStdString() + ": " + std::strerror(ENOSPC);
    const struct {
        int failAt;
        std::string message;
    } cases[] = {
        // Calls 1 to 3 open the journal and record the new text file, call
        // 4 opens it; its first write fails on a full disk: the text is
        // named, the PDF never written.
        {5, text + " (0 of 2500 bytes written)"},
        // The third write, after two short ones.
        {7, text + " (2000 of 2500 bytes written)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.failAt);
        FaultyFileSystem fs;
        fs.failAt = c.failAt;
        std::string message;
        try {
            runPrint(fs);
        } catch (const std::runtime_error &e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.message);
        EXPECT_TRUE(folder().empty());
        EXPECT_EQ(journals(), QStringList());
    }
}

TEST_F(OutputFilesTest, AnOldFileThatCannotBeRemovedAfterTheCommitIsReportedAndThePrintStands)
{
    writeFile("g.txt", "old text");
    FaultyFileSystem fs;
    fs.failFirst = "unlink";
    const std::vector<std::string> left = runPrint(fs);
    ASSERT_EQ(fs.failed, "unlink");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(left.front()).startsWith(QStringLiteral("the old %1 is left as %2/.g.txt.old.")
                                                                     .arg(path("g.txt"), m_dir.path())))
        << left.front();
    EXPECT_EQ(lot(9001), QStringLiteral("G|4321"));
    const auto files = folder();
    EXPECT_EQ(files.at(QStringLiteral("g.txt")), m_text);
    EXPECT_EQ(files.at(QStringLiteral("g.pdf")), m_pdf);
    EXPECT_EQ(files.size(), 3u);
    // The next command removes it; the print stands.
    ASSERT_EQ(journals().size(), 1);
    EXPECT_TRUE(host::recoverOutputs(m_journal.path(), [this](const QString &marker) {
                    return host::markerCommitted(connection(), marker);
                }).empty());
    EXPECT_EQ(folder(), (std::map<QString, QByteArray>{{"g.pdf", m_pdf}, {"g.txt", m_text}}));
    EXPECT_EQ(journals(), QStringList());
}

// A commit that reports an error is decided by its marker, as the next
// command decides it: landed, the files are finished; not, undone; the
// marker unreadable, everything waits for the next command.
TEST_F(OutputFilesTest, ACommitThatFailsIsDecidedByItsMarker)
{
    const struct {
        const char *what;
        CommitEnd end;
        bool markerReadable;
        bool landed;
        std::string message;
    } cases[] = {
        {"fails before landing", CommitEnd::FailsBeforeLanding, true, false, "the commit failed"},
        {"fails after landing", CommitEnd::FailsAfterLanding, true, true,
         "the commit failed after its commit point; the transaction committed all the same and the files are in"},
        {"fails before landing, the marker unreadable", CommitEnd::FailsBeforeLanding, false, false,
         "the commit failed; whether the transaction committed cannot be read (disk I/O error)"},
        {"fails after landing, the marker unreadable", CommitEnd::FailsAfterLanding, false, true,
         "the commit failed after its commit point; whether the transaction committed cannot be read (disk I/O error)"},
    };
    const QString lotBefore = lot(9001);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("g.txt", "old text");
        writeFile("g.pdf", "old pdf");
        FaultyFileSystem fs;
        std::string message;
        try {
            runPrint(fs, c.end, c.markerReadable);
        } catch (const std::exception &e) {
            message = e.what();
        }
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
        EXPECT_EQ(lot(9001), c.landed ? QStringLiteral("G|4321") : lotBefore);
        // Unreadable: the journal is left, and the next command decides.
        EXPECT_EQ(journals().size(), c.markerReadable ? 0 : 1);
        EXPECT_TRUE(recover().empty());
        EXPECT_EQ(journals(), QStringList());
        EXPECT_EQ(folder(), (c.landed ? std::map<QString, QByteArray>{{"g.pdf", m_pdf}, {"g.txt", m_text}}
                                      : std::map<QString, QByteArray>{{"g.pdf", "old pdf"}, {"g.txt", "old text"}}));
        exec(QStringLiteral("UPDATE VEXOR_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL "
                            "WHERE ID_LOTE_ENTRADA = 9001"));
    }
}

// A rename over a target that fails after "ready", and the undo failing too:
// the journal says the switch-over was being undone, so the next command
// puts the old files back and never moves the new ones in.
TEST_F(OutputFilesTest, AnUndoThatFailsIsFinishedAsAnUndoByTheNextCommand)
{
    writeFile("g.txt", "old text");
    writeFile("g.pdf", "old pdf");
    FaultyFileSystem fs;
    fs.failEvery = "rename"; // the second target's, then the first one's way back
    fs.passFirst = 1;
    std::string message;
    try {
        host::OutputFiles outputs(m_journal.path(), fs);
        outputs.add(path("g.txt"), m_text);
        outputs.add(path("g.pdf"), m_pdf);
        outputs.publish();
    } catch (const std::exception &e) {
        message = e.what();
    }
    EXPECT_NE(message.find("cannot put back " + path("g.txt").toStdString()), std::string::npos) << message;
    ASSERT_EQ(journals().size(), 1);
    EXPECT_EQ(folder().at(QStringLiteral("g.txt")), m_text);
    EXPECT_TRUE(recover().empty());
    EXPECT_EQ(journals(), QStringList());
    EXPECT_EQ(folder(), (std::map<QString, QByteArray>{{"g.pdf", "old pdf"}, {"g.txt", "old text"}}));
}

// The journal's lock: one that cannot be taken fails the command naming the
// journal, which goes; a journal another command removed before it was
// held is made again under a new name.
TEST_F(OutputFilesTest, AJournalLockThatCannotBeTakenFailsTheCommandAndLeavesNoJournal)
{
    for (const bool lockFails : {true, false}) {
        SCOPED_TRACE(lockFails ? "the lock fails" : "the journal is removed before it is held");
        writeFile("g.txt", "old text");
        FaultyFileSystem fs;
        if (lockFails)
            fs.failEvery = "flock";
        else
            fs.removeJournalsIn = m_journal.path();
        std::string message;
        try {
            host::OutputFiles outputs(m_journal.path(), fs);
            outputs.add(path("g.txt"), m_text);
            outputs.publish();
        } catch (const std::exception &e) {
            message = e.what();
        }
        const std::string start = "cannot write " + path("g.txt").toStdString() + ": " + std::strerror(ENOLCK) +
                                  " (the journal " + QDir(m_journal.path()).absolutePath().toStdString() +
                                  "/.vexor-outputs.";
        if (lockFails) {
            EXPECT_EQ(message.substr(0, start.size()), start);
            EXPECT_EQ(fs.passed, 1) << "one attempt only";
        } else {
            EXPECT_EQ(message, "");
        }
        EXPECT_EQ(journals(), QStringList());
        EXPECT_EQ(folder(), (std::map<QString, QByteArray>{{"g.txt", lockFails ? QByteArray("old text") : m_text}}));
    }
}

// A folder that refuses a new file, holding a file the user may write: the
// file is written in place, only once the commit is done, so a failed
// commit leaves it as it was. Run in a child process as a user that is not
// the folder's owner (root drops to nobody there: root may write anywhere).
TEST_F(OutputFilesTest, AFileTheUserMayWriteInAFolderThatRefusesNewFilesIsWrittenInPlaceAfterTheCommit)
{
    QTemporaryDir base(QStringLiteral("/tmp/vexor-in-place-XXXXXX"));
    ASSERT_TRUE(base.isValid());
    const QString target = base.filePath(QStringLiteral("folder/g.txt"));
    const QString journal = base.filePath(QStringLiteral("journal"));
    for (const bool commitFails : {false, true}) {
        SCOPED_TRACE(commitFails ? "the commit fails" : "the commit succeeds");
        ASSERT_TRUE(QDir().mkpath(base.filePath(QStringLiteral("folder"))));
        ASSERT_TRUE(QDir().mkpath(journal));
        {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("old text");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0666), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(base.filePath(QStringLiteral("folder"))).constData(), 0555), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(journal).constData(), 0777), 0);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(10);
            int code = 0;
            try {
                host::OutputFiles outputs(journal);
                outputs.add(target, m_text);
                outputs.publish([&](const QString &) {
                    QFile f(target);
                    // Nothing written before the commit.
                    if (!f.open(QIODevice::ReadOnly) || f.readAll() != "old text")
                        code = 11;
                    if (commitFails)
                        throw std::runtime_error("the commit failed");
                });
            } catch (const std::exception &e) {
                if (!commitFails || std::string(e.what()) != "the commit failed") {
                    std::fprintf(stderr, "%s\n", e.what());
                    code = 12;
                }
            }
            ::_exit(code);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no other user; 11: written before the commit; 12: failed";
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), commitFails ? QByteArray("old text") : m_text);
        // Its own file still: its mode and owner kept.
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666u);
        EXPECT_EQ(st.st_uid, ::getuid());
        EXPECT_EQ(QDir(base.filePath(QStringLiteral("folder"))).entryList(QDir::Files | QDir::Hidden), QStringList{"g.txt"});
        EXPECT_EQ(QDir(journal).entryList(QDir::Files | QDir::Hidden), QStringList());
        ASSERT_EQ(::chmod(QFile::encodeName(base.filePath(QStringLiteral("folder"))).constData(), 0755), 0);
    }
}

// Where the old file cannot get a second name (a file system without hard
// links), a copy of it serves: a failed commit puts it back, a good one
// removes it.
TEST_F(OutputFilesTest, WithoutHardLinksTheOldFileIsCopiedAside)
{
    for (const bool commitFails : {true, false}) {
        SCOPED_TRACE(commitFails ? "the commit fails" : "the commit succeeds");
        writeFile("g.txt", "old text");
        writeFile("g.pdf", "old pdf");
        FaultyFileSystem fs;
        fs.noLinks = true;
        if (commitFails)
            fs.failFirst = "commit";
        try {
            EXPECT_TRUE(runPrint(fs).empty());
        } catch (const std::exception &e) {
            EXPECT_TRUE(commitFails) << e.what();
        }
        const std::map<QString, QByteArray> expected =
            commitFails ? std::map<QString, QByteArray>{{"g.pdf", "old pdf"}, {"g.txt", "old text"}}
                        : std::map<QString, QByteArray>{{"g.pdf", m_pdf}, {"g.txt", m_text}};
        EXPECT_EQ(folder(), expected);
        EXPECT_EQ(journals(), QStringList());
    }
}

// The reports' PDFs of a screen command (a file by name, the printer job of
// --print-to): a write that fails names the file with the system's reason and
// leaves the old file; one that succeeds replaces it with a whole PDF.
TEST_F(OutputFilesTest, AReportPdfLandsWholeOrLeavesTheOldFile)
{
    report::ReportDocument doc;
    doc.title = QStringLiteral("t");
    doc.pages.push_back(report::ReportPage{1, QSizeF(210, 297), {}});
    const struct {
        const char *what;
        bool byPrinter;
        bool fault;
    } cases[] = {
        {"by name, the disk full", false, true},
        {"by name", false, false},
        {"printer job, the disk full", true, true},
        {"printer job", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(m_dir.filePath(name)));
        writeFile("r.pdf", "old pdf");
        FaultyFileSystem fs;
        if (c.fault)
            fs.failFirst = "write";
        QString error;
        {
            host::ReportOutputs outputs(c.byPrinter ? path("r.pdf") : QString(), m_journal.path(), fs);
            if (c.byPrinter) {
                QPrinter printer(QPrinter::HighResolution);
                ASSERT_TRUE(report::ReportRenderers::print(doc, printer, &error)) << error.toStdString();
                try {
                    outputs.finish();
                } catch (const std::runtime_error &e) {
                    error = QString::fromUtf8(e.what());
                }
            } else if (report::ReportRenderers::writePdf(doc, path("r.pdf"), &error)) {
                error.clear();
            }
        }
        const auto files = folder();
        ASSERT_EQ(files.size(), 1u);
        if (c.fault) {
            EXPECT_TRUE(error.startsWith(QStringLiteral("cannot write %1: %2")
                                             .arg(path("r.pdf"), QString::fromLocal8Bit(std::strerror(ENOSPC)))))
                << error.toStdString();
            EXPECT_EQ(files.at(QStringLiteral("r.pdf")), QByteArray("old pdf"));
        } else {
            EXPECT_EQ(error, QString());
            EXPECT_TRUE(files.at(QStringLiteral("r.pdf")).startsWith("%PDF-"));
            EXPECT_TRUE(files.at(QStringLiteral("r.pdf")).trimmed().endsWith("%%EOF"));
        }
    }
}

// A printer job that stopped part-way, or none at all, leaves the target alone.
TEST_F(OutputFilesTest, APrinterJobThatDidNotFinishLeavesTheOldFile)
{
    writeFile("r.pdf", "old pdf");
    {
        host::ReportOutputs outputs(path("r.pdf"), m_journal.path());
        outputs.finish();
        EXPECT_EQ(folder().at(QStringLiteral("r.pdf")), QByteArray("old pdf"));
        QFile job(report::ReportRenderers::printerRedirect());
        ASSERT_TRUE(job.open(QIODevice::WriteOnly | QIODevice::Truncate));
        job.write("%PDF-1.4\n1 0 obj");
        job.close();
        EXPECT_THROW(outputs.finish(), std::runtime_error);
    }
    EXPECT_TRUE(report::ReportRenderers::printerRedirect().isEmpty());
    const auto files = folder();
    EXPECT_EQ(files.size(), 1u);
    EXPECT_EQ(files.at(QStringLiteral("r.pdf")), QByteArray("old pdf"));
}

} // namespace
} // namespace vexor::printingtest
