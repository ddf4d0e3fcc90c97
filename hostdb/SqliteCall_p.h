#pragma once
// One call of an SQL function registered on the embedded database: typed
// access to the arguments with Oracle's conversions, and the result. Shared
// by the built-in Oracle functions and the package routines.
//
// A function body throws OracleError; the trampoline turns it into the
// statement's error (sqlite3_result_error), so nothing escapes into SQLite.
// A file the database could not read or write underneath stays that error
// (its code), not a plain error of the function.
#include "hostdb/FileFailure.h"
#include "hostdb/OracleFormat.h"
#include "hostdb/Session.h"
#include "hostdb/SqliteStatement.h"
#include "platform/db/Error.h"

#include <QVariant>

#include <sqlite3.h>

#include <initializer_list>
#include <vector>

namespace vexor::hostdb {

// Subtype that marks a number as a date while it travels between functions
// (SYSDATE, TO_DATE, ADD_MONTHS ...). Stored values lose it.
constexpr unsigned int kDateSubtype = 'D';

[[noreturn]] inline void raiseOracle(const QString &message) { throw OracleError{message}; }

class SqliteCall {
public:
    SqliteCall(sqlite3_context *ctx, int argc, sqlite3_value **argv) : m_ctx(ctx), m_argc(argc), m_argv(argv) {}

    SessionState &session() const { return *static_cast<SessionState *>(sqlite3_user_data(m_ctx)); }
    sqlite3_context *context() const { return m_ctx; }
    int count() const { return m_argc; }
    sqlite3_value *value(int i) const { return m_argv[i]; }
    int type(int i) const { return sqlite3_value_type(m_argv[i]); }
    bool isNull(int i) const { return i >= m_argc || type(i) == SQLITE_NULL; }
    bool isNumeric(int i) const { return type(i) == SQLITE_INTEGER || type(i) == SQLITE_FLOAT; }
    bool isText(int i) const { return type(i) == SQLITE_TEXT; }
    bool isDate(int i) const { return isNumeric(i) && sqlite3_value_subtype(m_argv[i]) == kDateSubtype; }
    bool anyNull() const
    {
        for (int i = 0; i < m_argc; ++i)
            if (isNull(i))
                return true;
        return false;
    }

    QString rawText(int i) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(m_argv[i])),
                                 sqlite3_value_bytes(m_argv[i]));
    }
    // The value as Oracle turns it into text: numbers without trailing zeros,
    // dates in the session's format.
    QString text(int i) const
    {
        switch (type(i)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return ora::numberText(static_cast<qint64>(sqlite3_value_int64(m_argv[i])));
        case SQLITE_FLOAT:
            if (isDate(i))
                return ora::formatDate(sqlite3_value_double(m_argv[i]), session().nls.dateFormat, session().nls);
            return ora::numberText(sqlite3_value_double(m_argv[i]), session().nls);
        default: return rawText(i);
        }
    }
    double number(int i) const
    {
        if (isNumeric(i))
            return sqlite3_value_double(m_argv[i]);
        return ora::parseNumber(rawText(i), session().nls);
    }
    qint64 integer(int i) const
    {
        if (type(i) == SQLITE_INTEGER)
            return sqlite3_value_int64(m_argv[i]);
        return static_cast<qint64>(number(i));
    }
    double date(int i) const
    {
        if (isNumeric(i))
            return sqlite3_value_double(m_argv[i]);
        return ora::implicitDate(rawText(i), session().nls);
    }
    QVariant variant(int i) const
    {
        switch (type(i)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return QVariant(static_cast<qint64>(sqlite3_value_int64(m_argv[i])));
        case SQLITE_FLOAT: return QVariant(sqlite3_value_double(m_argv[i]));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char *>(sqlite3_value_blob(m_argv[i])), sqlite3_value_bytes(m_argv[i]));
        default: return rawText(i);
        }
    }

    void setNull() { sqlite3_result_null(m_ctx); }
    // Oracle keeps no empty texts: "" becomes NULL.
    void setText(const QString &s)
    {
        if (s.isEmpty()) {
            sqlite3_result_null(m_ctx);
            return;
        }
        const QByteArray b = s.toUtf8();
        sqlite3_result_text(m_ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
    void setInteger(qint64 v) { sqlite3_result_int64(m_ctx, v); }
    // Whole numbers come back as integers, as Oracle prints them.
    void setNumber(double v)
    {
        if (v == static_cast<double>(static_cast<qint64>(v)) && v > -9e15 && v < 9e15)
            sqlite3_result_int64(m_ctx, static_cast<qint64>(v));
        else
            sqlite3_result_double(m_ctx, v);
    }
    // A date outside what the database holds is the statement's error.
    void setDate(double serial)
    {
        sqlite3_result_double(m_ctx, ora::checkDateRange(serial));
        sqlite3_result_subtype(m_ctx, kDateSubtype);
    }
    void setValue(int i) { sqlite3_result_value(m_ctx, m_argv[i]); }
    void setVariant(const QVariant &v)
    {
        if (!v.isValid() || v.isNull())
            setNull();
        else if (v.typeId() == QMetaType::Double)
            setNumber(v.toDouble());
        else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            setInteger(v.toLongLong());
        else
            setText(v.toString());
    }

private:
    sqlite3_context *m_ctx;
    int m_argc;
    sqlite3_value **m_argv;
};

using SqlFunction = void (*)(SqliteCall &);

template <SqlFunction F>
void sqlTrampoline(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    SqliteCall call(ctx, argc, argv);
    try {
        F(call);
    } catch (const OracleError &e) {
        const QByteArray m = e.message.toUtf8();
        sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
        if (isFileFailure(e.sqliteCode))
            sqlite3_result_error_code(ctx, e.sqliteCode);
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
        if (const auto *dbe = dynamic_cast<const db::Error *>(&e); dbe && isFileFailure(dbe->nativeCode().toInt()))
            sqlite3_result_error_code(ctx, dbe->nativeCode().toInt());
    } catch (...) {
        sqlite3_result_error(ctx, "ORA-00600: internal error", -1);
    }
}

// Registers a function on the connection (sqlite3_create_function_v2);
// db::Error naming it when SQLite refuses (a statement still running on the
// connection while a function of that name is replaced, no memory). SQLite
// has then already run destroy on app, if one was given.
void createFunction(sqlite3 *db, const char *name, int args, int flags, void *app,
                    void (*fn)(sqlite3_context *, int, sqlite3_value **),
                    void (*step)(sqlite3_context *, int, sqlite3_value **) = nullptr,
                    void (*final)(sqlite3_context *) = nullptr, void (*destroy)(void *) = nullptr);


// From inside a function: an error becomes OracleError with SQLite's text.
SqliteRows runSql(sqlite3 *db, const char *sql, std::initializer_list<QVariant> params = {});
// Setting up a connection or a database: an error is db::Error with SQLite's
// text, code and the statement.
SqliteRows execSql(sqlite3 *db, const QString &sql, std::initializer_list<QVariant> params = {});

} // namespace vexor::hostdb
