#include "host/ReportOutputs.h"

#include "host/Messages.h"

#include "platform/report/ReportRenderers.h"
#include "platform/sheet/XLS.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
    for (const std::string &left : files.publish())
        printMessage("vexor-host: " + left);
}

ReportOutputs::ReportOutputs(const QString &printTo, const QString &dbDir, FileSystem &fs)
    : m_printTo(printTo), m_dbDir(dbDir), m_fs(fs)
{
    if (!m_printTo.isEmpty()) {
        // In memory: Qt's PDF printer does not report a failed write.
        m_capture = ::memfd_create("vexor-print-to", MFD_CLOEXEC);
        if (m_capture < 0)
            cannotWrite(m_printTo, QString::fromLocal8Bit(std::strerror(errno)));
        report::ReportRenderers::setPrinterRedirect(QStringLiteral("/proc/self/fd/%1").arg(m_capture));
    }
    report::ReportRenderers::setFileStore([this](const QString &fileName, const QByteArray &pdf, QString *error) {
        try {
            store(m_fs, m_dbDir, fileName, pdf);
            return true;
        } catch (const std::exception &e) {
            m_failures << QString::fromStdString(e.what());
            if (error)
                *error = m_failures.last();
            return false;
        }
    });
    sheet::XLS::setFileStore([this](const QString &fileName, const QByteArray &content, const QString &failure) {
        try {
            if (!failure.isEmpty())
                cannotWrite(fileName, failure);
            store(m_fs, m_dbDir, fileName, content);
        } catch (const std::exception &e) {
            m_failures << QString::fromStdString(e.what());
            throw;
        }
    });
}

ReportOutputs::~ReportOutputs()
{
    report::ReportRenderers::setFileStore({});
    sheet::XLS::setFileStore({});
    report::ReportRenderers::setPrinterRedirect({});
    if (m_capture >= 0)
        ::close(m_capture);
}

void ReportOutputs::finish()
{
    if (!m_failures.isEmpty())
        throw std::runtime_error(m_failures.join(QStringLiteral("; ")).toStdString());
    if (m_capture < 0)
        return;
    const off_t size = ::lseek(m_capture, 0, SEEK_END);
    if (size < 0)
        cannotWrite(m_printTo, QString::fromLocal8Bit(std::strerror(errno)));
    if (size == 0)
        return;
    QByteArray pdf(qsizetype(size), Qt::Uninitialized);
    for (off_t done = 0; done < size;) {
        const ssize_t n = ::pread(m_capture, pdf.data() + done, size_t(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            cannotWrite(m_printTo, QString::fromLocal8Bit(std::strerror(n < 0 ? errno : EIO)));
        done += n;
    }
    // A job the writer did not finish has no end-of-file marker.
    if (!pdf.trimmed().endsWith("%%EOF")) {
        QString why = report::ReportRenderers::printerJobError();
        // The capture is a file too: stopped at the size limit, the printer's write failed on it.
        struct rlimit limit;
        if (why.isEmpty() && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
            rlim_t(size) >= limit.rlim_cur)
            why = QString::fromLocal8Bit(std::strerror(EFBIG));
        cannotWrite(m_printTo, QStringLiteral("the printer job did not finish the PDF: %1")
                                   .arg(why.isEmpty() ? QStringLiteral("it stopped before the end of the document")
                                                      : why));
    }
    store(m_fs, m_dbDir, m_printTo, pdf);
}

} // namespace vexor::host
