#pragma once
// In-place editing of a data grid's cell (TDBGrid, the TcxGrid table views).
//
// A column that a person may edit now (the grid's rules, and a field that
// is not read-only on a dataset that may be modified) opens an editor over
// the current cell: a printable key opens it with that character replacing
// the text, F2 with the cell's text all selected. A memo column gets a
// multi-line editor. The editor stands in the tab order right after its view.
//
// The typed text reaches the field (Edit first when the dataset browses),
// through the field's validation, when the focus leaves the editor (Enter,
// Tab, a click elsewhere, another control) and when the dataset is about to
// post (updateData). A text the validation refuses keeps the editor open
// with the focus in it and the field's old value; Esc closes it without
// writing. An untouched editor writes nothing. A change of rows or of the
// field by someone else (a search button) closes the editor unwritten.
#include "platform/db/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractItemView;
class QInputMethodEvent;
class QKeyEvent;

namespace vexor::db {
class Field;
} // namespace vexor::db

namespace vexor::ui {

class GridCellEditor : public QObject {
    Q_OBJECT
public:
    struct Cell {
        db::Field *field = nullptr; // nullptr: the cell cannot be edited now
        bool memo = false;
        bool immediatePost = false; // the row is posted as soon as the cell is
    };
    // `cellAt(column)`: what the view's model column `column` allows now.
    GridCellEditor(QAbstractItemView *view, std::function<Cell(int column)> cellAt);
    ~GridCellEditor() override;

    void setDataSource(db::DataSource *source);

    bool isEditing() const { return !m_editor.isNull(); }
    // Open over the view's cell at `row` and model column `column`.
    bool isEditing(int row, int column) const { return m_editor && m_row == row && m_column == column; }
    QWidget *editor() const { return m_editor; }
    // Opens the editor on the view's current cell: `typed` replaces the text,
    // none keeps it all selected. False when the cell cannot be edited.
    bool begin(const std::optional<QString> &typed = std::nullopt);
    // Writes a changed text into the field; throws what the field raises.
    void write();
    // Leaves the editor for its view: written and closed, or false when the
    // text was refused (the editor keeps the focus).
    bool finish();
    // Closes without writing.
    void cancel();
    // Keeps the editor over its cell after a scroll or resize.
    void place();

    // A key the view got: opens the editor (F2, a printable key) or hands the
    // key to the open editor. True when taken.
    bool viewKey(QKeyEvent *event);
    // Text without a key (an input method's commit) the view got.
    bool viewText(QInputMethodEvent *event);

    // The editor widgets call these.
    void editorChanged() { m_modified = true; }
    bool editorLeaving();
    void editorLeft();
    bool editorKey(QKeyEvent *event);
    void editorPassedOn(const QKeyEvent *event);

private:
    void close();
    QString editorText() const;
    db::Field *field() const;

    QAbstractItemView *m_view;
    std::function<Cell(int)> m_cellAt;
    QPointer<db::DataSource> m_source;
    QPointer<QWidget> m_editor;
    QString m_fieldName;
    // The last key the editor let through to the grid (compared, never read).
    struct PassedOn {
        const QKeyEvent *event = nullptr;
        int key = 0;
        quint64 timestamp = 0;
    } m_passedOn;
    int m_row = -1, m_column = -1;
    bool m_immediatePost = false;
    bool m_modified = false;
    bool m_writing = false;
    bool m_closing = false;
};

// Whether `w` is the open editor of a grid cell (it takes Esc and Enter before the form).
bool isGridCellEditor(const QWidget *w);

} // namespace vexor::ui
