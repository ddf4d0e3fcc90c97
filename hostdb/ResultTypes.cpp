#include "hostdb/ResultTypes.h"

#include "hostdb/SqlLexer.h"

#include <QHash>

#include <algorithm>

#include <sqlite3.h>

namespace vexor::hostdb {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

class Typer {
public:
    Typer(sqlite3 *db, SqlTokens tokens, size_t fromToken, size_t tailEnd)
        : m_db(db), m_t(std::move(tokens)), m_from(fromToken), m_tailEnd(tailEnd)
    {
    }

    ValueKind expression(size_t a, size_t b)
    {
        // Strip brackets around the whole expression.
        while (b > a + 1 && m_t[a].isSymbol("(") && matchingClose(m_t, a) == b - 1) {
            if (m_t[a + 1].is("SELECT"))
                return subquery(a + 1, b - 1);
            ++a;
            --b;
        }
        if (a >= b)
            return ValueKind::Unknown;
        // Top-level additive terms: date + n is a date, date - date a number.
        std::vector<std::pair<QChar, std::pair<size_t, size_t>>> terms;
        bool multiplicative = false;
        size_t start = a;
        QChar op = QLatin1Char('+');
        for (size_t i = a; i < b; ++i) {
            const SqlToken &tok = m_t[i];
            if (tok.isSymbol("(") || tok.is("CASE")) {
                i = matchingClose(m_t, i);
                continue;
            }
            const bool binary = i > start && !isOperator(m_t[i - 1]);
            if ((tok.isSymbol("+") || tok.isSymbol("-")) && binary) {
                terms.push_back({op, {start, i}});
                op = tok.text[0];
                start = i + 1;
            } else if ((tok.isSymbol("*") || tok.isSymbol("/")) && binary) {
                multiplicative = true;
            } else if (tok.isSymbol("||")) {
                return ValueKind::Text;
            }
        }
        if (!terms.empty()) {
            terms.push_back({op, {start, b}});
            ValueKind kind = expression(terms[0].second.first, terms[0].second.second);
            for (size_t k = 1; k < terms.size(); ++k) {
                const ValueKind next = expression(terms[k].second.first, terms[k].second.second);
                if (terms[k].first == QLatin1Char('-') && kind == ValueKind::Date && next == ValueKind::Date)
                    kind = ValueKind::Number;
                else if (kind == ValueKind::Date || next == ValueKind::Date)
                    kind = ValueKind::Date;
                else
                    kind = ValueKind::Number;
            }
            return kind;
        }
        if (multiplicative)
            return ValueKind::Number;
        // Unary signs.
        while (a < b && (m_t[a].isSymbol("-") || m_t[a].isSymbol("+")))
            ++a;
        if (a >= b)
            return ValueKind::Unknown;
        const SqlToken &first = m_t[a];
        if (first.kind == SqlToken::Number)
            return ValueKind::Number;
        if (first.kind == SqlToken::String)
            return ValueKind::Text;
        if (first.is("CASE"))
            return caseExpression(a, b);
        if (first.kind == SqlToken::Word && a + 1 < b && m_t[a + 1].isSymbol("(")) {
            const size_t close = matchingClose(m_t, a + 1);
            // name(...) or an analytic name(...) OVER (...)
            if (close == b - 1
                || (close + 2 < b && m_t[close + 1].is("OVER") && m_t[close + 2].isSymbol("(")
                    && matchingClose(m_t, close + 2) == b - 1))
                return call(first.text.toUpper(), a + 1);
        }
        if (first.kind == SqlToken::Word || first.kind == SqlToken::QuotedName) {
            if (first.is("NULL"))
                return ValueKind::Unknown;
            return columnReference(joinTokens(m_t, a, b));
        }
        return ValueKind::Unknown;
    }

private:
    static bool isOperator(const SqlToken &t)
    {
        return t.kind == SqlToken::Symbol && !t.isSymbol(")");
    }

    std::vector<std::pair<size_t, size_t>> arguments(size_t open)
    {
        std::vector<std::pair<size_t, size_t>> args;
        const size_t close = matchingClose(m_t, open);
        size_t start = open + 1;
        for (size_t i = open + 1; i < close; ++i) {
            if (m_t[i].isSymbol("(") || m_t[i].is("CASE"))
                i = matchingClose(m_t, i);
            else if (m_t[i].isSymbol(",")) {
                args.push_back({start, i});
                start = i + 1;
            }
        }
        if (close > open + 1)
            args.push_back({start, close});
        return args;
    }

    ValueKind firstKnown(const std::vector<std::pair<size_t, size_t>> &args, std::initializer_list<size_t> order)
    {
        for (size_t k : order) {
            if (k >= args.size())
                continue;
            const ValueKind v = expression(args[k].first, args[k].second);
            if (v != ValueKind::Unknown)
                return v;
        }
        return ValueKind::Unknown;
    }

    ValueKind call(const QString &name, size_t open)
    {
        static const char *const kDates[] = {"ORA_SYSDATE", "TO_DATE", "ADD_MONTHS", "LAST_DAY", "NEXT_DAY",
                                             "VEXOR_VEN__PKG_NOTA_SAIDA__DATA_FATURAMENTO"};
        static const char *const kNumbers[] = {"COUNT", "SUM", "AVG", "TO_NUMBER", "LENGTH", "INSTR", "MONTHS_BETWEEN",
                                               "MOD", "ABS", "SIGN", "FLOOR", "CEIL", "POWER", "SQRT", "ORA_NEXTVAL",
                                               "ORA_CURRVAL", "ORA_EXTRACT", "ASCII", "TOTAL"};
        static const char *const kTexts[] = {"TO_CHAR", "SUBSTR", "UPPER", "LOWER", "INITCAP", "ORA_CONCAT", "CONCAT",
                                             "LPAD", "RPAD", "TRIM", "LTRIM", "RTRIM", "ORA_TRIM", "REPLACE",
                                             "TRANSLATE", "CHR", "WM_CONCAT", "ORA_USER", "GROUP_CONCAT"};
        for (const char *n : kDates)
            if (name == QLatin1String(n))
                return ValueKind::Date;
        for (const char *n : kNumbers)
            if (name == QLatin1String(n))
                return ValueKind::Number;
        for (const char *n : kTexts)
            if (name == QLatin1String(n))
                return ValueKind::Text;
        const auto args = arguments(open);
        if (name == QLatin1String("TRUNC") || name == QLatin1String("ROUND")) {
            if (args.size() > 1 && m_t[args[1].first].kind == SqlToken::String)
                return ValueKind::Date;
            return expression(args.empty() ? open : args[0].first, args.empty() ? open : args[0].second) == ValueKind::Date
                       ? ValueKind::Date
                       : ValueKind::Number;
        }
        if (name == QLatin1String("NVL") || name == QLatin1String("COALESCE") || name == QLatin1String("IFNULL")
            || name == QLatin1String("GREATEST") || name == QLatin1String("LEAST") || name == QLatin1String("MAX")
            || name == QLatin1String("MIN") || name == QLatin1String("NULLIF"))
            return firstKnown(args, {0, 1, 2, 3});
        if (name == QLatin1String("NVL2"))
            return firstKnown(args, {1, 2});
        if (name == QLatin1String("DECODE")) {
            std::vector<size_t> order;
            for (size_t k = 2; k < args.size(); k += 2)
                order.push_back(k);
            if (args.size() % 2 == 0)
                order.push_back(args.size() - 1);
            for (size_t k : order) {
                const ValueKind v = expression(args[k].first, args[k].second);
                if (v != ValueKind::Unknown)
                    return v;
            }
        }
        return ValueKind::Unknown;
    }

    ValueKind caseExpression(size_t a, size_t b)
    {
        const size_t end = matchingClose(m_t, a);
        size_t resultStart = kNone;
        for (size_t i = a + 1; i <= end && i < b; ++i) {
            const SqlToken &tok = m_t[i];
            if (tok.isSymbol("(") || (tok.is("CASE") && i != a)) {
                i = matchingClose(m_t, i);
                continue;
            }
            if (tok.is("THEN") || tok.is("ELSE")) {
                resultStart = i + 1;
            } else if ((tok.is("WHEN") || tok.is("ELSE") || tok.is("END")) && resultStart != kNone) {
                const ValueKind v = expression(resultStart, i);
                if (v != ValueKind::Unknown)
                    return v;
                resultStart = tok.is("ELSE") ? i + 1 : kNone;
            }
        }
        return ValueKind::Unknown;
    }

    ValueKind subquery(size_t a, size_t b)
    {
        const std::vector<ValueKind> kinds = inferResultKinds(m_db, joinTokens(m_t, a, b));
        return kinds.empty() ? ValueKind::Unknown : kinds.front();
    }

    // Prepares "SELECT <reference> <rest of the statement>" and reads its declared type.
    ValueKind columnReference(const QString &ref)
    {
        const auto it = m_refs.constFind(ref);
        if (it != m_refs.constEnd())
            return *it;
        ValueKind kind = ValueKind::Unknown;
        if (m_from != kNone) {
            const QByteArray probe = (QStringLiteral("SELECT ") + ref + QLatin1Char(' ') + joinTokens(m_t, m_from, m_tailEnd)).toUtf8();
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(m_db, probe.constData(), static_cast<int>(probe.size()), &stmt, nullptr) == SQLITE_OK && stmt)
                kind = kindOfDeclaredType(sqlite3_column_decltype(stmt, 0));
            sqlite3_finalize(stmt);
        }
        m_refs.insert(ref, kind);
        return kind;
    }

    sqlite3 *m_db;
    SqlTokens m_t;
    size_t m_from;
    size_t m_tailEnd;
    QHash<QString, ValueKind> m_refs;
};

} // namespace

ValueKind kindOfDeclaredType(const char *declaredType)
{
    if (!declaredType)
        return ValueKind::Unknown;
    const QString d = QString::fromUtf8(declaredType).toUpper();
    if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIMESTAMP")))
        return ValueKind::Date;
    if (d.contains(QLatin1String("BLOB")) || d.contains(QLatin1String("RAW")))
        return ValueKind::Bytes;
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("CLOB")) || d.contains(QLatin1String("TEXT"))
        || d.contains(QLatin1String("LONG")))
        return ValueKind::Text;
    if (d.contains(QLatin1String("NUM")) || d.contains(QLatin1String("INT")) || d.contains(QLatin1String("FLOAT"))
        || d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("DOUB")) || d.contains(QLatin1String("DEC")))
        return ValueKind::Number;
    return ValueKind::Unknown;
}

namespace {

// The first SELECT of the outer level (after a WITH clause, if any), the FROM
// of its select list (kNone without one) and the end of its FROM .. part: a
// compound operator, ORDER BY or LIMIT of the outer level. False without a SELECT.
bool outerSelect(const SqlTokens &t, size_t &select, size_t &from, size_t &tailEnd, std::vector<SelectItem> *items)
{
    select = kNone;
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].isSymbol("("))
            ++depth;
        else if (t[i].isSymbol(")"))
            --depth;
        else if (depth == 0 && t[i].is("SELECT")) {
            select = i;
            break;
        }
    }
    if (select == kNone)
        return false;
    from = kNone;
    const std::vector<SelectItem> list = selectList(t, select, &from);
    if (items)
        *items = list;
    if (!t[from].is("FROM"))
        from = kNone;
    tailEnd = t.size() - 1;
    if (from != kNone) {
        depth = 0;
        for (size_t i = from; i < t.size(); ++i) {
            if (t[i].isSymbol("(") || t[i].is("CASE"))
                i = matchingClose(t, i);
            else if (t[i].isSymbol(")") || t[i].isSymbol(";") || t[i].is("UNION") || t[i].is("EXCEPT")
                     || t[i].is("INTERSECT") || t[i].is("LIMIT") || (t[i].is("ORDER") && t[i + 1].is("BY"))) {
                tailEnd = i;
                break;
            }
        }
    }
    return true;
}

} // namespace

std::vector<ValueKind> inferResultKinds(sqlite3 *db, const QString &sql)
{
    const SqlTokens t = tokenizeSql(sql);
    size_t select, from, tailEnd;
    std::vector<SelectItem> items;
    if (!outerSelect(t, select, from, tailEnd, &items))
        return {};
    // SELECT * FROM ( subquery ) [alias] [WHERE ...]: the subquery's columns.
    if (items.size() == 1 && items[0].to == items[0].from + 1 && t[items[0].from].isSymbol("*")) {
        if (from != kNone && t[from + 1].isSymbol("(") && t[from + 2].is("SELECT")) {
            const size_t close = matchingClose(t, from + 1);
            return inferResultKinds(db, joinTokens(t, from + 2, close));
        }
        return {};
    }
    Typer typer(db, t, from, tailEnd);
    std::vector<ValueKind> kinds;
    for (const SelectItem &item : items) {
        if (t[item.to - 1].isSymbol("*"))
            return {}; // t.* : the number of columns is not in the text
        size_t end = item.alias != kNone ? item.alias : item.to;
        if (item.alias != kNone && end > item.from && t[end - 1].is("AS"))
            --end;
        kinds.push_back(typer.expression(item.from, end));
    }
    return kinds;
}

QString markDateRounding(sqlite3 *db, const QString &sql)
{
    if (!sql.contains(QLatin1String("TRUNC"), Qt::CaseInsensitive) && !sql.contains(QLatin1String("ROUND"), Qt::CaseInsensitive))
        return sql;
    SqlTokens t = tokenizeSql(sql);
    size_t select, from, tailEnd;
    std::vector<SelectItem> items;
    if (!outerSelect(t, select, from, tailEnd, &items) || from == kNone)
        return sql;
    const SqlTokens original = t;
    Typer typer(db, t, from, tailEnd);
    std::vector<size_t> marked;
    for (size_t i = select; i + 1 < t.size(); ++i) {
        // A subquery has FROM names of its own: left as it is.
        if (t[i].isSymbol("(") && t[i + 1].is("SELECT")) {
            i = matchingClose(t, i);
            continue;
        }
        if (!(t[i].is("TRUNC") || t[i].is("ROUND")) || !t[i + 1].isSymbol("(") || (i > 0 && t[i - 1].isSymbol(".")))
            continue;
        const size_t close = matchingClose(t, i + 1);
        if (close >= t.size() - 1 || close == i + 2)
            continue;
        bool oneArgument = true;
        for (size_t k = i + 2; k < close; ++k) {
            if (t[k].isSymbol("(") || t[k].is("CASE"))
                k = matchingClose(t, k);
            else if (t[k].isSymbol(","))
                oneArgument = false;
        }
        if (oneArgument && typer.expression(i + 2, close) == ValueKind::Date) {
            t[close].text = QStringLiteral(", 'DD')");
            marked.push_back(close);
        }
    }
    if (marked.empty())
        return sql;
    // A column without an alias keeps the name its text gives it.
    for (const SelectItem &item : items) {
        if (item.alias != kNone || item.to <= item.from)
            continue;
        if (std::none_of(marked.begin(), marked.end(), [&](size_t m) { return m >= item.from && m < item.to; }))
            continue;
        QString name = joinTokens(original, item.from, item.to).trimmed();
        name.replace(QLatin1Char('"'), QLatin1String("\"\""));
        t[item.to - 1].text += QStringLiteral(" AS \"") + name + QLatin1Char('"');
    }
    return joinTokens(t, 0, t.size());
}

} // namespace vexor::hostdb
