#pragma once
// The files a screen command writes while it runs, each landing whole or not
// at all through OutputFiles (with the database folder as its journal
// folder, and so refused inside it), so that a full disk never leaves a cut
// file in place of the old one:
// - a PDF the reports write by name (listing --pdf, an export to PDF, a
//   preview's save) is laid out in memory and stored;
// - a workbook (an export to Excel) likewise;
// - the printer jobs of --print-to go to a file in memory, and finish()
//   writes the last one to the target once the run is over. Nothing printed:
//   the target is left alone.
// A file that could not be written is refused to the module as its own
// writer would refuse it, and listed in failures() for the command's exit.
// Errors are std::runtime_error "cannot write TARGET: REASON".
#include "host/OutputFiles.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vexor::sheet {
class MemoryFile;
}

namespace vexor::host {

class ReportOutputs {
public:
    ReportOutputs(const QString &printTo, const QString &dbDir, FileSystem &fs = FileSystem::system());
    ~ReportOutputs();
    ReportOutputs(const ReportOutputs &) = delete;
    ReportOutputs &operator=(const ReportOutputs &) = delete;

    // Once the run is over: throws the files that could not be written
    // during it, else writes the print of --print-to, if any, to its target.
    // A failure already within `shown` (the module's own failure text, which
    // the person has read) is not said again.
    void finish(const QString &shown = {});
    // The files that could not be written during the run, one "cannot write
    // TARGET: REASON" each.
    const QStringList &failures() const { return m_failures; }

    // Replaces target with content, whole or not at all.
    static void store(FileSystem &fs, const QString &dbDir, const QString &target, const QByteArray &content);

private:
    QString m_printTo;
    QString m_dbDir;
    FileSystem &m_fs;
    QStringList m_failures;
    std::unique_ptr<sheet::MemoryFile> m_capture; // the print of --print-to
};

} // namespace vexor::host
