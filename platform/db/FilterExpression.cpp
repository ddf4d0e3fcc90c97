/*
 * Turns a filter text into a tree of conditions once and then tests records against it. The
 * constructor sends the text through tokenize and the recursive-descent Parser, and malformed text
 * throws db::Error there. matches walks the tree for one record, asking the caller's function for
 * the field values it needs and comparing them through compareValues. It leaves the tree
 * unchanged, so one expression can test many records.
 */
#include "platform/db/FilterExpression_p.h"

#include "platform/db/Error.h"
#include "platform/db/TextFormats.h"

#include <optional>
#include <vector>

namespace vexor::db {

// Which members count depends on kind: Or and And use a and b, Not uses a alone, the two null
// tests use leftName, and Compare uses op with the operands.
struct FilterExpression::Node {
    enum Kind { Or, And, Not, Compare, IsNull, IsNotNull } kind;
    QString op;                      // "=", "<>", "<", "<=", ">", ">="
    std::unique_ptr<Node> a, b;
    // Operands of a comparison: a field name or a literal.
    bool leftIsField = false, rightIsField = false;
    QString leftName, rightName;
    Variant left, right;
};

namespace {

struct Token {
    enum Type { Name, String, Number, Op, LParen, RParen, End } type;
    QString text;
};

std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> out;
    int i = 0;
    const int n = s.size();
    auto fail = [&] { throw Error(QStringLiteral("Filter expression incorrectly formed: %1").arg(s)); };
    while (i < n) {
        QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        if (c == QLatin1Char('(')) { out.push_back({Token::LParen, {}}); ++i; continue; }
        if (c == QLatin1Char(')')) { out.push_back({Token::RParen, {}}); ++i; continue; }
        if (c == QLatin1Char('\'')) {
            QString v;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == QLatin1Char('\'')) {
                    // A doubled quote inside a literal stands for one quote: 'O''Brien' gives
                    // O'Brien. This must be tested before the quote is taken as the closing one.
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) { v += QLatin1Char('\''); i += 2; continue; }
                    ++i; closed = true; break;
                }
                v += s[i++];
            }
            if (!closed) fail();
            out.push_back({Token::String, v});
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            int j = s.indexOf(close, i + 1);
            if (j < 0) fail();
            out.push_back({Token::Name, s.mid(i + 1, j - i - 1)});
            i = j + 1;
            continue;
        }
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i + 1 < n && (s[i + 1].isDigit()))) {
            int j = i + 1;
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            out.push_back({Token::Number, s.mid(i, j - i)});
            i = j;
            continue;
        }
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=') || c == QLatin1Char('!')) {
            QString op(c);
            if (i + 1 < n && (s[i + 1] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i + 1] == QLatin1Char('>'))))
                op += s[++i];
            ++i;
            if (op == QLatin1String("!=")) op = QStringLiteral("<>");
            if (op == QLatin1String("!")) fail();
            out.push_back({Token::Op, op});
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('$') || s[j] == QLatin1Char('#')))
                ++j;
            out.push_back({Token::Name, s.mid(i, j - i)});
            i = j;
            continue;
        }
        fail();
    }
    // The end marker lets peek run without a bounds check: a rule that consumes it throws at once,
    // so parsing never goes on past it.
    out.push_back({Token::End, {}});
    return out;
}

class Parser {
public:
    Parser(const QString &text) : m_text(text), m_tokens(tokenize(text)) {}

    std::unique_ptr<FilterExpression::Node> parse()
    {
        auto n = orExpr();
        // A complete condition followed by more tokens, as in A = 1 B, is an error and is not
        // silently cut short.
        if (peek().type != Token::End)
            fail();
        return n;
    }

private:
    using Node = FilterExpression::Node;
    [[noreturn]] void fail() { throw Error(QStringLiteral("Filter expression incorrectly formed: %1").arg(m_text)); }
    const Token &peek() const { return m_tokens[m_pos]; }
    Token take() { return m_tokens[m_pos++]; }
    bool isWord(const char *w) const
    {
        return peek().type == Token::Name && peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }

    // One method per precedence level: OR binds loosest, then AND, then NOT. A = 1 OR B = 2 AND C
    // = 3 becomes Or(A = 1, And(B = 2, C = 3)). The loops make chains group from the left.
    std::unique_ptr<Node> orExpr()
    {
        auto left = andExpr();
        while (isWord("OR")) {
            take();
            auto n = std::make_unique<Node>();
            n->kind = Node::Or;
            n->a = std::move(left);
            n->b = andExpr();
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<Node> andExpr()
    {
        auto left = notExpr();
        while (isWord("AND")) {
            take();
            auto n = std::make_unique<Node>();
            n->kind = Node::And;
            n->a = std::move(left);
            n->b = notExpr();
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<Node> notExpr()
    {
        if (isWord("NOT")) {
            take();
            auto n = std::make_unique<Node>();
            n->kind = Node::Not;
            // Recursing here allows NOT NOT and keeps NOT on the next condition alone: NOT A = 1
            // AND B = 2 negates just A = 1.
            n->a = notExpr();
            return n;
        }
        // Parentheses group whole conditions, not operands, so (A) = 1 is refused.
        if (peek().type == Token::LParen) {
            take();
            auto n = orExpr();
            if (take().type != Token::RParen)
                fail();
            return n;
        }
        return comparison();
    }
    // operand: a name is a field, NULL the null literal, else a literal.
    void operand(bool &isField, QString &name, Variant &lit)
    {
        Token t = take();
        switch (t.type) {
        case Token::Name:
            if (t.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) { isField = false; lit = Variant::null(); return; }
            isField = true; name = t.text; return;
        case Token::String: isField = false; lit = Variant(t.text); return;
        case Token::Number: {
            isField = false;
            bool ok = false;
            double d = t.text.toDouble(&ok);
            if (!ok) fail();
            lit = Variant(d);
            return;
        }
        default: fail();
        }
    }
    std::unique_ptr<Node> comparison()
    {
        auto n = std::make_unique<Node>();
        operand(n->leftIsField, n->leftName, n->left);
        if (isWord("IS")) {
            take();
            bool negate = false;
            if (isWord("NOT")) { take(); negate = true; }
            if (!isWord("NULL")) fail();
            take();
            // The null tests store only a field name, so a literal before IS is an error.
            if (!n->leftIsField) fail();
            n->kind = negate ? Node::IsNotNull : Node::IsNull;
            return n;
        }
        if (peek().type != Token::Op)
            fail();
        n->kind = Node::Compare;
        n->op = take().text;
        operand(n->rightIsField, n->rightName, n->right);
        return n;
    }

    QString m_text;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
};

// Compares a with b; returns <0, 0, >0, or nothing when they cannot be compared.
std::optional<int> compareValues(const Variant &a, const Variant &b, bool ci)
{
    try {
        // A number or boolean on either side rules out a text comparison: '10' against 9 compares
        // 10 with 9, while as text '10' would sort before '9'.
        if (a.isNumeric() || b.isNumeric() || a.type() == VarType::Boolean || b.type() == VarType::Boolean) {
            if (a.isDateTime() || b.isDateTime()) {
                double x = a.toDateTime().toMSecsSinceEpoch(), y = b.toDateTime().toMSecsSinceEpoch();
                return x < y ? -1 : x > y ? 1 : 0;
            }
            double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        if (a.isDateTime() || b.isDateTime()) {
            QDateTime x = a.toDateTime(), y = b.toDateTime();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        return a.toString().compare(b.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
    } catch (const Error &) {
        // A failed conversion, such as letters against a number, is an answer and not an error, so
        // one odd record does not stop the filtering.
        return std::nullopt;
    }
}

} // namespace

FilterExpression::FilterExpression(const QString &text, bool caseInsensitive, bool noPartialCompare)
    : m_caseInsensitive(caseInsensitive), m_noPartial(noPartialCompare)
{
    // Blank text leaves the root null, which matches takes as true for every record.
    if (!text.trimmed().isEmpty())
        m_root = Parser(text).parse();
}

// Defaulted here because Node is complete only in this source, and destroying the tree needs the
// complete type.
FilterExpression::~FilterExpression() = default;

bool FilterExpression::matches(const std::function<Variant(const QString &)> &value) const
{
    if (!m_root)
        return true;
    std::function<bool(const Node &)> eval = [&](const Node &n) -> bool {
        switch (n.kind) {
        // Evaluation stops early: when the left side settles the result, the fields on the right
        // are not asked for.
        case Node::Or: return eval(*n.a) || eval(*n.b);
        case Node::And: return eval(*n.a) && eval(*n.b);
        case Node::Not: return !eval(*n.a);
        case Node::IsNull: return value(n.leftName).isNull();
        case Node::IsNotNull: return !value(n.leftName).isNull();
        case Node::Compare: {
            Variant l = n.leftIsField ? value(n.leftName) : n.left;
            Variant r = n.rightIsField ? value(n.rightName) : n.right;
            // Null follows two-valued rules, unlike SQL: = holds when both sides are null, <> when
            // just one is, and the ordering operators give false. So A = NULL acts as A IS NULL,
            // and NOT A < 5 is true for a null A.
            if (l.isNull() || r.isNull()) {
                bool both = l.isNull() && r.isNull();
                if (n.op == QLatin1String("=")) return both;
                if (n.op == QLatin1String("<>")) return !both;
                return false;
            }
            // 'ABC*' against a text field: prefix match.
            if (!m_noPartial && r.isString() && !n.rightIsField && l.isString()
                && r.toString().endsWith(QLatin1Char('*')) && (n.op == QLatin1String("=") || n.op == QLatin1String("<>"))) {
                // With 'ABC*' the prefix is ABC, so ABCD matches; a lone '*' has an empty prefix
                // and matches all non-null text. With an ordering operator, or when it comes from
                // a field, the star is an ordinary character.
                QString prefix = r.toString().chopped(1);
                bool starts = l.toString().startsWith(prefix, m_caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
                return n.op == QLatin1String("=") ? starts : !starts;
            }
            auto c = compareValues(l, r, m_caseInsensitive);
            // Values that cannot be compared count as different: <> is true and the other
            // operators are false.
            if (!c)
                return n.op == QLatin1String("<>");
            if (n.op == QLatin1String("=")) return *c == 0;
            if (n.op == QLatin1String("<>")) return *c != 0;
            if (n.op == QLatin1String("<")) return *c < 0;
            if (n.op == QLatin1String("<=")) return *c <= 0;
            if (n.op == QLatin1String(">")) return *c > 0;
            if (n.op == QLatin1String(">=")) return *c >= 0;
            return false;
        }
        }
        return false;
    };
    return eval(*m_root);
}

} // namespace vexor::db
