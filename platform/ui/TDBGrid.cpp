/*
 * Shows a dataset as a table and keeps three things in step: the column list, the model's columns
 * and the current cell. A change to a column ends in LayoutChanged(), which hands the shown
 * columns to the model, sizes them and selects the old position again. The current record travels
 * both ways, through followDataSet() from the dataset and currentMoved() from the view, and both
 * pass m_syncing on. m_rebuilding holds back nested layouts and record moves while the columns are
 * being replaced. Keys, composed text and double clicks are offered to the cell editor as well as
 * to the grid's own handlers.
 */
#include "platform/ui/TDBGrid.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/OriginalClass.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace vexor::ui {

// --- TColumn ------------------------------------------------------------------------

TColumn::TColumn(TDBGrid *grid, QString fieldName)
    : m_grid(grid), m_fieldName(std::move(fieldName))
{
}

// The button is a child of the viewport, not of the column, so it has to be deleted here or it
// would outlive a removed column. The QPointer is null if Qt has already destroyed it, and
// deleting null does nothing.
TColumn::~TColumn() { delete m_button.data(); }

void TColumn::setFieldName(const QString &name)
{
    m_fieldName = name;
    m_grid->LayoutChanged();
}

// Tries the caption set by hand, then the field's display name, then the bare field name, which is
// what a column shows while the dataset is closed.
QString TColumn::TitleCaption() const
{
    if (!m_caption.isEmpty())
        return m_caption;
    if (db::Field *f = Field())
        return f->DisplayName();
    return m_fieldName;
}

void TColumn::setTitleCaption(const QString &caption)
{
    m_caption = caption;
    m_grid->LayoutChanged();
}

void TColumn::setWidth(int width)
{
    m_width = width;
    m_grid->LayoutChanged();
}

void TColumn::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    m_grid->LayoutChanged();
}

// Looked up by name at each call rather than stored, so a column keeps no pointer to a field of a
// dataset that was closed or replaced.
db::Field *TColumn::Field() const
{
    db::DataSet *ds = m_grid->dataSet();
    return ds && ds->Active() ? ds->FindField(m_fieldName) : nullptr;
}

// Counts hidden columns too, so the result can differ from SelectedIndex(): with column 0 hidden,
// the column at Index() 1 is shown column 0. Gives -1 for a column that is not in the list.
int TColumn::Index() const
{
    for (int i = 0; i < m_grid->Columns.Count(); ++i)
        if (m_grid->Columns[i] == this)
            return i;
    return -1;
}

// --- columns ------------------------------------------------------------------------

TColumn *TDBGridColumns::operator[](int i) const
{
    if (i < 0 || i >= Count())
        throw db::Error(QStringLiteral("List index out of bounds (%1)").arg(i));
    return m_items[size_t(i)].get();
}

TColumn *TDBGridColumns::Add(const QString &fieldName)
{
    // The first persistent column replaces the whole default set, so TColumn pointers taken from
    // default columns are invalid afterwards. Later calls only append, and because each column is
    // held by its own unique_ptr, earlier pointers stay valid when the vector grows.
    if (m_default) {
        m_items.clear();
        m_default = false;
    }
    m_items.push_back(std::make_unique<TColumn>(m_grid, fieldName));
    m_grid->LayoutChanged();
    return m_items.back().get();
}

void TDBGridColumns::Clear()
{
    // Destroys the columns and their buttons; with m_default set again, the rebuild below makes
    // one column per field if the dataset is open.
    m_items.clear();
    m_default = true;
    m_grid->rebuildDefaultColumns();
}

// --- grid ----------------------------------------------------------------------------

TDBGrid::TDBGrid(QWidget *parent)
    : QTableView(parent), FocusEvents(this), Columns(this), m_model(new DataSetModel(this)),
      m_cells(new GridCellEditor(this, [this](int c) { return editableCell(c); }))
{
    declareOriginalClass(this, "TDBGrid");
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Qt's own item editing stays off because GridCellEditor does the editing in place.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(m_model, &DataSetModel::layoutNeeded, this, [this] { rebuildDefaultColumns(); });
    // These signals can also arrive while LayoutChanged() is at work; followDataSet() then leaves
    // the current record alone and only places the buttons.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { followDataSet(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { followDataSet(); });
    connect(m_model, &DataSetModel::currentRecordMoved, this, [this] { followDataSet(); });
    // Needs setModel() to have run, since that call creates the selection model connected here.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &c, const QModelIndex &p) { currentMoved(c, p); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeButtons(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeButtons(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeButtons(); });
    // A vertical scroll bar that comes or goes changes the width the columns share.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (ColumnAutoWidth && !m_rebuilding)
            fitColumns();
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // The model holds only shown columns, so the header's section number is an index into
        // shownColumns().
        TColumn *column = columnAt(section);
        if (column && OnTitleClick)
            Application::instance().Guard(this, [&] { OnTitleClick(column); });
    });
}

TDBGrid::~TDBGrid()
{
    // Done in the destructor's body, while Columns still exists: the editor's callback,
    // editableCell(), reads it, and members are destroyed after the body.
    m_cells->setDataSource(nullptr);
}

// Tells the cell editor which field a cell edits; an empty Cell means that it takes no typing. The
// grid, the column, the dataset and the field can each forbid it, and blob fields are never edited
// in place.
GridCellEditor::Cell TDBGrid::editableCell(int modelColumn) const
{
    TColumn *column = columnAt(modelColumn);
    db::DataSet *ds = dataSet();
    if (ReadOnly || !column || column->ReadOnly || !ds || !ds->CanModify())
        return {};
    db::Field *f = column->Field();
    if (!f || f->ReadOnly || f->IsBlob())
        return {};
    return {f, false, false};
}

db::DataSource *TDBGrid::DataSource() const { return m_model->dataSource(); }

void TDBGrid::setDataSource(db::DataSource *source)
{
    m_cells->setDataSource(source);
    m_model->setDataSource(source);
    // Needed with persistent columns too: the column list then stays, but titles and default
    // widths depend on the new dataset's fields.
    rebuildDefaultColumns();
}

db::DataSet *TDBGrid::dataSet() const { return m_model->dataSet(); }

// With a closed dataset the default list becomes empty, so the grid shows no columns. Persistent
// columns are left as they are and only laid out again.
void TDBGrid::rebuildDefaultColumns()
{
    if (Columns.m_default) {
        Columns.m_items.clear();
        db::DataSet *ds = dataSet();
        if (ds && ds->Active())
            for (int i = 0; i < ds->FieldCount(); ++i)
                Columns.m_items.push_back(std::make_unique<TColumn>(this, ds->Fields[i]->FieldName()));
    }
    LayoutChanged();
}

std::vector<TColumn *> TDBGrid::shownColumns() const
{
    // The position in this list is the model's column number, as long as LayoutChanged() has run
    // since the last change of visibility. A column whose name matches no field is still shown;
    // only a field that exists and is not Visible hides it.
    std::vector<TColumn *> out;
    db::DataSet *ds = dataSet();
    for (const auto &c : Columns.m_items) {
        if (!c->Visible())
            continue;
        if (ds && ds->Active()) {
            db::Field *f = ds->FindField(c->FieldName());
            if (f && !f->Visible)
                continue;
        }
        out.push_back(c.get());
    }
    return out;
}

// As the original sizes a column without a width: the field's display
// width in characters (capped), never narrower than its title.
int TDBGrid::defaultWidth(const TColumn *column) const
{
    const QFontMetrics fm = fontMetrics();
    int chars = 10;
    if (db::Field *f = column->Field()) {
        if (f->DisplayWidth > 0)
            chars = f->DisplayWidth;
        else if (f->InheritsFrom(QStringLiteral("TStringField")))
            chars = f->Size() > 0 ? f->Size() : 30;
        else if (f->InheritsFrom(QStringLiteral("TDateTimeField")))
            chars = 18;
    }
    // A string field of Size 60 without a DisplayWidth counts as 40 characters; with a zero 7
    // pixels wide that gives 40 * 7 + 8 = 288, unless the title is wider.
    chars = std::clamp(chars, 4, 40);
    return std::max(fm.horizontalAdvance(QLatin1Char('0')) * chars, fm.horizontalAdvance(column->TitleCaption())) + 8;
}

void TDBGrid::LayoutChanged()
{
    if (m_rebuilding)
        return;
    // An open cell is given up first, because its column may move or vanish below.
    m_cells->cancel();
    m_rebuilding = true;
    // Read before setColumns() replaces the columns. The place is kept by position, not by field:
    // with shown column 2 current, hiding column 0 makes the former column 3 current.
    const int selected = SelectedIndex();
    QStringList names, titles;
    const auto shown = shownColumns();
    for (TColumn *c : shown) {
        names << c->FieldName();
        titles << c->TitleCaption();
    }
    m_model->setColumns(names, titles);
    fitColumns();
    m_rebuilding = false;
    // Has to come after m_rebuilding is cleared, or followDataSet() would not go to the dataset's
    // record.
    followDataSet();
    if (selected >= 0 && selected < int(shown.size()))
        setSelectedIndex(selected);
}

// Works in steps: each column gets its own or its default width, text columns then take up or give
// back the difference if ShareFreeWidth is set, and ColumnAutoWidth finally scales the columns to
// the viewport.
void TDBGrid::fitColumns()
{
    const auto shown = shownColumns();
    std::vector<int> widths, text;
    int used = 0;
    for (int i = 0; i < int(shown.size()); ++i) {
        const TColumn *c = shown[size_t(i)];
        widths.push_back(c->Width() > 0 ? c->Width() : defaultWidth(c));
        used += widths.back();
        const db::Field *f = c->Field();
        // Only string columns without a set width may stretch or shrink; when there are none, both
        // branches below are skipped.
        if (ShareFreeWidth && c->Width() <= 0 && f && f->InheritsFrom(QStringLiteral("TStringField")))
            text.push_back(i);
    }
    // Room for a vertical scroll bar is kept, so that its coming does not
    // push the last column under it.
    const int room = maximumViewportSize().width() - verticalScrollBar()->sizeHint().width() - 2;
    const int spare = room - used;
    if (!text.empty() && spare > 0) {
        // The remainder goes out one pixel each to the first columns, so nothing is lost in the
        // division: 10 spare pixels over three columns become 4, 3 and 3.
        for (size_t k = 0; k < text.size(); ++k)
            widths[size_t(text[k])] += spare / int(text.size()) + (int(k) < spare % int(text.size()) ? 1 : 0);
    } else if (!text.empty() && spare < 0) {
        // Too little room: text columns give up width in proportion to what
        // they have beyond their title, so that every title stays in sight.
        const QFontMetrics fm = fontMetrics();
        std::vector<int> slack;
        int total = 0;
        for (int i : text) {
            const int least = std::max(fm.horizontalAdvance(shown[size_t(i)]->TitleCaption()) + 16,
                                       fm.horizontalAdvance(QLatin1Char('0')) * 8);
            // A column already at or below its least width has no slack and so keeps its width.
            slack.push_back(std::max(0, widths[size_t(i)] - least));
            total += slack.back();
        }
        // Never takes more than the slack there is; if that is not enough, the columns stay wider
        // than the room.
        const int cut = std::min(-spare, total);
        // Rounds up so that the cuts reach the needed sum: a cut of 50 over slacks of 100 and 60
        // takes 32 and 19 pixels. As cut is at most total, no column loses more than its slack.
        // The test on total avoids a division by zero.
        for (size_t k = 0; k < text.size() && total > 0; ++k)
            widths[size_t(text[k])] -= int((qint64(cut) * slack[k] + total - 1) / total);
    }
    if (ColumnAutoWidth && used > 0) {
        // The whole width, less a scroll bar only while one shows.
        QScrollBar *bar = verticalScrollBar();
        const int width = maximumViewportSize().width() -
                          (bar->maximum() > bar->minimum() ? bar->sizeHint().width() : 0);
        int given = 0;
        for (size_t i = 0; i < widths.size(); ++i) {
            // The last column takes what is left instead of its own share, so rounding leaves no
            // gap: three columns of 100 in 400 pixels become 133, 133 and 134. The product is
            // computed in 64 bits to avoid overflow.
            const int share = i + 1 < widths.size() ? int(qint64(widths[i]) * width / used) : width - given;
            // No column goes below 8 pixels, so in a very narrow grid the sum may exceed the
            // width.
            widths[i] = std::max(share, 8);
            given += widths[i];
        }
    }
    for (int i = 0; i < int(widths.size()); ++i)
        setColumnWidth(i, widths[size_t(i)]);
    placeButtons();
}

// Runs after each scroll, resize, column change or move of the current cell, since the buttons are
// plain child widgets that do not follow the cells by themselves. Each button is made the first
// time its column is found with a handler.
void TDBGrid::placeButtons()
{
    const auto shown = shownColumns();
    const QModelIndex current = currentIndex();
    for (const auto &c : Columns.m_items) {
        if (!c->OnButtonClick) {
            if (c->m_button)
                c->m_button->hide();
            continue;
        }
        if (!c->m_button) {
            auto *b = new QToolButton(viewport());
            b->setObjectName(c->FieldName() + QStringLiteral("_Button"));
            b->setText(QStringLiteral("..."));
            // Without focus of its own, a click on the button leaves the focus where it was.
            b->setFocusPolicy(Qt::NoFocus);
            b->setCursor(Qt::ArrowCursor);
            // The captured pointer cannot outlive its column, because ~TColumn() deletes the
            // button and with it this connection.
            TColumn *column = c.get();
            connect(b, &QToolButton::clicked, this, [this, column] { pressButton(column); });
            c->m_button = b;
        }
        const auto at = std::find(shown.begin(), shown.end(), c.get());
        QRect cell;
        if (at != shown.end() && current.isValid())
            cell = visualRect(m_model->index(current.row(), int(at - shown.begin())));
        // An empty rectangle stands for a hidden column or no current row; a cell scrolled out of
        // sight fails the second test.
        if (cell.isEmpty() || !cell.intersects(viewport()->rect())) {
            c->m_button->hide();
            continue;
        }
        // Square unless the cell is narrower than it is high. QRect::right() is the last pixel
        // inside, hence the + 1: a cell at x 100, 80 wide and 20 high, gets a button from 160 to
        // 179.
        const int side = std::min(cell.height(), cell.width());
        c->m_button->setGeometry(cell.right() + 1 - side, cell.top(), side, cell.height());
        c->m_button->show();
        c->m_button->raise();
    }
}

void TDBGrid::pressButton(TColumn *column)
{
    if (!column || !column->OnButtonClick)
        return;
    // The button's cell becomes the current one, as a click there makes it.
    const auto shown = shownColumns();
    const auto at = std::find(shown.begin(), shown.end(), column);
    // The handler receives the grid, not the column, so SelectedIndex() must already point at this
    // one. A column that is not shown keeps the selection as it is, and its handler still runs.
    if (at != shown.end() && SelectedIndex() != int(at - shown.begin()))
        setSelectedIndex(int(at - shown.begin()));
    Application::instance().Guard(this, [&] { column->OnButtonClick(this); });
}

void TDBGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // Only these two modes depend on the grid's width. The open editor and the buttons are placed
    // afterwards, when the column widths are final.
    if ((ShareFreeWidth || ColumnAutoWidth) && !m_rebuilding)
        fitColumns();
    m_cells->place();
    placeButtons();
}

int TDBGrid::FieldCount() const { return m_model->columnCount(); }

int TDBGrid::SelectedIndex() const
{
    return currentColumn(*this, *m_model);
}

void TDBGrid::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_model->columnCount())
        return;
    // Comes before the row check, so the model is told the column even when there is no row to
    // make current.
    m_model->keepColumn(index);
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (m_model->rowCount() == 0)
        return;
    // currentMoved() runs inside setCurrentIndex() and passes this flag on, so it has to be set
    // before the call and cleared after it.
    m_syncing = true;
    setCurrentIndex(m_model->index(row, index));
    m_syncing = false;
}

TColumn *TDBGrid::columnAt(int modelColumn) const
{
    // Any number outside the shown columns gives nullptr, including the -1 of an invalid index.
    const auto shown = shownColumns();
    return modelColumn >= 0 && modelColumn < int(shown.size()) ? shown[size_t(modelColumn)] : nullptr;
}

db::Field *TDBGrid::SelectedField() const
{
    TColumn *c = columnAt(SelectedIndex());
    return c ? c->Field() : nullptr;
}

bool TDBGrid::clickTitle(const QString &fieldName)
{
    const auto shown = shownColumns();
    for (int i = 0; i < int(shown.size()); ++i)
        if (shown[size_t(i)]->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) {
            // Emits the header's own signal, so the call takes the same path as a mouse click,
            // guard included. True means that the column was found, not that a handler ran.
            emit horizontalHeader()->sectionClicked(i);
            return true;
        }
    return false;
}

void TDBGrid::followDataSet()
{
    // While columns are being replaced the view and the model may not agree yet; LayoutChanged()
    // calls this again when it is done.
    if (!m_rebuilding)
        showDataSetRecord(*this, *m_model, dataSet(), m_syncing);
    placeButtons();
}

void TDBGrid::currentMoved(const QModelIndex &current, const QModelIndex &previous)
{
    moveDataSetToRow(*this, dataSet(), current, previous, m_syncing);
    placeButtons();
}

void TDBGrid::keyPressEvent(QKeyEvent *event)
{
    // An open cell takes the keys sent to the grid; those it lets through are the grid's.
    const bool editing = m_cells->isEditing();
    if (editing && m_cells->viewKey(event))
        return;
    if (OnKeyDown) {
        // A handler takes the key away from the grid by setting this copy to 0, and a failed
        // handler does the same. Any other new value has no effect, as the code below reads the
        // event itself.
        int key = event->key();
        const bool ok = Application::instance().Guard(this, [&] { OnKeyDown(this, key, event->modifiers()); });
        if (!ok || key == 0)
            return;
    }
    // The keypad flag is ignored, but F3 with Shift, Ctrl or Alt does not press the button.
    if (event->key() == Qt::Key_F3 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        TColumn *column = columnAt(SelectedIndex());
        if (column && column->OnButtonClick) {
            pressButton(column);
            return;
        }
    }
    // Without an open cell the editor gets the key only now, so OnKeyDown and F3 come before a key
    // that would start typing. Testing the earlier state keeps a key the open cell let through
    // from being offered twice.
    if (!editing && m_cells->viewKey(event))
        return;
    QTableView::keyPressEvent(event);
}

void TDBGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // Composed input, such as accented letters or text from an input method, arrives here instead
    // of as key presses, and the cell editor has first call on it.
    if (!m_cells->viewText(event))
        QTableView::inputMethodEvent(event);
}

void TDBGrid::mousePressEvent(QMouseEvent *event)
{
    // A cell whose text was refused keeps the cursor.
    if (m_cells->isEditing())
        return;
    QTableView::mousePressEvent(event);
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click on a cell that takes typing opens its editor.
    if (m_cells->isEditing() || (indexAt(event->position().toPoint()) == currentIndex() && m_cells->begin()))
        return;
    // Reached only if no cell is open and none could be opened, so OnDblClick does not run for a
    // double click that starts typing.
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick)
        Application::instance().Guard(this, [&] { OnDblClick(this); });
}

} // namespace vexor::ui
