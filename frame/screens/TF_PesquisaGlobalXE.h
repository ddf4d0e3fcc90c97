#pragma once
// TF_PesquisaGlobal5 over another data-access stack (instance
// F_PesquisaGlobalXE; nothing in the module opens it): the statement runs in
// `query` on the alias "DBXConnection" (which the module does not make: the
// host registers it on its connection; without it the open fails with
// "Database 'DBXConnection' not found"); the grid shows the memory dataset
// `cdsMain`, which its provider `dspMain` refills from `query` at every
// reopen. Column list, result and ROWID hiding read `cdsMain`.
#include "frame/screens/TF_PesquisaGlobal5.h"

#include <QPointer>

namespace vexor::db {
class MemoryDataset;
}

namespace vexor::frame {

// The dataset provider: fills a memory dataset from its query.
class TDataSetProvider : public QObject {
    Q_OBJECT
public:
    explicit TDataSetProvider(QObject *parent = nullptr);
    QPointer<db::Query> DataSet;
    // Runs the query and copies every row into `target`, which ends open.
    void fill(db::MemoryDataset &target);
};

class TF_PesquisaGlobalXE : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobalXE(QWidget *owner = nullptr);
    ~TF_PesquisaGlobalXE() override;

    db::Query *query;
    TDataSetProvider *dspMain;
    db::MemoryDataset *cdsMain;
    QString ProviderName = QStringLiteral("dspMain");

    virtual void cdsMainAfterOpen(db::DataSet &DataSet);
    QStringList statement() const override;

protected:
    void setStatement(const QStringList &entries) override;
    void reopen() override;
    void closeRows() override;
    db::DataSet &rows() const override;
};

extern TF_PesquisaGlobalXE *F_PesquisaGlobalXE;

} // namespace vexor::frame
