#include "platform/ui/TDBEdit.h"

#include "platform/ui/Application.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/OriginalClass.h"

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
} // namespace

// --- TDBEdit ---------------------------------------------------------------------------

TDBEdit::TDBEdit(QWidget *parent)
    : QLineEdit(parent),
      m_link(new FieldDataLink(
          this, [this] { return text(); }, [this](const QString &t) { setText(t); }))
{
    declareOriginalClass(this, "TDBEdit");
    connect(this, &QLineEdit::textEdited, this, [this] { m_link->edited(); });
    connect(this, &QLineEdit::textChanged, this, [this] { fire(this, OnChange); });
}

TDBEdit::~TDBEdit() = default;

db::DataSource *TDBEdit::DataSource() const { return m_link->DataSource(); }
void TDBEdit::setDataSource(db::DataSource *source) { m_link->setDataSource(source); }
QString TDBEdit::DataField() const { return m_link->FieldName(); }
void TDBEdit::setDataField(const QString &name) { m_link->setFieldName(name); }
db::Field *TDBEdit::Field() const { return m_link->Field(); }
void TDBEdit::UpdateRecord() { m_link->UpdateRecord(); }

void TDBEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    fire(this, OnEnter);
}

void TDBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    Application::instance().Guard(this, [this] { m_link->UpdateRecord(); });
    fire(this, OnExit);
}

void TDBEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    fire(this, OnClick);
}

// --- TDBMemo ---------------------------------------------------------------------------

TDBMemo::TDBMemo(QWidget *parent)
    : QPlainTextEdit(parent),
      m_link(new FieldDataLink(
          this, [this] { return toPlainText(); }, [this](const QString &t) { setPlainText(t); }))
{
    declareOriginalClass(this, "TDBMemo");
    // Any user change: typing, paste, cut.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!(removed || added))
            return;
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

db::DataSource *TDBMemo::DataSource() const { return m_link->DataSource(); }
void TDBMemo::setDataSource(db::DataSource *source) { m_link->setDataSource(source); }
QString TDBMemo::DataField() const { return m_link->FieldName(); }
void TDBMemo::setDataField(const QString &name) { m_link->setFieldName(name); }
db::Field *TDBMemo::Field() const { return m_link->Field(); }
void TDBMemo::UpdateRecord() { m_link->UpdateRecord(); }

void TDBMemo::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    fire(this, OnEnter);
}

void TDBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    Application::instance().Guard(this, [this] { m_link->UpdateRecord(); });
    fire(this, OnExit);
}

void TDBMemo::mouseReleaseEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    fire(this, OnClick);
}

} // namespace vexor::ui
