/*
 * Shows a finished report document in a modal window, with a tool bar above a ReportViewer.
 * Buttons, zoom box and shortcut keys end in calls on that viewer, which holds the document and
 * the current page; page changes come back through OnPageChange to refresh the label. The static
 * entry point builds the form, hands it the document, shows it and frees it. PDF export reads the
 * document back from the viewer.
 */
#include "platform/report/ReportPreview.h"

#include "platform/db/Error.h"
#include "platform/report/ReportRenderers.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/DialogService.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vexor::report {

ReportPreview::ReportPreview(QWidget *owner) : ui::Form(owner)
{
    setCaption(QStringLiteral("Visualização"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    // Click handlers run inside Guard. They capture this and read m_viewer only when clicked,
    // which lets the buttons be made before the viewer exists.
    const auto button = [&](const QString &text, const QString &name, auto fn) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setObjectName(name);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [b, fn] { ui::Application::instance().Guard(b, fn); });
        bar->addWidget(b);
        return b;
    };
    button(QStringLiteral("|<"), QStringLiteral("First"), [this] { m_viewer->FirstPage(); });
    button(QStringLiteral("<"), QStringLiteral("Prior"), [this] { m_viewer->PriorPage(); });
    m_pageLabel = new QLabel(this);
    bar->addWidget(m_pageLabel);
    button(QStringLiteral(">"), QStringLiteral("Next"), [this] { m_viewer->NextPage(); });
    button(QStringLiteral(">|"), QStringLiteral("Last"), [this] { m_viewer->LastPage(); });
    m_zoom = new QComboBox(this);
    m_zoom->addItems({QStringLiteral("Página Inteira"), QStringLiteral("Largura da Página"), QStringLiteral("100%")});
    // Connected after the items are added: the first item moves the index from -1 to 0, and that
    // signal would reach m_viewer before it is created.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, ui::guarded(m_zoom, [this](int i) {
                if (i == 0)
                    m_viewer->setZoomSetting(ReportViewer::zsWholePage);
                else if (i == 1)
                    m_viewer->setZoomSetting(ReportViewer::zsPageWidth);
                else
                    m_viewer->setZoomPercentage(100);
            }));
    bar->addWidget(m_zoom);
    button(QStringLiteral("Imprimir"), QStringLiteral("Print"), [this] { print(); });
    button(QStringLiteral("Salvar PDF"), QStringLiteral("SavePdf"), [this] { saveAsPdf(); });
    button(QStringLiteral("Fechar"), QStringLiteral("Close"), [this] { Close(); });
    bar->addStretch();
    layout->addLayout(bar);
    m_viewer = new ReportViewer(this);
    // Matches index 0, the entry the zoom box starts on.
    m_viewer->setZoomSetting(ReportViewer::zsWholePage);
    m_viewer->OnPageChange = [this](QObject *) { updatePageLabel(); };
    layout->addWidget(m_viewer, 1);
    KeyPreview = true;
    OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers shift) { keyDown(s, key, shift); };
    resize(800, 600);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::run(ReportDocument document, const QString &caption)
{
    auto *preview = new ReportPreview(ui::Application::instance().Handle());
    // Frees the form on every way out of the function, including an exception from loading the
    // document or from the modal loop.
    struct Release {
        ReportPreview *p;
        ~Release() { ui::Free(p); }
    } release{preview};
    if (!caption.isEmpty())
        preview->setCaption(caption);
    preview->m_viewer->setDocument(std::move(document));
    // Sets the label explicitly, so it is right for the new document without depending on a page
    // change event.
    preview->updatePageLabel();
    preview->setWindowState(Qt::WindowMaximized);
    preview->ShowModal();
}

void ReportPreview::print() { m_viewer->Print(); }

// A cancelled dialog gives an empty path and ends quietly. A failed write becomes an exception
// carrying the renderer's text, which the button's Guard receives.
void ReportPreview::saveAsPdf()
{
    ui::FileDialogOptions o;
    o.Filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    o.DefaultExt = QStringLiteral("pdf");
    o.FileName = m_viewer->document().title;
    const QString path = ui::Dialogs().SaveFileName(o);
    if (path.isEmpty())
        return;
    QString error;
    if (!ReportRenderers::writePdf(m_viewer->document(), path, &error))
        throw db::Error(error);
}

void ReportPreview::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(m_viewer->AbsolutePageNo()).arg(m_viewer->PageCount()));
}

void ReportPreview::keyDown(QObject *, int &key, Qt::KeyboardModifiers shift)
{
    // The keypad flag is masked out so Ctrl+Home on the keypad counts too. The comparison is
    // exact, so Ctrl+Shift+P does not print.
    const bool ctrl = (shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_PageUp: m_viewer->PriorPage(); break;
    case Qt::Key_PageDown: m_viewer->NextPage(); break;
    case Qt::Key_Home: if (ctrl) m_viewer->FirstPage(); else return; break;
    case Qt::Key_End: if (ctrl) m_viewer->LastPage(); else return; break;
    case Qt::Key_P: if (ctrl) print(); else return; break;
    case Qt::Key_S: if (ctrl) saveAsPdf(); else return; break;
    case Qt::Key_Escape: Close(); break;
    default: return;
    }
    // Reached only for keys acted on here. The others, such as Home without Ctrl, returned earlier
    // and leave the caller's key unchanged.
    key = 0;
}

} // namespace vexor::report
