/*
 * Shows a window of m_rowCount records starting at m_top, with one live panel of controls laid
 * over the current record and the other rows painted from the dataset's values. Signals from the
 * data source lead to follow(), which fetches records, moves m_top until the current record is in
 * view, sets the scroll bar and places the panel. Scrolling changes only m_top, whereas a click
 * moves the dataset itself, whose signals then bring the grid up to date. Records count from 0
 * here, but the dataset's RecNo counts from 1.
 */
#include "platform/ui/TDBCtrlGrid.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/TDBComboBox.h"
#include "platform/ui/TDBEdit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>

namespace vexor::ui {

namespace {
// The field a control on the panel shows, if it is data-aware.
db::Field *fieldOf(QWidget *w)
{
    if (auto *e = qobject_cast<TDBEdit *>(w))
        return e->Field();
    if (auto *c = qobject_cast<TDBComboBox *>(w))
        return c->Field();
    return nullptr;
}

QString textOf(const db::DataSet &ds, int record, const db::Field &field)
{
    // Reads the value by record number, so painting other rows does not move the dataset's current
    // record.
    QString s = db::VarToStr(ds.valueAt(record, field.Index()));
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}
} // namespace

TDBCtrlGrid::TDBCtrlGrid(QWidget *parent)
    : QWidget(parent), m_panel(new QWidget(this)), m_scroll(new QScrollBar(Qt::Vertical, this))
{
    declareOriginalClass(this, "TDBCtrlGrid", "TWinControl");
    m_panel->setObjectName(QStringLiteral("Panel"));
    m_panel->setAutoFillBackground(true);
    QPalette p = m_panel->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Highlight).lighter(190));
    m_panel->setPalette(p);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int v) {
        // Values set by follow() are ignored here. A move by the user shifts the view and leaves
        // the current record alone, so the live panel may scroll out of sight.
        if (m_following)
            return;
        m_top = v;
        placePanel();
        update();
    });
}

TDBCtrlGrid::~TDBCtrlGrid() = default;

void TDBCtrlGrid::setDataSource(db::DataSource *source)
{
    // Drops every connection from the old source to the grid, or its changes would go on moving
    // this view.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        for (auto signal : {&db::DataSource::activeChanged, &db::DataSource::stateChanged,
                            &db::DataSource::dataSetChanged, &db::DataSource::layoutChanged})
            connect(source, signal, this, &TDBCtrlGrid::follow);
        connect(source, &db::DataSource::dataSetScrolled, this, [this](int) { follow(); });
        connect(source, &db::DataSource::recordChanged, this, [this] { update(); });
    }
    // Reaches the controls that are on the panel now, nested ones included, so lay them out before
    // setting the source.
    for (QWidget *w : m_panel->findChildren<QWidget *>()) {
        if (auto *e = qobject_cast<TDBEdit *>(w))
            e->setDataSource(source);
        else if (auto *c = qobject_cast<TDBComboBox *>(w))
            c->setDataSource(source);
    }
    follow();
}

void TDBCtrlGrid::setRowCount(int rows)
{
    m_rowCount = qMax(1, rows);
    updateGeometry();
    follow();
}

void TDBCtrlGrid::setPanelHeight(int height)
{
    // The lower limit also keeps the height from being zero, since mousePressEvent divides by it.
    m_panelHeight = qMax(8, height);
    updateGeometry();
    follow();
}

QSize TDBCtrlGrid::sizeHint() const
{
    return {m_panel->childrenRect().right() + 8 + m_scroll->sizeHint().width(), m_rowCount * m_panelHeight + 2};
}

db::DataSet *TDBCtrlGrid::dataSet() const
{
    db::DataSet *ds = m_source ? m_source->DataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

int TDBCtrlGrid::currentRecord() const
{
    db::DataSet *ds = dataSet();
    if (!ds)
        return -1;
    // While inserting or editing there is a current record even if the dataset counts as empty;
    // otherwise an empty dataset gives -1.
    if (ds->State() == db::dsInsert || ds->State() == db::dsEdit || !ds->IsEmpty())
        return ds->RecNo() - 1;
    return -1;
}

int TDBCtrlGrid::recordCount() const
{
    db::DataSet *ds = dataSet();
    return ds ? ds->fetchedRecordCount() : 0;
}

int TDBCtrlGrid::PanelIndex() const
{
    const int cur = currentRecord();
    // Not limited to the rows on view: after scrolling it can be negative or reach m_rowCount,
    // which placePanel checks.
    return cur < 0 ? -1 : cur - m_top;
}

void TDBCtrlGrid::follow()
{
    db::DataSet *ds = dataSet();
    if (ds && ds->canFetchMore())
        ds->fetchMore(m_top + m_rowCount + 1 - ds->fetchedRecordCount());
    const int cur = currentRecord();
    // Moves the view by the least that shows the current record. With three rows, m_top 2 and
    // current record 7, m_top becomes 5 and rows 5 to 7 show.
    if (cur >= 0) {
        if (cur < m_top)
            m_top = cur;
        else if (cur >= m_top + m_rowCount)
            m_top = cur - m_rowCount + 1;
    }
    // Keeps the last page full: 10 records in three rows allow m_top up to 7, and fewer records
    // than rows give 0.
    m_top = qMax(0, qMin(m_top, qMax(0, recordCount() - m_rowCount)));
    if (cur >= 0 && cur < m_top)
        m_top = cur;
    // Changing the range or value makes the scroll bar emit valueChanged; the flag keeps that
    // handler from acting on a half-updated state.
    m_following = true;
    m_scroll->setRange(0, qMax(0, recordCount() - m_rowCount));
    m_scroll->setPageStep(m_rowCount);
    m_scroll->setValue(m_top);
    m_following = false;
    placePanel();
    update();
}

void TDBCtrlGrid::placePanel()
{
    const int w = width() - m_scroll->sizeHint().width();
    m_scroll->setGeometry(w, 0, m_scroll->sizeHint().width(), height());
    const int index = PanelIndex();
    // With no record the panel still shows, empty, so a new row can be started.
    const int row = dataSet() && recordCount() == 0 && currentRecord() < 0 ? 0 : index;
    // The current record is scrolled out of view, or there is none, so the live controls must not
    // cover another record's row.
    if (row < 0 || row >= m_rowCount) {
        m_panel->hide();
        return;
    }
    m_panel->setGeometry(0, row * m_panelHeight, w, m_panelHeight);
    m_panel->setEnabled(dataSet() != nullptr);
    m_panel->show();
}

void TDBCtrlGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanel();
}

QString TDBCtrlGrid::panelText(int panel, const QString &controlName) const
{
    auto *w = m_panel->findChild<QWidget *>(controlName);
    db::DataSet *ds = dataSet();
    db::Field *f = w ? fieldOf(w) : nullptr;
    const int record = m_top + panel;
    // Only fetched records can be read. An unknown control name, or a control without a field,
    // also gives an empty text.
    if (!ds || !f || record < 0 || record >= ds->fetchedRecordCount())
        return {};
    return textOf(*ds, record, *f);
}

void TDBCtrlGrid::paintEvent(QPaintEvent *)
{
    // Painting never raises into Qt: a record that cannot be read is left blank.
    Application::instance().Guard(this, [this] { paintPanels(); });
}

void TDBCtrlGrid::paintPanels()
{
    QPainter painter(this);
    const int w = width() - m_scroll->sizeHint().width();
    painter.fillRect(QRect(0, 0, w, height()), palette().color(QPalette::Window));
    db::DataSet *ds = dataSet();
    const int current = PanelIndex();
    for (int row = 0; row < m_rowCount; ++row) {
        const QRect band(0, row * m_panelHeight, w, m_panelHeight);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(band.bottomLeft(), band.bottomRight());
        const int record = m_top + row;
        // The live panel covers the current row, so it is not painted; rows past the fetched
        // records get only their dividing line.
        if (!ds || row == current || record >= ds->fetchedRecordCount())
            continue;
        for (QWidget *c : m_panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Control positions are relative to the panel, so shifting them by the row's corner
            // puts the drawing where the live control would be: y 2 in row 2 at height 24 gives y
            // 50.
            const QRect r = c->geometry().translated(band.topLeft());
            db::Field *f = fieldOf(c);
            QStyleOptionFrame frame;
            frame.rect = r;
            frame.lineWidth = 1;
            frame.palette = palette();
            frame.state = QStyle::State_Sunken;
            // Controls without a field get neither frame nor text on the painted rows.
            if (f)
                style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
            painter.setPen(palette().color(QPalette::Text));
            const QString text = f ? textOf(*ds, record, *f) : QString();
            painter.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        }
    }
}

void TDBCtrlGrid::clickPanel(int panel)
{
    Application::instance().Guard(this, [&] {
        db::DataSet *ds = dataSet();
        if (!ds || panel < 0 || panel >= m_rowCount)
            return;
        const int record = m_top + panel;
        if (record >= ds->fetchedRecordCount())
            return;
        const int cur = currentRecord();
        // MoveBy takes a distance, not a position: with m_top 5 and current record 5, a click on
        // panel 2 means record 7 and a move of 2. Without a current record nothing moves.
        if (cur >= 0 && record != cur)
            ds->MoveBy(record - cur);
    });
}

void TDBCtrlGrid::mousePressEvent(QMouseEvent *event)
{
    // Whole division turns the height into a row; a click below the last row gives a number that
    // clickPanel turns down.
    clickPanel(int(event->position().y()) / m_panelHeight);
    QWidget::mousePressEvent(event);
}

void TDBCtrlGrid::wheelEvent(QWheelEvent *event)
{
    // Qt reports 120 for a usual wheel notch, and smaller movements come out as 0 steps. Turning
    // up is positive, hence the minus below; the scroll bar keeps the value in range.
    const int steps = event->angleDelta().y() / 120;
    if (steps)
        m_scroll->setValue(m_scroll->value() - steps);
    // Accepted even without a step, so the wheel does not also scroll a parent widget.
    event->accept();
}

} // namespace vexor::ui
