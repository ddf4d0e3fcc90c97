/*
 * Connects the general look-up to its own query and adds the search button to the tool bar. Open
 * hands the caller's SELECT and defaults to the base's run, which reaches the query through the
 * overrides at the end. The query's AfterOpen event hides the ROWID columns once its rows are
 * open. A subclass can leave out the query and list another dataset, provided it replaces the
 * overrides that use it.
 */
#include "frame/screens/TF_PesquisaGlobal5.h"

#include "frame/screens/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"

namespace vexor::frame {

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace {
// Made at load, possibly before this unit's dynamic initializers ran: plain data.
constexpr const char *kOperators5[] = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};

// The order is part of the interface, because callers pass DefaultOperator as a position counted
// from 1: 3 means "Contendo" and 4 means "=".
QStringList operators()
{
    QStringList list;
    for (const char *op : kOperators5)
        list << QString::fromUtf8(op);
    return list;
}
} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *owner)
    : TF_PesquisaGlobal5(owner, true)
{
}

// With ownQuery false, Query stays null and DataSource1 gets no dataset here. The subclass must
// then connect its own dataset and override statement, setStatement, reopen, closeRows and rows,
// all of which dereference Query in this class.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *owner, bool ownQuery)
    : PesquisaGlobalBase(owner, operators()), Query(nullptr)
{
    declareOriginalClass(this, "TF_PesquisaGlobal5", "TForm");
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    ToolButton1 = new ui::TToolSeparator(ToolBar2);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolBar2->addControl(ToolButton1);
    B_Localiza = makeToolButton(ToolBar2, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                QStringLiteral("Localiza um registro"));
    ToolBar2->addControl(B_Localiza);
    // Starts disabled because the search text starts out with nothing to look for.
    B_Localiza->setEnabled(false);
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };
    if (ownQuery) {
        Query = new db::Query(this);
        Query->setObjectName(QStringLiteral("Query"));
        Query->setDatabaseName(QStringLiteral("Data_Base"));
        // Set before the query can be opened, so the first listing has its ROWID columns hidden
        // too.
        Query->AfterOpen = [this](db::DataSet &ds) { QueryAfterOpen(ds); };
        DataSource1->setDataSet(Query);
    }
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

db::Variant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                     pgStyle Style, const QString &OrderField)
{
    return run(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::DataSet &)
{
    hideRowIdColumns();
}

QStringList TF_PesquisaGlobal5::statement() const { return Query->SQL.items(); }
void TF_PesquisaGlobal5::setStatement(const QStringList &entries) { Query->SQL.setItems(entries); }

// Closing first makes the query run again with the present statement instead of staying on the
// rows already fetched.
void TF_PesquisaGlobal5::reopen()
{
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal5::closeRows() { Query->Close(); }
db::DataSet &TF_PesquisaGlobal5::rows() const { return *Query; }
ui::SpeedButton *TF_PesquisaGlobal5::searchButton() const { return B_Localiza; }

} // namespace vexor::frame
