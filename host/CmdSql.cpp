// vexor-host sql: runs one statement on the embedded host database through the
// data layer, the Oracle dialect included, for diagnosis. Rows come out as
// tab-separated lines (the text format of a database copy: NULL as \N, tabs,
// line breaks and backslashes escaped), anything else as the rows affected.
#include "host/Command.h"
#include "host/Messages.h"
#include "host/OutputFiles.h"
#include "hostdb/HostDatabase.h"
#include "hostdb/SqlLexer.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <memory>

namespace vexor::host {

namespace {

// Doubling the backslash keeps data apart from markers: a text value of \N comes out as \\N, while
// a NULL field is written as a bare \N by fieldText.
QString escaped(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

// A number as the database holds it: no thousands separators, a point for decimals.
QString numberText(double v)
{
    // Below 1e15 a double holds whole numbers exactly and the cast cannot overflow, so 1200.0
    // prints as 1200. Infinities fail the size test and NaN fails the comparison with its floor.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
    QString s = QString::number(v, 'g', 15);
    // The 'g' format switches to an exponent for very small and very large values. 0.00001 first
    // gives 1e-05, then 0.000010000000000, and trimming leaves 0.00001. For 1e15 the trimming
    // stops at the decimal point, so the zeros of the whole part stay, and the point itself goes
    // last.
    if (s.contains(QLatin1Char('e'))) {
        s = QString::number(v, 'f', 15);
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

QString fieldText(const db::Field &f)
{
    // NULL is settled before any conversion by type, and its marker skips escaped(), which would
    // double the backslash.
    if (f.IsNull())
        return QStringLiteral("\\N");
    if (db::isDateTimeType(f.DataType()))
        return f.AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (db::isNumericType(f.DataType()))
        return numberText(f.AsFloat());
    // The literal yields two backslashes and an x, the escaped form of \x, so the bytes 01 FF are
    // written as \\x01ff.
    if (f.DataType() == db::ftBlob || f.DataType() == db::ftGraphic)
        return QStringLiteral("\\\\x") + QString::fromLatin1(f.AsBytes().toHex());
    return escaped(f.AsString());
}

// Decides between Open and ExecSQL from the first token after any opening parentheses, so "(SELECT
// ..." counts as a query. A statement without such a token is treated as one that returns no rows.
bool returnsRows(const QString &sql)
{
    const hostdb::SqlTokens tokens = hostdb::tokenizeSql(sql);
    size_t i = 0;
    while (i < tokens.size() && tokens[i].isSymbol("("))
        ++i;
    return i < tokens.size() && (tokens[i].is("SELECT") || tokens[i].is("WITH"));
}

int sql(const Args &arguments)
{
    Args args = arguments;
    const std::string dir = takeOption(args, "--db", defaultDbDir());
    const std::vector<std::string> params = takeOptions(args, "--param");
    noUnknownOptions(args);
    // With the options gone, only the statement may remain. A statement typed without quotes
    // arrives as several arguments and is refused rather than joined.
    if (args.empty())
        throw UsageError("the statement is missing");
    if (args.size() > 1)
        throw UsageError("one statement only; quote it as one argument");
    requireStatement(args.front());
    for (const std::string &p : params) {
        // Only the first equals sign separates: A=B=C sets A to "B=C", and A= sets A to an empty
        // string, while =B has no name and is refused. Checking here reports a bad parameter
        // before the database is touched.
        const std::size_t eq = p.find('=');
        if (eq == 0 || eq == std::string::npos)
            throw UsageError("--param needs NAME=VALUE, got '" + p + "'");
    }
    // The SQL drivers are plug-ins, which Qt loads only for an application object.
    static int argc = 1;
    // QCoreApplication keeps references to argc and argv, which must stay valid as long as it
    // exists, hence the static storage.
    static char name[] = "vexor-host";
    static char *argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);

    const QString statement = QString::fromStdString(args.front());
    // Declared outside the try block so that the connection is closed after a failed statement
    // too. It stays null when the failure came before the database was opened.
    db::Connection *connection = nullptr;
    int rc = 0;
    try {
        if (!hostdb::HostDatabase::existsInFolder(QString::fromStdString(dir)))
            throw db::Error(QString::fromStdString(noDatabaseMessage(dir)));
        const hostdb::HostDatabase host = hostdb::HostDatabase::openFolder(QString::fromStdString(dir));
        connection = &host.open();
        recoverOutputs(*connection, QString::fromStdString(dir));
        db::Query q;
        q.setConnection(connection);
        q.SQL.setText(statement);
        for (const std::string &p : params) {
            const QString param = QString::fromStdString(p);
            const qsizetype eq = param.indexOf(QLatin1Char('='));
            if (eq <= 0)
                throw db::Error(QStringLiteral("--param needs NAME=VALUE, got '%1'").arg(param));
            // Values are bound as strings whatever the column's type, not pasted into the
            // statement, so quotes in them need no escaping.
            q.ParamByName(param.left(eq))->setAsString(param.mid(eq + 1));
        }
        if (returnsRows(statement)) {
            q.Open();
            QStringList header;
            for (int i = 0; i < q.FieldCount(); ++i)
                header << q.Fields[i]->FieldName();
            // The header is printed even when the query finds no rows, so an empty result is still
            // one line of column names.
            std::printf("%s\n", header.join(QLatin1Char('\t')).toUtf8().constData());
            for (q.First(); !q.Eof(); q.Next()) {
                QStringList row;
                for (int i = 0; i < q.FieldCount(); ++i)
                    row << fieldText(*q.Fields[i]);
                std::printf("%s\n", row.join(QLatin1Char('\t')).toUtf8().constData());
            }
            q.Close();
        } else {
            q.ExecSQL();
            std::printf("%d\n", q.RowsAffected());
        }
    } catch (const db::Error &e) {
        // The database's own text is preferred; errors raised by the data layer or by this
        // function may carry none, and then the general message is shown.
        const QString text = e.serverMessage().isEmpty() ? e.message() : e.serverMessage();
        printMessage(text);
        rc = 1;
    }
    if (connection)
        db::Session::instance().close(*connection);
    return rc;
}

const HostCommand kSql("sql", "sql [--db DIR] [--param NAME=VALUE]... STATEMENT   run one statement on the host database",
                       sql);

} // namespace

} // namespace vexor::host
