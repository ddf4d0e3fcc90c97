/*
 * Puts a line or memo widget over the current cell of a grid view and carries its text to the
 * dataset field. begin() opens it once the dataset is in an edit state, write() moves the text,
 * and close() takes the widget away. write() is reached when the focus leaves the widget, from
 * finish(), or when the data source announces a post. m_modified says whether there is text to
 * write, while m_writing and m_closing keep the signals and focus moves the editor causes itself
 * from closing it or writing again. Keys pass between view and widget through viewKey() and
 * editorKey().
 */
#include "platform/ui/GridCellEditor.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/FocusEvents.h"
#include "platform/ui/OriginalClass.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>

namespace vexor::ui {

namespace {

const char kMarker[] = "vexorGridCellEditor";

// The editor widget: its leave writes the text, refused keeps the focus.
template <class Base>
class CellEdit : public Base, public FocusEvents {
public:
    CellEdit(GridCellEditor *owner, QWidget *parent) : Base(parent), FocusEvents(this), m_owner(owner)
    {
        this->setProperty(kMarker, true);
    }

protected:
    bool CanExit() override { return !m_owner || m_owner->editorLeaving(); }
    bool DoExit() override
    {
        // editorLeft() removes the widget through deleteLater(), so the base call that follows
        // still has a live object.
        if (m_owner)
            m_owner->editorLeft();
        return FocusEvents::DoExit();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (m_owner && m_owner->editorKey(event))
            return;
        Base::keyPressEvent(event);
        // A key the editor does not use goes on to the grid, as the grid's own.
        if (m_owner)
            m_owner->editorPassedOn(event->isAccepted() ? nullptr : event);
    }

private:
    // The widget is a child of the viewport, not of the GridCellEditor, so it can outlive its
    // owner; with a null owner it lets the focus go.
    QPointer<GridCellEditor> m_owner;
};

using LineCell = CellEdit<QLineEdit>;
using MemoCell = CellEdit<QPlainTextEdit>;

// A flag that a throw cannot leave set.
struct Raised {
    bool &flag;
    explicit Raised(bool &f) : flag(f) { flag = true; }
    ~Raised() { flag = false; }
};

} // namespace

bool isGridCellEditor(const QWidget *w) { return w && w->property(kMarker).toBool(); }

GridCellEditor::GridCellEditor(QAbstractItemView *view, std::function<Cell(int column)> cellAt)
    : QObject(view), m_view(view), m_cellAt(std::move(cellAt))
{
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    if (auto *table = qobject_cast<QTableView *>(view)) {
        connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { place(); });
        connect(table->verticalHeader(), &QHeaderView::sectionResized, this, [this] { place(); });
    }
}

GridCellEditor::~GridCellEditor() = default;

void GridCellEditor::setDataSource(db::DataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    cancel();
    m_source = source;
    if (!source)
        return;
    // The rows moved or changed under the editor: its text no longer belongs there.
    const auto drop = [this] {
        // Edit(), setText() and Post() inside write() can set off these same signals; without the
        // test, write() would close its own editor halfway.
        if (!m_writing)
            cancel();
    };
    connect(source, &db::DataSource::activeChanged, this, drop);
    connect(source, &db::DataSource::dataSetChanged, this, drop);
    connect(source, &db::DataSource::layoutChanged, this, drop);
    connect(source, &db::DataSource::dataSetScrolled, this, drop);
    connect(source, &db::DataSource::recordChanged, this, [this](db::Field *f) {
        if (!m_writing && m_editor && (!f || f->FieldName().compare(m_fieldName, Qt::CaseInsensitive) == 0))
            cancel();
    });
    // The dataset posts: the typed text goes first, and a refusal stops the post.
    connect(source, &db::DataSource::updateData, this, [this] {
        if (!m_writing)
            write();
    });
}

db::Field *GridCellEditor::field() const
{
    db::DataSet *ds = m_source ? m_source->DataSet() : nullptr;
    // Looked up by name each time instead of keeping a pointer, so a dataset that was closed since
    // begin() gives nullptr here.
    return ds && ds->Active() ? ds->FindField(m_fieldName) : nullptr;
}

bool GridCellEditor::begin(const std::optional<QString> &typed)
{
    if (m_editor)
        return true;
    const QModelIndex index = m_view->currentIndex();
    db::DataSet *ds = m_source ? m_source->DataSet() : nullptr;
    // RecNo() counts from 1 and view rows from 0: row 4 opens only when the dataset stands on
    // record 5. Otherwise the text would go to another record than the one under the editor.
    if (!index.isValid() || !m_view->isEnabled() || !ds || !ds->Active() || ds->RecNo() != index.row() + 1)
        return false;
    const Cell cell = m_cellAt(index.column());
    if (!cell.field)
        return false;
    if (ds->State() != db::dsEdit && ds->State() != db::dsInsert) {
        if (!m_source->AutoEdit)
            return false;
        if (!Application::instance().Guard(m_view, [this] { m_source->Edit(); }))
            return false;
        if (ds->State() != db::dsEdit && ds->State() != db::dsInsert)
            return false;
    }
    m_fieldName = cell.field->FieldName();
    m_row = index.row();
    m_column = index.column();
    m_immediatePost = cell.immediatePost;
    m_modified = false;
    const QString text = typed ? *typed : cell.field->Text();

    QWidget *editor = nullptr;
    if (cell.memo) {
        auto *memo = new MemoCell(this, m_view->viewport());
        declareOriginalClass(memo, "TcxMemo");
        memo->setTabChangesFocus(true);
        memo->setPlainText(text);
        // setPlainText() leaves the cursor at the start; without this move the second typed
        // character would land before the first.
        if (typed)
            memo->moveCursor(QTextCursor::End);
        else
            memo->selectAll();
        connect(memo->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
            if (removed || added)
                editorChanged();
        });
        editor = memo;
    } else {
        auto *line = new LineCell(this, m_view->viewport());
        declareOriginalClass(line, "TcxTextEdit");
        line->setFrame(false);
        line->setText(text);
        if (!typed)
            line->selectAll();
        connect(line, &QLineEdit::textEdited, this, [this] { editorChanged(); });
        editor = line;
    }
    editor->setObjectName(QStringLiteral("qt_cell_editor"));
    // Typed text counts as a change at once: opening with "A" and leaving writes "A", while
    // opening with F2 and leaving writes nothing.
    m_modified = typed.has_value();
    m_editor = editor;
    // Tab from the editor goes where Tab from the grid would.
    QWidget::setTabOrder(m_view, editor);
    place();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

QString GridCellEditor::editorText() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor.data()))
        return line->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(m_editor.data()))
        return memo->toPlainText();
    return {};
}

void GridCellEditor::write()
{
    if (!m_editor || !m_modified)
        return;
    db::Field *f = field();
    db::DataSet *ds = m_source ? m_source->DataSet() : nullptr;
    if (!f || !ds) {
        m_modified = false;
        return;
    }
    const Raised writing(m_writing);
    if (ds->State() != db::dsEdit && ds->State() != db::dsInsert)
        ds->Edit();
    f->setText(editorText()); // the field's validation may refuse: the text stays
    // Reached only when setText() accepted the text; a throw leaves the flag set, so the next
    // leave tries again. It is cleared before Post() because the field holds the text by then,
    // even if the post fails.
    m_modified = false;
    if (m_immediatePost)
        ds->Post();
}

bool GridCellEditor::editorLeaving()
{
    // While close() is moving the focus itself, nothing is to be written. A refused text leaves
    // this method as the exception from write(), not as a false result.
    if (m_closing || !m_editor)
        return true;
    write();
    return true;
}

void GridCellEditor::editorLeft()
{
    if (m_editor)
        close();
}

bool GridCellEditor::finish()
{
    if (!m_editor)
        return true;
    // Giving the view the focus runs CanExit() and DoExit(): an editor that is gone was written
    // and closed, one that still has the focus was refused. An editor without the focus, as when
    // another window is active, is written directly further down.
    if (m_editor->hasFocus()) {
        m_view->setFocus(Qt::OtherFocusReason); // the leave writes the text
        if (!m_editor)
            return true;
        if (m_editor->hasFocus())
            return false;
    }
    const bool written = Application::instance().Guard(m_view, [this] { write(); });
    if (written)
        close();
    return written;
}

void GridCellEditor::cancel()
{
    m_modified = false;
    close();
}

void GridCellEditor::close()
{
    const QPointer<QWidget> editor = m_editor;
    if (!editor)
        return;
    // Nulled before the focus moves, so the editorLeft() set off by that move finds nothing to
    // close.
    m_editor = nullptr;
    {
        const Raised closing(m_closing);
        // Also while another window is active (a search dialog): the grid gets the focus back.
        if (editor->hasFocus() || editor->window()->focusWidget() == editor)
            m_view->setFocus(Qt::OtherFocusReason);
    }
    if (editor) {
        editor->hide();
        // Deletion waits for the event loop because close() can run inside the widget's own key or
        // focus handler, as it does for Esc.
        editor->deleteLater();
    }
    m_view->viewport()->update();
}

void GridCellEditor::place()
{
    if (!m_editor || !m_view->model())
        return;
    QRect r = m_view->visualRect(m_view->model()->index(m_row, m_column));
    if (r.isEmpty())
        return; // the cell scrolled away or is being laid out: the editor stays
    // A memo gets room for a few lines below its cell.
    if (qobject_cast<QPlainTextEdit *>(m_editor.data())) {
        const QRect cell = r;
        r.setHeight(std::max(r.height(), m_editor->fontMetrics().lineSpacing() * 4 + 8));
        // Near the bottom it opens upwards, still over its cell.
        const int bottom = m_view->viewport()->height();
        // In a viewport 300 high, a cell from 270 to 289 with a memo 72 high gives 270 to 341; the
        // bottom moves to 299 and the top to 228. A cell that itself reaches below the viewport
        // keeps its own bottom edge.
        if (r.bottom() >= bottom)
            r.moveBottom(std::max(bottom - 1, cell.bottom()));
    }
    m_editor->setGeometry(r);
}

bool GridCellEditor::viewKey(QKeyEvent *event)
{
    if (m_editor && m_editor->isVisible()) {
        // A key the editor ignored travels up to the view as the same event, and sending it down
        // again would go round without end. Key and timestamp are compared too, since a later
        // event may reuse the address.
        if (event == m_passedOn.event && event->key() == m_passedOn.key && event->timestamp() == m_passedOn.timestamp) {
            m_passedOn = {};
            return false; // the grid's own key
        }
        // A key sent to the grid while its cell is open is the editor's.
        QCoreApplication::sendEvent(m_editor, event);
        event->accept();
        return true;
    }
    cancel(); // a cell that can no longer be seen is not typed into
    // Shift and the keypad flag are masked out, so a capital letter or a keypad digit opens the
    // editor like any other character.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (event->key() == Qt::Key_F2 && mods == Qt::NoModifier)
        return begin();
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint() || (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    return begin(text);
}

void GridCellEditor::editorPassedOn(const QKeyEvent *event)
{
    m_passedOn = event ? PassedOn{event, event->key(), event->timestamp()} : PassedOn{};
}

bool GridCellEditor::viewText(QInputMethodEvent *event)
{
    if (m_editor && !m_editor->isVisible())
        cancel();
    // Opens with an empty text and then sends the event, so the widget inserts the committed text
    // itself; handing it to begin() as well would enter it twice.
    if (!m_editor && (event->commitString().isEmpty() || !begin(QString())))
        return false;
    QCoreApplication::sendEvent(m_editor, event);
    return true;
}

bool GridCellEditor::editorKey(QKeyEvent *event)
{
    // Shift is kept here, so Shift+Enter is not taken and reaches the widget, where a memo breaks
    // the line.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (mods != Qt::NoModifier)
            return false;
        cancel();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods != Qt::NoModifier)
            return false;
        finish();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A one-line cell leaves for the row above or below.
        if (!qobject_cast<QLineEdit *>(m_editor.data()) || mods != Qt::NoModifier)
            return false;
        // The grid gets the key only after finish() has closed the editor; when the text is
        // refused, the key is dropped and the row stays.
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
        if (finish())
            QCoreApplication::sendEvent(m_view, &copy);
        return true;
    }
    default:
        return false;
    }
}

} // namespace vexor::ui
