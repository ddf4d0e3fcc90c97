#pragma once
// The data grid (TcxGrid) with its data-bound table view
// (TcxGridDBTableView) and banded table view (TcxGridDBBandedTableView).
//
// A TcxGrid holds one view at a time (its level's GridView), shown as a
// table on the view's data source; rows come lazily through DataSetModel.
// Columns are made by the screen (CreateColumn) with a caption, the field
// name of their data binding, a width, visibility and a sort order.
//
// A click on a column header runs OnColumnHeaderClick first, then toggles
// the column's sort order (none or descending → ascending, ascending →
// descending) and clears the others'; the rows are not sorted by the view:
// the screens reorder them in the database. The focused column is the
// current cell's; a reopen of the dataset keeps it. The footer (OptionsView.Footer) shows the footer summary
// items; a count is FormatFloat(Format, number of records).
//
// Column kinds (Properties.Kind): text (default); memo, whose cell shows the
// text on several lines, word-wrapped from the top; check box, whose cell
// shows a box ticked when the field holds Properties.ValueChecked. A click
// on a check-box cell, or Space with it focused, moves to that row, puts the
// dataset into editing (Edit) and writes ValueUnchecked or ValueChecked (a
// Null or any other value counts as unticked); the row is posted by the
// dataset's own rules (leaving the row, a Post by the screen), or at once
// with Properties.ImmediatePost. Nothing toggles unless the view's
// OptionsData.Editing and the column's Options.Editing are on (both default
// on), Properties.ReadOnly is off and the view is enabled. Text and memo
// cells under the same rules, on a field that may be modified, are edited in
// place (GridCellEditor.h): a printable key or F2 opens the editor; the
// written cell posts the row at once with Properties.ImmediatePost.
//
// OptionsView.ColumnAutoWidth shares the view's width among the shown columns
// in proportion to their Width (no horizontal scrolling); off, each column
// keeps its Width. A banded view hides the columns of a band whose Visible is
// off. Both take effect at LayoutChanged, as the columns' own Visible does.
#include "platform/db/Variant.h"
#include "platform/ui/Events.h"
#include "platform/ui/FocusEvents.h"
#include "platform/ui/GridCellEditor.h"

#include <QPointer>
#include <QString>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemDelegate;
class QLabel;

namespace vexor::db {
class DataSource;
class DataSet;
class Field;
} // namespace vexor::db

namespace vexor::ui {

class DataSetModel;
class TcxGridDBTableView;

enum TcxDataSortOrder { soNone, soAscending, soDescending };
enum TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };
enum TcxColumnKind { ckText, ckMemo, ckCheckBox };

class TcxGridDBColumn {
public:
    TcxGridDBColumn(TcxGridDBTableView *view, QString name);

    const QString &Name() const { return m_name; }
    QString Caption;
    struct {
        QString FieldName;
    } DataBinding;
    int Width = 0;
    bool Visible = true;
    Qt::Alignment HeaderAlignmentHorz = Qt::AlignLeft;
    // The band a banded view puts the column under.
    int BandIndex = 0;
    struct {
        TcxColumnKind Kind = ckText;
        // Check box: the stored values of the two states.
        db::Variant ValueChecked = 1;
        db::Variant ValueUnchecked = 0;
        bool ReadOnly = false;
        bool ImmediatePost = false;
    } Properties;
    struct {
        bool Editing = true;
    } Options;

    // Check box: whether `value` is the ticked value (numbers compare as numbers).
    bool IsChecked(const db::Variant &value) const;
    // Check box: whether a click or Space toggles it now.
    bool CanToggle() const;
    // Text or memo: whether a person may type into its cells (the field's
    // own rules aside).
    bool CanEdit() const;

    TcxDataSortOrder SortOrder() const { return m_sortOrder; }
    void setSortOrder(TcxDataSortOrder order);
    db::Field *Field() const;
    TcxGridDBTableView *GridView() const { return m_view; }
    int Index() const;
    // Position among the visible columns; -1 when hidden.
    int VisibleIndex() const;

private:
    friend class TcxGridDBTableView;
    TcxGridDBTableView *m_view;
    QString m_name;
    TcxDataSortOrder m_sortOrder = soNone;
};

struct TcxGridSummaryItem {
    TcxGridDBColumn *Column = nullptr;
    TcxSummaryKind Kind = skCount;
    QString Format;
};

class TcxGridDBTableView : public QTableView {
    Q_OBJECT
public:
    explicit TcxGridDBTableView(QWidget *parent = nullptr);
    ~TcxGridDBTableView() override;

    struct TDataController {
        TcxGridDBTableView *view;
        db::DataSource *DataSource() const;
        void setDataSource(db::DataSource *source) const;
        db::DataSet *DataSet() const;
        std::vector<TcxGridSummaryItem> FooterSummaryItems;
    } DataController{this, {}};

    struct {
        bool Footer = false;
        bool GroupByBox = false;
        bool ColumnAutoWidth = false;
    } OptionsView;
    struct {
        bool Editing = true;
    } OptionsData;

    TcxGridDBColumn *CreateColumn(const QString &name = {});
    int ColumnCount() const { return int(m_columns.size()); }
    TcxGridDBColumn *Columns(int i) const;
    TcxGridDBColumn *ColumnByFieldName(const QString &fieldName) const;
    std::vector<TcxGridDBColumn *> VisibleColumns() const;
    int VisibleColumnCount() const { return int(VisibleColumns().size()); }

    // Controller.FocusedColumn: the column of the current cell.
    TcxGridDBColumn *FocusedColumn() const;
    void setFocusedColumn(TcxGridDBColumn *column);

    // Rebuilds the shown columns and the footer.
    void LayoutChanged();
    // The footer text under `column` (empty when it has no summary item).
    QString FooterText(const TcxGridDBColumn *column) const;

    std::function<void(TcxGridDBTableView *Sender, TcxGridDBColumn *AColumn)> OnColumnHeaderClick;
    TNotifyEvent OnDblClick;

    // Clicks a column's header as the mouse does.
    void clickHeader(TcxGridDBColumn *column);
    // Ticks or unticks the check box of `column` in `row` (0-based) as a click
    // does; false when nothing toggled (not a check box, not editable, no row).
    bool ToggleCheckBox(TcxGridDBColumn *column, int row);
    DataSetModel *dataModel() const { return m_model; }
    GridCellEditor *cellEditor() const { return m_cells; }
    QWidget *footer() const { return m_footer; }
    // The row of band captions a banded view shows above its headers (nullptr: none).
    virtual QWidget *bandRow() const { return nullptr; }

protected:
    // Places the band captions over their columns (banded views).
    virtual void placeBands() {}
    // Whether a column is shown (its Visible; a banded view adds its band's).
    virtual bool columnShown(const TcxGridDBColumn *column) const;

    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    friend class TcxGridDBColumn;
    void followDataSet();
    void currentMoved(const QModelIndex &current, const QModelIndex &previous);
    void refreshFooter();
    void placeFooter();
    void applyColumnKinds();
    void applyAutoWidth();
    GridCellEditor::Cell editableCell(int modelColumn) const;

    DataSetModel *m_model;
    GridCellEditor *m_cells;
    std::vector<std::unique_ptr<TcxGridDBColumn>> m_columns;
    QPointer<QWidget> m_footer;
    std::vector<QLabel *> m_footerLabels;
    bool m_syncing = false;
    QAbstractItemDelegate *m_memoDelegate = nullptr;
    QAbstractItemDelegate *m_checkDelegate = nullptr;
};

// A table view whose columns stand under bands (their captions on a row above).
class TcxGridDBBandedTableView : public TcxGridDBTableView {
    Q_OBJECT
public:
    explicit TcxGridDBBandedTableView(QWidget *parent = nullptr);
    ~TcxGridDBBandedTableView() override;

    struct TcxGridBand {
        QString Caption;
        int Width = 0;
        bool Visible = true;
    };
    std::vector<TcxGridBand> Bands;

    QWidget *bandRow() const override { return m_bandRow; }
    // The caption shown over band `index` and the pixel span it covers.
    QRect bandRect(int index) const;

protected:
    void placeBands() override;
    bool columnShown(const TcxGridDBColumn *column) const override;

private:
    QPointer<QWidget> m_bandRow;
    std::vector<QLabel *> m_bandLabels;
};

// OnEnter / OnExit: the focus came into, left the grid's view from or for
// another control of the form (FocusEvents.h).
class TcxGrid : public QWidget, public FocusEvents {
    Q_OBJECT
public:
    explicit TcxGrid(QWidget *parent = nullptr);

    // The view the grid shows (its first level's GridView); owned by the grid.
    TcxGridDBTableView *ActiveView() const { return m_view; }
    void setView(TcxGridDBTableView *view);
    QString LookAndFeelKind = QStringLiteral("lfOffice11");

private:
    QPointer<TcxGridDBTableView> m_view;
};

} // namespace vexor::ui
