/*
 * Sends the files that reports and workbooks write during a run through store(), and holds printer
 * output in memory until the run ends. The constructor installs callbacks that capture this
 * object, and the destructor clears them so that none outlives it. A callback that fails adds its
 * text to m_failures. finish() throws those texts first, and only when none is left to tell does
 * it write the captured print.
 */
#include "host/ReportOutputs.h"

#include "host/Messages.h"

#include "platform/report/ReportRenderers.h"
#include "platform/sheet/MemoryFile.h"
#include "platform/sheet/XLS.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vexor::host {

namespace {

[[noreturn]] void cannotWrite(const QString &target, const QString &reason)
{
    throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(target, reason).toStdString());
}

} // namespace

void ReportOutputs::store(FileSystem &fs, const QString &dbDir, const QString &target, const QByteArray &content)
{
    OutputFiles files(dbDir, fs);
    files.add(target, content);
    // What publish() returns is printed as messages, not thrown, so the store still counts as
    // done.
    for (const std::string &left : files.publish())
        printMessage("vexor-host: " + left);
}

ReportOutputs::ReportOutputs(const QString &printTo, const QString &dbDir, FileSystem &fs)
    : m_printTo(printTo), m_dbDir(dbDir), m_fs(fs)
{
    if (!m_printTo.isEmpty()) {
        // In memory: Qt's PDF printer does not report a failed write.
        m_capture = std::make_unique<sheet::MemoryFile>("vexor-print-to");
        // Thrown before a hook is set: the destructor does not run for a half-built object, so
        // nothing would clear one.
        if (!m_capture->isOpen())
            cannotWrite(m_printTo, QString::fromLocal8Bit(std::strerror(m_capture->error())));
        report::ReportRenderers::setPrinterRedirect(QString::fromLocal8Bit(m_capture->path()));
    }
    report::ReportRenderers::setFileStore([this](const QString &fileName, const QByteArray &pdf, QString *error) {
        try {
            store(m_fs, m_dbDir, fileName, pdf);
            return true;
        } catch (const std::exception &e) {
            // Recorded as well as handed back, so that finish() can look for the very same text in
            // what the module showed.
            m_failures << QString::fromStdString(e.what());
            if (error)
                *error = m_failures.last();
            return false;
        }
    });
    sheet::XLS::setFileStore([this](const QString &fileName, const QByteArray &content, const QString &failure) {
        try {
            // A failure passed in takes the same path as a failed store: recorded below, with
            // nothing written.
            if (!failure.isEmpty())
                cannotWrite(fileName, failure);
            store(m_fs, m_dbDir, fileName, content);
        } catch (const std::exception &e) {
            m_failures << QString::fromStdString(e.what());
            // This callback returns nothing, so the exception itself tells the caller, where the
            // PDF one returns false.
            throw;
        }
    });
}

ReportOutputs::~ReportOutputs()
{
    report::ReportRenderers::setFileStore({});
    sheet::XLS::setFileStore({});
    report::ReportRenderers::setPrinterRedirect({});
}

void ReportOutputs::finish(const QString &shown)
{
    // With failures A and B and a shown text containing A, only B is thrown. If all were shown,
    // the print is still written.
    QStringList unsaid;
    for (const QString &failure : m_failures)
        if (!shown.contains(failure))
            unsaid << failure;
    if (!unsaid.isEmpty())
        throw std::runtime_error(unsaid.join(QStringLiteral("; ")).toStdString());
    if (!m_capture)
        return;
    QByteArray pdf;
    if (int error = 0; !m_capture->readAll(&pdf, &error))
        cannotWrite(m_printTo, QString::fromLocal8Bit(std::strerror(error)));
    if (pdf.isEmpty())
        return;
    // A job the writer did not finish has no end-of-file marker.
    if (!pdf.trimmed().endsWith("%%EOF")) {
        QString why = report::ReportRenderers::printerJobError();
        // The capture is a file too: stopped at the size limit, the printer's write failed on it.
        struct rlimit limit;
        // The printer's own error comes first. Otherwise, under a limit of 1000 bytes, a capture
        // of 1000 bytes or more is put down to EFBIG.
        if (why.isEmpty() && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
            rlim_t(pdf.size()) >= limit.rlim_cur)
            why = QString::fromLocal8Bit(std::strerror(EFBIG));
        cannotWrite(m_printTo, QStringLiteral("the printer job did not finish the PDF: %1")
                                   .arg(why.isEmpty() ? QStringLiteral("it stopped before the end of the document")
                                                      : why));
    }
    store(m_fs, m_dbDir, m_printTo, pdf);
}

} // namespace vexor::host
