#pragma once
// The engine's own preview window, for reports printed to the screen device
// (TppReport with DeviceType "Screen", TQuickRep::PreviewModal): modal
// through the dialog service, maximised, the whole page shown, PDF as the
// default save type.
//
// Keys: Page Up / Page Down the previous / next page, Ctrl+Home / Ctrl+End
// the first / last page, Ctrl+P prints (the print dialog first), Ctrl+S saves
// as PDF, Esc closes.
#include "platform/report/ReportDocument.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;

namespace vexor::report {

class ReportViewer;

class ReportPreview : public ui::Form {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget *owner = nullptr);
    ~ReportPreview() override;

    ReportViewer *viewer() const { return m_viewer; }

    // Shows document modally until the user closes the window.
    static void run(ReportDocument document, const QString &caption);

    void print();
    // Asks for a file name (".pdf" by default) and writes the document there.
    void saveAsPdf();

private:
    void keyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void updatePageLabel();

    ReportViewer *m_viewer;
    QLabel *m_pageLabel;
    QComboBox *m_zoom;
};

} // namespace vexor::report
