/*
 * Runs the statement text on a connection and supplies the result to DataSet row by row. The
 * connection comes from a handle when one was set, otherwise from the database name. openSource
 * describes the columns and registers a drain with the connection, fetchSourceRow turns each
 * driver row into cells, and sourceExhausted lets the cursor go, which can happen while the
 * dataset stays open. Changing the text, the name or the connection closes the dataset first.
 */
#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/SqlText.h"
#include "platform/db/DataSet_p.h"
#include "platform/db/Statement_p.h"
#include "platform/db/UpdateSQL.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>


namespace vexor::db {

struct Query::Private {
    QString databaseName;
    // Wins over databaseName when set. It is looked up in Session at each use, so no pointer to
    // the connection is kept here.
    void *connectionHandle = nullptr;        // setConnection
    QPointer<UpdateSQL> updateObject;
    std::unique_ptr<QSqlQuery> cursor;
    void *cursorConnection = nullptr;        // handle of the connection the cursor reads
    Connection *cursorConn = nullptr;        // the same, valid while the cursor is
    std::vector<const Field *> fields;       // the fields cells are made for, from the first row on
    // Zero means no drain is registered.
    int drainId = 0;
    std::vector<QMetaType::Type> columnTypes;
    // char and not bool, because std::vector<bool> has no data() for the row loop to read through.
    std::vector<char> converted; // per column: the dialect's fromDriver may change its values
    std::vector<FieldType> types;   // per column: its field's type
    std::shared_ptr<Dialect> dialect;
    // Turns null by itself if the Database is destroyed first, which closeSource checks for.
    QPointer<Database> registeredIn;
    int rowsAffected = -1;
    bool prepared = false;
};

Query::Query(QObject *parent) : DataSet(parent), d(std::make_unique<Private>())
{
    // The old result is closed before the parameters are rebuilt from the new text; those whose
    // names remain keep their values.
    SQL.OnChange = [this] {
        Close();
        d->prepared = false;
        Params.rebuild(paramNames(SQL.Text()));
    };
}

Query::~Query()
{
    // Closing has to happen here: once the base destructor runs, virtual calls no longer reach
    // Query's closeSource and `d` is gone. An exception may not leave a destructor, so it is
    // dropped.
    try {
        closeWithoutEvents();
    } catch (...) {
    }
}

const QString &Query::DatabaseName() const { return d->databaseName; }

void Query::setDatabaseName(const QString &name)
{
    if (name == d->databaseName)
        return;
    Close();
    d->databaseName = name;
    d->prepared = false;
}

void Query::setConnection(Connection *connection)
{
    Close();
    d->connectionHandle = connection ? connection->Handle() : nullptr;
    d->prepared = false;
}

void Query::useConnectionOf(const Query &other)
{
    if (other.d->connectionHandle) {
        if (d->connectionHandle != other.d->connectionHandle)
            setConnection(Session::instance().find(other.d->connectionHandle));
    } else {
        // An own handle would take precedence in connection(), so it is dropped before the name is
        // taken over.
        if (d->connectionHandle)
            setConnection(nullptr);
        setDatabaseName(other.DatabaseName());
    }
}

Database &Query::GetDatabase() const
{
    if (d->databaseName.isEmpty())
        throw Error(QStringLiteral("%1: database name missing").arg(objectName().isEmpty() ? QStringLiteral("Query") : objectName()));
    Database *db = Session::instance().findDatabase(d->databaseName);
    if (!db)
        throw Error(QStringLiteral("Database '%1' not found").arg(d->databaseName));
    return *db;
}

Connection &Query::connection() const
{
    if (d->connectionHandle)
        return Session::instance().resolve(d->connectionHandle);
    return GetDatabase().connection();
}

void Query::Prepare()
{
    Connection &c = connection();
    // The rewritten text is discarded and only the flag is kept; ExecSQL and openSource pass the
    // text of SQL to runStatement.
    if (c.dialect())
        (void)c.dialect()->rewrite(SQL.Text());
    d->prepared = true;
}

void Query::UnPrepare() { d->prepared = false; }
bool Query::Prepared() const { return d->prepared; }

void Query::ExecSQL()
{
    Connection &c = connection();
    d->rowsAffected = runStatement(c, SQL.Text(), &Params, false).rowsAffected;
}

int Query::RowsAffected() const { return d->rowsAffected; }

UpdateSQL *Query::UpdateObject() const { return d->updateObject; }

void Query::setUpdateObject(UpdateSQL *updateObject)
{
    d->updateObject = updateObject;
    if (updateObject)
        updateObject->setDataSet(this);
}

std::vector<FieldDef> Query::openSource()
{
    Connection &c = connection();
    const QString text = SQL.Text();
    StatementResult r = runStatement(c, text, &Params, true);
    if (!r.cursor)
        throw Error(QStringLiteral("The statement returned no rows to open"), {}, {}, text);
    std::vector<FieldDef> defs;
    try {
        d->cursor = std::move(r.cursor);
        d->cursorConnection = c.Handle();
        d->cursorConn = &c;
        d->fields.clear();
        d->dialect = c.dialect();
        const QSqlRecord rec = d->cursor->record();
        d->columnTypes.clear();
        d->converted.clear();
        d->types.clear();
        for (int i = 0; i < rec.count(); ++i) {
            const QSqlField f = rec.field(i);
            // The driver's type is a first proposal that the dialect may replace; the field type
            // and the conversion flag both follow from the final one.
            auto t = QMetaType::Type(f.metaType().id());
            if (d->dialect)
                t = d->dialect->columnType(*d->cursor, i, t);
            d->columnTypes.push_back(t);
            d->converted.push_back(d->dialect && d->dialect->convertsFromDriver(t));
            FieldDef def;
            def.name = f.name();
            def.type = fieldTypeFromMeta(t);
            // Only text fields get a size, and only when the driver reports one: a length of 30
            // gives 30, an unknown length of -1 gives 0.
            def.size = def.type == ftString && f.length() > 0 ? f.length() : 0;
            defs.push_back(def);
            d->types.push_back(def.type);
        }
    } catch (...) {
        // The cursor never became this dataset's: its read ends with it.
        d->cursor.reset();
        d->cursorConn = nullptr;
        c.endReadTransaction();
        throw;
    }
    // Gives the connection two ways to pull rows from this cursor into the dataset, all of them or
    // n. Both callbacks capture `this`, so sourceExhausted has to remove them before the Query
    // goes away.
    d->drainId = c.addCursorDrain([this] { fetchAllRows(); }, [this](int n) { fetchMore(n); });
    // Only a dataset that found its connection by name registers with the Database; closeSource
    // undoes it through registeredIn.
    if (!d->connectionHandle) {
        Database &db = GetDatabase();
        db.dataSetOpened(this);
        d->registeredIn = &db;
    }
    return defs;
}

namespace {

// A null from the driver, read from the QVariant's flag (QVariant::isNull
// is a call, and this runs once per value).
inline bool isNullValue(const QVariant &v) { return v.data_ptr().is_null; }

// The driver's value as the cell of a field of type f. The common cases read
// the QVariant's payload directly; anything unusual goes through
// Field::coerce. (The row loop tries the commonest pairs itself first.)
inline void storeCell(DataSet::RowWriter row, int i, const QVariant &v, const Field &f)
{
    if (isNullValue(v)) {
        row.setNull(i);
        return;
    }
    // constData() is untyped, so each cast below is valid only after its exact type id was
    // matched. A LongLong 7 for an ftInteger field is read directly, while a text "7" breaks out
    // of the switch and is coerced.
    const int id = v.typeId();
    switch (f.DataType()) {
    case ftSmallint: case ftInteger:
        if (id == QMetaType::LongLong) {
            row.setInteger(i, *static_cast<const qlonglong *>(v.constData()));
            return;
        }
        if (id == QMetaType::Int) {
            row.setInteger(i, *static_cast<const int *>(v.constData()));
            return;
        }
        break;
    case ftLargeint:
        if (id == QMetaType::LongLong) {
            row.setLargeInt(i, *static_cast<const qlonglong *>(v.constData()));
            return;
        }
        break;
    case ftFloat: case ftBCD:
        if (id == QMetaType::Double) {
            row.setFloat(i, *static_cast<const double *>(v.constData()));
            return;
        }
        if (id == QMetaType::LongLong) {
            row.setFloat(i, double(*static_cast<const qlonglong *>(v.constData())));
            return;
        }
        break;
    case ftDate: case ftTime: case ftDateTime:
        // A number for a date is the original's serial: held as it is, no QDateTime made.
        if (id == QMetaType::Double) {
            row.set(i, Variant::dateTime(*static_cast<const double *>(v.constData())));
            return;
        }
        if (id == QMetaType::LongLong) {
            row.set(i, Variant::dateTime(double(*static_cast<const qlonglong *>(v.constData()))));
            return;
        }
        break;
    case ftString: case ftMemo:
        if (id == QMetaType::QString) {
            row.setText(i, *static_cast<const QString *>(v.constData()));
            return;
        }
        break;
    default:
        break;
    }
    row.set(i, f.coerce(Variant::fromQVariant(v)));
}

} // namespace

bool Query::fetchSourceRow(RowWriter &row)
{
    QSqlQuery *q = d->cursor.get();
    if (!q)
        return false;
    // next() returns false both at the end and on failure; only lastError tells them apart, so a
    // broken read is not taken for the end of the rows.
    if (!q->next()) {
        if (q->lastError().isValid())
            throwQueryError(*q, SQL.Text(), {}, d->cursorConn ? d->cursorConn->dialect().get() : nullptr);
        return false;
    }
    if (d->cursorConn)
        d->cursorConn->countFetched();
    const int count = row.count();
    // openSource empties this list, so the first row fills it and later rows pay only for the
    // comparison.
    if (int(d->fields.size()) != count) {
        d->fields.clear();
        for (int i = 0; i < count; ++i)
            d->fields.push_back(Fields[i]);
    }
    const Field *const *fields = d->fields.data();
    const char *converted = d->converted.data();
    const FieldType *types = d->types.data();
    // A copy of the writer lives in registers, not read again after each cell written.
    RowWriter w = row;
    for (int i = 0; i < count; ++i) {
        const QVariant raw = q->value(i);
        // Nulls are settled before any conversion, so the call to fromDriver below gets only real
        // values.
        if (isNullValue(raw)) {
            w.setNull(i);
            continue;
        }
        // The flag is set only when there is a dialect, so d->dialect needs no test here.
        if (converted[i]) {
            storeCell(w, i, d->dialect->fromDriver(raw, d->columnTypes[size_t(i)]), *fields[i]);
            continue;
        }
        // The usual pairs of column and driver type first, without a call.
        const QMetaType type = raw.metaType();
        if ((types[i] == ftString || types[i] == ftMemo) && type == QMetaType::fromType<QString>())
            w.setText(i, *static_cast<const QString *>(raw.constData()));
        else if ((types[i] == ftInteger || types[i] == ftSmallint) && type == QMetaType::fromType<qlonglong>())
            w.setInteger(i, *static_cast<const qlonglong *>(raw.constData()));
        else if (types[i] == ftFloat && type == QMetaType::fromType<double>())
            w.setFloat(i, *static_cast<const double *>(raw.constData()));
        else
            storeCell(w, i, raw, *fields[i]);
    }
    return true;
}

// Also called from closeSource, possibly after the rows already ran out, so it must bear a second
// call: the zeroed drainId skips the removal. The connection is looked up by handle, and one that
// Session no longer finds is passed over.
void Query::sourceExhausted()
{
    d->cursor.reset();
    d->cursorConn = nullptr;
    if (d->drainId) {
        if (Connection *c = Session::instance().find(d->cursorConnection))
            c->removeCursorDrain(d->drainId);
        d->drainId = 0;
    }
}

void Query::closeSource()
{
    sourceExhausted();
    // Cleared only now, because sourceExhausted needs the handle to find the connection holding
    // the drain.
    d->cursorConnection = nullptr;
    if (d->registeredIn)
        d->registeredIn->dataSetClosed(this);
    d->registeredIn = nullptr;
}

// Stays true after the last row was read, until the cursor is released.
bool Query::sourceHasMore() const { return d->cursor != nullptr; }

void Query::applySource(UpdateKind kind)
{
    if (!d->updateObject)
        throw Error(QStringLiteral("%1: no update object to write the changes").arg(objectName().isEmpty() ? QStringLiteral("Query") : objectName()));
    d->updateObject->Apply(kind);
}

bool Query::canModifyWithoutCache() const { return d->updateObject || OnUpdateRecord; }

// Avoids connection() and GetDatabase(), which throw when the name is empty or unknown; here a
// missing database or connection simply gives nullptr.
std::shared_ptr<TransactionToken> Query::currentTransactionToken() const
{
    Connection *c = d->connectionHandle ? Session::instance().find(d->connectionHandle)
                                        : (Session::instance().findDatabase(d->databaseName)
                                               ? Session::instance().findDatabase(d->databaseName)->connectionIfAny()
                                               : nullptr);
    return c ? c->transactionToken() : nullptr;
}

} // namespace vexor::db
