#pragma once
// A query on a database alias (the original engine's TQuery): the statement
// as a list of entries in SQL, named parameters, Open for rows, ExecSQL for
// anything else, and the dataset behaviour of DataSet.h.
//
//     db::Query q;                                // ad-hoc, without owner
//     q.setDatabaseName("Data_Base");
//     q.SQL.Add("select RAZAO_SOCIAL NOME from VEXOR_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
//     q.ParamByName("empresa")->setAsFloat(1);
//     q.Open();
//     QString nome = q.FieldByName("NOME")->AsString();
//
// The alias is looked up by name at Open/ExecSQL (Session::findDatabase,
// without regard to case); setConnection binds a query straight to a
// connection instead (host tools, tests). Changing SQL closes the query and
// re-reads the parameter names (values kept for names that stay).
//
// A statement the database refuses raises db::Error with the database's
// message and the statement; the query stays closed and usable. A parameter
// that was never given a value raises db::Error "Parameter 'X' not bound".
//
// Writing rows (Post without cached updates, ApplyUpdates with them) goes
// through UpdateObject (UpdateSQL.h) unless OnUpdateRecord handles it.
#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/db/StringList.h"

#include <QPointer>
#include <QString>

namespace vexor::db {

class Connection;
class Database;
class UpdateSQL;

class Query : public DataSet {
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);
    ~Query() override;

    const QString &DatabaseName() const;
    void setDatabaseName(const QString &name);   // closes the query
    // Binds the query to a connection, bypassing the alias (nullptr: back to DatabaseName).
    void setConnection(Connection *connection);
    // The alias named by DatabaseName; db::Error "Database 'X' not found" when none.
    Database &GetDatabase() const;

    StringList SQL;
    QString Text() const { return SQL.Text(); }

    db::Params Params;
    Param *ParamByName(const QString &name) const { return Params.ParamByName(name); }
    int ParamCount() const { return Params.Count(); }

    // Resolves the alias and translates the statement now; Open/ExecSQL do it when needed.
    void Prepare();
    void UnPrepare();
    bool Prepared() const;

    // Runs the statement without reading rows; RowsAffected gives the count of
    // the last statement run.
    void ExecSQL();
    int RowsAffected() const;

    UpdateSQL *UpdateObject() const;
    void setUpdateObject(UpdateSQL *updateObject);   // also sets its DataSet

    // The connection the query runs on (resolving the alias; may open it).
    Connection &connection() const;
    // Runs on the same alias or connection as `other` (update objects).
    void useConnectionOf(const Query &other);

protected:
    std::vector<FieldDef> openSource() override;
    bool fetchSourceRow(RowWriter &row) override;
    void closeSource() override;
    void sourceExhausted() override;
    bool sourceHasMore() const override;
    std::shared_ptr<TransactionToken> currentTransactionToken() const override;
    void applySource(UpdateKind kind) override;
    bool canModifyWithoutCache() const override;
    bool writesOnPost() const override { return true; }

private:
    friend class UpdateSQL;
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vexor::db
