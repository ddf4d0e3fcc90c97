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

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <unistd.h>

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
    int calls = 0;
    std::string failed;   // the step that was failed
    int error = 0;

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
        return fire("rename", EPERM) ? -1 : FileSystem::rename(from, to);
    }
    int link(const char *from, const char *to) override
    {
        if (noLinks) {
            errno = EPERM;
            return -1;
        }
        return fire("link", EXDEV) ? -1 : FileSystem::link(from, to);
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

    // The print's last step as vexor-host print runs it: stamps in a
    // transaction, the two files switched in around its commit.
    std::vector<std::string> runPrint(FaultyFileSystem &fs)
    {
        connection().StartTransaction();
        try {
            exec(QStringLiteral("UPDATE VEXOR_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = 'G', NUMERO_DOCUMENTO = 4321 "
                                "WHERE ID_LOTE_ENTRADA = 9001"));
            host::OutputFiles outputs(m_journal.path(), fs);
            outputs.add(path("g.txt"), m_text);
            outputs.add(path("g.pdf"), m_pdf);
            return outputs.publish([&](const QString &marker) {
                host::writeMarker(connection(), m_journal.path(), marker);
                if (fs.fire("commit", 0))
                    throw db::Error(QStringLiteral("the commit failed"));
                connection().Commit();
            });
        } catch (...) {
            connection().Rollback();
            throw;
        }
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
