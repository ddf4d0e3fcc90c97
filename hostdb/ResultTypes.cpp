/*
 * Works out from the text of a statement whether its values are dates, numbers, texts or bytes,
 * and uses that to mark date arithmetic for the Oracle functions. Statement cuts the tokens into
 * query blocks; expression() then types a token range by recursion through calls, CASE and inline
 * views down to single columns, whose declared type SQLite gives for a small probe query.
 * inferResultKinds returns the kinds of the outer SELECT, while markDateExpressions rewrites the
 * text. Ranges are half-open token indexes throughout, and they rely on the End token that closes
 * the list. Unknown means that the text does not settle the kind.
 */
#include "hostdb/ResultTypes.h"

#include "hostdb/SqlLexer.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>

#include <sqlite3.h>

namespace vexor::hostdb {

namespace {

// Stands for "no token". As the largest size_t it also fails tests such as from < b.end.
constexpr size_t kNone = static_cast<size_t>(-1);

bool isOneOf(const SqlToken &t, std::initializer_list<const char *> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char *w) { return t.is(w); });
}

// Words that end a FROM clause at its own level.
bool endsFromClause(const SqlToken &t)
{
    // Callers jump over brackets first, so a ")" met here closes the query that holds the clause.
    return t.kind == SqlToken::End || t.isSymbol(")") || t.isSymbol(";")
           || isOneOf(t, {"WHERE", "GROUP", "HAVING", "ORDER", "UNION", "MINUS", "EXCEPT", "INTERSECT", "LIMIT",
                          "CONNECT", "START", "WINDOW", "RETURNING"});
}

bool isCompoundOperator(const SqlToken &t) { return isOneOf(t, {"UNION", "MINUS", "EXCEPT", "INTERSECT"}); }

// A name as Oracle compares it: unquoted in upper case, quotes removed.
QString plainName(const SqlToken &t)
{
    // Quoted names are upper-cased too, so "Total" and TOTAL compare as equal here. A doubled
    // quote inside the name becomes a single one.
    if (t.kind == SqlToken::QuotedName)
        return t.text.mid(1, t.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\"")).toUpper();
    return t.text.toUpper();
}

// The query blocks of one statement: every SELECT at any depth (subqueries,
// inline views, the parts of a compound query) and the UPDATE, DELETE or
// INSERT around them. A column reference is typed over the FROM clause of the
// innermost block that holds it, or of an enclosing one when it is correlated.
class Statement {
public:
    // The tokens are moved in and never changed afterwards, so the indexes kept in blocks, views
    // and caches stay valid.
    Statement(sqlite3 *db, SqlTokens tokens) : m_db(db), m_t(std::move(tokens)) { findBlocks(); }

    const SqlTokens &tokens() const { return m_t; }

    ValueKind expression(size_t a, size_t b);
    std::vector<ValueKind> resultKinds(size_t select);

private:
    struct View {
        // Upper-cased alias, or empty when the inline view has none.
        QString alias;
        size_t select;
    };
    // A block covers the tokens [start, end). The parent is an index into m_blocks, not a pointer,
    // because the vector still grows while blocks are added; -1 means there is no enclosing block.
    struct Block {
        size_t start = 0;
        size_t end = 0;
        int parent = -1;
        QString from; // "FROM ..." for the probes; empty without one
        std::vector<View> views;
    };

    void findBlocks();
    void addSelectBlock(size_t select);
    int blockAt(size_t i) const;
    // An opening bracket, comma or dot counts as an operator here too: a + or - right after one is
    // a sign and does not join two operands.
    static bool isOperator(const SqlToken &t) { return t.kind == SqlToken::Symbol && !t.isSymbol(")"); }
    std::vector<std::pair<size_t, size_t>> arguments(size_t open) const;
    ValueKind firstKnown(const std::vector<std::pair<size_t, size_t>> &args, std::initializer_list<size_t> order);
    ValueKind call(const QString &name, size_t open);
    ValueKind caseExpression(size_t a, size_t b);
    ValueKind columnReference(size_t a, size_t b);
    ValueKind viewColumn(const Block &block, size_t a, size_t b);

    sqlite3 *m_db;
    SqlTokens m_t;
    std::vector<Block> m_blocks;
    // Kinds by the index of the SELECT token, so that a view with many referenced columns is typed
    // once.
    std::map<size_t, std::vector<ValueKind>> m_results;
    // The key holds the block as well as the text, because the same name can be a different column
    // in another block.
    std::map<std::pair<int, QString>, ValueKind> m_refs;
};

void Statement::findBlocks()
{
    const SqlToken &head = m_t.front();
    // The outer statement becomes a block as well, so that its subqueries can find correlated
    // columns in it. An INSERT keeps an empty FROM, which columnReference passes over.
    if (head.is("UPDATE") || head.is("DELETE") || head.is("INSERT")) {
        Block b;
        b.end = m_t.size() - 1;
        if (head.is("UPDATE")) {
            size_t set = 1;
            while (set < b.end && !m_t[set].is("SET"))
                ++set;
            // "UPDATE T X SET ..." becomes "FROM T X"; the blank comes from the text in front of
            // the table's token.
            b.from = QStringLiteral("FROM") + joinTokens(m_t, 1, set);
        } else if (head.is("DELETE") && m_t[1].is("FROM")) {
            size_t where = 2;
            while (where < b.end && !m_t[where].is("WHERE") && !m_t[where].is("RETURNING"))
                ++where;
            b.from = joinTokens(m_t, 1, where);
        }
        m_blocks.push_back(b);
    }
    // SELECT tokens inside brackets are visited as well, so subqueries at any depth get their own
    // block.
    for (size_t i = 0; i < m_t.size(); ++i)
        if (m_t[i].is("SELECT"))
            addSelectBlock(i);
    // Each block's parent: the innermost other block that holds its start.
    for (size_t k = 0; k < m_blocks.size(); ++k)
        for (size_t p = 0; p < m_blocks.size(); ++p)
            if (m_blocks[p].start < m_blocks[k].start && m_blocks[k].start < m_blocks[p].end
                && (m_blocks[k].parent < 0 || m_blocks[p].start > m_blocks[size_t(m_blocks[k].parent)].start))
                m_blocks[k].parent = static_cast<int>(p);
}

void Statement::addSelectBlock(size_t select)
{
    Block b;
    b.start = select;
    b.end = m_t.size() - 1;
    // Brackets and CASE are jumped over whole, so a ")" or UNION inside them does not end this
    // block. The parts of a compound query become neighbours: the second SELECT starts behind the
    // end of the first and is not its child.
    for (size_t i = select + 1; i < m_t.size(); ++i) {
        if (m_t[i].isSymbol("(") || m_t[i].is("CASE")) {
            i = matchingClose(m_t, i);
            // A bracket that is never closed stretches the block to the end of the text.
            if (m_t[i].kind == SqlToken::End) {
                b.end = i;
                break;
            }
        } else if (m_t[i].kind == SqlToken::End || m_t[i].isSymbol(")") || m_t[i].isSymbol(";")
                   || isCompoundOperator(m_t[i])) {
            b.end = i;
            break;
        }
    }
    size_t from = kNone;
    selectList(m_t, select, &from);
    // This also turns down kNone, the value for a SELECT without FROM.
    if (from < b.end && m_t[from].is("FROM")) {
        size_t fromEnd = from + 1;
        for (; fromEnd < b.end; ++fromEnd) {
            const SqlToken &t = m_t[fromEnd];
            // Inline views are remembered with their SELECT because SQLite reports no declared
            // type for a computed column; viewColumn types such a column from the view's own text.
            if (t.isSymbol("(") && m_t[fromEnd + 1].is("SELECT")) {
                const size_t close = matchingClose(m_t, fromEnd);
                if (m_t[close].kind == SqlToken::End)
                    break;
                View v{QString(), fromEnd + 1};
                size_t alias = close + 1;
                if (m_t[alias].is("AS"))
                    ++alias;
                // The word after the view is its alias unless it goes on with the join or ends the
                // clause, as in "(SELECT ...) JOIN T".
                if ((m_t[alias].kind == SqlToken::Word || m_t[alias].kind == SqlToken::QuotedName)
                    && !isOneOf(m_t[alias], {"JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "CROSS", "FULL", "NATURAL",
                                             "ON", "USING"})
                    && !endsFromClause(m_t[alias]))
                    v.alias = plainName(m_t[alias]);
                b.views.push_back(v);
                fromEnd = close;
            } else if (t.isSymbol("(") || t.is("CASE")) {
                fromEnd = matchingClose(m_t, fromEnd);
            } else if (endsFromClause(t)) {
                break;
            }
        }
        // With an unclosed bracket the loop can step beyond the block; the minimum keeps the range
        // inside it.
        b.from = joinTokens(m_t, from, std::min(fromEnd, b.end));
    }
    m_blocks.push_back(b);
}

// Blocks nest, so among those that hold the token the one with the latest start is the innermost.
// -1 means that no block holds it, for example a name between WITH and the first SELECT.
int Statement::blockAt(size_t i) const
{
    int best = -1;
    for (size_t k = 0; k < m_blocks.size(); ++k)
        if (m_blocks[k].start <= i && i < m_blocks[k].end
            && (best < 0 || m_blocks[k].start >= m_blocks[size_t(best)].start))
            best = static_cast<int>(k);
    return best;
}

ValueKind Statement::expression(size_t a, size_t b)
{
    // Strip brackets around the whole expression.
    while (b > a + 1 && m_t[a].isSymbol("(") && matchingClose(m_t, a) == b - 1) {
        // A scalar subquery has the kind of its first column. The loop condition compares the
        // matching bracket with the last token, so "(A) + (B)" is not stripped.
        if (m_t[a + 1].is("SELECT")) {
            const std::vector<ValueKind> kinds = resultKinds(a + 1);
            return kinds.empty() ? ValueKind::Unknown : kinds.front();
        }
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
        // A + or - is binary when something stands before it in this term and that is not an
        // operator. In "A * -B" the minus follows "*" and is a sign.
        const bool binary = i > start && !isOperator(m_t[i - 1]);
        if ((tok.isSymbol("+") || tok.isSymbol("-")) && binary) {
            // The operator stored with a term is the one in front of it, so the first term carries
            // the initial "+".
            terms.push_back({op, {start, i}});
            op = tok.text[0];
            start = i + 1;
        } else if ((tok.isSymbol("*") || tok.isSymbol("/")) && binary) {
            // This may concern a single term of a sum, so it is used after the loop, and only when
            // the expression has no additive terms.
            multiplicative = true;
        } else if (tok.isSymbol("||")) {
            // A concatenation at this level makes the whole expression a text, whatever its other
            // operators are.
            return ValueKind::Text;
        }
    }
    if (!terms.empty()) {
        terms.push_back({op, {start, b}});
        // Terms are combined from left to right. With dates D1 and D2, "D1 - D2 + 1" goes from
        // Date to Number and stays Number, while "D1 + 1/24" stays Date. A date with an unknown
        // term, such as a parameter, gives Date; two unknown terms give Number.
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
        // The closing bracket must be the last token, or be followed by just an OVER bracket;
        // otherwise the text is more than one call.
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
        // The whole remaining range is probed, so a qualified name such as V.D is looked up
        // together with its alias.
        return columnReference(a, b);
    }
    return ValueKind::Unknown;
}

std::vector<std::pair<size_t, size_t>> Statement::arguments(size_t open) const
{
    std::vector<std::pair<size_t, size_t>> args;
    const size_t close = matchingClose(m_t, open);
    size_t start = open + 1;
    for (size_t i = open + 1; i < close; ++i) {
        // A comma inside brackets or CASE belongs to a nested expression and does not split the
        // list.
        if (m_t[i].isSymbol("(") || m_t[i].is("CASE"))
            i = matchingClose(m_t, i);
        else if (m_t[i].isSymbol(",")) {
            args.push_back({start, i});
            start = i + 1;
        }
    }
    // The last argument has no comma after it and is added here; "()" gives an empty list.
    if (close > open + 1)
        args.push_back({start, close});
    return args;
}

// Types the arguments at the given positions until one is known. Positions beyond the list are
// passed over, so a caller may name more than the call has: NVL(NULL, D) with a date column D
// gives Date.
ValueKind Statement::firstKnown(const std::vector<std::pair<size_t, size_t>> &args, std::initializer_list<size_t> order)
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

ValueKind Statement::call(const QString &name, size_t open)
{
    // These lists hold the names as SQLite sees them, after the rewriter's replacements, and in
    // upper case, since expression() upper-cases the name first.
    static const char *const kDates[] = {"ORA_SYSDATE", "ORA_DATE", "TO_DATE", "ADD_MONTHS", "LAST_DAY", "NEXT_DAY",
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
        // A text as second argument is a date format, as in TRUNC(X, 'MM'), and settles the kind
        // even when X is unknown.
        if (args.size() > 1 && m_t[args[1].first].kind == SqlToken::String)
            return ValueKind::Date;
        // Without a format the kind follows the first argument. An empty list becomes an empty
        // range, which is Unknown and so gives Number.
        return expression(args.empty() ? open : args[0].first, args.empty() ? open : args[0].second) == ValueKind::Date
                   ? ValueKind::Date
                   : ValueKind::Number;
    }
    // These return one of their arguments. MAX and MIN belong here because SQLite gives no
    // declared type for an aggregate, even over a plain date column.
    if (name == QLatin1String("NVL") || name == QLatin1String("COALESCE") || name == QLatin1String("IFNULL")
        || name == QLatin1String("GREATEST") || name == QLatin1String("LEAST") || name == QLatin1String("MAX")
        || name == QLatin1String("MIN") || name == QLatin1String("NULLIF"))
        return firstKnown(args, {0, 1, 2, 3});
    // The first argument is merely tested for NULL, so its kind says nothing about the result.
    if (name == QLatin1String("NVL2"))
        return firstKnown(args, {1, 2});
    if (name == QLatin1String("DECODE")) {
        std::vector<size_t> order;
        // Results stand at positions 2, 4, ... after each search value. An even count leaves a
        // default at the end: DECODE(X, 1, 'A', 'B') has four arguments, so positions 2 and 3 are
        // looked at.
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

ValueKind Statement::caseExpression(size_t a, size_t b)
{
    const size_t end = matchingClose(m_t, a);
    size_t resultStart = kNone;
    for (size_t i = a + 1; i <= end && i < b; ++i) {
        const SqlToken &tok = m_t[i];
        // A nested CASE is jumped over, so its WHEN and THEN are not taken for those of this one.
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

// Prepares "SELECT <reference> FROM ..." of the innermost block that knows the
// name and reads its declared type; an expression of an inline view has none.
ValueKind Statement::columnReference(size_t a, size_t b)
{
    const QString ref = joinTokens(m_t, a, b).trimmed();
    // The search starts in the innermost block and goes outwards, as SQL resolves names. Outside
    // any block the loop does not run and the kind stays Unknown.
    const int home = blockAt(a);
    const auto key = std::make_pair(home, ref);
    const auto cached = m_refs.find(key);
    if (cached != m_refs.end())
        return cached->second;
    ValueKind kind = ValueKind::Unknown;
    for (int k = home; k >= 0; k = m_blocks[size_t(k)].parent) {
        const Block &block = m_blocks[size_t(k)];
        if (block.from.isEmpty())
            continue;
        const QByteArray probe = (QStringLiteral("SELECT ") + ref + QLatin1Char(' ') + block.from).toUtf8();
        sqlite3_stmt *stmt = nullptr;
        // The probe is prepared but never stepped, so no row is read and unbound parameters do not
        // matter.
        const int rc = sqlite3_prepare_v2(m_db, probe.constData(), static_cast<int>(probe.size()), &stmt, nullptr);
        if (rc == SQLITE_OK && stmt)
            kind = kindOfDeclaredType(sqlite3_column_decltype(stmt, 0));
        // Finalizing is harmless when the prepare failed, since SQLite accepts a null statement
        // here.
        sqlite3_finalize(stmt);
        // A failed prepare is taken to mean that this block does not know the name, so the
        // enclosing block is tried for a correlated column.
        if (rc != SQLITE_OK)
            continue;
        if (kind == ValueKind::Unknown)
            kind = viewColumn(block, a, b);
        // The first block that accepts the name is final, even with an unknown kind; otherwise a
        // column of the same name further out could give a wrong answer.
        break;
    }
    m_refs.emplace(key, kind);
    return kind;
}

// The kind of the inline view's select item that a reference [a, b) names.
ValueKind Statement::viewColumn(const Block &block, size_t a, size_t b)
{
    const QString name = plainName(m_t[b - 1]);
    // A qualifier needs at least three tokens, as in V . D; with one, views under other aliases
    // are passed over.
    const QString qualifier = b - a >= 3 && m_t[b - 2].isSymbol(".") ? plainName(m_t[b - 3]) : QString();
    for (const View &view : block.views) {
        if (!qualifier.isEmpty() && view.alias != qualifier)
            continue;
        const std::vector<SelectItem> items = selectList(m_t, view.select);
        for (size_t k = 0; k < items.size(); ++k) {
            const SelectItem &item = items[k];
            QString itemName;
            // An item is known by its alias or, when it is a plain or qualified column, by its
            // last name. "A + B" without an alias has no name and matches nothing.
            if (item.alias != kNone)
                itemName = plainName(m_t[item.alias]);
            else if (item.to > item.from
                     && (m_t[item.to - 1].kind == SqlToken::Word || m_t[item.to - 1].kind == SqlToken::QuotedName)
                     && (item.to - item.from == 1 || m_t[item.to - 2].isSymbol(".")))
                itemName = plainName(m_t[item.to - 1]);
            if (itemName != name)
                continue;
            // The item's position picks the kind. The list can be empty or shorter when the view
            // holds a "t.*", hence the bounds test.
            const std::vector<ValueKind> kinds = resultKinds(view.select);
            return k < kinds.size() ? kinds[k] : ValueKind::Unknown;
        }
    }
    return ValueKind::Unknown;
}

// Kinds of the select items in order, worked out once per SELECT. An empty list means that the
// columns are not known from the text, not that there are none.
std::vector<ValueKind> Statement::resultKinds(size_t select)
{
    const auto cached = m_results.find(select);
    if (cached != m_results.end())
        return cached->second;
    m_results[select] = {}; // a view never holds itself; stops a loop on bad text
    size_t from = kNone;
    const std::vector<SelectItem> items = selectList(m_t, select, &from);
    std::vector<ValueKind> kinds;
    // SELECT * FROM ( subquery ) [alias] [WHERE ...]: the subquery's columns.
    if (items.size() == 1 && items[0].to == items[0].from + 1 && m_t[items[0].from].isSymbol("*")) {
        if (from != kNone && m_t[from].is("FROM") && m_t[from + 1].isSymbol("(") && m_t[from + 2].is("SELECT"))
            kinds = resultKinds(from + 2);
    } else {
        for (const SelectItem &item : items) {
            if (m_t[item.to - 1].isSymbol("*")) {
                kinds.clear(); // t.* : the number of columns is not in the text
                break;
            }
            // The alias and its AS are left out, so that only the value itself is typed.
            size_t end = item.alias != kNone ? item.alias : item.to;
            if (item.alias != kNone && end > item.from && m_t[end - 1].is("AS"))
                --end;
            kinds.push_back(expression(item.from, end));
        }
    }
    m_results[select] = kinds;
    return kinds;
}

} // namespace

ValueKind kindOfDeclaredType(const char *declaredType)
{
    // SQLite returns null for a result that is not a plain column.
    if (!declaredType)
        return ValueKind::Unknown;
    const QString d = QString::fromUtf8(declaredType).toUpper();
    if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIMESTAMP")))
        return ValueKind::Date;
    // This test stands before the one for LONG, so that "LONG RAW" counts as bytes and not as
    // text.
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

// The first SELECT of the outer level (after a WITH clause, if any).
size_t outerSelect(const SqlTokens &t)
{
    // Only a SELECT outside brackets counts: in "WITH Q AS (SELECT ...) SELECT ..." it is the
    // second. For a compound query it is the first part.
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].isSymbol("("))
            ++depth;
        else if (t[i].isSymbol(")"))
            --depth;
        else if (depth == 0 && t[i].is("SELECT"))
            return i;
    }
    return kNone;
}

// Words after which an expression starts: never an operand or a function's name.
bool isKeyword(const SqlToken &t)
{
    return t.kind == SqlToken::Word
           && isOneOf(t, {"SELECT", "DISTINCT", "UNIQUE", "ALL",    "FROM",   "WHERE",     "AND",   "OR",
                          "NOT",    "WHEN",     "THEN",   "ELSE",   "CASE",   "BY",        "ON",    "SET",
                          "VALUES", "IN",       "IS",     "LIKE",   "BETWEEN", "HAVING",   "EXISTS", "AS",
                          "ESCAPE", "PRIOR",    "RETURN", "INTO",   "UNION",  "MINUS",     "EXCEPT", "INTERSECT",
                          "USING",  "WITH",     "ANY",    "SOME"});
}

// Whether the token ends an operand: what may stand right before a binary + or -.
bool endsOperand(const SqlToken &t)
{
    // END is not in isKeyword's list, so it ends an operand and the plus in "CASE ... END + 1" is
    // binary.
    return t.kind == SqlToken::Number || t.kind == SqlToken::String || t.kind == SqlToken::Parameter
           || t.kind == SqlToken::QuotedName || t.isSymbol(")") || (t.kind == SqlToken::Word && !isKeyword(t));
}

bool isArithmetic(const SqlToken &t)
{
    return t.isSymbol("+") || t.isSymbol("-") || t.isSymbol("*") || t.isSymbol("/");
}

// The opening "(" of the ")" at `close`, or CASE of the END at `close`.
size_t matchingOpen(const SqlTokens &t, size_t close)
{
    const bool paren = t[close].isSymbol(")");
    int depth = 0;
    // Walks back from the closing token itself, which brings the depth to 1. One pair type is
    // counted, brackets or CASE/END, and the opener that brings the depth back to 0 is the match.
    for (size_t i = close + 1; i-- > 0;) {
        if (paren ? t[i].isSymbol(")") : t[i].is("END"))
            ++depth;
        else if ((paren ? t[i].isSymbol("(") : t[i].is("CASE")) && --depth == 0)
            return i;
    }
    return kNone;
}

// The token after the bracket or CASE opened at `open` (the End token when it is never closed).
size_t pastClose(const SqlTokens &t, size_t open)
{
    return std::min(matchingClose(t, open) + 1, t.size() - 1);
}

// The whole sum or difference [a, b) that the binary operator at `op` belongs
// to: operands joined by + - * / at one level.
std::pair<size_t, size_t> additiveRange(const SqlTokens &t, size_t op)
{
    // Both walks switch between wanting an operand and wanting an operator. In "WHERE A.D + 1 / 24
    // > X" the plus is token 4; the left walk takes A.D from token 1 and stops at WHERE, the right
    // walk takes 1 / 24 and stops at ">" with b = 8.
    size_t a = op;
    bool operand = true; // what is wanted next to the left
    for (size_t j = op; j-- > 0;) {
        const SqlToken &tok = t[j];
        if (operand) {
            if (tok.isSymbol(")") || tok.is("END")) {
                j = matchingOpen(t, j);
                if (j == kNone)
                    break;
                // A word right before the bracket is a function's name and belongs to the operand;
                // after a keyword such as IN the bracket stands alone.
                if (t[j].isSymbol("(") && j > 0 && t[j - 1].kind == SqlToken::Word && !isKeyword(t[j - 1]))
                    --j;
            } else if (tok.kind == SqlToken::Symbol || tok.kind == SqlToken::End || isKeyword(tok)) {
                break;
            } else if (tok.kind == SqlToken::Word && j > 0 && !t[j - 1].isSymbol(".")
                       && (t[j - 1].kind == SqlToken::Word || t[j - 1].kind == SqlToken::QuotedName)) {
                // an alias or a keyword before it: the operand is this word alone
                a = j;
                break;
            }
            // Takes in the qualifiers, so that A.B.C is one operand and the range does not start
            // in the middle of a name.
            while (j >= 2 && t[j - 1].isSymbol(".") && (t[j - 2].isWord() || t[j - 2].kind == SqlToken::QuotedName))
                j -= 2;
            a = j;
            operand = false;
        } else if (isArithmetic(tok)) {
            operand = true;
        } else {
            break;
        }
    }
    // A sign in front of the first operand belongs to it.
    while (a > 0 && (t[a - 1].isSymbol("-") || t[a - 1].isSymbol("+")) && (a < 2 || !endsOperand(t[a - 2])))
        --a;
    size_t b = op + 1;
    operand = true;
    for (size_t j = op + 1; j < t.size();) {
        const SqlToken &tok = t[j];
        if (operand) {
            // Where an operand is wanted, + and - are signs, as in "D + -1".
            if (tok.isSymbol("-") || tok.isSymbol("+")) {
                ++j;
                continue;
            }
            if (tok.isSymbol("(") || tok.is("CASE")) {
                j = pastClose(t, j);
            } else if (tok.kind == SqlToken::Word || tok.kind == SqlToken::QuotedName) {
                ++j;
                while (j + 1 < t.size() && t[j].isSymbol(".") && (t[j + 1].isWord() || t[j + 1].kind == SqlToken::QuotedName))
                    j += 2;
                if (t[j].isSymbol("(")) {
                    j = pastClose(t, j);
                    // An analytic call goes on with its OVER bracket, which is part of the same
                    // operand.
                    if (t[j].is("OVER") && t[j + 1].isSymbol("("))
                        j = pastClose(t, j + 1);
                }
            } else if (tok.kind == SqlToken::Number || tok.kind == SqlToken::String || tok.kind == SqlToken::Parameter) {
                ++j;
            } else {
                break;
            }
            // The end moves after a complete operand only, so an operator with nothing usable
            // behind it stays outside the range.
            b = std::min(j, t.size() - 1);
            operand = false;
        } else if (isArithmetic(tok)) {
            operand = true;
            ++j;
        } else {
            break;
        }
    }
    return {a, b};
}

} // namespace

// The kinds of the outer SELECT's columns in order. The list is empty when there is no SELECT
// outside brackets or its columns cannot be told from the text.
std::vector<ValueKind> inferResultKinds(sqlite3 *db, const QString &sql)
{
    Statement statement(db, tokenizeSql(sql));
    const size_t select = outerSelect(statement.tokens());
    if (select == kNone)
        return {};
    return statement.resultKinds(select);
}

QString markDateExpressions(sqlite3 *db, const QString &sql)
{
    // A cheap look at the raw text: without +, -, TRUNC or ROUND there is nothing to mark, and
    // neither tokens nor probe queries are needed.
    const bool rounding = sql.contains(QLatin1String("TRUNC"), Qt::CaseInsensitive)
                          || sql.contains(QLatin1String("ROUND"), Qt::CaseInsensitive);
    if (!rounding && !sql.contains(QLatin1Char('+')) && !sql.contains(QLatin1Char('-')))
        return sql;
    const SqlTokens original = tokenizeSql(sql);
    const SqlToken &head = original.front();
    if (!head.is("SELECT") && !head.is("WITH") && !head.is("UPDATE") && !head.is("DELETE") && !head.is("INSERT")
        && !head.isSymbol("("))
        return sql;
    Statement statement(db, original);
    const SqlTokens &t = statement.tokens();
    // Text put before a token's text (after its blanks) and after it.
    std::vector<QString> before(t.size()), after(t.size());
    std::vector<size_t> changed;
    // The operators of one sum yield the same range. In "D + 1 + 2" the second plus finds it
    // already here, so the sum is typed and wrapped once.
    std::set<std::pair<size_t, size_t>> sums;
    // The bounds leave out the first and last token, so the neighbours t[i - 1] and t[i + 1]
    // exist.
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if ((t[i].isSymbol("+") || t[i].isSymbol("-")) && endsOperand(t[i - 1]) && !t[i - 1].isSymbol(".")) {
            const auto range = additiveRange(t, i);
            if (range.first < i && range.second > i + 1 && sums.insert(range).second
                && statement.expression(range.first, range.second) == ValueKind::Date) {
                // "D + 1" becomes "ORA_DATE(D + 1)". A difference of two dates has the kind Number
                // and is left alone.
                before[range.first].prepend(QStringLiteral("ORA_DATE("));
                after[range.second - 1].append(QLatin1Char(')'));
                changed.push_back(range.first);
            }
            continue;
        }
        // A name after a dot is a column or a qualified routine, not the built-in function.
        if (!(t[i].is("TRUNC") || t[i].is("ROUND")) || !t[i + 1].isSymbol("(") || t[i - 1].isSymbol("."))
            continue;
        const size_t close = matchingClose(t, i + 1);
        // An unclosed or empty argument list has nothing to type.
        if (close >= t.size() - 1 || close == i + 2)
            continue;
        bool oneArgument = true;
        for (size_t k = i + 2; k < close; ++k) {
            if (t[k].isSymbol("(") || t[k].is("CASE"))
                k = matchingClose(t, k);
            else if (t[k].isSymbol(","))
                oneArgument = false;
        }
        if (oneArgument && statement.expression(i + 2, close) == ValueKind::Date) {
            // TRUNC(D) becomes TRUNC(D, 'DD'), so that the format marks the argument as a date. A
            // sum inside is wrapped as well: TRUNC(D + 1) gives TRUNC(ORA_DATE(D + 1), 'DD').
            before[close].prepend(QStringLiteral(", 'DD'"));
            changed.push_back(i);
        }
    }
    if (changed.empty())
        return sql;
    // A select item without an alias keeps the name its text gives it.
    for (size_t s = 0; s < t.size(); ++s) {
        if (!t[s].is("SELECT"))
            continue;
        for (const SelectItem &item : selectList(t, s)) {
            if (item.alias != kNone || item.to <= item.from)
                continue;
            // Items without a change need no alias, as their text still gives the same name.
            if (std::none_of(changed.begin(), changed.end(), [&](size_t m) { return m >= item.from && m < item.to; }))
                continue;
            QString name = joinTokens(t, item.from, item.to).trimmed();
            name.replace(QLatin1Char('"'), QLatin1String("\"\""));
            // Appended after any closing bracket already added at this token: "SELECT D + 1"
            // becomes SELECT ORA_DATE(D + 1) AS "D + 1". Quotes in the name are doubled to keep
            // the alias one identifier.
            after[item.to - 1] += QStringLiteral(" AS \"") + name + QLatin1Char('"');
        }
    }
    QString out;
    // The lead goes in front of the additions, so the spacing between tokens is kept and a token
    // without additions is written back unchanged.
    for (size_t i = 0; i < t.size(); ++i)
        out += t[i].lead + before[i] + t[i].text + after[i];
    return out;
}

} // namespace vexor::hostdb
