#pragma once
// The look-up of TF_PesquisaGlobal5 with these differences (instance
// F_PesquisaGlobal2): no order field; operators "Contendo", "Iniciado",
// "Finalizado", then the six comparisons; the search button B_Pesquisa
// ("&Pesquisar") stands in the search panel, always enabled; Enter anywhere
// in the search panel searches and moves to the grid; a search never presses
// OK nor stops; ROWID is listed and shown; Enter in the grid presses OK
// (also through DBGrid1KeyDown); the dialog is centred on the screen.
#include "frame/screens/PesquisaGlobalBase.h"

namespace vexor::frame {

class TF_PesquisaGlobal2 : public PesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *owner = nullptr);
    ~TF_PesquisaGlobal2() override;

    ui::SpeedButton *B_Pesquisa;
    db::Query *Query;

    db::Variant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void Word_SearchChange(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    virtual void DBGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    QStringList statement() const override;

protected:
    void setStatement(const QStringList &entries) override;
    void reopen() override;
    void closeRows() override;
    db::DataSet &rows() const override;
    ui::SpeedButton *searchButton() const override { return B_Pesquisa; }
    bool hidesRowId() const override { return false; }
    bool stepsAfterSearch() const override { return false; }
    void showEvent(QShowEvent *event) override;
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;

} // namespace vexor::frame
