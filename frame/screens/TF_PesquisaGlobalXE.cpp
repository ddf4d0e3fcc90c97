/*
 * Keeps the look-up of TF_PesquisaGlobal5 but puts a memory dataset between the query and the
 * grid. On a reopen the provider runs the query, copies its rows into cdsMain and closes the
 * query, so the user browses a copy. The statement overrides address the query, while rows gives
 * the base the copy.
 */
#include "frame/screens/TF_PesquisaGlobalXE.h"

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/ui/OriginalClass.h"

namespace vexor::frame {

TF_PesquisaGlobalXE *F_PesquisaGlobalXE = nullptr;

TDataSetProvider::TDataSetProvider(QObject *parent)
    : QObject(parent)
{
    ui::declareOriginalClass(this, "TDataSetProvider");
}

// DataSet is a QPointer, so a query that has been destroyed reads as null and gives the same error
// as one never assigned. Closing before opening forces a fresh run.
void TDataSetProvider::fill(db::MemoryDataset &target)
{
    if (!DataSet)
        throw db::Error(QStringLiteral("Missing data provider or data packet"));
    DataSet->Close();
    DataSet->Open();
    target.CopyFrom(*DataSet);
    DataSet->Close();
}

// Passing false keeps the inherited Query null. It is a different member from `query`, which
// differs only in the case of its first letter.
TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(QWidget *owner)
    : TF_PesquisaGlobal5(owner, false)
{
    declareOriginalClass(this, "TF_PesquisaGlobalXE", "TForm");
    setObjectName(QStringLiteral("F_PesquisaGlobalXE"));
    query = new db::Query(this);
    query->setObjectName(QStringLiteral("query"));
    query->setDatabaseName(QStringLiteral("DBXConnection"));
    dspMain = new TDataSetProvider(this);
    dspMain->setObjectName(QStringLiteral("dspMain"));
    dspMain->DataSet = query;
    cdsMain = new db::MemoryDataset(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    cdsMain->AfterOpen = [this](db::DataSet &ds) { cdsMainAfterOpen(ds); };
    DataSource1->setDataSet(cdsMain);
}

TF_PesquisaGlobalXE::~TF_PesquisaGlobalXE() = default;

// Takes the place of QueryAfterOpen, which is connected only when the parent class makes its own
// query.
void TF_PesquisaGlobalXE::cdsMainAfterOpen(db::DataSet &) { hideRowIdColumns(); }

QStringList TF_PesquisaGlobalXE::statement() const { return query->SQL.items(); }
void TF_PesquisaGlobalXE::setStatement(const QStringList &entries) { query->SQL.setItems(entries); }

void TF_PesquisaGlobalXE::reopen()
{
    // The old copy is closed before the query runs, so rows of an earlier statement are not left
    // on show if the run fails.
    cdsMain->Close();
    dspMain->fill(*cdsMain);
}

void TF_PesquisaGlobalXE::closeRows()
{
    cdsMain->Close();
    // The provider normally closes the query itself, but an error during the copy can leave it
    // open.
    query->Close();
}

db::DataSet &TF_PesquisaGlobalXE::rows() const { return *cdsMain; }

} // namespace vexor::frame
