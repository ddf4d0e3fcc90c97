#pragma once
// The criteria filter: the user lists conditions (connector, column,
// operator word, one or two values) in a control grid; on OK they become the
// WHERE block of the caller's query, which is tested first with a condition
// that returns no rows and only then put into the query and reopened.
//
// One use per dialog: the caller creates it, fills Q_Criterio with the
// criteria kept from the last applied filter, calls Filtro, reads OK (and,
// when True, Q_Criterio) and releases it.
//
// Values reach the statement as literals by the kind of the column: text
// between apostrophes (apostrophes doubled), dates as TO_DATE('dd/mm/yyyy',
// 'DD-MM-YYYY'), anything else only when it is a decimal number; an IN list
// only when each item is a decimal number or a quoted text. A refused value
// or a failed test shows "Erro no Critério de Seleção!"; a value of a date
// column that is no date shows "Data Inválida!" and aborts silently. Either
// way the caller's query is not touched and OK stays False.
#include "platform/db/FieldType.h"
#include "platform/db/Variant.h"
#include "platform/ui/Form.h"

#include <QStringList>

#include <utility>
#include <vector>

class QLabel;

namespace vexor::db {
class DataSet;
class DataSource;
class Query;
class UpdateSQL;
} // namespace vexor::db

namespace vexor::ui {
class SpeedButton;
class TBevel;
class TDBComboBox;
class TDBCtrlGrid;
class TDBEdit;
class TDBNavigator;
class TPanel;
class TToolBar;
} // namespace vexor::ui

namespace vexor::frame {

// The twelve operator words, as the operator list offers them (sorted).
QStringList criterionOperators();

class TF_FiltroGlobal2 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget *owner = nullptr);
    ~TF_FiltroGlobal2() override;

    ui::TPanel *Panel_ToolBar;
    ui::TToolBar *ToolBar1;
    ui::SpeedButton *B_OK;
    ui::SpeedButton *B_Cancela;
    ui::TBevel *Bevel_Panel;
    ui::TPanel *Panel1;
    QLabel *Label1, *Label2, *Label3, *Label4;
    ui::TDBNavigator *DBNavigator1;
    ui::TDBCtrlGrid *DBCtrlGrid1;
    ui::TDBComboBox *DBComboBox3; // CONECTOR
    ui::TDBComboBox *DBComboBox1; // CAMPO
    ui::TDBComboBox *DBComboBox2; // OPERADOR
    ui::TDBEdit *DBEdit1;         // VALOR1
    ui::TDBEdit *DBEdit2;         // VALOR2

    db::Query *Q_Criterio;
    db::UpdateSQL *Upd_Criterio;
    db::DataSource *DS_Criterio;
    db::Query *QryTeste;

    // True when the last Filtro put a new statement into the query and opened it.
    bool OK = false;

    // Shows the dialog over Q_Criterio's criteria and, on OK, rebuilds
    // MTable's WHERE block. Errors opening MTable after a passed test go on
    // to the caller (MTable then holds the new statement, closed).
    void Filtro(db::Query &MTable);

    virtual void B_OK1Click(QObject *Sender);
    virtual void B_Cancela1Click(QObject *Sender);
    virtual void Q_CriterioAfterInsert(db::DataSet &DataSet);
    virtual void DBEdit1Click(QObject *Sender);
    virtual void DBEdit2Click(QObject *Sender);
    virtual void DBComboBox2Change(QObject *Sender);

protected:
    bool FilterEvent(QObject *watched, QEvent *event) override;

private:
    bool TestaCriterio(db::Query &Query);
    QString operatorNow() const;
    // The criterion's entry; false (nothing written) when a value is refused.
    bool criterionEntry(db::Query &MTable, bool first, QString &entry);
    void giveParameters(db::Query &Query) const;

    QString CampoDefault;
    std::vector<std::pair<db::FieldType, db::Variant>> ParametersValues;
};

} // namespace vexor::frame
