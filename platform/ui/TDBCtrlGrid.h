#pragma once
// The control grid (TDBCtrlGrid): one panel per record, RowCount panels on
// view, one above the other. The controls the screen puts on Panel() edit
// the current record; the other panels show the same controls' fields for
// their records, drawn, not live. A click on another panel makes its record
// current; the wheel and the scroll bar move the records on view.
//
// Data-aware controls on the panel (TDBEdit, TDBComboBox) name their fields;
// the grid sets their data source to its own.
#include <QPointer>
#include <QWidget>

class QScrollBar;

#include "platform/db/DataSource.h"

namespace vexor::ui {

class TDBCtrlGrid : public QWidget {
    Q_OBJECT
public:
    explicit TDBCtrlGrid(QWidget *parent = nullptr);
    ~TDBCtrlGrid() override;

    db::DataSource *DataSource() const { return m_source; }
    void setDataSource(db::DataSource *source);

    int RowCount() const { return m_rowCount; }
    void setRowCount(int rows);
    int PanelHeight() const { return m_panelHeight; }
    void setPanelHeight(int height);

    // The panel the screen lays its controls on (the current record's).
    QWidget *Panel() const { return m_panel; }
    // 0-based record shown in the first panel.
    int TopRecord() const { return m_top; }
    // The panel (0-based, on view) holding the current record; -1 when none.
    int PanelIndex() const;
    // The text a panel shows for the control `name` (drawn panels and the current one alike).
    QString panelText(int panel, const QString &controlName) const;
    // Makes the record of a panel on view current, as a click does.
    void clickPanel(int panel);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    db::DataSet *dataSet() const;
    int currentRecord() const;
    int recordCount() const;
    void follow();
    void placePanel();
    void paintPanels();

    QPointer<db::DataSource> m_source;
    QWidget *m_panel;
    QScrollBar *m_scroll;
    int m_rowCount = 3;
    int m_panelHeight = 24;
    int m_top = 0;
    bool m_following = false;
};

} // namespace vexor::ui
