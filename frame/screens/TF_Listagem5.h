#pragma once
// The run-time listing of a grid: one report column per grid column (title,
// width, the grid's dataset), built by CriaRelatorio from a plain data grid,
// a table view or a banded table view.
//
// Columns are appended left to right, each 10 units after the last one kept.
// The first column that passes the portrait band turns the page to landscape
// and moves the four footer elements 328 units right (once per report); a
// column that passes the landscape band is left out and the next ones are
// still tried. Alignment: right for numeric fields; a view also right-aligns
// text and date-time fields (not date fields).
#include "frame/screens/TF_Relatorio_Default5.h"

#include <QStringList>

namespace vexor::db {
class DataSet;
class Field;
} // namespace vexor::db

namespace vexor::ui {
class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;
} // namespace vexor::ui

namespace vexor::frame {

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject *owner = nullptr);
    ~TF_Listagem5() override;

    report::TQRBand *ColumnHeaderBand1;
    report::TQRBand *DetailBand1;

    void CriaRelatorio(ui::TDBGrid *Grid);
    void CriaRelatorio(ui::TcxGridDBTableView *cxGridTV);
    void CriaRelatorio(ui::TcxGridDBBandedTableView *cxGridBDTV);

    // The fields of the columns kept, left to right.
    QStringList columnFields() const;

    // The footer shift when the page turns to landscape.
    static constexpr double kFooterShift = 328;

private:
    void addColumn(const QString &title, const QString &fieldName, int width, bool fromView);

    bool m_footerShifted = false;
};

// The global the browse screen builds its listing in.
extern TF_Listagem5 *F_Listagem5;

// F_Listagem5 for one listing: built (and adopted by the application) on
// construction, cleared and deleted when the scope ends.
class ListagemScope {
public:
    ListagemScope();
    ~ListagemScope();
    ListagemScope(const ListagemScope &) = delete;
    ListagemScope &operator=(const ListagemScope &) = delete;
};

} // namespace vexor::frame
