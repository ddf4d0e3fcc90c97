/*
 * Binds one field to a control through the read and show callbacks. The data source's change
 * signals lead to Reset(), which puts the field's text in the control. The other way, the event
 * filter drops input a locked field can't take, edited() opens the dataset for editing and marks
 * the text pending, and UpdateRecord() writes it to the field. m_modified marks text not yet
 * written; m_showing marks text the link itself is putting in, so it isn't taken for typing.
 */
#include "platform/ui/DataLink.h"
#include "platform/ui/FieldLinkedControl.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMetaObject>

namespace vexor::ui {

FieldDataLink::FieldDataLink(QObject *control, std::function<QString()> read,
                             std::function<void(const QString &)> show)
    : QObject(control), m_control(control), m_read(std::move(read)), m_show(std::move(show))
{
    if (qobject_cast<QLineEdit *>(control) || qobject_cast<QPlainTextEdit *>(control))
        control->installEventFilter(this);
}

namespace {
// Whether a key changes the text of an edit (a memo takes Enter as a line break).
bool changesText(const QKeyEvent *key, bool memo)
{
    // Ctrl+C gives a control character, not a printable one, and matches no key below, so copying
    // from a locked field still works. Backspace and Delete aren't printable either, hence the
    // switch.
    const QString text = key->text();
    if (!text.isEmpty() && text.at(0).isPrint())
        return true;
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return memo;
    default:
        break;
    }
    for (const QKeySequence::StandardKey k : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
                                              QKeySequence::DeleteEndOfLine, QKeySequence::DeleteEndOfWord,
                                              QKeySequence::DeleteStartOfWord, QKeySequence::DeleteCompleteLine})
        if (key->matches(k))
            return true;
    return false;
}
} // namespace

bool FieldDataLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control)
        return false;
    bool changes = false;
    switch (event->type()) {
    case QEvent::KeyPress:
        changes = changesText(static_cast<QKeyEvent *>(event), qobject_cast<QPlainTextEdit *>(watched) != nullptr);
        break;
    case QEvent::InputMethod:
        changes = !static_cast<QInputMethodEvent *>(event)->commitString().isEmpty();
        break;
    case QEvent::Drop:
        changes = true;
        break;
    default:
        break;
    }
    // An unbound control passes everything, since Refuses() needs a field. A refused event is
    // accepted as well as filtered, so that a key doesn't travel on to the parent widget.
    if (!changes || !Refuses())
        return false;
    event->accept();
    return true;
}

bool FieldDataLink::MayEdit() const
{
    if (!CanModify())
        return false;
    // m_source needs no check here: CanModify() is true only when Field() found a field, which
    // takes a source with an open dataset.
    const db::DataSetState state = m_source->DataSet()->State();
    return state == db::dsEdit || state == db::dsInsert || m_source->AutoEdit;
}

void FieldDataLink::setShows(Shows shows)
{
    m_shows = shows;
    if (!m_modified)
        Reset();
}

// Pending text stays as typed when the focus changes; swapping in the display text here would lose
// it.
void FieldDataLink::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    if (!m_modified)
        Reset();
}

QString FieldDataLink::fieldText(const db::Field &field) const
{
    switch (m_shows) {
    case Shows::EditText:
        break;
    case Shows::DisplayText:
        if (!field.IsBlob())
            return field.DisplayText();
        break;
    // Focus alone isn't enough: a focused field that can't be modified keeps its formatted text.
    case Shows::DisplayTextUnlessFocused:
        if (!field.IsBlob() && !(m_focused && CanModify()))
            return field.DisplayText();
        break;
    }
    return field.Text();
}

void FieldDataLink::setDataSource(db::DataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &db::DataSource::activeChanged, this, [this] {
            Reset();
            // Once more when an open is over: its AfterOpen handler may set
            // the fields' display formats.
            db::DataSet *ds = m_source ? m_source->DataSet() : nullptr;
            if (!ds || !ds->Active() || QCoreApplication::closingDown())
                return;
            // Queued, so it runs after the open has returned to the event loop. By then the user
            // may have typed, and a Reset() would drop that text, hence the check.
            QMetaObject::invokeMethod(this, [this] {
                if (!m_modified)
                    Reset();
            }, Qt::QueuedConnection);
        });
        connect(source, &db::DataSource::dataSetChanged, this, &FieldDataLink::Reset);
        connect(source, &db::DataSource::layoutChanged, this, &FieldDataLink::Reset);
        connect(source, &db::DataSource::dataSetScrolled, this, [this](int) { Reset(); });
        // A null field counts as a change to the whole record; a change to another field leaves
        // this control, and its pending text, alone.
        connect(source, &db::DataSource::recordChanged, this, [this](db::Field *f) {
            if (!f || f == Field())
                Reset();
        });
        connect(source, &db::DataSource::updateData, this, &FieldDataLink::UpdateRecord);
    }
    Reset();
}

void FieldDataLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    Reset();
}

// Looked up anew on each call and not cached, so closing the dataset or changing its fields leaves
// no stale pointer behind. Callers must expect null.
db::Field *FieldDataLink::Field() const
{
    db::DataSet *ds = m_source ? m_source->DataSet() : nullptr;
    return ds && ds->Active() && !m_fieldName.isEmpty() ? ds->FindField(m_fieldName) : nullptr;
}

bool FieldDataLink::CanModify() const
{
    db::Field *f = Field();
    return f && !f->ReadOnly && m_source->DataSet()->CanModify();
}

bool FieldDataLink::edited()
{
    // The change comes from m_show, not from the user. Without this test, showing a record would
    // itself put the dataset into editing.
    if (m_showing)
        return true;
    db::Field *f = Field();
    if (!f)
        return true;
    if (!MayEdit()) {
        Reset();
        return false;
    }
    db::DataSet *ds = m_source->DataSet();
    // Edit() can signal a change that ends in Reset(), which shows the old text and clears
    // m_modified. So the typed text is read first and put back under m_showing, and the flag is
    // set only afterwards.
    if (ds->State() == db::dsBrowse && m_source->AutoEdit) {
        const QString typed = m_read();
        m_source->Edit(); // may show the record again: keep what was typed
        if (m_read() != typed) {
            m_showing = true;
            m_show(typed);
            m_showing = false;
        }
    }
    m_modified = true;
    return true;
}

void FieldDataLink::UpdateRecord()
{
    if (!m_modified)
        return;
    // With no field left to write to, the pending mark is dropped.
    db::Field *f = Field();
    if (!f) {
        m_modified = false;
        return;
    }
    // Outside edit and insert nothing is written, and the text stays pending for a later call.
    const db::DataSetState state = m_source->DataSet()->State();
    if (state != db::dsEdit && state != db::dsInsert)
        return;
    // The flag falls only after setText() returns, so a write that raises can be tried again.
    f->setText(m_read());
    m_modified = false;
}

void FieldDataLink::Reset()
{
    // Also stops recursion, should showing the text set off another refresh.
    if (m_showing)
        return;
    m_modified = false;
    db::Field *f = Field();
    m_showing = true;
    m_show(f ? fieldText(*f) : QString());
    m_showing = false;
}

db::DataSource *FieldLinkedControl::DataSource() const { return m_link->DataSource(); }
void FieldLinkedControl::setDataSource(db::DataSource *source) { m_link->setDataSource(source); }
QString FieldLinkedControl::DataField() const { return m_link->FieldName(); }
void FieldLinkedControl::setDataField(const QString &name) { m_link->setFieldName(name); }
db::Field *FieldLinkedControl::Field() const { return m_link->Field(); }

} // namespace vexor::ui
