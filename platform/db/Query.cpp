#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement_p.h"
#include "platform/db/UpdateSQL.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <climits>
#include <cstring>
#include <new>

namespace vexor::db {

struct Query::Private {
    QString databaseName;
    void *connectionHandle = nullptr;        // setConnection
    QPointer<UpdateSQL> updateObject;
    std::unique_ptr<QSqlQuery> cursor;
    void *cursorConnection = nullptr;        // handle of the connection the cursor reads
    Connection *cursorConn = nullptr;        // the same, valid while the cursor is
    std::vector<const Field *> fields;       // the fields cells are made for, from the first row on
    int drainId = 0;
    std::vector<QMetaType::Type> columnTypes;
    std::vector<char> converted; // per column: the dialect's fromDriver may change its values
    std::shared_ptr<Dialect> dialect;
    QPointer<Database> registeredIn;
    int rowsAffected = -1;
    bool prepared = false;
};

Query::Query(QObject *parent) : DataSet(parent), d(std::make_unique<Private>())
{
    SQL.OnChange = [this] {
        Close();
        d->prepared = false;
        Params.rebuild(paramNames(SQL.Text()));
    };
}

Query::~Query()
{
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
    d->cursor = std::move(r.cursor);
    d->cursorConnection = c.Handle();
    d->cursorConn = &c;
    d->fields.clear();
    d->dialect = c.dialect();
    const QSqlRecord rec = d->cursor->record();
    std::vector<FieldDef> defs;
    d->columnTypes.clear();
    d->converted.clear();
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        auto t = QMetaType::Type(f.metaType().id());
        if (d->dialect)
            t = d->dialect->columnType(*d->cursor, i, t);
        d->columnTypes.push_back(t);
        d->converted.push_back(d->dialect && d->dialect->convertsFromDriver(t));
        FieldDef def;
        def.name = f.name();
        def.type = fieldTypeFromMeta(t);
        def.size = def.type == ftString && f.length() > 0 ? f.length() : 0;
        defs.push_back(def);
    }
    d->drainId = c.addCursorDrain([this] { fetchAllRows(); }, [this](int n) { fetchMore(n); });
    if (!d->connectionHandle) {
        Database &db = GetDatabase();
        db.dataSetOpened(this);
        d->registeredIn = &db;
    }
    return defs;
}

namespace {

// The driver's value as a cell of a field of type `t`. The common cases read
// the QVariant's payload directly and build the cell in place; anything
// unusual goes through Field::coerce.
template <typename T>
inline void emplaceCell(Variant &cell, T value)
{
    cell.~Variant();
    new (&cell) Variant(value);
}

// `borrow`: the QVariant shares its text with the driver's row, which lives
// until the next row is read; the dataset copies the text before that, so
// the cell may point at it instead of holding a reference.
inline void storeCell(Variant &cell, const QVariant &v, const Field &f, bool borrow)
{
    if (v.isNull()) {
        cell = Variant::null();
        return;
    }
    const int id = v.typeId();
    switch (f.DataType()) {
    case ftSmallint: case ftInteger:
        if (id == QMetaType::LongLong || id == QMetaType::Int) {
            const qint64 i = id == QMetaType::LongLong ? *static_cast<const qlonglong *>(v.constData())
                                                       : *static_cast<const int *>(v.constData());
            if (i >= INT_MIN && i <= INT_MAX)
                emplaceCell(cell, int(i));
            else
                emplaceCell(cell, i);
            return;
        }
        break;
    case ftLargeint:
        if (id == QMetaType::LongLong) {
            emplaceCell(cell, qint64(*static_cast<const qlonglong *>(v.constData())));
            return;
        }
        break;
    case ftFloat: case ftBCD:
        if (id == QMetaType::Double) {
            emplaceCell(cell, *static_cast<const double *>(v.constData()));
            return;
        }
        if (id == QMetaType::LongLong) {
            emplaceCell(cell, double(*static_cast<const qlonglong *>(v.constData())));
            return;
        }
        break;
    case ftDate: case ftTime: case ftDateTime:
        // A number for a date is the original's serial: held as it is, no QDateTime made.
        if (id == QMetaType::Double) {
            cell = Variant::dateTime(*static_cast<const double *>(v.constData()));
            return;
        }
        if (id == QMetaType::LongLong) {
            cell = Variant::dateTime(double(*static_cast<const qlonglong *>(v.constData())));
            return;
        }
        break;
    case ftString: case ftMemo:
        if (id == QMetaType::QString) {
            const QString &text = *static_cast<const QString *>(v.constData());
            cell.~Variant();
            if (borrow)
                new (&cell) Variant(Variant::borrowedText(reinterpret_cast<const char16_t *>(text.utf16()), text.size()));
            else
                new (&cell) Variant(text);
            return;
        }
        break;
    default:
        break;
    }
    cell = f.coerce(Variant::fromQVariant(v));
}

} // namespace

bool Query::fetchSourceRow(Variant *row, int count)
{
    QSqlQuery *q = d->cursor.get();
    if (!q)
        return false;
    if (!q->next()) {
        if (q->lastError().isValid())
            throwQueryError(*q, SQL.Text());
        return false;
    }
    if (d->cursorConn)
        d->cursorConn->countFetched();
    if (int(d->fields.size()) != count) {
        d->fields.clear();
        for (int i = 0; i < count; ++i)
            d->fields.push_back(Fields[i]);
    }
    const Field *const *fields = d->fields.data();
    if (d->dialect) {
        // A Null, or a column the dialect leaves alone, skips the conversion.
        for (int i = 0; i < count; ++i) {
            const QVariant raw = q->value(i);
            if (raw.isNull())
                row[i] = Variant::null();
            else if (d->converted[size_t(i)])
                storeCell(row[i], d->dialect->fromDriver(raw, d->columnTypes[size_t(i)]), *fields[i], false);
            else
                storeCell(row[i], raw, *fields[i], true);
        }
    } else {
        for (int i = 0; i < count; ++i)
            storeCell(row[i], q->value(i), *fields[i], true);
    }
    return true;
}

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
    d->cursorConnection = nullptr;
    if (d->registeredIn)
        d->registeredIn->dataSetClosed(this);
    d->registeredIn = nullptr;
}

bool Query::sourceHasMore() const { return d->cursor != nullptr; }

void Query::applySource(UpdateKind kind)
{
    if (!d->updateObject)
        throw Error(QStringLiteral("%1: no update object to write the changes").arg(objectName().isEmpty() ? QStringLiteral("Query") : objectName()));
    d->updateObject->Apply(kind);
}

bool Query::canModifyWithoutCache() const { return d->updateObject || OnUpdateRecord; }

std::shared_ptr<TransactionToken> Query::currentTransactionToken() const
{
    Connection *c = d->connectionHandle ? Session::instance().find(d->connectionHandle)
                                        : (Session::instance().findDatabase(d->databaseName)
                                               ? Session::instance().findDatabase(d->databaseName)->connectionIfAny()
                                               : nullptr);
    return c ? c->transactionToken() : nullptr;
}

} // namespace vexor::db
