#pragma once
// The module's general look-up (instance F_PesquisaGlobal5, made at load):
// the caller's SELECT wrapped as a sub-query on "Data_Base", an optional
// first order, a search on one column, and one column of the chosen row back.
// Operators, counted from 1 by DefaultOperator: "Iniciado", "Finalizado",
// "Contendo", "=", "<", "<=", ">", ">=", "<>". The search button B_Localiza
// sits in the tool bar, enabled while the search text is not empty (F3
// clicks it all the same). One row found presses OK; several make the first
// current and stop silently. ROWID columns leave the column list and the grid.
#include "frame/screens/PesquisaGlobalBase.h"

namespace vexor::ui {
class TToolSeparator;
}

namespace vexor::frame {

class TF_PesquisaGlobal5 : public PesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *owner = nullptr);
    ~TF_PesquisaGlobal5() override;

    ui::TToolSeparator *ToolButton1;
    ui::SpeedButton *B_Localiza;
    db::Query *Query;

    db::Variant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                     const QString &OrderField);

    virtual void QueryAfterOpen(db::DataSet &DataSet);
    QStringList statement() const override;

protected:
    // For TF_PesquisaGlobalXE, which lists its rows from another dataset.
    TF_PesquisaGlobal5(QWidget *owner, bool ownQuery);

    void setStatement(const QStringList &entries) override;
    void reopen() override;
    void closeRows() override;
    db::DataSet &rows() const override;
    ui::SpeedButton *searchButton() const override;
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;

} // namespace vexor::frame
