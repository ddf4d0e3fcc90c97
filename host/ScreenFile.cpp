/*
 * Reads a screen file into values, a memo and query tables, and loads those tables into an
 * in-memory database. parse() walks the text once, with the current section deciding how a line is
 * read, and stops at the first mistake by throwing BadScreenInput with its line. Cells stay text
 * in ScreenTable; ScreenRowStore::load() turns them into typed columns through the caller's bind
 * function. The line numbers kept beside values and rows let such later errors still name their
 * place in the file.
 */
#include "host/ScreenFile.h"

#include "host/Values.h"
#include "hostdb/HostDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QRegularExpression>

#include <set>

namespace vexor::host {

namespace {

[[noreturn]] void fail(int line, const QString &message)
{
    throw BadScreenInput(QStringLiteral("screen file, line %1: %2").arg(line).arg(message).toStdString());
}

QString unescape(const QString &s, int line)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // Steps onto the escaped character, so the loop's own increment then passes it. A
        // backslash with nothing after it is an error, not a literal.
        if (++i == s.size())
            fail(line, QStringLiteral("a backslash ends the text"));
        switch (s.at(i).unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case '|': out += QLatin1Char('|'); break;
        case '"': out += QLatin1Char('"'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: fail(line, QStringLiteral("unknown escape \\%1").arg(s.at(i)));
        }
    }
    return out;
}

// Splits on bars that no backslash escapes; the cells keep their escapes.
QStringList splitCells(const QString &s)
{
    // An escaped pair is copied whole, so its bar does not split: "A \| B | C" gives two cells, "A
    // \| B " and " C". A bar at the end of the line yields one more, empty cell, and even an empty
    // line gives one cell. A lone final backslash stays in its cell for unescape() to refuse.
    QStringList cells;
    QString cell;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            cell += c;
            cell += s.at(++i);
        } else if (c == QLatin1Char('|')) {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells << cell;
    return cells;
}

// A value as written, or between quotes (which keep its blanks); nothing may
// follow the closing quote, as no comment may end a line.
QString screenValue(const QString &raw, int line)
{
    const QString v = raw.trimmed();
    if (!v.startsWith(QLatin1Char('"')))
        return unescape(v, line);
    for (qsizetype i = 1; i < v.size(); ++i) {
        // Skips the escaped character so that \" does not close the value. In "a\"b" the quote at
        // index 3 is passed over and the one at index 5 closes, giving a"b.
        if (v.at(i) == QLatin1Char('\\')) {
            ++i;
        } else if (v.at(i) == QLatin1Char('"')) {
            if (i != v.size() - 1)
                fail(line, QStringLiteral("text after the closing quote: %1").arg(v.mid(i + 1)));
            return unescape(v.mid(1, i - 1), line);
        }
    }
    fail(line, QStringLiteral("the quote is not closed"));
}

// Column names become SQL names of the row store: plain identifiers only.
bool isPlainIdentifier(const QString &s)
{
    // Anchored, so the whole name must match. load() puts the names into its SQL text as they are,
    // without quoting, and relies on this check.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")));
    return re.match(s).hasMatch();
}

bool isComment(const QString &line) { return line.trimmed().startsWith(QLatin1Char('#')); }

} // namespace

std::optional<QString> ScreenFile::value(const QString &name) const
{
    // The loop runs on after a match, so the last entry wins. parse() refuses repeated names, so
    // this matters only for entries added to the list afterwards.
    std::optional<QString> found;
    for (const auto &[n, v, line] : values)
        if (n == name)
            found = v;
    return found;
}

void ScreenFile::atLine(int line, const std::function<void()> &f)
{
    // Only BadScreenInput gains the line; other exceptions pass through unchanged. The text f
    // throws should not name a line itself, as the prefix is put before it.
    try {
        f();
    } catch (const BadScreenInput &e) {
        fail(line, QString::fromStdString(e.what()));
    }
}

void ScreenFile::atLineOf(const QString &name, const std::function<void()> &f) const
{
    // A name that has no line in the file runs f directly, and its error then comes out without
    // one.
    const auto it = lines.find(name);
    if (it == lines.end())
        f();
    else
        atLine(it->second, f);
}

ScreenFile ScreenFile::parse(const QString &text)
{
    ScreenFile file;
    QString section;
    QStringList memoLines;
    // Lines count from 1, so 0 means that no Memo1 = was seen.
    int memoValueLine = 0;   // where Memo1 = gave the memo
    ScreenTable *table = nullptr;
    std::set<QString> sections;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        // Tested before the memo and comment rules, so a memo line such as "[note]" is taken as a
        // header and refused as an unknown section. A memo holding such a line has to be given as
        // Memo1 = instead.
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            table = nullptr;
            if (section != QLatin1String("screen") && section != QLatin1String("Memo1") &&
                !section.startsWith(QLatin1String("Q_")))
                fail(lineNo, QStringLiteral("unknown section [%1]").arg(section));
            if (!sections.insert(section).second)
                fail(lineNo, QStringLiteral("a second [%1]").arg(section));
            if (section == QLatin1String("Memo1")) {
                if (memoValueLine)
                    fail(lineNo, QStringLiteral("[Memo1] and Memo1 = (line %1) both give the memo").arg(memoValueLine));
                // Set but empty: a later Memo1 = then finds the memo taken, and a section without
                // text gives an empty memo, not a missing one.
                file.memo = QString();
            } else if (section.startsWith(QLatin1String("Q_"))) {
                // A std::map does not move its entries, so the pointer stays valid while later
                // lines fill the table.
                table = &file.tables[section];
                table->line = lineNo;
            }
            continue;
        }
        // Comes before the skipping of blanks and comments, so a memo keeps its empty lines, its
        // lines starting with '#' and its indentation.
        if (section == QLatin1String("Memo1")) {
            memoLines << line;
            continue;
        }
        if (trimmed.isEmpty() || isComment(line))
            continue;
        if (section.isEmpty())
            fail(lineNo, QStringLiteral("text before the first section"));
        if (section == QLatin1String("screen")) {
            // Splits at the first '=', so the value may hold more of them: "a = b=c" gives b=c.
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0)
                fail(lineNo, QStringLiteral("expected NAME = VALUE"));
            const QString name = line.left(eq).trimmed();
            if (name.isEmpty())
                fail(lineNo, QStringLiteral("a value without a name"));
            // The memo as one value keeps what a section cannot: line
            // breaks and blanks at its end.
            if (name == QLatin1String("Memo1")) {
                // The memo may come from an earlier Memo1 = or from the section; memoValueLine
                // tells which, for the message. Memo1 goes neither into values nor into lines.
                if (file.memo)
                    fail(lineNo, memoValueLine ? QStringLiteral("a second Memo1 =")
                                               : QStringLiteral("Memo1 = and [Memo1] both give the memo"));
                memoValueLine = lineNo;
                file.memo = screenValue(line.mid(eq + 1), lineNo);
                continue;
            }
            if (const auto first = file.lines.find(name); first != file.lines.end())
                fail(lineNo, QStringLiteral("%1 is given twice (lines %2 and %3)").arg(name).arg(first->second).arg(lineNo));
            file.values.push_back({name, screenValue(line.mid(eq + 1), lineNo), lineNo});
            file.lines[name] = lineNo;
            continue;
        }
        // Only a query section can get here, so table is set.
        const QStringList cells = splitCells(line);
        // The first line that is neither blank nor a comment is the header. It leaves at least one
        // column or fails, so the next such line is a row.
        if (table->columns.empty()) {
            for (const QString &c : cells) {
                const QString spec = c.trimmed();
                const qsizetype colon = spec.indexOf(QLatin1Char(':'));
                // "PESO:N" gives PESO of type N, and "DESCRICAO" alone gets type T. A colon with
                // nothing after it is refused below.
                ScreenTable::Column col{spec.left(colon < 0 ? spec.size() : colon).trimmed(), QLatin1Char('T')};
                if (colon >= 0) {
                    const QString type = spec.mid(colon + 1).trimmed().toUpper();
                    if (type != QLatin1String("N") && type != QLatin1String("D") && type != QLatin1String("T"))
                        fail(lineNo, QStringLiteral("column %1: type must be N, D or T").arg(col.name));
                    col.type = type.at(0);
                }
                if (col.name.isEmpty())
                    fail(lineNo, QStringLiteral("a column without a name"));
                if (!isPlainIdentifier(col.name))
                    fail(lineNo, QStringLiteral("column '%1' is not a plain identifier").arg(col.name));
                // Compared without regard to case: Peso and PESO count as the same column.
                for (const ScreenTable::Column &other : table->columns)
                    if (other.name.compare(col.name, Qt::CaseInsensitive) == 0)
                        fail(lineNo, QStringLiteral("column %1 is named twice").arg(col.name));
                table->columns.push_back(col);
            }
            continue;
        }
        if (cells.size() != static_cast<qsizetype>(table->columns.size()))
            fail(lineNo, QStringLiteral("%1 cells for %2 columns").arg(cells.size()).arg(table->columns.size()));
        std::vector<std::optional<QString>> row;
        for (const QString &c : cells) {
            // Trimmed before unescaping, so a line break written as \n at the edge of a cell
            // survives. A cell left empty becomes Null, so an empty text cannot be told from Null.
            const QString v = unescape(c.trimmed(), lineNo);
            row.push_back(v.isEmpty() ? std::nullopt : std::optional<QString>(v));
        }
        table->rows.push_back(std::move(row));
        // Grows in step with rows: load() uses one index for both.
        table->rowLines.push_back(lineNo);
    }
    // Only the section form is assembled here; a memo given as a value is already complete and
    // keeps its ending. The lines "A", "", "B", "" become A, an empty line and B, joined by CR LF,
    // with no break at the end.
    if (file.memo && !memoValueLine) {
        while (!memoLines.isEmpty() && memoLines.last().trimmed().isEmpty())
            memoLines.removeLast();
        file.memo = memoLines.join(QStringLiteral("\r\n"));
    }
    // Finds sections that ended before a header line came. They are visited in order of name, so
    // with several of them the one reported need not be the first in the file.
    for (const auto &[name, t] : file.tables)
        if (t.columns.empty())
            fail(t.line, QStringLiteral("[%1] names no columns").arg(name));
    return file;
}

ScreenFile ScreenFile::load(const QString &path)
{
    try {
        return parse(QString::fromUtf8(readInputFile(path)));
    } catch (const BadValue &e) {
        // Turns a failure to read the file into the type that parse() throws, so callers catch one
        // kind. It carries no line.
        throw BadScreenInput(std::string("screen file: ") + e.what());
    }
}

// The order of the members matters: connection is opened from database, which must exist first.
// The destructor's body closes the connection before the members go, while the database is still
// there.
struct ScreenRowStore::Database {
    hostdb::HostDatabase database = hostdb::HostDatabase::createInMemory(hostdb::HostDatabase::Content::SchemaOnly);
    db::Connection *connection = &database.open();

    ~Database() { db::Session::instance().close(*connection); }
};

ScreenRowStore::ScreenRowStore()
    : m_db(std::make_unique<Database>())
{
}

// Defined here because deleting through the unique_ptr needs the complete Database type.
ScreenRowStore::~ScreenRowStore() = default;

db::Connection *ScreenRowStore::connection() const { return m_db->connection; }

QString ScreenRowStore::load(const QString &query, const ScreenTable &table, const BindCell &bind)
{
    // Upper-cased, so Q_Relatorio becomes VEXOR.TELA_Q_RELATORIO; names differing only in case
    // would share one table.
    const QString name = QStringLiteral("VEXOR.TELA_") + query.toUpper();
    // The three lists run in parallel. Columns SEQ:N and DATA:D give "SEQ NUMBER, DATA DATE",
    // "SEQ, DATA" and ":P0, :P1". Parameters are numbered by position, which is how the row loop
    // finds them.
    QStringList defs, columns, params;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const auto &c = table.columns[i];
        const char *type = c.type == QLatin1Char('N') ? "NUMBER" : c.type == QLatin1Char('D') ? "DATE" : "VARCHAR2(4000)";
        defs << c.name + QLatin1Char(' ') + QLatin1String(type);
        columns << c.name;
        params << QStringLiteral(":P%1").arg(i);
    }
    // Created before the transaction starts, which therefore covers just the inserts.
    m_db->database.runScript(QStringLiteral("CREATE TABLE %1 (%2);").arg(name, defs.join(QStringLiteral(", "))));
    db::Connection *connection = m_db->connection;
    connection->StartTransaction();
    try {
        db::Query insert;
        insert.setConnection(connection);
        insert.SQL.Add(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(name, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        // One statement serves every row. Each cell sets its parameter, Null included, so no value
        // carries over from the row before. A row must not have more cells than there are columns,
        // which parse() has checked.
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const auto &row = table.rows[r];
            for (std::size_t i = 0; i < row.size(); ++i) {
                db::Param *p = insert.ParamByName(QStringLiteral("P%1").arg(i));
                if (!row[i])
                    p->setValue(db::Variant::null());
                else
                    ScreenFile::atLine(table.rowLines[r], [&] { bind(*p, query, table.columns[i], *row[i]); });
            }
            insert.ExecSQL();
        }
        connection->Commit();
    } catch (...) {
        // A cell that bind refuses also ends here, so the rows inserted before it are undone and
        // the caller gets the error with its line.
        connection->Rollback();
        throw;
    }
    // Lists the columns in header order. A table without rows still gets its statement, which then
    // selects nothing.
    return QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), name);
}

} // namespace vexor::host
