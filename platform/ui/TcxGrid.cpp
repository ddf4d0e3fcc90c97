/*
 * Keeps a Qt table and a dataset in step and draws, edits and sizes the table's columns. Moves run
 * both ways: a record change reaches the table through followDataSet, a new current cell reaches
 * the dataset through currentMoved, and m_syncing marks the moves that code makes in the table.
 * The position of a column in VisibleColumns serves as its model column and header section, so
 * LayoutChanged must run after a change to the set of shown columns. It pushes names, widths,
 * delegates and sort mark to the model and header, then refreshes the footer. Footer and band
 * captions are separate widgets that start inside the view and move into the grid's layout in
 * setView, and the placing code and the destructors check which parent they have.
 */
#include "platform/ui/TcxGrid.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/SysUtils.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace vexor::ui {

namespace {

// Pixels left free on each side of memo text. Both paint and sizeHint subtract it twice from the
// cell's width, so the text is measured at the width it is drawn with.
constexpr int kCellMargin = 3;

// A memo cell: the text's hard lines word-wrapped from the top, as much as fits.
class MemoDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Brings line ends to a single newline for drawText. The CR LF pair must be replaced first:
    // the other way round, "a\r\nb" would become "a", an empty line and "b".
    static QString lines(const QModelIndex &index)
    {
        QString text = index.data(Qt::DisplayRole).toString();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return text;
    }

    // The style draws the cell with its text emptied, which gives the background, selection and
    // focus marks. The wrapped text then goes on top, clipped to the cell so that lines that do
    // not fit stay out of the row below.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        painter->save();
        painter->setClipRect(opt.rect);
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(opt.rect.adjusted(kCellMargin, 1, -kCellMargin, -1),
                          int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), lines(index));
        painter->restore();
    }

    // Measures the wrapped text in a box so tall that height sets no limit. The width is kept at 1
    // or more for very narrow columns, and the 2 added to the height match the pixel that paint
    // leaves above and below.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int width = std::max(option.rect.width() - 2 * kCellMargin, 1);
        const QRect r = option.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 20),
                                                        int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), lines(index));
        return {option.rect.width(), r.height() + 2};
    }
};

// A check-box cell: the box alone, centred, ticked for the column's checked value.
class CheckBoxDelegate : public QStyledItemDelegate {
public:
    CheckBoxDelegate(TcxGridDBTableView *view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const auto shown = m_view->VisibleColumns();
        // VisibleColumns is worked out at each call, while the model keeps its columns until
        // LayoutChanged. A column hidden in between can leave the model with more columns than are
        // shown, and such a cell gets no box.
        if (index.column() >= int(shown.size()))
            return;
        const TcxGridDBColumn *column = shown[size_t(index.column())];
        QStyleOptionButton box;
        box.rect = checkRect(opt);
        box.state = (column->IsChecked(m_view->dataModel()->valueAt(index)) ? QStyle::State_On : QStyle::State_Off);
        // The box looks enabled under the same view and column conditions that ToggleCheckBox
        // tests, so a read-only column shows its boxes greyed.
        if (m_view->isEnabled() && column->CanToggle())
            box.state |= QStyle::State_Enabled;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, opt.widget);
    }

    static QRect checkRect(const QStyleOptionViewItem &opt)
    {
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, opt.widget);
        const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, opt.widget);
        return QStyle::alignedRect(opt.direction, Qt::AlignCenter, QSize(w, h), opt.rect);
    }

private:
    TcxGridDBTableView *m_view;
};

} // namespace

// --- column --------------------------------------------------------------------------------

TcxGridDBColumn::TcxGridDBColumn(TcxGridDBTableView *view, QString name)
    : m_view(view), m_name(std::move(name))
{
}

// Stores the order even for a hidden column, so LayoutChanged can put the mark back once the
// column is shown. Other columns keep their order: clearing them is left to clickHeader. With
// soNone the mark goes away only if it stands on this column, so that clearing one column does not
// wipe another's mark.
void TcxGridDBColumn::setSortOrder(TcxDataSortOrder order)
{
    m_sortOrder = order;
    const int vi = VisibleIndex();
    QHeaderView *h = m_view->horizontalHeader();
    if (order == soNone) {
        if (vi >= 0 && h->sortIndicatorSection() == vi)
            h->setSortIndicatorShown(false);
        return;
    }
    if (vi >= 0) {
        h->setSortIndicatorShown(true);
        h->setSortIndicator(vi, order == soAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}

// Looks the field up by name at each call and keeps no pointer, so a dataset that was closed and
// reopened gives its present field. Callers must expect nullptr, which a closed or absent dataset
// gives.
db::Field *TcxGridDBColumn::Field() const
{
    db::DataSet *ds = m_view->DataController.DataSet();
    return ds && ds->Active() ? ds->FindField(DataBinding.FieldName) : nullptr;
}

// Compares in three steps. A Null or empty value is ticked only if ValueChecked is itself Null;
// two numbers compare as doubles, so 1 and 1.0 match; anything else compares as text, as with a
// column that stores "Y" and "N".
bool TcxGridDBColumn::IsChecked(const db::Variant &value) const
{
    const db::Variant &checked = Properties.ValueChecked;
    if (value.isNull() || value.isEmpty())
        return checked.isNull();
    if (value.isNumeric() && checked.isNumeric())
        return value.toDouble() == checked.toDouble();
    return value.toString() == checked.toString();
}

bool TcxGridDBColumn::CanToggle() const
{
    return Properties.Kind == ckCheckBox && !Properties.ReadOnly && Options.Editing && m_view->OptionsData.Editing;
}

// The Kind test is the opposite of the one in CanToggle, so a column is either toggled or typed
// into, never both. editableCell adds the checks on dataset and field.
bool TcxGridDBColumn::CanEdit() const
{
    return Properties.Kind != ckCheckBox && !Properties.ReadOnly && Options.Editing && m_view->OptionsData.Editing;
}

// Position in creation order with hidden columns counted, unlike VisibleIndex. The two differ as
// soon as an earlier column is hidden: with the first of three hidden, the last has Index 2 and
// VisibleIndex 1.
int TcxGridDBColumn::Index() const
{
    for (int i = 0; i < m_view->ColumnCount(); ++i)
        if (m_view->Columns(i) == this)
            return i;
    return -1;
}

int TcxGridDBColumn::VisibleIndex() const
{
    const auto shown = m_view->VisibleColumns();
    for (int i = 0; i < int(shown.size()); ++i)
        if (shown[size_t(i)] == this)
            return i;
    return -1;
}

// --- table view ------------------------------------------------------------------------------

db::DataSource *TcxGridDBTableView::TDataController::DataSource() const { return view->m_model->dataSource(); }

// The cell editor and the model must be given the same source, and the destructor clears both as
// well. LayoutChanged then sends the columns to the model again and shows the record of the new
// dataset.
void TcxGridDBTableView::TDataController::setDataSource(db::DataSource *source) const
{
    view->m_cells->setDataSource(source);
    view->m_model->setDataSource(source);
    view->LayoutChanged();
}

db::DataSet *TcxGridDBTableView::TDataController::DataSet() const { return view->m_model->dataSet(); }

TcxGridDBTableView::TcxGridDBTableView(QWidget *parent)
    : QTableView(parent), m_model(new DataSetModel(this)),
      m_cells(new GridCellEditor(this, [this](int c) { return editableCell(c); })), m_footer(new QWidget(this))
{
    declareOriginalClass(this, "TcxGridDBTableView");
    // Must come before the connection to selectionModel() below: setModel gives the view a new
    // selection model, and a connection made to an earlier one would never report a move in this
    // table.
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Qt's own item editing stays off because GridCellEditor opens the cells. It asks
    // editableCell, through the function passed to it above, whether a column takes typing.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control instead of walking through the cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    m_footer->setObjectName(QStringLiteral("qt_footer"));
    m_footer->setAutoFillBackground(true);
    m_footer->hide();
    connect(m_model, &DataSetModel::layoutNeeded, this, [this] { LayoutChanged(); });
    // A reset drops the table's current cell, so the dataset's record has to be selected again;
    // the record count in the footer may have changed too.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        followDataSet();
        refreshFooter();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { followDataSet(); });
    connect(m_model, &DataSetModel::currentRecordMoved, this, [this] { followDataSet(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &c, const QModelIndex &p) { currentMoved(c, p); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const auto shown = VisibleColumns();
        if (section >= 0 && section < int(shown.size()))
            clickHeader(shown[size_t(section)]);
    });
    // The footer labels and band captions are plain widgets outside the header, so they must be
    // moved by hand whenever a section changes width or the table scrolls sideways.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeFooter(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeFooter(); });
}

TcxGridDBTableView::~TcxGridDBTableView()
{
    // The model outlives this destructor (a child, deleted later): its
    // data source must not call back into a view that is coming apart.
    disconnect(m_model, nullptr, this, nullptr);
    m_cells->setDataSource(nullptr);
    m_model->setDataSource(nullptr);
    // The footer stands in the grid's layout but is this view's.
    if (m_footer && m_footer->parent() != this)
        delete m_footer.data();
}

// The view owns the column. Each is held by its own unique_ptr, so the returned pointer stays
// valid while more columns are added. The table shows the new column after the next LayoutChanged.
TcxGridDBColumn *TcxGridDBTableView::CreateColumn(const QString &name)
{
    m_columns.push_back(std::make_unique<TcxGridDBColumn>(this, name));
    return m_columns.back().get();
}

TcxGridDBColumn *TcxGridDBTableView::Columns(int i) const
{
    if (i < 0 || i >= ColumnCount())
        throw db::Error(QStringLiteral("List index out of bounds (%1)").arg(i));
    return m_columns[size_t(i)].get();
}

// Searches hidden columns too and ignores case. If two columns are bound to the same field, the
// one created first is returned.
TcxGridDBColumn *TcxGridDBTableView::ColumnByFieldName(const QString &fieldName) const
{
    for (const auto &c : m_columns)
        if (c->DataBinding.FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

// Keeps creation order and asks the virtual columnShown, which is how a banded view drops the
// columns of a hidden band. The list is a copy; the pointers in it belong to the view.
std::vector<TcxGridDBColumn *> TcxGridDBTableView::VisibleColumns() const
{
    std::vector<TcxGridDBColumn *> out;
    for (const auto &c : m_columns)
        if (columnShown(c.get()))
            out.push_back(c.get());
    return out;
}

bool TcxGridDBTableView::columnShown(const TcxGridDBColumn *column) const { return column->Visible; }

TcxGridDBColumn *TcxGridDBTableView::FocusedColumn() const
{
    const auto shown = VisibleColumns();
    const int c = currentColumn(*this, *m_model);
    return c >= 0 && c < int(shown.size()) ? shown[size_t(c)] : nullptr;
}

// A null or hidden column is ignored. The column is handed to the model before the row check, so
// the choice is passed on even while the table has no rows and no cell can be current.
void TcxGridDBTableView::setFocusedColumn(TcxGridDBColumn *column)
{
    const int vi = column ? column->VisibleIndex() : -1;
    if (vi < 0)
        return;
    m_model->keepColumn(vi);
    if (m_model->rowCount() == 0)
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    // Marks the move as made by code: setCurrentIndex calls currentMoved at once, and that passes
    // the flag on to moveDataSetToRow.
    m_syncing = true;
    setCurrentIndex(m_model->index(row, vi));
    m_syncing = false;
}

// Tells the cell editor what it may open. An empty Cell means no: the column is out of range or
// not typed into, the dataset cannot be modified, or the field is missing or read-only.
GridCellEditor::Cell TcxGridDBTableView::editableCell(int modelColumn) const
{
    const auto shown = VisibleColumns();
    if (modelColumn < 0 || modelColumn >= int(shown.size()))
        return {};
    const TcxGridDBColumn *column = shown[size_t(modelColumn)];
    db::DataSet *ds = DataController.DataSet();
    if (!column->CanEdit() || !ds || !ds->CanModify())
        return {};
    db::Field *f = column->Field();
    if (!f || f->ReadOnly)
        return {};
    return {f, column->Properties.Kind == ckMemo, column->Properties.ImmediatePost};
}

void TcxGridDBTableView::LayoutChanged()
{
    // An open editor belongs to a column number that may mean another column after the rebuild, so
    // it is closed before the columns change.
    m_cells->cancel();
    QStringList names, titles;
    const auto shown = VisibleColumns();
    for (TcxGridDBColumn *c : shown) {
        names << c->DataBinding.FieldName;
        titles << c->Caption;
    }
    m_model->setColumns(names, titles);
    int sorted = -1;
    for (int i = 0; i < int(shown.size()); ++i) {
        TcxGridDBColumn *c = shown[size_t(i)];
        // A Width of 0 means that none was set, and the section keeps the size it has.
        if (c->Width > 0)
            setColumnWidth(i, c->Width);
        // The header has a single sort mark, so if several shown columns carry an order the last
        // one gets it: with orders on columns 0 and 2, the mark stands on 2.
        if (c->SortOrder() != soNone)
            sorted = i;
    }
    horizontalHeader()->setDefaultAlignment(shown.empty() ? Qt::AlignLeft
                                                          : (shown.front()->HeaderAlignmentHorz | Qt::AlignVCenter));
    horizontalHeader()->setStretchLastSection(true);
    applyColumnKinds();
    applyAutoWidth();
    // Setting the order the column already has looks idle, but it moves the mark to the section
    // the column has now, which may differ after columns were shown or hidden.
    if (sorted >= 0)
        shown[size_t(sorted)]->setSortOrder(shown[size_t(sorted)]->SortOrder());
    else
        horizontalHeader()->setSortIndicatorShown(false);
    followDataSet();
    refreshFooter();
}

// Delegates are made when first needed and shared by the columns of their kind; the view owns them
// as their parent, since setItemDelegateForColumn takes no ownership. Text columns are set to
// nullptr on purpose: this removes a delegate left by a memo or check box that stood at the same
// position before.
void TcxGridDBTableView::applyColumnKinds()
{
    const auto shown = VisibleColumns();
    for (int i = 0; i < model()->columnCount(); ++i) {
        const TcxColumnKind kind = i < int(shown.size()) ? shown[size_t(i)]->Properties.Kind : ckText;
        QAbstractItemDelegate *delegate = nullptr;
        if (kind == ckMemo) {
            if (!m_memoDelegate)
                m_memoDelegate = new MemoDelegate(this);
            delegate = m_memoDelegate;
        } else if (kind == ckCheckBox) {
            if (!m_checkDelegate)
                m_checkDelegate = new CheckBoxDelegate(this);
            delegate = m_checkDelegate;
        }
        setItemDelegateForColumn(i, delegate);
    }
}

// Auto-width scales the designed widths to the viewport, the last column
// taking what rounding leaves, so the columns always fill it exactly.
void TcxGridDBTableView::applyAutoWidth()
{
    QHeaderView *hh = horizontalHeader();
    // Without auto-width the user may drag the column borders and scroll sideways. This branch
    // also undoes the scroll bar setting made below when the option is switched off later.
    if (!OptionsView.ColumnAutoWidth) {
        hh->setSectionResizeMode(QHeaderView::Interactive);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return;
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const auto shown = VisibleColumns();
    const int count = std::min(int(shown.size()), hh->count());
    if (count == 0)
        return;
    // Designed widths scale to the view; a column never gets less than its
    // caption needs, the others share what is left.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, hh);
    std::vector<int> designed(static_cast<size_t>(count)), least(static_cast<size_t>(count));
    std::vector<bool> atLeast(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        designed[size_t(i)] = shown[size_t(i)]->Width > 0 ? shown[size_t(i)]->Width : hh->defaultSectionSize();
        least[size_t(i)] = hh->fontMetrics().horizontalAdvance(shown[size_t(i)]->Caption) + 2 * margin;
    }
    const int available = viewport()->width();
    int room = available;
    qint64 total = 0;
    // Finds the columns whose share would be narrower than their caption and pins them, then
    // shares out the rest again, as each pin leaves less room. With 300 pixels, three designed
    // widths of 100 and captions needing 150, 20 and 20, the first pass gives 100 each and pins
    // the first column. The second has 150 for a total of 200, so the others get 75 and nothing
    // changes. Each further pass needs a new pin, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        room = available;
        total = 0;
        for (int i = 0; i < count; ++i) {
            if (atLeast[size_t(i)])
                room -= least[size_t(i)];
            else
                total += designed[size_t(i)];
        }
        for (int i = 0; i < count; ++i)
            if (!atLeast[size_t(i)] && (total == 0 || designed[size_t(i)] * std::max(room, 0) / total < least[size_t(i)]))
                atLeast[size_t(i)] = changed = true;
    }
    int used = 0;
    for (int i = 0; i < count; ++i) {
        // The division is reached only for a column that was not pinned, and its designed width is
        // part of total, so total is not zero here.
        const int scaled = atLeast[size_t(i)] ? least[size_t(i)] : int(designed[size_t(i)] * room / total);
        // The last column takes the remainder, so pixels lost to rounding down are not left as a
        // gap. Its caption's minimum still wins if the columns before it used up the room.
        const int w = i == count - 1 ? std::max(available - used, least[size_t(i)]) : scaled;
        hh->resizeSection(i, w);
        used += w;
    }
}

// The result tells whether the value was written, not whether the row was posted: toggled is set
// before the Post. Rows count from 0 and RecNo from 1, so row 4 is record 5.
bool TcxGridDBTableView::ToggleCheckBox(TcxGridDBColumn *column, int row)
{
    if (!column || !column->CanToggle() || !isEnabled() || row < 0 || row >= m_model->rowCount())
        return false;
    db::DataSet *ds = DataController.DataSet();
    if (!ds || !ds->Active())
        return false;
    bool toggled = false;
    Application::instance().Guard(this, [&] {
        if (ds->RecNo() != row + 1)
            ds->setRecNo(row + 1); // posts the row being left, as any move does
        // Fetched after the move, as the field gives the value of the dataset's current record.
        db::Field *field = column->Field();
        if (!field)
            return;
        // A row already being edited or inserted is left in that state, so the tick joins the
        // other unposted changes of the row.
        if (ds->State() != db::dsEdit && ds->State() != db::dsInsert)
            ds->Edit();
        const bool checked = column->IsChecked(field->Value());
        field->setValue(checked ? column->Properties.ValueUnchecked : column->Properties.ValueChecked);
        toggled = true;
        if (column->Properties.ImmediatePost)
            ds->Post();
    });
    viewport()->update();
    return toggled;
}

void TcxGridDBTableView::mousePressEvent(QMouseEvent *event)
{
    // A cell whose text was refused keeps the cursor.
    if (m_cells->isEditing())
        return;
    // Runs before the toggle code because it makes the clicked cell current, and through
    // currentMoved that moves the dataset. The record check below relies on this having happened.
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    // A row that could not be left (its post refused) keeps the cursor: no toggle.
    db::DataSet *ds = DataController.DataSet();
    if (!ds || !ds->Active() || ds->RecNo() != index.row() + 1)
        return;
    const auto shown = VisibleColumns();
    // The whole cell counts as the box: where in the cell the press fell makes no difference.
    if (index.column() < int(shown.size()) && shown[size_t(index.column())]->Properties.Kind == ckCheckBox)
        ToggleCheckBox(shown[size_t(index.column())], index.row());
}

void TcxGridDBTableView::keyPressEvent(QKeyEvent *event)
{
    // An open cell takes the keys sent to the grid; those it lets through are the grid's.
    const bool editing = m_cells->isEditing();
    if (editing && m_cells->viewKey(event))
        return;
    TcxGridDBColumn *column = FocusedColumn();
    // Tested before the key is offered to a closed cell, so Space ticks the box instead of going
    // to the cell editor. The key is used up even if nothing toggles, for instance in a read-only
    // column.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && column &&
        column->Properties.Kind == ckCheckBox && currentIndex().isValid()) {
        ToggleCheckBox(column, currentIndex().row());
        event->accept();
        return;
    }
    // Uses the state taken at the start, not a fresh isEditing(). A key that an open cell has let
    // through, perhaps closing itself, is thus not offered to it a second time.
    if (!editing && m_cells->viewKey(event))
        return;
    QTableView::keyPressEvent(event);
}

// Text composed by an input method does not arrive as plain key presses, so it is offered to the
// cell editor here as well.
void TcxGridDBTableView::inputMethodEvent(QInputMethodEvent *event)
{
    if (!m_cells->viewText(event))
        QTableView::inputMethodEvent(event);
}

void TcxGridDBTableView::clickHeader(TcxGridDBColumn *column)
{
    if (!column)
        return;
    Application::instance().Guard(this, [&] {
        // The handler still sees the order from before the click. The next order is worked out
        // after it returns, so a change it makes to SortOrder counts.
        if (OnColumnHeaderClick)
            OnColumnHeaderClick(this, column);
        const TcxDataSortOrder next = column->SortOrder() == soAscending ? soDescending : soAscending;
        // Hidden columns are cleared too, or they would bring an old order back when shown. The
        // field is written directly because setSortOrder below moves the single mark anyway.
        for (const auto &c : m_columns)
            if (c.get() != column)
                c->m_sortOrder = soNone;
        column->setSortOrder(next);
    });
}

// Returns the first count item of the column and passes over other summary kinds. A closed dataset
// counts 0, and an empty Format is taken as "0", so 12 records give "12".
QString TcxGridDBTableView::FooterText(const TcxGridDBColumn *column) const
{
    db::DataSet *ds = DataController.DataSet();
    for (const TcxGridSummaryItem &item : DataController.FooterSummaryItems) {
        if (item.Column != column || item.Kind != skCount)
            continue;
        const int count = ds && ds->Active() ? ds->RecordCount() : 0;
        return FormatFloat(item.Format.isEmpty() ? QStringLiteral("0") : item.Format, count);
    }
    return {};
}

void TcxGridDBTableView::refreshFooter()
{
    if (!OptionsView.Footer) {
        m_footer->hide();
        // The band captions need placing even when there is no footer; with a footer, placeFooter
        // does it at the end.
        placeBands();
        return;
    }
    m_footer->setFixedHeight(fontMetrics().height() + 8);
    // Labels are made only when the columns change: a dataset that closes
    // while its window is being torn down must not make widgets in it.
    const auto shown = VisibleColumns();
    if (m_footerLabels.size() != shown.size()) {
        for (QLabel *l : m_footerLabels)
            delete l;
        m_footerLabels.clear();
        for (size_t i = 0; i < shown.size(); ++i) {
            auto *label = new QLabel(m_footer);
            label->setIndent(3);
            label->show();
            m_footerLabels.push_back(label);
        }
    }
    // Done at every refresh, not just for new labels: after one column is hidden and another shown
    // the number of labels is the same, but they stand for other fields.
    for (size_t i = 0; i < shown.size(); ++i) {
        m_footerLabels[i]->setObjectName(QStringLiteral("qt_footer_") + shown[i]->DataBinding.FieldName);
        m_footerLabels[i]->setText(FooterText(shown[i]));
    }
    m_footer->show();
    placeFooter();
}

// The footer row stands under the view (in its grid's layout) and follows
// the columns' positions.
void TcxGridDBTableView::placeFooter()
{
    placeBands();
    if (!OptionsView.Footer)
        return;
    const int h = fontMetrics().height() + 8;
    if (m_footer->parentWidget() == this) {
        const QRect vp = viewport()->geometry();
        // Until setView moves it, the footer covers the bottom strip of the viewport.
        // QRect::bottom() is the last pixel inside, hence the + 1: a viewport from 20 to 219 and a
        // height of 24 put the footer at 196, ending at 219.
        m_footer->setGeometry(vp.left(), vp.bottom() + 1 - h, vp.width(), h);
        m_footer->raise();
    }
    const int offset = m_footer->parentWidget() == this ? 0 : viewport()->geometry().left() + frameWidth();
    QHeaderView *hh = horizontalHeader();
    // Section positions already take sideways scrolling into account, so the labels move with
    // their columns. Label i belongs to section i, which refreshFooter keeps true by making one
    // label for each shown column.
    for (int i = 0; i < int(m_footerLabels.size()); ++i)
        m_footerLabels[size_t(i)]->setGeometry(offset + hh->sectionViewportPosition(i), 2, hh->sectionSize(i), h - 4);
}

void TcxGridDBTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    m_cells->place();
    if (OptionsView.ColumnAutoWidth)
        applyAutoWidth();
    // Comes after the auto-width step because the labels copy the section sizes set there.
    placeFooter();
}

// Qt calls this when the headers or scroll bars change the room left for the viewport, which can
// happen without a resize event.
void TcxGridDBTableView::updateGeometries()
{
    QTableView::updateGeometries();
    placeFooter();
}

// The way from dataset to table; currentMoved is the way back. Both hand over m_syncing, so that a
// move made here can be told from one made by the user.
void TcxGridDBTableView::followDataSet()
{
    showDataSetRecord(*this, *m_model, DataController.DataSet(), m_syncing);
}

void TcxGridDBTableView::currentMoved(const QModelIndex &current, const QModelIndex &previous)
{
    db::DataSet *ds = DataController.DataSet();
    if (!moveDataSetToRow(*this, ds, current, previous, m_syncing))
        return;
    // Leaving an edited row posts it, which resets the model and drops the
    // current cell (or a refused post kept the cursor): show the dataset's row.
    const int row = ds->Active() ? ds->RecNo() - 1 : -1;
    if (row < 0 || (currentIndex().isValid() && currentIndex().row() == row))
        return;
    // The dataset's record may lie beyond the rows the model has so far, as rows come lazily. The
    // count is brought up to date first, and a row that is still missing leaves the current cell
    // alone.
    m_model->syncRowCount();
    if (row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    m_syncing = true;
    // Keeps the user's column while going to the dataset's row, limited to the last column in case
    // there are fewer now.
    setCurrentIndex(m_model->index(row, std::min(current.column(), m_model->columnCount() - 1)));
    m_syncing = false;
}

void TcxGridDBTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click on a cell that takes typing opens its editor.
    if (m_cells->isEditing() || (indexAt(event->position().toPoint()) == currentIndex() && m_cells->begin()))
        return;
    // Reached when no cell is open and the double click opened none, so OnDblClick does not run
    // for a double click that starts typing.
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick)
        Application::instance().Guard(this, [&] { OnDblClick(this); });
}

// --- banded view ---------------------------------------------------------------------------------

TcxGridDBBandedTableView::TcxGridDBBandedTableView(QWidget *parent)
    : TcxGridDBTableView(parent), m_bandRow(new QWidget(this))
{
    declareOriginalClass(this, "TcxGridDBBandedTableView");
    m_bandRow->setObjectName(QStringLiteral("qt_bands"));
    m_bandRow->setFixedHeight(fontMetrics().height() + 6);
    // Stays hidden while it is a child of the view; placeBands shows it once the grid has taken it
    // into its layout.
    m_bandRow->hide();
}

TcxGridDBBandedTableView::~TcxGridDBBandedTableView()
{
    // The band row stands in the grid's layout but is this view's.
    if (m_bandRow && m_bandRow->parent() != this)
        delete m_bandRow.data();
}

// Spans from the leftmost to the rightmost shown column of the band, so a column of another band
// standing between them is covered too. Sections at 0 and 80 with widths 80 and 50 give a span of
// 130. A band with no shown column gives an invalid rectangle, which placeBands uses to hide its
// caption.
QRect TcxGridDBBandedTableView::bandRect(int index) const
{
    QHeaderView *hh = horizontalHeader();
    int left = -1, right = -1;
    const auto shown = VisibleColumns();
    for (int i = 0; i < int(shown.size()); ++i) {
        if (shown[size_t(i)]->BandIndex != index)
            continue;
        const int x = hh->sectionViewportPosition(i);
        left = left < 0 ? x : std::min(left, x);
        right = std::max(right, x + hh->sectionSize(i));
    }
    if (left < 0)
        return {};
    return QRect(left, 0, right - left, m_bandRow->height());
}

// A BandIndex that matches no band hides nothing. This matters for the default of 0: a view
// without bands would otherwise lose all such columns.
bool TcxGridDBBandedTableView::columnShown(const TcxGridDBColumn *column) const
{
    const int band = column->BandIndex;
    const bool bandShown = band < 0 || band >= int(Bands.size()) || Bands[size_t(band)].Visible;
    return column->Visible && bandShown;
}

// Bands is a public list that can change without notice, so each call first makes the number of
// labels match it, then sets texts and places again. Existing labels are reused, and those removed
// come off the end.
void TcxGridDBBandedTableView::placeBands()
{
    while (m_bandLabels.size() > Bands.size()) {
        delete m_bandLabels.back();
        m_bandLabels.pop_back();
    }
    while (m_bandLabels.size() < Bands.size()) {
        auto *l = new QLabel(m_bandRow);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::StyledPanel);
        m_bandLabels.push_back(l);
    }
    const int offset = m_bandRow->parentWidget() == this ? 0 : viewport()->geometry().left() + frameWidth();
    for (int b = 0; b < int(Bands.size()); ++b) {
        QLabel *l = m_bandLabels[size_t(b)];
        l->setText(Bands[size_t(b)].Caption);
        const QRect r = bandRect(b);
        l->setVisible(r.isValid());
        if (r.isValid())
            l->setGeometry(r.translated(offset, 0));
    }
    m_bandRow->setVisible(!Bands.empty() && m_bandRow->parentWidget() != this);
}

// --- grid ------------------------------------------------------------------------------------------

TcxGrid::TcxGrid(QWidget *parent)
    : QWidget(parent), FocusEvents(this)
{
    declareOriginalClass(this, "TcxGrid");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TcxGrid::setView(TcxGridDBTableView *view)
{
    // m_view is a QPointer, so a view that was deleted elsewhere reads as null here and is
    // skipped.
    if (m_view)
        m_view->hide();
    m_view = view;
    if (view) {
        // Makes the grid the owner of the view. Changing the parent also hides a widget, which is
        // why show() is called at the end.
        view->setParent(this);
        if (QWidget *bands = view->bandRow()) {
            // The new parent is the sign by which the view knows that its row stands outside it.
            // The order of the addWidget calls gives the order on screen: bands, table, footer.
            bands->setParent(this);
            layout()->addWidget(bands);
        }
        layout()->addWidget(view);
        // The footer row goes under the view.
        view->footer()->setParent(this);
        layout()->addWidget(view->footer());
        // The change of parent has hidden the footer, so it is shown again here if the option asks
        // for it.
        view->footer()->setVisible(view->OptionsView.Footer);
        // Focus given to the grid goes on to the table, so keys reach the view's keyPressEvent.
        setFocusProxy(view);
        view->show();
    }
}

} // namespace vexor::ui
