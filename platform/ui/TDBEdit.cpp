#include "platform/ui/TDBEdit.h"

#include "platform/ui/Application.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/OriginalClass.h"

#include <QMetaObject>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

namespace vexor::ui {

namespace {
void fire(QObject *sender, const TNotifyEvent &event)
{
    if (event)
        Application::instance().Guard(sender, [&] { event(sender); });
}

// A text the field refuses keeps the focus, all of it selected.
template <class Edit>
void writePending(Edit *edit, FieldDataLink &link)
{
    try {
        link.UpdateRecord();
    } catch (...) {
        edit->selectAll();
        throw;
    }
}
} // namespace

// --- TDBEdit ---------------------------------------------------------------------------

TDBEdit::TDBEdit(QWidget *parent)
    : QLineEdit(parent),
      FieldLinkedControl(new FieldDataLink(
          this, [this] { return text(); }, [this](const QString &t) { setText(t); })),
      FocusEvents(this)
{
    declareOriginalClass(this, "TDBEdit");
    m_link->setShows(FieldDataLink::Shows::DisplayTextUnlessFocused);
    connect(this, &QLineEdit::textEdited, this, [this] { m_link->edited(); });
    connect(this, &QLineEdit::textChanged, this, [this] { fire(this, OnChange); });
}

TDBEdit::~TDBEdit() = default;

void TDBEdit::UpdateRecord() { m_link->UpdateRecord(); }

void TDBEdit::DoEnter()
{
    // The edit text replaces the display text; a Tab's select-all stays.
    const bool all = !text().isEmpty() && selectedText() == text();
    m_link->setFocused(true);
    if (all)
        selectAll();
    FocusEvents::DoEnter();
}

bool TDBEdit::CanExit()
{
    writePending(this, *m_link);
    return true;
}

bool TDBEdit::DoExit()
{
    m_link->setFocused(false);
    return FocusEvents::DoExit();
}

void TDBEdit::FocusForgotten() { m_link->setFocused(false); }

void TDBEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    fire(this, OnClick);
}

// --- TDBMemo ---------------------------------------------------------------------------

TDBMemo::TDBMemo(QWidget *parent)
    : QPlainTextEdit(parent),
      FieldLinkedControl(new FieldDataLink(
          this, [this] { return toPlainText(); }, [this](const QString &t) { setPlainText(t); })),
      FocusEvents(this)
{
    declareOriginalClass(this, "TDBMemo");
    // Any user change: typing, paste, cut.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!(removed || added))
            return;
        // A change that did not come as a key (a menu's paste) is undone
        // once the document is done with it.
        if (m_link->Refuses()) {
            QMetaObject::invokeMethod(m_link, &FieldDataLink::Reset, Qt::QueuedConnection);
            return;
        }
        if (added && MaxLength > 0 && document()->characterCount() - 1 > MaxLength) {
            // Typing past the limit is undone, as the original memo refused it.
            const QString text = toPlainText().left(MaxLength);
            QSignalBlocker block(document());
            setPlainText(text);
            moveCursor(QTextCursor::End);
        }
        m_link->edited();
    });
    connect(this, &QPlainTextEdit::textChanged, this, [this] { fire(this, OnChange); });
}

TDBMemo::~TDBMemo() = default;

void TDBMemo::UpdateRecord() { m_link->UpdateRecord(); }

bool TDBMemo::CanExit()
{
    writePending(this, *m_link);
    return true;
}

void TDBMemo::mouseReleaseEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    fire(this, OnClick);
}

} // namespace vexor::ui
