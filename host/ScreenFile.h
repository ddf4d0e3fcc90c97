#pragma once
// A certificate-inspection screen written down as text, for `vexor-host
// print --screen FILE` and for tests: the edits, check boxes, memo and public
// fields of the screen and the rows of its queries.
//
//     # a comment (a line whose first non-blank character is '#')
//     [screen]
//     edSerie = 1
//     edit_consignatario = "  kept blanks "     quotes keep blanks; \n \r \" \\ escapes
//     CheckBox2 = 1                              check boxes and Booleans: 1/0
//     KalmetDateTimeEdit3 = 18:30                time editor: hh:mm[:ss], empty = none
//     edit_data_emissao = 06/01/2025             date editor: dd/mm/yyyy, empty = none
//     KalmetRadioGroup1 = 0                      item index
//     NumeroCertificado = 1021                   public fields by name
//     orders = 7001, 7002                        the orders printed (key 0)
//     Memo1 = "FIRST LINE\r\nSECOND\r\n"      the memo as one value, escapes
//                                                included (instead of [Memo1])
//
//     [Memo1]
//     free text, line by line, up to the next section; empty lines at
//     the end of the section do not count
//
//     [Q_Relatorio]
//     SEQUENCIAL_PEDIDO:N | DESCRICAO | PESO:N | DATA_EMISSAO:D
//     7001 | PICANHA | 2400.5 | 06/01/2025
//     7001 | ACEM \| DIANTEIRO |  |               an empty cell is Null
//
// A query section's first line names the columns, each with an optional
// type: ":N" number (written with '.' as decimal point), ":D" date
// (dd/mm/yyyy [hh:mm[:ss]]), ":T" or nothing for text. Cells are separated
// by '|' and trimmed; "\|" is a bar, "\n" a line break inside a cell.
// Sections: [screen], [Memo1], and one per query (Q_Relatorio, Q_Empresa,
// Q_Pedidos, Q_Verifica_Imprime_Dados, Q_SIF).
//
// Two [screen] values are not components: "Memo1.WrapWidth = N" (the memo's
// wrap width in characters, 0 for none) and "DBGrid2 = N, ..." (the orders
// selected in the order grid; empty for none; without it, every order).
//
// Strict: parse() throws BadScreenInput naming the line of the first
// mistake, among them an unterminated quote, text after a closing quote, a
// section given twice, a [screen] name given twice (both lines named), a column name that is not a plain identifier (or is
// given twice) and a row with more or fewer cells than its header. load() reads a regular file of at most kMaxInputFileBytes
// (Values.h). The values themselves obey the command line's rules where the
// command line gives the same value (orders, document number and kind).
#include "host/Values.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vexor::db {
class Connection;
class Param;
}

namespace vexor::host {

// What the user wrote is wrong (a screen file, or the set-up given with it):
// for the host, bad arguments.
struct BadScreenInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a value by one of the rules of Values.h; its BadValue comes out as
// BadScreenInput naming the value ("NAME: REASON").
template <class F>
auto readValue(const QString &name, F read)
{
    try {
        return read();
    } catch (const BadValue &e) {
        throw BadScreenInput(name.toStdString() + ": " + e.what());
    }
}

struct ScreenTable {
    struct Column {
        QString name;
        QChar type;   // 'N', 'D' or 'T'
    };
    std::vector<Column> columns;
    // One entry per cell; nullopt for Null.
    std::vector<std::vector<std::optional<QString>>> rows;
    std::vector<int> rowLines; // the line of each row
    int line = 0; // of the section's [name], for later messages
};

struct ScreenFile {
    // [screen]: name -> value, in the order written; a later one of a name wins.
    struct Value {
        QString name, value;
        int line;
    };
    std::vector<Value> values;
    std::optional<QString> memo;            // lines joined by CR LF
    std::map<QString, ScreenTable> tables;  // by query name
    // The line of each [screen] value by its name (the last one), for messages.
    std::map<QString, int> lines;

    std::optional<QString> value(const QString &name) const;
    // Runs f; a BadScreenInput it throws comes out naming the line (of
    // the [screen] value name).
    static void atLine(int line, const std::function<void()> &f);
    void atLineOf(const QString &name, const std::function<void()> &f) const;

    static ScreenFile parse(const QString &text);
    static ScreenFile load(const QString &path);
};

// The rows of a screen file's queries, in tables of a private in-memory
// database; each query's table is VEXOR.TELA_<QUERY>.
class ScreenRowStore {
public:
    // Binds one cell that is not Null; throws BadScreenInput for a value its
    // column cannot hold, to which load() adds the row's line.
    using BindCell = std::function<void(db::Param &, const QString &query, const ScreenTable::Column &, const QString &value)>;

    ScreenRowStore();
    ~ScreenRowStore();
    ScreenRowStore(const ScreenRowStore &) = delete;
    ScreenRowStore &operator=(const ScreenRowStore &) = delete;

    db::Connection *connection() const;
    // Creates the table of one query, fills it and returns its statement.
    QString load(const QString &query, const ScreenTable &table, const BindCell &bind);

private:
    struct Database;
    std::unique_ptr<Database> m_db;
};

} // namespace vexor::host
