/*
 * Translates Oracle SQL into statements that SQLite can run, by editing a vector of tokens and
 * joining it back into text. SqlRewriter::rewrite tokenizes the input and picks a path from its
 * first two words: a PL/SQL block, a sequence, session or role command, a COMMIT, or the general
 * rewriteStatement. rewriteBlock cuts a block at its semicolons and sends DML and procedure calls
 * through that same rewriteStatement, whose passes run in a fixed order over one vector. The
 * passes stop at the End token, so it has to stay last through each edit. Input that cannot be
 * translated leaves as a db::Error, from refuse or, with an ORA code, from oracleError.
 */
#include "hostdb/SqlRewriter.h"

#include "hostdb/OracleDialect.h"
#include "hostdb/Packages.h"
#include "hostdb/SqlLexer.h"
#include "platform/db/Error.h"

#include <algorithm>

namespace vexor::hostdb {

namespace {

// A statement that does nothing and returns no row.
const QString kNoOp = QStringLiteral("SELECT NULL WHERE 0");

SqlToken makeToken(SqlToken::Kind kind, const QString &text, const QString &lead = {})
{
    SqlToken t;
    t.kind = kind;
    t.text = text;
    t.lead = lead;
    return t;
}

// Unlike SqlRewriter::refuse, this reports the failure as Oracle would: the code is both the
// prefix of the message and a separate argument of the error.
[[noreturn]] void oracleError(const QString &code, const QString &text, const QString &sql)
{
    const QString message = code + QStringLiteral(": ") + text;
    throw db::Error(message, message, code, sql);
}

// Doubling the inner quotes keeps the value one literal: a'b becomes 'a''b'.
QString quoted(const QString &s)
{
    QString v = s;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// Replaces tokens [from, to) by one token that keeps the first one's lead.
void replaceRange(SqlTokens &t, size_t from, size_t to, SqlToken token)
{
    // The lead has to be read before t[from] is overwritten on the next line. Leads of the later
    // tokens in the range go with them, so a comment inside the replaced name is dropped.
    token.lead = t[from].lead;
    t[from] = std::move(token);
    if (to > from + 1)
        t.erase(t.begin() + static_cast<std::ptrdiff_t>(from + 1), t.begin() + static_cast<std::ptrdiff_t>(to));
}

// Arguments between the "(" at `open` and its ")": how many, split at the top-level commas.
int argumentCount(const SqlTokens &t, size_t open)
{
    // For a bracket that is not closed this is the End token, so the count then runs over the rest
    // of the statement.
    const size_t close = matchingClose(t, open);
    if (close == open + 1)
        return 0;
    // One argument plus one per top-level comma. In F(a, G(b, c)) the jump to G's closing bracket
    // hides its comma, which gives 2.
    int count = 1;
    for (size_t k = open + 1; k < close; ++k) {
        if (t[k].isSymbol("(") || t[k].is("CASE"))
            k = matchingClose(t, k);
        else if (t[k].isSymbol(","))
            ++count;
    }
    return count;
}

// Tells whether the statement uses a construct that the passes below do not translate;
// rewriteStatement then refuses it as a whole. It works on the original tokens, before any pass
// has changed them.
bool oracleOnly(const SqlTokens &t)
{
    if (t[0].is("MERGE"))
        return true;
    // Stopping before End keeps t[i + 1] in range; a look two tokens ahead needs its own check.
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        const SqlToken &tok = t[i];
        // The outer join mark (+) arrives as three separate symbols.
        if (tok.isSymbol("(") && t[i + 1].isSymbol("+") && i + 2 < t.size() && t[i + 2].isSymbol(")"))
            return true;
        if (tok.isSymbol(":="))
            return true;
        if (tok.is("CONNECT") && t[i + 1].is("BY"))
            return true;
        if (tok.is("ROWNUM") || tok.is("LISTAGG"))
            return true;
        if ((tok.is("KEEP") || tok.is("PIVOT") || tok.is("UNPIVOT")) && t[i + 1].isSymbol("("))
            return true;
        // selectList reports the token that ends the list, so an INTO there means SELECT ... INTO
        // variables, while the INTO of an INSERT does not match.
        if (tok.is("SELECT")) {
            size_t end = 0;
            selectList(t, i, &end);
            if (t[end].is("INTO"))
                return true;
        }
        // RETURNING alone is let through; only an INTO somewhere after it makes the statement
        // Oracle's form.
        if (tok.is("RETURNING")) {
            for (size_t k = i + 1; k < t.size(); ++k)
                if (t[k].is("INTO"))
                    return true;
        }
    }
    return false;
}

// Pseudo-columns, sequences, package routines, empty literals, MINUS, DATE literals.
void rewriteNames(SqlTokens &t, const QString &sql, bool allowProcedures)
{
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        SqlToken &tok = t[i];
        // Oracle treats the empty literal as NULL. The token becomes a Word, so later passes see
        // the keyword and not a string.
        if (tok.kind == SqlToken::String && tok.text == QLatin1String("''")) {
            tok.kind = SqlToken::Word;
            tok.text = QStringLiteral("NULL");
            continue;
        }
        // A word after a dot is a later part of a qualified name, so a column written T.USER is
        // not taken for the pseudo-column.
        if (tok.kind != SqlToken::Word || (i > 0 && t[i - 1].isSymbol(".")))
            continue;
        // Collects the unquoted dotted name in upper case and leaves j on the token after it. For
        // A.B.C( starting at i, parts holds three names and j is i + 5, the bracket.
        QStringList parts{tok.text.toUpper()};
        size_t j = i + 1;
        while (j + 1 < t.size() && t[j].isSymbol(".") && t[j + 1].kind == SqlToken::Word) {
            parts << t[j + 1].text.toUpper();
            j += 2;
        }
        const bool call = t[j].isSymbol("(");
        // S.SEQ.NEXTVAL becomes ORA_NEXTVAL('S.SEQ'). The whole call is stored in one Word token,
        // so later passes treat it as a single operand and do not see its brackets.
        if (parts.size() >= 2 && (parts.last() == QLatin1String("NEXTVAL") || parts.last() == QLatin1String("CURRVAL"))) {
            const QString fn = QStringLiteral("ORA_") + parts.last();
            replaceRange(t, i, j, makeToken(SqlToken::Word, fn + QLatin1Char('(') + quoted(parts.mid(0, parts.size() - 1).join(QLatin1Char('.'))) + QLatin1Char(')')));
            continue;
        }
        // A bare word without a dot or bracket is not looked up as a routine, so a column that
        // shares a routine's name stays a column.
        if (parts.size() >= 2 || call) {
            const QString name = parts.join(QLatin1Char('.'));
            if (const Routine *r = findRoutine(name)) {
                const QString shortName = parts.last();
                // A procedure yields no value inside an expression. Only rewriteBlock, which turns
                // a call statement into a SELECT, passes allowProcedures as true.
                if (r->procedure && !allowProcedures)
                    oracleError(QStringLiteral("ORA-06553"),
                                QStringLiteral("PLS-222: no function with name '%1' exists in this scope").arg(shortName), sql);
                // A name without brackets counts as a call with zero arguments, which Oracle
                // allows for functions.
                const int args = call ? argumentCount(t, j) : 0;
                if (args < r->minArgs || args > r->maxArgs)
                    oracleError(QStringLiteral("ORA-06553"),
                                QStringLiteral("PLS-306: wrong number or types of arguments in call to '%1'").arg(shortName), sql);
                // The range ends before j, so an existing argument list stays in place. Without
                // one, "()" is added because SQLite needs brackets to call a function.
                replaceRange(t, i, j, makeToken(SqlToken::Word, routineSqlName(*r) + (call ? QString() : QStringLiteral("()"))));
                continue;
            }
            // A three-part name can also be schema.table.column, so it is an error only when it is
            // called or its middle part starts with PKG_.
            if (parts.size() == 3 && OracleDialect::schemas().contains(parts[0])
                && (call || parts[1].startsWith(QLatin1String("PKG_"))))
                oracleError(QStringLiteral("ORA-00904"),
                            QStringLiteral("\"%1\".\"%2\".\"%3\": invalid identifier").arg(parts[0], parts[1], parts[2]), sql);
            // The loop's own ++i then lands on j, the first token after the name.
            i = j - 1;
            continue;
        }
        const QString &u = parts[0];
        if (u == QLatin1String("SYSDATE") || u == QLatin1String("SYSTIMESTAMP") || u == QLatin1String("CURRENT_DATE")
            || u == QLatin1String("CURRENT_TIMESTAMP"))
            tok.text = QStringLiteral("ORA_SYSDATE()");
        else if (u == QLatin1String("USER"))
            tok.text = QStringLiteral("ORA_USER()");
        else if (u == QLatin1String("MINUS"))
            tok.text = QStringLiteral("EXCEPT");
        else if (u == QLatin1String("DATE") && t[i + 1].kind == SqlToken::String) {
            // The text is set before the inserts below, since those may move the vector's storage
            // and leave `tok` dangling. DATE '2024-01-31' ends as TO_DATE('2024-01-31',
            // 'YYYY-MM-DD').
            tok.text = QStringLiteral("TO_DATE");
            t.insert(t.begin() + static_cast<std::ptrdiff_t>(i + 1), makeToken(SqlToken::Symbol, QStringLiteral("(")));
            t[i + 2].lead.clear();
            // With the bracket inserted, the literal sits at i + 2 and the rest goes in at i + 3.
            // The iterator is taken only now because the first insert invalidates older ones.
            const auto after = t.begin() + static_cast<std::ptrdiff_t>(i + 3);
            t.insert(after, {makeToken(SqlToken::Symbol, QStringLiteral(",")),
                             makeToken(SqlToken::String, QStringLiteral("'YYYY-MM-DD'"), QStringLiteral(" ")),
                             makeToken(SqlToken::Symbol, QStringLiteral(")"))});
        }
    }
}

// TRIM([LEADING|TRAILING|BOTH] [c] FROM s) -> ORA_TRIM('mode', c, s); EXTRACT(unit FROM d) -> ORA_EXTRACT('unit', d).
void rewriteSpecialForms(SqlTokens &t)
{
    for (size_t i = 0; i + 2 < t.size(); ++i) {
        if (t[i].kind != SqlToken::Word || !t[i + 1].isSymbol("(") || (i > 0 && t[i - 1].isSymbol(".")))
            continue;
        // EXTRACT(YEAR FROM d) becomes ORA_EXTRACT('YEAR', d): the unit turns into a string and
        // FROM into the comma, so the token count does not change.
        if (t[i].is("EXTRACT") && t[i + 2].kind == SqlToken::Word && i + 3 < t.size() && t[i + 3].is("FROM")) {
            t[i].text = QStringLiteral("ORA_EXTRACT");
            t[i + 2] = makeToken(SqlToken::String, quoted(t[i + 2].text.toUpper()), t[i + 2].lead);
            t[i + 3] = makeToken(SqlToken::Symbol, QStringLiteral(","));
            continue;
        }
        if (!t[i].is("TRIM"))
            continue;
        const size_t close = matchingClose(t, i + 1);
        size_t from = 0;
        // Looks for the FROM that belongs to TRIM itself. Brackets and CASE are jumped over, so
        // the FROM of a subquery in the argument is not mistaken for it.
        for (size_t k = i + 2; k < close; ++k) {
            if (t[k].isSymbol("(") || t[k].is("CASE"))
                k = matchingClose(t, k);
            else if (t[k].is("FROM")) {
                from = k;
                break;
            }
        }
        // Zero can stand for "not found" because a match lies at i + 2 or later. Plain TRIM(s) is
        // left as it is.
        if (!from)
            continue;
        t[i].text = QStringLiteral("ORA_TRIM");
        size_t a = i + 2;
        QString mode = QStringLiteral("BOTH");
        if (t[a].is("LEADING") || t[a].is("TRAILING") || t[a].is("BOTH")) {
            mode = t[a].text.toUpper();
            // Removing the mode word moves FROM one place to the left, hence the decrement after
            // it.
            t.erase(t.begin() + static_cast<std::ptrdiff_t>(a));
            --from;
        }
        t[from] = makeToken(SqlToken::Symbol, QStringLiteral(","));
        std::vector<SqlToken> head{makeToken(SqlToken::String, quoted(mode)), makeToken(SqlToken::Symbol, QStringLiteral(","))};
        // FROM standing right at `a` means no trim character was given, and Oracle's default is a
        // blank. TRIM(TRAILING FROM s) becomes ORA_TRIM('TRAILING', ' ', s).
        if (from == a)
            head.insert(head.end(), {makeToken(SqlToken::String, QStringLiteral("' '"), QStringLiteral(" "))});
        t.insert(t.begin() + static_cast<std::ptrdiff_t>(a), head.begin(), head.end());
    }
}

// DELETE t -> DELETE FROM t, "UPDATE t x SET" -> "UPDATE t AS x SET", FOR UPDATE dropped.
void rewriteHeads(SqlTokens &t)
{
    // Returns the index after a dotted name that starts at k, or k itself when no name starts
    // there.
    auto skipName = [&](size_t k) {
        if (t[k].kind == SqlToken::Word || t[k].kind == SqlToken::QuotedName) {
            ++k;
            while (k + 1 < t.size() && t[k].isSymbol(".")
                   && (t[k + 1].kind == SqlToken::Word || t[k + 1].kind == SqlToken::QuotedName))
                k += 2;
        }
        return k;
    };
    // SQLite accepts an alias on the target of UPDATE or DELETE only after AS. A word at k is
    // taken for an alias unless it is the next clause's keyword or AS itself; End is not a Word,
    // so nothing is added at the end of the statement.
    auto aliasAs = [&](size_t k, const char *next) {
        if (t[k].kind == SqlToken::Word && !t[k].is(next) && !t[k].is("WHERE") && !t[k].is("AS") && !t[k].is("RETURNING"))
            t.insert(t.begin() + static_cast<std::ptrdiff_t>(k), makeToken(SqlToken::Word, QStringLiteral("AS"), QStringLiteral(" ")));
    };
    if (t[0].is("DELETE")) {
        if (!t[1].is("FROM"))
            t.insert(t.begin() + 1, makeToken(SqlToken::Word, QStringLiteral("FROM"), QStringLiteral(" ")));
        // FROM is at index 1 by now, written or inserted, so the table name starts at 2. DELETE T
        // x WHERE ... becomes DELETE FROM T AS x WHERE ...
        aliasAs(skipName(2), "WHERE");
    } else if (t[0].is("UPDATE")) {
        size_t k = skipName(1);
        aliasAs(k, "SET");
        // Oracle lets SET name its columns through the alias (SET P.SITUACAO = ...); SQLite does not.
        int depth = 0;
        // Set targets count only between the top-level SET and WHERE. Commas inside brackets or
        // CASE separate arguments, not targets.
        bool inSet = false;
        for (size_t i = k; i + 3 < t.size(); ++i) {
            if (t[i].isSymbol("(") || t[i].is("CASE"))
                ++depth;
            else if (t[i].isSymbol(")") || t[i].is("END"))
                --depth;
            else if (depth == 0 && t[i].is("SET"))
                inSet = true;
            else if (depth == 0 && t[i].is("WHERE"))
                break;
            // SET itself passes this test in the same turn that set inSet, so the first target is
            // handled like those after a comma.
            const bool targetStart = inSet && depth == 0 && (t[i].is("SET") || t[i].isSymbol(","));
            if (targetStart && t[i + 1].kind == SqlToken::Word && t[i + 2].isSymbol(".")
                && (t[i + 3].kind == SqlToken::Word || t[i + 3].kind == SqlToken::QuotedName)) {
                // The column takes over the alias's lead, which keeps the blank after SET: SET P.A
                // = 1 becomes SET A = 1.
                t[i + 3].lead = t[i + 1].lead;
                t.erase(t.begin() + static_cast<std::ptrdiff_t>(i + 1), t.begin() + static_cast<std::ptrdiff_t>(i + 3));
            }
        }
    }
    int depth = 0;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].isSymbol("("))
            ++depth;
        else if (t[i].isSymbol(")"))
            --depth;
        else if (depth == 0 && t[i].is("FOR") && t[i + 1].is("UPDATE")) {
            // Everything after FOR UPDATE, such as OF columns or NOWAIT, goes with it. End stays
            // because the later passes stop on it.
            t.erase(t.begin() + static_cast<std::ptrdiff_t>(i), t.end() - 1);
            break;
        }
    }
}

// Oracle gives unquoted names in upper case; so do the aliases here.
void upperAliases(SqlTokens &t)
{
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!t[i].is("SELECT"))
            continue;
        // Only the text of a token changes here, so the indexes from selectList stay valid. A
        // quoted alias keeps its case.
        for (const SelectItem &item : selectList(t, i))
            if (item.alias != static_cast<size_t>(-1) && t[item.alias].kind == SqlToken::Word)
                t[item.alias].text = t[item.alias].text.toUpper();
    }
}

// Tells where an operand of || has to stop when rewriteConcatenation walks back from the bar.
// Arithmetic signs and || are left out of the lists, so the walk passes over them and reaches the
// start of the chain.
bool isBoundary(const SqlToken &t)
{
    static const char *const kWords[] = {
        "SELECT", "DISTINCT", "UNIQUE", "ALL",   "FROM",   "WHERE",  "AND",       "OR",     "NOT",    "THEN",
        "ELSE",   "WHEN",     "ON",     "SET",   "BY",     "VALUES", "INTO",      "IN",     "LIKE",   "BETWEEN",
        "IS",     "HAVING",   "UNION",  "EXCEPT", "INTERSECT", "RETURNING", "AS", "ESCAPE", "PRIOR", "WITH",
        "RETURN", "USING",    "ORDER",  "GROUP", "JOIN",   "EXISTS", "ANY",       "SOME",   "ASC",    "DESC",
        "NULLS",  "LIMIT",    "OFFSET", "CASE",  "END",
    };
    static const char *const kSymbols[] = {",", ";", "=", "<>", "!=", "^=", "<", ">", "<=", ">=", ":=", "=>", "(", ")"};
    if (t.kind == SqlToken::End)
        return true;
    if (t.kind == SqlToken::Word)
        for (const char *w : kWords)
            if (t.is(w))
                return true;
    if (t.kind == SqlToken::Symbol)
        for (const char *s : kSymbols)
            if (t.text == QLatin1String(s))
                return true;
    return false;
}

// These signs join terms into one operand: in x * 2 || y, operandEnd started at x returns the
// index of the bar.
bool isArithmetic(const SqlToken &t)
{
    return t.isSymbol("+") || t.isSymbol("-") || t.isSymbol("*") || t.isSymbol("/");
}

// End of the operand that starts at i (unary signs, a primary, and further
// arithmetic terms), or npos when no operand starts there.
size_t operandEnd(const SqlTokens &t, size_t i)
{
    for (;;) {
        // End is not a symbol, so this loop cannot run past the last token; a sign with nothing
        // after it ends in npos below.
        while (t[i].isSymbol("+") || t[i].isSymbol("-"))
            ++i;
        const SqlToken &p = t[i];
        if (p.isSymbol("(") || p.is("CASE")) {
            i = matchingClose(t, i);
            // matchingClose answers End for an open bracket or CASE, and stepping past that would
            // leave the vector.
            if (t[i].kind == SqlToken::End)
                return static_cast<size_t>(-1);
            ++i;
        } else if ((p.kind == SqlToken::Word && !isBoundary(p)) || p.kind == SqlToken::QuotedName) {
            ++i;
            // A name may be qualified and may be followed by an argument list, so PKG.F(a, b) is
            // one primary.
            while (t[i].isSymbol(".") && (t[i + 1].kind == SqlToken::Word || t[i + 1].kind == SqlToken::QuotedName))
                i += 2;
            if (t[i].isSymbol("(")) {
                i = matchingClose(t, i);
                if (t[i].kind == SqlToken::End)
                    return static_cast<size_t>(-1);
                ++i;
            }
        } else if (p.kind == SqlToken::String || p.kind == SqlToken::Number || p.kind == SqlToken::Parameter
                   || p.is("NULL")) {
            ++i;
        } else {
            return static_cast<size_t>(-1);
        }
        // An arithmetic sign means another term follows, so the loop starts again after it; any
        // other token is the end of the operand.
        if (isArithmetic(t[i]))
            ++i;
        else
            return i;
    }
}

// Oracle's || treats NULL as an empty text; SQLite's gives NULL. Each chain
// a || b || c becomes ORA_CONCAT(a, b, c).
void rewriteConcatenation(SqlTokens &t)
{
    // Converts one chain per turn and then searches again from the front, since the inserts shift
    // the indexes. It ends because a handled bar is a comma or a Word and no longer matches. With
    // F(a || b) || c the inner chain goes first, then the outer one.
    for (;;) {
        size_t k = 0;
        while (k < t.size() && !t[k].isSymbol("||"))
            ++k;
        if (k >= t.size())
            return;
        // Start of the chain: back to the nearest boundary at this bracket level.
        size_t start = k;
        while (start > 0) {
            const SqlToken &p = t[start - 1];
            if (p.isSymbol(")") || p.is("END")) {
                // Skip back over a bracketed group.
                int depth = 0;
                // Counts backwards to the bracket or CASE that opens the group. `start` lands on
                // that opener and the walk goes on, so a function name before the bracket joins
                // the operand. Index 0 stops an unbalanced group.
                size_t j = start - 1;
                for (;; --j) {
                    if (t[j].isSymbol(")") || t[j].is("END"))
                        ++depth;
                    else if (t[j].isSymbol("(") || t[j].is("CASE"))
                        --depth;
                    if (depth == 0 || j == 0)
                        break;
                }
                start = j;
                continue;
            }
            // An opening bracket is a boundary too, so a chain inside an argument list does not
            // reach outside it.
            if (isBoundary(p) && !p.is("NULL"))
                break;
            --start;
        }
        // Parses forward from `start` to find the bars of the chain. For a || b || c at index 0
        // the bars are 1 and 3, and `end` is 5, just after the last operand.
        std::vector<size_t> bars;
        size_t pos = start, end = start;
        for (;;) {
            end = operandEnd(t, pos);
            if (end == static_cast<size_t>(-1))
                break;
            if (!t[end].isSymbol("||"))
                break;
            bars.push_back(end);
            pos = end + 1;
        }
        // The forward parse has to meet the bar the search began with. If it does not, the start
        // or an operand was not understood, and the text is left as written.
        if (end == static_cast<size_t>(-1) || bars.empty() || bars.front() != k) {
            // Changing only the kind keeps the output the same but stops isSymbol from matching,
            // without which this loop would find the same bar for ever.
            t[k].kind = SqlToken::Word; // leave this one to SQLite, do not look at it again
            continue;
        }
        for (size_t b : bars) {
            // Bars are replaced in place, so `start`, `end` and the other bars keep their indexes.
            t[b] = makeToken(SqlToken::Symbol, QStringLiteral(","));
            if (t[b + 1].lead.isEmpty())
                t[b + 1].lead = QStringLiteral(" ");
        }
        // The closing bracket goes in first because it lies further right; inserting the head
        // first would shift `end`.
        t.insert(t.begin() + static_cast<std::ptrdiff_t>(end), makeToken(SqlToken::Symbol, QStringLiteral(")")));
        // The first operand's lead moves to ORA_CONCAT, so blanks and comments stay before the
        // call and not inside it.
        const QString lead = t[start].lead;
        t[start].lead.clear();
        t.insert(t.begin() + static_cast<std::ptrdiff_t>(start),
                 {makeToken(SqlToken::Word, QStringLiteral("ORA_CONCAT"), lead), makeToken(SqlToken::Symbol, QStringLiteral("("))});
    }
}

// Oracle divides numbers exactly (1/24 is an hour); SQLite divides two
// integers as integers. "a / b" becomes "a * 1.0 / b": the same precedence,
// so the product on the left is what gets divided, as before.
void rewriteDivision(SqlTokens &t)
{
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (!t[i].isSymbol("/"))
            continue;
        // 1/24 becomes 1 * 1.0/24, about 0.0417, where SQLite's integer division would give 0.
        t.insert(t.begin() + static_cast<std::ptrdiff_t>(i),
                 {makeToken(SqlToken::Symbol, QStringLiteral("*"), QStringLiteral(" ")),
                  makeToken(SqlToken::Number, QStringLiteral("1.0"), QStringLiteral(" "))});
        // The slash has moved to i + 2. Without this step the loop would meet it again and insert
        // without end.
        i += 2;
    }
}

// Oracle sorts NULL after every value in ascending order and before them in
// descending order; SQLite does the opposite. Every ORDER BY item without a
// NULLS clause gets Oracle's.
void rewriteNullOrdering(SqlTokens &t)
{
    // Positions are only collected while scanning, since inserting at once would shift the tokens
    // still being read.
    std::vector<std::pair<size_t, bool>> inserts; // position, descending
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!t[i].is("ORDER") || !t[i + 1].is("BY"))
            continue;
        int depth = 0;
        size_t itemStart = i + 2;
        bool hasNulls = false;
        for (size_t k = i + 2; k < t.size(); ++k) {
            const SqlToken &tok = t[k];
            // A closing bracket at depth 0 ends the ORDER BY of a window or subquery, and ROWS or
            // RANGE starts a window frame. The clause has to go before these tokens.
            const bool clauseEnd = tok.kind == SqlToken::End || tok.isSymbol(";")
                                   || (depth == 0 && (tok.isSymbol(")") || tok.is("LIMIT") || tok.is("OFFSET") || tok.is("FOR")
                                                      || tok.is("UNION") || tok.is("EXCEPT") || tok.is("INTERSECT")
                                                      || tok.is("MINUS") || tok.is("FETCH") || tok.is("ROWS")
                                                      || tok.is("RANGE")));
            if (clauseEnd || (depth == 0 && tok.isSymbol(","))) {
                // DESC, when given, is the last word of an item without NULLS. ORDER BY a DESC, b
                // becomes ORDER BY a DESC NULLS FIRST, b NULLS LAST.
                if (k > itemStart && !hasNulls)
                    inserts.push_back({k, t[k - 1].is("DESC")});
                itemStart = k + 1;
                hasNulls = false;
                if (clauseEnd)
                    break;
                continue;
            }
            // Commas inside brackets or CASE do not split items. An ORDER BY nested there is found
            // by the outer loop in its own turn.
            if (tok.isSymbol("(") || tok.is("CASE"))
                ++depth;
            else if (tok.isSymbol(")") || tok.is("END"))
                --depth;
            else if (depth == 0 && tok.is("NULLS"))
                hasNulls = true;
        }
    }
    // Working from the highest position down leaves the remaining ones valid. The sort is needed
    // because a nested ORDER BY is scanned after the one around it, although its positions are
    // lower.
    std::sort(inserts.begin(), inserts.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[pos, descending] : inserts)
        t.insert(t.begin() + static_cast<std::ptrdiff_t>(pos),
                 {makeToken(SqlToken::Word, QStringLiteral("NULLS"), QStringLiteral(" ")),
                  makeToken(SqlToken::Word, descending ? QStringLiteral("FIRST") : QStringLiteral("LAST"), QStringLiteral(" "))});
}

// The tokens are taken by value, so the caller's vector stays unchanged. `sql` serves only for
// error reports; inside a block it is the text of the whole block.
QString rewriteStatement(SqlTokens t, const QString &sql, bool allowProcedures)
{
    if (oracleOnly(t))
        SqlRewriter::refuse(sql);
    // Runs first, so the later passes meet EXCEPT instead of MINUS and NULL instead of an empty
    // literal.
    rewriteNames(t, sql, allowProcedures);
    rewriteSpecialForms(t);
    rewriteHeads(t);
    upperAliases(t);
    rewriteDivision(t);
    rewriteNullOrdering(t);
    rewriteConcatenation(t);
    return joinTokens(t, 0, t.size());
}

// Makes a statement of its own out of part of a block. The new End is required by the passes, and
// the first lead is cleared so the blanks after the previous semicolon are not carried over.
SqlTokens slice(const SqlTokens &t, size_t from, size_t to)
{
    SqlTokens out(t.begin() + static_cast<std::ptrdiff_t>(from), t.begin() + static_cast<std::ptrdiff_t>(to));
    if (!out.empty())
        out.front().lead.clear();
    out.push_back(makeToken(SqlToken::End, {}));
    return out;
}

// BEGIN stmt; ... END; of plain statements: routine calls, DML, NULL, COMMIT.
db::Dialect::Translation rewriteBlock(const SqlTokens &t, const QString &sql)
{
    // rewrite also sends DECLARE here, so a block with declarations is refused at this point.
    if (!t[0].is("BEGIN"))
        SqlRewriter::refuse(sql);
    // The caller makes sure there is a token besides End. The semicolon after the final END is
    // optional.
    size_t last = t.size() - 2; // before End
    if (t[last].isSymbol(";"))
        --last;
    // Index 0 would be BEGIN itself, a block without an END.
    if (last == 0 || !t[last].is("END"))
        SqlRewriter::refuse(sql);
    static const char *const kControl[] = {"IF",   "LOOP",  "WHILE", "BEGIN", "DECLARE", "EXCEPTION", "RAISE", "RETURN",
                                           "EXIT", "GOTO",  "EXECUTE", "OPEN", "FETCH",  "CLOSE",     "ROLLBACK", "SAVEPOINT"};
    int caseDepth = 0;
    // These words are refused wherever they stand in the body, even inside a DML statement, as a
    // block is translated only when it is a flat list of statements.
    for (size_t i = 1; i < last; ++i) {
        for (const char *w : kControl)
            if (t[i].is(w))
                SqlRewriter::refuse(sql);
        // FOR name IN is a loop, whereas FOR UPDATE passes this test and is dropped later by
        // rewriteHeads.
        if (t[i].isSymbol(":=") || (t[i].is("FOR") && t[i + 1].kind == SqlToken::Word && t[i + 2].is("IN")))
            SqlRewriter::refuse(sql);
        // An END is accepted only when it closes a CASE; one too many belongs to a nested block.
        if (t[i].is("CASE"))
            ++caseDepth;
        else if (t[i].is("END") && --caseDepth < 0)
            SqlRewriter::refuse(sql);
    }
    db::Dialect::Translation out;
    size_t start = 1;
    int depth = 0;
    for (size_t i = 1; i <= last; ++i) {
        if (t[i].isSymbol("("))
            ++depth;
        else if (t[i].isSymbol(")"))
            --depth;
        // A statement ends at a semicolon outside brackets, or at the final END when the last
        // semicolon is missing.
        if (!(i == last || (depth == 0 && t[i].isSymbol(";"))))
            continue;
        const size_t end = i;
        if (end == start) {
            start = i + 1;
            continue;
        }
        const SqlToken &head = t[start];
        if (head.is("NULL") && end == start + 1) {
            // nothing to do
        } else if (head.is("COMMIT") && (end == start + 1 || (end == start + 2 && t[start + 1].is("WORK")))) {
            // COMMIT adds no statement to the list; it is passed on only through this flag.
            out.endsTransaction = true;
        } else if (head.is("INSERT") || head.is("UPDATE") || head.is("DELETE")) {
            out.statements << rewriteStatement(slice(t, start, end), sql, false);
        } else if (head.kind == SqlToken::Word) {
            // A routine call: name [ ( arguments ) ] and nothing else.
            QStringList parts{head.text.toUpper()};
            size_t j = start + 1;
            while (j + 1 < end && t[j].isSymbol(".") && t[j + 1].kind == SqlToken::Word) {
                parts << t[j + 1].text.toUpper();
                j += 2;
            }
            const bool call = j < end && t[j].isSymbol("(");
            // The call has to fill the whole statement. After P(1) the index must equal `end`, so
            // anything that follows the closing bracket is refused.
            const size_t after = call ? matchingClose(t, j) + 1 : j;
            if (after != end)
                SqlRewriter::refuse(sql);
            const QString name = parts.join(QLatin1Char('.'));
            const Routine *r = findRoutine(name);
            if (!r)
                oracleError(QStringLiteral("ORA-06550"),
                            QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name), sql);
            // PL/SQL does not let a function stand alone as a statement, so the block fails as it
            // would in Oracle.
            if (!r->procedure)
                oracleError(QStringLiteral("ORA-06550"),
                            QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined").arg(parts.last()), sql);
            // The call becomes a query: PKG.P(1) turns into SELECT PKG.P(1), and rewriteStatement
            // then puts the routine's SQL name in place and checks the number of arguments.
            SqlTokens callTokens = slice(t, start, end);
            callTokens.insert(callTokens.begin(), makeToken(SqlToken::Word, QStringLiteral("SELECT")));
            // slice cleared this lead; without the blank the name would run into SELECT.
            callTokens[1].lead = QStringLiteral(" ");
            out.statements << rewriteStatement(callTokens, sql, true);
        } else {
            SqlRewriter::refuse(sql);
        }
        start = i + 1;
    }
    // A block of only NULL or COMMIT still yields one statement to execute.
    if (out.statements.isEmpty())
        out.statements << kNoOp;
    return out;
}

// A sequence belongs to a schema (VEXOR when none is named).
QString sequenceTarget(const SqlTokens &t, size_t &i, QString *name, const QString &sql)
{
    if (t[i].kind != SqlToken::Word)
        SqlRewriter::refuse(sql);
    QString schema = QStringLiteral("VEXOR");
    *name = t[i].text.toUpper();
    // `i` belongs to the caller and is left on the first token after the name, where
    // createSequence goes on reading options.
    ++i;
    if (t[i].isSymbol(".") && t[i + 1].kind == SqlToken::Word) {
        // The first word was taken for the sequence; a dot after it shows that it was the schema.
        schema = *name;
        *name = t[i + 1].text.toUpper();
        i += 2;
    }
    if (!OracleDialect::schemas().contains(schema))
        oracleError(QStringLiteral("ORA-01918"), QStringLiteral("user '%1' does not exist").arg(schema), sql);
    return schema;
}

QString createSequence(const SqlTokens &t, const QString &sql)
{
    size_t i = 2;
    QString name;
    const QString schema = sequenceTarget(t, i, &name, sql);
    // Reads an optional minus and a number, which the lexer gives as separate tokens, and moves
    // the index past them. Any other token, End included, is refused.
    auto number = [&](size_t &k) -> qint64 {
        bool negative = false;
        if (t[k].isSymbol("-")) {
            negative = true;
            ++k;
        }
        if (t[k].kind != SqlToken::Number)
            SqlRewriter::refuse(sql);
        const qint64 v = t[k++].text.toLongLong();
        return negative ? -v : v;
    };
    // Empty means the option was not written, which has to differ from an explicit 0.
    std::optional<qint64> start, minValue, maxValue;
    qint64 increment = 1;
    bool cycle = false;
    // Options may come in any order, and a repeated one overwrites the earlier value.
    while (t[i].kind != SqlToken::End && !t[i].isSymbol(";")) {
        if (t[i].is("START") && t[i + 1].is("WITH")) {
            i += 2;
            start = number(i);
        } else if (t[i].is("INCREMENT") && t[i + 1].is("BY")) {
            i += 2;
            increment = number(i);
        } else if (t[i].is("MINVALUE")) {
            ++i;
            minValue = number(i);
        } else if (t[i].is("MAXVALUE")) {
            ++i;
            maxValue = number(i);
        } else if (t[i].is("CACHE")) {
            ++i;
            // The cache size is read only to step over it; the value is not used.
            number(i);
        } else if (t[i].is("CYCLE") || t[i].is("NOCYCLE")) {
            cycle = t[i++].is("CYCLE");
        } else if (t[i].is("NOMINVALUE") || t[i].is("NOMAXVALUE") || t[i].is("NOCACHE") || t[i].is("ORDER")
                   || t[i].is("NOORDER")) {
            // Accepted so that Oracle scripts run, but without effect on the generated call.
            ++i;
        } else {
            SqlRewriter::refuse(sql);
        }
    }
    // The lower bound defaults to 1, and START WITH defaults to that bound. CREATE SEQUENCE S
    // MINVALUE 5 gives ORA_CREATE_SEQUENCE('VEXOR', 'S', 5, 1, 5, NULL, 'N').
    const qint64 first = minValue.value_or(1);
    return QStringLiteral("SELECT ORA_CREATE_SEQUENCE(%1, %2, %3, %4, %5, %6, '%7')")
        .arg(quoted(schema), quoted(name), QString::number(start.value_or(first)), QString::number(increment),
             QString::number(first), maxValue ? QString::number(*maxValue) : QStringLiteral("NULL"),
             cycle ? QStringLiteral("Y") : QStringLiteral("N"));
}

QString dropSequence(const SqlTokens &t, const QString &sql)
{
    size_t i = 2;
    QString name;
    const QString schema = sequenceTarget(t, i, &name, sql);
    return QStringLiteral("SELECT ORA_DROP_SEQUENCE(%1, %2)").arg(quoted(schema), quoted(name));
}

// ALTER SESSION SET NAME = value [NAME = value ...]
QStringList alterSession(const SqlTokens &t, const QString &sql)
{
    if (!t[2].is("SET"))
        SqlRewriter::refuse(sql);
    QStringList out;
    size_t i = 3;
    // Each turn takes three tokens, name, equals sign and value, and yields one SELECT, so two
    // settings in one command become two statements.
    while (t[i].kind == SqlToken::Word && t[i + 1].isSymbol("=")) {
        const QString name = t[i].text.toUpper();
        const SqlToken &v = t[i + 2];
        QString value;
        // The value is reduced to its bare text whatever its written form, because quoted() adds
        // the quotes again below.
        if (v.kind == SqlToken::String)
            value = v.stringValue();
        else if (v.kind == SqlToken::Word || v.kind == SqlToken::Number)
            value = v.text;
        else if (v.kind == SqlToken::QuotedName)
            value = v.text.mid(1, v.text.size() - 2);
        else
            SqlRewriter::refuse(sql);
        out << QStringLiteral("SELECT ORA_ALTER_SESSION(%1, %2)").arg(quoted(name), quoted(value));
        i += 3;
    }
    // Refuses a SET without any assignment, and also leftover text, so a setting that was not
    // understood is not dropped in silence.
    if (out.isEmpty() || (t[i].kind != SqlToken::End && !t[i].isSymbol(";")))
        SqlRewriter::refuse(sql);
    return out;
}

// SET ROLE role [IDENTIFIED BY password] | NONE. The password travels as a
// blob literal so that the rewritten text never holds it in clear.
QString setRole(const SqlTokens &t, const QString &sql)
{
    if (t[2].kind != SqlToken::Word && t[2].kind != SqlToken::QuotedName)
        SqlRewriter::refuse(sql);
    QString role = t[2].text;
    if (t[2].kind == SqlToken::QuotedName)
        role = role.mid(1, role.size() - 2);
    QString password;
    size_t i = 3;
    if (t[i].is("IDENTIFIED") && t[i + 1].is("BY")) {
        const SqlToken &p = t[i + 2];
        password = p.kind == SqlToken::QuotedName ? p.text.mid(1, p.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""))
                   : p.kind == SqlToken::String   ? p.stringValue()
                                                  : p.text;
        i += 3;
    }
    if (t[i].kind != SqlToken::End && !t[i].isSymbol(";"))
        SqlRewriter::refuse(sql);
    // Hex digits need no escaping, whatever the password holds: the UTF-8 text ab becomes X'6162',
    // and no password gives X''.
    return QStringLiteral("SELECT ORA_SET_ROLE(%1, X'%2')")
        .arg(quoted(role.toUpper()), QString::fromLatin1(password.toUtf8().toHex()));
}

} // namespace

// Also shortens runs of blanks inside literals, so the result suits messages but not execution.
QString SqlRewriter::oneLine(const QString &sql) { return sql.simplified(); }

void SqlRewriter::refuse(const QString &sql)
{
    // Leaves the second and third arguments empty, where oracleError passes Oracle's message and
    // code. The original text goes along unshortened as the last argument.
    throw db::Error(QStringLiteral("Oracle statement without a translation for the embedded database: %1").arg(oneLine(sql)),
                    {}, {}, sql);
}

db::Dialect::Translation SqlRewriter::rewrite(const QString &sql)
{
    const SqlTokens t = tokenizeSql(sql);
    db::Dialect::Translation out;
    // Only End is present when the text is empty or holds just blanks and comments; it is passed
    // on unchanged. Past this point t[1] exists.
    if (t.size() <= 1) {
        out.statements << sql;
        return out;
    }
    const SqlToken &first = t[0];
    if (first.is("BEGIN") || first.is("DECLARE"))
        return rewriteBlock(t, sql);
    if (first.is("CREATE") && t[1].is("SEQUENCE"))
        out.statements << createSequence(t, sql);
    else if (first.is("DROP") && t[1].is("SEQUENCE"))
        out.statements << dropSequence(t, sql);
    else if (first.is("ALTER") && t[1].is("SESSION"))
        out.statements << alterSession(t, sql);
    else if (first.is("SET") && t[1].is("ROLE"))
        out.statements << setRole(t, sql);
    else if (first.is("COMMIT") && (t[1].kind == SqlToken::End || t[1].is("WORK"))) {
        // The caller still gets a statement to run, while the commit itself is signalled by the
        // flag.
        out.statements << kNoOp;
        out.endsTransaction = true;
    } else
        out.statements << rewriteStatement(t, sql, false);
    return out;
}

} // namespace vexor::hostdb
