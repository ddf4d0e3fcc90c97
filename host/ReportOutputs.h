#pragma once
// The reports' PDF files while a screen command runs, each landing whole or
// not at all through OutputFiles, so that a full disk never leaves a cut
// file in place of the old one:
// - a PDF the reports write by name (listing --pdf, an export to PDF, a
//   preview's save) is laid out in memory and written by OutputFiles;
// - the printer jobs of --print-to go to a file in memory, and finish()
//   writes the last one to the target once the run is over. Nothing printed:
//   the target is left alone.
// Errors are std::runtime_error "cannot write TARGET: REASON".
#include "host/OutputFiles.h"

#include <QString>

namespace vexor::host {

class ReportOutputs {
public:
    explicit ReportOutputs(const QString &printTo, FileSystem &fs = FileSystem::system());
    ~ReportOutputs();
    ReportOutputs(const ReportOutputs &) = delete;
    ReportOutputs &operator=(const ReportOutputs &) = delete;

    // Writes the print of --print-to, if any, to its target.
    void finish();

    // Replaces target with content, whole or not at all.
    static void store(FileSystem &fs, const QString &target, const QByteArray &content);

private:
    QString m_printTo;
    FileSystem &m_fs;
    int m_capture = -1;
};

} // namespace vexor::host
