/*
 * Sets up the laid-out controls: each constructor declares the class name that class checks will
 * see, then fixes the frame, layout or event wiring where there is any. The tool bar keeps a
 * stretch as its last layout item, and its insert methods place controls ahead of it. The memo
 * converts between the editor's LF text and CR LF lines, and passes its change signal to OnChange
 * through the application's guard.
 */
#include "platform/ui/StdControls.h"

#include "platform/ui/Application.h"
#include "platform/ui/OriginalClass.h"

#include <QHBoxLayout>
#include <QRegularExpression>

namespace vexor::ui {

TPanel::TPanel(QWidget *parent)
    : QFrame(parent)
{
    declareOriginalClass(this, "TPanel");
}

void TPanel::setColor(const QColor &color)
{
    // Without this a child widget does not paint its Window colour, and the palette change would
    // not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

TToolBar::TToolBar(QWidget *parent)
    : QFrame(parent), m_layout(new QHBoxLayout(this))
{
    declareOriginalClass(this, "TToolBar");
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
}

void TToolBar::addControl(QWidget *control)
{
    insertControl(m_layout->count() - 1, control);
}

void TToolBar::insertControl(int index, QWidget *control)
{
    control->setParent(this);
    // A divider no taller than ButtonHeight keeps its height; other controls are fixed to
    // ButtonHeight.
    if (control->height() > ButtonHeight || qobject_cast<TToolSeparator *>(control) == nullptr)
        control->setFixedHeight(ButtonHeight);
    m_layout->insertWidget(std::clamp(index, 0, m_layout->count() - 1), control);
}

int TToolBar::indexOf(QWidget *control) const
{
    return m_layout->indexOf(control);
}

TToolSeparator::TToolSeparator(QWidget *parent)
    : QFrame(parent)
{
    declareOriginalClass(this, "TToolButton");
    setFrameShape(QFrame::VLine);
    setFrameShadow(QFrame::Sunken);
    setFixedWidth(8);
}

TBevel::TBevel(QWidget *parent)
    : QFrame(parent)
{
    declareOriginalClass(this, "TBevel");
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

TImage::TImage(QWidget *parent)
    : QLabel(parent)
{
    declareOriginalClass(this, "TImage");
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

TMemo::TMemo(QWidget *parent)
    : QPlainTextEdit(parent), FocusEvents(this)
{
    declareOriginalClass(this, "TMemo");
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (OnChange)
            Application::instance().Guard(this, [this] { OnChange(this); });
    });
}

QString TMemo::LinesText() const
{
    const QString text = toPlainText();
    if (text.isEmpty())
        return {};
    // The last line gets its CR LF too, so the one-line text "a" comes back with a break.
    return text.split(QLatin1Char('\n')).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TMemo::setLinesText(const QString &text)
{
    // CR LF comes first in the pattern so that the pair counts as one break and not as two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    // A text ending in a line break holds no empty last line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    setPlainText(lines.join(QLatin1Char('\n')));
}

TPrintDialog::TPrintDialog(QObject *parent)
    : QObject(parent)
{
    declareOriginalClass(this, "TPrintDialog");
}

} // namespace vexor::ui
