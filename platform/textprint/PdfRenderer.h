#pragma once
// The PDF renderer: one PDF page per page of the model, each as large as the
// page (PageModel), texts in monospaced cells at their printer's characters
// and lines per inch (PagePainter). Needs a QGuiApplication.
#include <QString>

class QIODevice;

namespace vexor::textprint {

struct PageModel;

class PdfRenderer {
public:
    // Device units per inch of the PDF drawing.
    static constexpr int kResolution = 1200;

    // Writes the model to device (open for writing, or openable). Returns
    // false and sets error when the model has no page or writing fails.
    static bool write(const PageModel &model, QIODevice *device, QString *error = nullptr);
    static bool write(const PageModel &model, const QString &fileName, QString *error = nullptr);
};

} // namespace vexor::textprint
