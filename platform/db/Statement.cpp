/*
 * Runs one SQL statement on a connection through QSqlQuery. runStatement obtains the texts to run,
 * from the dialect if there is one, and brackets the work with the connection's beginStatement and
 * endStatement. runStatements then rewrites each text to '?' form, binds the values in the same
 * order and executes it, with a savepoint around them when there are several. Failures leave as
 * Error carrying the caller's statement, not the rewritten text.
 */
#include "platform/db/Statement_p.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace vexor::db {
namespace {

// Gives a null parameter a typed QVariant, so the driver still learns what kind of value is
// missing. Types not listed go as text.
QMetaType metaTypeFor(FieldType t)
{
    switch (t) {
    case ftSmallint: case ftInteger: return QMetaType(QMetaType::Int);
    case ftLargeint: return QMetaType(QMetaType::LongLong);
    case ftBoolean: return QMetaType(QMetaType::Bool);
    case ftFloat: case ftCurrency: case ftBCD: return QMetaType(QMetaType::Double);
    case ftDate: case ftTime: case ftDateTime: return QMetaType(QMetaType::QDateTime);
    case ftBlob: case ftGraphic: return QMetaType(QMetaType::QByteArray);
    default: return QMetaType(QMetaType::QString);
    }
}

enum class Bare { No, Commit, Rollback };

// A statement that is only COMMIT [WORK] or ROLLBACK [WORK]: the connection
// ends its transaction itself rather than sending it.
Bare bareTransactionEnd(const QString &sql)
{
    // Three words are enough to decide: "COMMIT WORK;" gives two and matches, while "ROLLBACK TO
    // SAVEPOINT X" gives three and is sent to the database like other statements.
    const QStringList t = keywordTokens(sql, 3);
    if (t.isEmpty() || t.size() > 2 || (t.size() == 2 && t[1] != QLatin1String("WORK")))
        return Bare::No;
    if (t[0] == QLatin1String("COMMIT"))
        return Bare::Commit;
    if (t[0] == QLatin1String("ROLLBACK"))
        return Bare::Rollback;
    return Bare::No;
}

// Qt turns every ':name' it meets outside quotes into a placeholder, with a
// naive idea of quotes and none of comments. True when it would find one in
// a text whose parameters are already '?'.
bool qtWouldFindPlaceholder(const QString &s)
{
    // Any of the three quote characters flips the state, whichever one opened it. In 'a"' || ':b'
    // the lone double quote shifts the count, so :b looks unquoted and the answer is true although
    // it is inside a literal.
    bool inQuote = false;
    for (int i = 0; i < s.size(); ++i) {
        QChar ch = s[i];
        if (ch == QLatin1Char(':') && !inQuote && (i == 0 || s[i - 1] != QLatin1Char(':')) && i + 1 < s.size()
            && (s[i + 1].isLetterOrNumber() || s[i + 1] == QLatin1Char('_')))
            return true;
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`'))
            inQuote = !inQuote;
    }
    return false;
}

// One '?' of the text sent to the driver: a parameter, or a literal that had
// to leave the text so that Qt does not read a placeholder inside it.
struct Slot {
    // `param` is used when isLiteral is false, `literal` when it is true. The slots stand in the
    // order of the '?' marks, which is the order runStatements binds them in.
    QString param;
    QVariant literal;
    bool isLiteral = false;
};

// The statement with parameters as '?'. When Qt would misread a colon inside
// a comment or a literal, the comment's colon gets a blank after it and the
// literal is bound as a value instead.
QString positionalText(const QString &s, std::vector<Slot> &binds)
{
    QStringList order;
    QString plain = toPositional(s, &order);
    binds.clear();
    if (!qtWouldFindPlaceholder(plain)) {
        for (const QString &n : order)
            binds.push_back({n, {}, false});
        return plain;
    }
    QString out;
    const int n = s.size();
    int i = 0;
    // The second pass reads the original text, so the references are scanned again. The loop below
    // jumps over the same literals and comments as scanParams does, so it meets each reference
    // exactly at its start.
    auto refs = scanParams(s);
    size_t nextRef = 0;
    while (i < n) {
        if (nextRef < refs.size() && refs[nextRef].start == i) {
            out += QLatin1Char('?');
            binds.push_back({refs[nextRef].name, {}, false});
            i += refs[nextRef].length;
            ++nextRef;
            continue;
        }
        QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            // Collected with doubled quotes made single, because a bound value is not parsed
            // again: 'it''s 5:30' is bound as it's 5:30.
            QString value;
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) { value += c; j += 2; continue; }
                    break;
                }
                value += s[j++];
            }
            // Only a single-quoted literal can become a value; a double-quoted name has to stay in
            // the text. For 'a"' || ':b' the result is 'a"' || ? with ":b" bound, and the check no
            // longer finds a placeholder.
            if (c == QLatin1Char('\'') && value.contains(QLatin1Char(':'))) {
                out += QLatin1Char('?');
                Slot slot;
                slot.isLiteral = true;
                slot.literal = value;
                binds.push_back(slot);
            } else {
                // An unclosed quote leaves j at n, hence the limit.
                out += QStringView(s).mid(i, std::min(j + 1, n) - i);
            }
            i = j + 1;
            continue;
        }
        const bool line = c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-');
        const bool block = c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*');
        if (line || block) {
            int end = line ? s.indexOf(QLatin1Char('\n'), i) : s.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : (line ? end : end + 2);
            QString comment = s.mid(i, end - i);
            comment.replace(QLatin1Char(':'), QLatin1String(": "));
            out += comment;
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    // Some texts still mislead Qt, for example 'a"', "b:c", where the colon is in a quoted name
    // and cannot move out. They are refused here rather than prepared with a placeholder that has
    // no value.
    if (qtWouldFindPlaceholder(out))
        throw Error(QStringLiteral("The statement's quoting cannot be bound safely"), {}, {}, s);
    return out;
}

// A statement the dialect turned into several runs as one unit, as the
// original block does on the server: a failure part-way undoes the pieces
// before it, inside or outside the connection's transaction.
class BlockSavepoint {
public:
    explicit BlockSavepoint(QSqlDatabase db) : m_db(std::move(db))
    {
        // If this throws, the destructor does not run, which is right as there is no savepoint to
        // undo.
        run(QStringLiteral("SAVEPOINT VEXOR_BLOCK"));
    }
    ~BlockSavepoint()
    {
        if (m_open) {
            // Rolling back to a savepoint leaves it in place, so it is released as well. Results
            // are ignored, because this runs while another error is on its way out and must not
            // throw.
            QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK TO SAVEPOINT VEXOR_BLOCK"));
            QSqlQuery(m_db).exec(QStringLiteral("RELEASE SAVEPOINT VEXOR_BLOCK"));
        }
    }
    void release()
    {
        m_open = false;
        run(QStringLiteral("RELEASE SAVEPOINT VEXOR_BLOCK"));
    }

private:
    void run(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (!q.exec(sql))
            throwQueryError(q, sql);
    }
    QSqlDatabase m_db;
    bool m_open = true;
};

} // namespace

QString serverText(const QSqlError &e, const Dialect *dialect)
{
    QString server = e.databaseText().trimmed();
    if (server.isEmpty())
        server = e.driverText().trimmed();
    // SQLite's primary codes of a file's failure: read-only, I/O error, full, cannot open.
    const int primary = e.nativeErrorCode().toInt() & 0xff;
    // The mask reduces SQLite's extended codes to the primary one: 266, a read error, gives 10. A
    // code that is not a number becomes 0 and matches none of the four.
    if (dialect && (primary == 8 || primary == 10 || primary == 13 || primary == 14))
        if (const QString where = dialect->takeFileFailure(); !where.isEmpty())
            server += QStringLiteral(" (%1)").arg(where);
    return server;
}

void throwQueryError(const QSqlQuery &query, const QString &sql, const QString &context, const Dialect *dialect)
{
    const QSqlError e = query.lastError();
    const QString server = serverText(e, dialect);
    // A given context replaces the message only; the database's own text still travels in the
    // Error.
    QString message = context.isEmpty() ? server : context;
    throw Error(message, server, e.nativeErrorCode(), sql);
}

namespace {
StatementResult runStatements(Connection &c, const QString &sql, const QStringList &statements, const Params *params,
                              bool wantCursor, bool ends, bool rollback);
} // namespace

StatementResult runStatement(Connection &c, const QString &sql, const Params *params, bool wantCursor)
{
    QStringList statements;
    bool ends = false, rollback = false;
    // Translation comes before beginStatement, so a failure here has nothing to close. The dialect
    // reports only that the transaction ends; `rollback` stays false unless runStatements meets a
    // bare ROLLBACK.
    if (const auto &dialect = c.dialect()) {
        Dialect::Translation t = dialect->rewriteFor(c.database(), sql);
        statements = t.statements;
        ends = t.endsTransaction;
    } else {
        statements << sql;
        if (endsTransaction(sql)) {
            const QStringList tokens = keywordTokens(sql);
            ends = true;
            // A text that holds both words is reported as a commit.
            rollback = tokens.contains(QLatin1String("ROLLBACK")) && !tokens.contains(QLatin1String("COMMIT"));
        }
    }

    // Stands outside the try, so endStatement is not called for a begin that threw. `opened` is
    // handed back to endStatement on either way out.
    const bool opened = c.beginStatement(sql);
    try {
        StatementResult result = runStatements(c, sql, statements, params, wantCursor, ends, rollback);
        c.endStatement(opened, true);
        // With a cursor the rows are still to be read, so the read transaction is left open for
        // them.
        if (!result.cursor)
            c.endReadTransaction();
        return result;
    } catch (...) {
        c.endStatement(opened, false);
        c.endReadTransaction();
        throw;
    }
}

namespace {

StatementResult runStatements(Connection &c, const QString &sql, const QStringList &statements, const Params *params,
                              bool wantCursor, bool ends, bool rollback)
{
    StatementResult result;
    QSqlDatabase db = c.database();
    const auto &dialect = c.dialect();
    std::optional<BlockSavepoint> block;
    // Blank pieces do not count, so a single real statement runs without a savepoint.
    if (std::count_if(statements.cbegin(), statements.cend(),
                      [](const QString &t) { return !isBlankStatement(t); }) > 1)
        block.emplace(db);
    for (int s = 0; s < statements.size(); ++s) {
        const QString &text = statements[s];
        if (isBlankStatement(text))
            continue;
        // A bare end is only noted, not sent; the connection is told after the loop. If several
        // occur, the last one decides between commit and rollback.
        if (Bare b = bareTransactionEnd(text); b != Bare::No) {
            ends = true;
            rollback = b == Bare::Rollback;
            continue;
        }
        std::vector<Slot> binds;
        const QString positional = positionalText(text, binds);
        const bool last = s == statements.size() - 1;
        // Local to the loop, so when a step throws the query is destroyed before `block` rolls
        // back to the savepoint.
        auto q = std::make_unique<QSqlQuery>(db);
        // Qt needs this set before prepare. Only the list's last entry can supply the cursor;
        // earlier ones run for their effect.
        if (wantCursor && last)
            q->setForwardOnly(true);
        if (!q->prepare(positional))
            throwQueryError(*q, sql, {}, dialect.get());
        for (const Slot &slot : binds) {
            if (slot.isLiteral) {
                q->addBindValue(slot.literal);
                continue;
            }
            const QString &name = slot.param;
            Param *p = params ? params->FindParam(name) : nullptr;
            // Covers a null `params` too: the first parameter met then raises this error. Each
            // text is checked just before it runs, so earlier pieces may have run by then and are
            // undone by the savepoint.
            if (!p || !p->Bound())
                throw Error(QStringLiteral("Parameter '%1' not bound").arg(name), {}, {}, sql);
            Variant v = p->boundValue();
            QVariant qv = v.isNull() ? QVariant(metaTypeFor(p->DataType())) : v.toQVariant();
            if (dialect)
                qv = dialect->toDriver(qv);
            // Tested after toDriver, since the dialect may have changed the value's type.
            const bool binary = qv.typeId() == QMetaType::QByteArray;
            q->addBindValue(qv, binary ? QSql::In | QSql::Binary : QSql::In);
        }
        if (!q->exec())
            throwQueryError(*q, sql, {}, dialect.get());
        // Overwritten on each run, so the count is that of the last text executed.
        result.rowsAffected = q->numRowsAffected();
        // A statement that returns no rows leaves the cursor null, and runStatement then ends the
        // read transaction at once.
        if (wantCursor && last && q->isSelect())
            result.cursor = std::move(q);
    }
    // Comes before the transaction is ended, because a savepoint does not outlive its transaction
    // and releasing it afterwards would fail.
    if (block)
        block->release();
    if (ends)
        c.transactionEndedByStatement(rollback);
    return result;
}

} // namespace

} // namespace vexor::db
