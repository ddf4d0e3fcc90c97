#pragma once
// The data grid (TDBGrid): a table view on a data source's dataset.
//
// Columns: persistent ones added with Columns.Add(), else default columns,
// one per field of the open dataset, made anew at every open. A column shows
// when it is Visible and its field is Visible; the model holds only shown
// columns, so a hidden column (ROWID) never counts in SelectedIndex or
// FieldCount. Rows come lazily through DataSetModel.
//
// The grid's current row is the dataset's current record, both ways: moving
// in the grid moves the dataset (RecNo), a scroll of the dataset moves the
// grid's current cell. SelectedIndex is the current shown column; a reopen
// keeps it.
//
// Events (through the application's guard):
//   OnTitleClick(column)   a click on a column title
//   OnDblClick             a double click on a cell
//   OnKeyDown              keys of the grid, before the grid moves
//   OnEnter / OnExit       the focus came in from, went out to another
//                          control of the form (FocusEvents.h)
//
// Unless the grid or the column is ReadOnly, a cell whose field may be
// modified is edited in place (GridCellEditor.h): a printable key or F2.
//
// A column with OnButtonClick shows a button ("...") at the right of its
// cell in the current row; a click on it, or F3 while that column is the
// current one, runs the handler (through the guard).
//
// ColumnAutoWidth: the shown columns share the grid's width in proportion
// to their own widths, so no room stays empty right of the last one.
#include "platform/ui/Events.h"
#include "platform/ui/FocusEvents.h"
#include "platform/ui/GridCellEditor.h"

#include <QPointer>
#include <QString>
#include <QTableView>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace vexor::db {
class DataSource;
class DataSet;
class Field;
} // namespace vexor::db

namespace vexor::ui {

class DataSetModel;
class TDBGrid;

class TColumn {
public:
    TColumn(TDBGrid *grid, QString fieldName);
    ~TColumn();
    TColumn(const TColumn &) = delete;
    TColumn &operator=(const TColumn &) = delete;

    const QString &FieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);
    // The title's caption; the field's display name when empty.
    QString TitleCaption() const;
    void setTitleCaption(const QString &caption);
    int Width() const { return m_width; }
    void setWidth(int width);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    bool ReadOnly = false;
    // The cell's button (see the grid's comment); set before the grid shows.
    TNotifyEvent OnButtonClick;
    // The button while the column has one (nullptr before it was first placed).
    QToolButton *button() const { return m_button; }

    // The field of the grid's dataset under FieldName (nullptr when none).
    db::Field *Field() const;
    TDBGrid *Grid() const { return m_grid; }
    // Position among all columns.
    int Index() const;

private:
    friend class TDBGrid;
    TDBGrid *m_grid;
    QString m_fieldName;
    QString m_caption;
    int m_width = 0;
    bool m_visible = true;
    QPointer<QToolButton> m_button;
};

class TDBGridColumns {
public:
    explicit TDBGridColumns(TDBGrid *grid) : m_grid(grid) {}
    int Count() const { return int(m_items.size()); }
    TColumn *operator[](int i) const; // throws db::Error on a bad index
    TColumn *Items(int i) const { return (*this)[i]; }
    // A persistent column: the grid stops making default columns.
    TColumn *Add(const QString &fieldName = {});
    void Clear();
    bool isDefault() const { return m_default; }

private:
    friend class TDBGrid;
    TDBGrid *m_grid;
    std::vector<std::unique_ptr<TColumn>> m_items;
    bool m_default = true;
};

class TDBGrid : public QTableView, public FocusEvents {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget *parent = nullptr);
    ~TDBGrid() override;

    db::DataSource *DataSource() const;
    void setDataSource(db::DataSource *source);
    db::DataSet *dataSet() const;

    TDBGridColumns Columns;
    bool ReadOnly = false;
    // Text columns without a width of their own share the room the other
    // columns leave, so that long names show whole (look-up dialogs).
    bool ShareFreeWidth = false;
    bool ColumnAutoWidth = false;

    // The shown columns, in order (what SelectedIndex counts).
    std::vector<TColumn *> shownColumns() const;
    int FieldCount() const;
    int SelectedIndex() const;
    void setSelectedIndex(int index);
    db::Field *SelectedField() const;
    // The shown column at a model column (nullptr when none).
    TColumn *columnAt(int modelColumn) const;

    // Rebuilds the shown columns (after a change of columns or field visibility).
    void LayoutChanged();

    std::function<void(TColumn *Column)> OnTitleClick;
    TNotifyEvent OnDblClick;
    TKeyEvent OnKeyDown;

    DataSetModel *dataModel() const { return m_model; }
    GridCellEditor *cellEditor() const { return m_cells; }
    // Clicks the title of the shown column whose field is `fieldName` (as the mouse does).
    bool clickTitle(const QString &fieldName);
    // Runs the column's button handler as a click on its button does.
    void pressButton(TColumn *column);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TColumn;
    friend class TDBGridColumns;
    void rebuildDefaultColumns();
    GridCellEditor::Cell editableCell(int modelColumn) const;
    int defaultWidth(const TColumn *column) const;
    void fitColumns();
    void placeButtons();
    void followDataSet();
    void currentMoved(const QModelIndex &current, const QModelIndex &previous);

    DataSetModel *m_model;
    GridCellEditor *m_cells;
    bool m_syncing = false;
    bool m_rebuilding = false;
};

} // namespace vexor::ui
