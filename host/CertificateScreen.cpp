/*
 * Prepares a certificate screen for printing without anyone filling it in: it sets the fields,
 * decides which orders are printed, opens the queries and computes the values the host would have
 * set. Input comes from a screen file, from the setup (which wins over the file) and from the host
 * database for whatever is left. The constructor's order matters: the file's values are applied
 * first, then the orders are settled and written under key 0 of CLAUSULA_IN, then the queries that
 * read that key are opened, and the defaults taken from their rows come last. Bad input ends in
 * BadScreenInput.
 */
#include "host/CertificateScreen.h"

#include "host/ScreenFile.h"
#include "hostdb/HostDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/SysUtils.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

namespace vexor::host {

namespace {

using printing::TF_CertificadoInspecao;

// The orders of the print as a subselect, parentheses included, to follow an IN. It is evaluated
// when a statement runs, so the constructor fills key 0 before it opens any query.
const char *const kKey0 = "(SELECT CI.NUMERO FROM VEXOR.CLAUSULA_IN CI WHERE CI.CHAVE = 0)";

// The queries a screen file may replace with its own rows. A name added here also needs a branch
// in queryOf and a statement in the constructor's hostSQL, which is read with at() and throws for
// a name it lacks.
const QStringList kQueries = {QStringLiteral("Q_Relatorio"), QStringLiteral("Q_Empresa"), QStringLiteral("Q_Pedidos"),
                              QStringLiteral("Q_Verifica_Imprime_Dados"), QStringLiteral("Q_SIF")};

// Every refusal here is about what the user gave: the file's values and rows, the orders.
[[noreturn]] void fail(const QString &message) { throw BadScreenInput(message.toStdString()); }

db::Query *queryOf(TF_CertificadoInspecao &s, const QString &name)
{
    if (name == QLatin1String("Q_Relatorio")) return s.Q_Relatorio;
    if (name == QLatin1String("Q_Empresa")) return s.Q_Empresa;
    if (name == QLatin1String("Q_Pedidos")) return s.Q_Pedidos;
    if (name == QLatin1String("Q_Verifica_Imprime_Dados")) return s.Q_Verifica_Imprime_Dados;
    if (name == QLatin1String("Q_SIF")) return s.Q_SIF;
    fail(QStringLiteral("the screen has no query %1").arg(name));
}

// Puts the orders subselect between two pieces of SQL: key0("... IN ", ")") gives "... IN (SELECT
// CI.NUMERO ...))", where the last parenthesis closes one opened in the first piece.
QString key0(const char *before, const char *after = "") { return QLatin1String(before) + QLatin1String(kKey0) + QLatin1String(after); }

// A value by the rule it shares with the command line; the message names it.
long long whole(const QString &name, const QString &value, NumberRange range = kSignedWhole)
{
    return readValue(name, [&] { return wholeNumber(value, range); });
}

double toNumber(const QString &name, const QString &value)
{
    return readValue(name, [&] { return decimalNumber(value); });
}

// Blanks around the value and its case are ignored, so " TRUE " is true. An empty value counts as
// false, and any other word is refused rather than taken as false.
bool toBool(const QString &name, const QString &value)
{
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("1") || v == QLatin1String("true"))
        return true;
    if (v == QLatin1String("0") || v == QLatin1String("false") || v.isEmpty())
        return false;
    fail(QStringLiteral("%1: '%2' is not 1 or 0").arg(name, value));
}

QDateTime toDateTime(const QString &name, const QString &value)
{
    // Tried from the most to the least detailed, so a time that was given is not lost; a value
    // with only a date ends at the last format.
    for (const char *format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime dt = db::wallClockFromString(value.trimmed(), QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    fail(QStringLiteral("%1: '%2' is not a date dd/mm/yyyy [hh:mm[:ss]]").arg(name, value));
}

QTime toTime(const QString &name, const QString &value)
{
    // The last format is for an hour without its leading zero, such as 9:05, which HH does not
    // describe.
    for (const char *format : {"HH:mm:ss", "HH:mm", "H:mm"}) {
        const QTime t = QTime::fromString(value.trimmed(), QLatin1String(format));
        if (t.isValid())
            return t;
    }
    fail(QStringLiteral("%1: '%2' is not a time hh:mm[:ss]").arg(name, value));
}

// An empty list may come back from here; each caller decides what that means. For "orders" it is
// an error, for DBGrid2 it selects nothing.
std::vector<qint64> toOrders(const QString &name, const QString &value)
{
    const std::vector<long long> orders = readValue(name, [&] { return wholeNumbers(value, kWhole); });
    return {orders.begin(), orders.end()};
}

// The [screen] values that are not edits, by name.
using Setter = std::function<void(TF_CertificadoInspecao &, const QString &name, const QString &value)>;
// The table is built on the first call and shared from then on. The four helpers turn a pointer to
// member into a setter for that type; the setters copy that pointer, so they stay valid after the
// helpers are gone. Fields that need a range of their own or a control's method get a setter
// written out.
const std::map<QString, Setter> &fieldSetters()
{
    static const std::map<QString, Setter> setters = [] {
        std::map<QString, Setter> m;
        auto text = [&m](const char *name, QString TF_CertificadoInspecao::*member) {
            m[QLatin1String(name)] = [member](TF_CertificadoInspecao &s, const QString &, const QString &v) {
                s.*member = v;
            };
        };
        auto integer = [&m](const char *name, int TF_CertificadoInspecao::*member) {
            m[QLatin1String(name)] = [member](TF_CertificadoInspecao &s, const QString &n, const QString &v) {
                s.*member = static_cast<int>(whole(n, v));
            };
        };
        auto number = [&m](const char *name, double TF_CertificadoInspecao::*member) {
            m[QLatin1String(name)] = [member](TF_CertificadoInspecao &s, const QString &n, const QString &v) {
                s.*member = toNumber(n, v);
            };
        };
        auto flag = [&m](const char *name, bool TF_CertificadoInspecao::*member) {
            m[QLatin1String(name)] = [member](TF_CertificadoInspecao &s, const QString &n, const QString &v) {
                s.*member = toBool(n, v);
            };
        };
        integer("DeslocamentoColuna", &TF_CertificadoInspecao::DeslocamentoColuna);
        flag("Diversos", &TF_CertificadoInspecao::Diversos);
        flag("DiversosVerificado", &TF_CertificadoInspecao::DiversosVerificado);
        text("ConsignatarioAnterior", &TF_CertificadoInspecao::ConsignatarioAnterior);
        text("ConsignatarioAtual", &TF_CertificadoInspecao::ConsignatarioAtual);
        text("DestinoAnterior", &TF_CertificadoInspecao::DestinoAnterior);
        text("DestinoAtual", &TF_CertificadoInspecao::DestinoAtual);
        number("QuantidadeRodape", &TF_CertificadoInspecao::QuantidadeRodape);
        number("PesoRodape", &TF_CertificadoInspecao::PesoRodape);
        text("UltimoConsignatario", &TF_CertificadoInspecao::UltimoConsignatario);
        text("UltimoDestino", &TF_CertificadoInspecao::UltimoDestino);
        number("TotalQuantidade", &TF_CertificadoInspecao::TotalQuantidade);
        number("TotalPeso", &TF_CertificadoInspecao::TotalPeso);
        // The document number takes --number's values.
        m[QStringLiteral("NumeroCertificado")] = [](TF_CertificadoInspecao &s, const QString &n, const QString &v) {
            s.NumeroCertificado = static_cast<int>(whole(n, v, kWhole));
        };
        integer("QuantidadePedidos", &TF_CertificadoInspecao::QuantidadePedidos);
        integer("ModeloGuia", &TF_CertificadoInspecao::ModeloGuia);
        m[QStringLiteral("CheckBox1")] = [](TF_CertificadoInspecao &s, const QString &n, const QString &v) {
            s.CheckBox1->setChecked(toBool(n, v));
        };
        m[QStringLiteral("CheckBox2")] = [](TF_CertificadoInspecao &s, const QString &n, const QString &v) {
            s.CheckBox2->setChecked(toBool(n, v));
        };
        // Has its own range, so an index that is not a document kind is refused before it reaches
        // the radio group.
        m[QStringLiteral("KalmetRadioGroup1")] = [](TF_CertificadoInspecao &s, const QString &n, const QString &v) {
            s.KalmetRadioGroup1->setItemIndex(static_cast<int>(whole(n, v, kDocumentKind)));
        };
        // An empty time is midnight, 00:00, and not an error; without this case toTime would
        // refuse it.
        m[QStringLiteral("KalmetDateTimeEdit3")] = [](TF_CertificadoInspecao &s, const QString &n, const QString &v) {
            s.KalmetDateTimeEdit3->setTime(v.trimmed().isEmpty() ? QTime(0, 0) : toTime(n, v));
        };
        // An empty date empties the edit, which is the way for a file to ask for no issue date.
        // Otherwise the value is converted to the serial number the edit takes.
        m[QStringLiteral("edit_data_emissao")] = [](TF_CertificadoInspecao &s, const QString &n, const QString &v) {
            if (v.trimmed().isEmpty())
                s.edit_data_emissao->Clear();
            else
                s.edit_data_emissao->setDate(ui::DateTimeToSerial(toDateTime(n, v)));
        };
        return m;
    }();
    return setters;
}

// The setters come first, so a name found there is handled by its own rule even if an edit of that
// name exists.
void applyValue(TF_CertificadoInspecao &s, const QString &name, const QString &value)
{
    const auto &setters = fieldSetters();
    if (const auto it = setters.find(name); it != setters.end()) {
        it->second(s, name, value);
        return;
    }
    // Edits (the numeric edit included) by their component name.
    if (auto *edit = s.findChild<QLineEdit *>(name, Qt::FindDirectChildrenOnly)) {
        edit->setText(value);
        return;
    }
    fail(QStringLiteral("the screen has no field or edit %1").arg(name));
}

// The pattern is anchored, so the whole text must match: "PESO_1" passes, while "1PESO", "PESO
// TOTAL" and an empty name do not.
bool isName(const QString &s)
{
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")));
    return re.match(s).hasMatch();
}

// Runs one statement on the given connection and returns the rows it touched. The query lives only
// for this call; values go in as named parameters and not as part of the text.
int runOn(db::Connection &c, const QString &sql, const std::vector<std::pair<QString, db::Variant>> &params = {})
{
    db::Query q;
    q.setConnection(&c);
    q.SQL.Add(sql);
    for (const auto &[name, value] : params)
        q.ParamByName(name)->setValue(value);
    q.ExecSQL();
    return q.RowsAffected();
}

// Selects the orders listed in DBGrid2 = N, ... (none for an empty list).
void selectOrders(TF_CertificadoInspecao &s, const QString &value)
{
    const QString name = QStringLiteral("DBGrid2");
    // For each order the rows are searched from the top, so the list may be in any order and the
    // selection follows the list. Q_Pedidos must be open and have SEQUENCIAL_PEDIDO.
    for (const qint64 order : toOrders(name, value)) {
        bool found = false;
        for (s.Q_Pedidos->First(); !s.Q_Pedidos->Eof() && !found; s.Q_Pedidos->Next()) {
            if (static_cast<qint64>(s.Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat()) == order) {
                // The bookmark is taken before the loop's Next moves the cursor off the matching
                // row.
                s.DBGrid2->SelectedRows.push_back(s.Q_Pedidos->GetBookmark());
                found = true;
            }
        }
        // One missing order stops the whole setup, so a print with fewer orders than were asked
        // for does not come out unnoticed.
        if (!found)
            fail(QStringLiteral("DBGrid2: order %1 is not in Q_Pedidos").arg(order));
    }
}

} // namespace

bool CertificateScreen::replacesRelatorio(const std::string &exportName)
{
    // These exports write their own statement into Q_Relatorio: its rows
    // always come from the database.
    static constexpr const char *kExports[] = {
        "ex_impressao_certificado_sanitario_tarnwicknorte",
        "ex_impressao_certificado_sanitario_olvencia",
        "ex_impressao_guia_transito_tarnwick",
        "ex_impressao_guia_transito_olvenciabeef",
    };
    // The whole name is compared, case included. An export that starts writing its own statement
    // has to be added to the list, or it is answered with false.
    for (const char *e : kExports)
        if (exportName == e)
            return true;
    return false;
}

// One row per order item and matching invoice line. The joins are inner: an order without a
// romaneio or an invoice, or an item that is not on the invoice, gives no row, and an order with
// two invoices holding the same product gives that item twice.
QString CertificateScreen::relatorioSQL()
{
    // The first argument fills both %1 places. NOTAS is not tied to the row's order, so each row
    // carries the invoice numbers of the whole print. PLACAS is the vehicle plate alone, or
    // "vehicle / trailer" when there is a trailer. PRODUCAO_VALIDADE_PRODUTO runs from the
    // earliest production to the latest expiry of the item's lots; in Oracle an item without lots
    // gives just " - ", since a null joins as empty text.
    return QStringLiteral(
               "SELECT P.SEQUENCIAL_PEDIDO,\n"
               "       IP.SEQUENCIAL_PRODUTO,\n"
               "       NVL(PR.DESCRICAO_CERTIFICADO, PR.DESCRICAO_FATURAMENTO) DESCRICAO,\n"
               "       IP.PESO,\n"
               "       IP.QUANTIDADE,\n"
               "       PR.ESPECIE_VOLUME NATUREZA_VOLUME,\n"
               "       C.RAZAO_SOCIAL CONSIGNATARIO,\n"
               "       C.CIDADE || ' - ' || C.UF DESTINO,\n"
               "       E.RAZAO_SOCIAL REMETENTE,\n"
               "       E.RAZAO_SOCIAL EMBARCADOR,\n"
               "       (SELECT WM_CONCAT(N2.NOTA_SAIDA) FROM VEXOR_MAT.NOTA_SAIDA N2\n"
               "         WHERE N2.SEQUENCIAL_PEDIDO IN %1) NOTAS,\n"
               "       R.PONTO_EMBARQUE,\n"
               "       N.MARCA,\n"
               "       E.ESTABELECIMENTO_ORIGEM,\n"
               "       E.SIF,\n"
               "       R.PLACA_VEICULO || NVL2(R.PLACA_CARRETA, ' / ' || R.PLACA_CARRETA, NULL) PLACAS,\n"
               "       R.PLACA_VEICULO,\n"
               "       R.NUMERO_LACRE,\n"
               "       P.OBSERVACAO_CERTIFICADO,\n"
               "       N.DATA_EMISSAO,\n"
               "       P.CODIGO_EMPRESA,\n"
               "       E.CIDADE,\n"
               "       R.MEIO_TRANSPORTE,\n"
               "       TO_CHAR(R.DATA_SAIDA, 'HH24:MI') HORA_LACRE,\n"
               "       E.NOME_FANTASIA,\n"
               "       E.SIF SIF_EMPRESA,\n"
               "       PR.ESPECIE_VOLUME EMBALAGEM,\n"
               "       IP.QUANTIDADE NUMERO_VOLUMES,\n"
               "       ISP.QUANTIDADE QTDE_ITEM_NOTA,\n"
               "       (SELECT TO_CHAR(MIN(LE.DATA_PRODUCAO), 'DD/MM/YYYY') || ' - ' ||\n"
               "               TO_CHAR(MAX(LE.DATA_VALIDADE), 'DD/MM/YYYY')\n"
               "          FROM VEXOR_VEN.ITEM_PEDIDO_LOTE IPL, VEXOR_PCP.LOTE_ENTRADA LE\n"
               "         WHERE IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"
               "           AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE) PRODUCAO_VALIDADE_PRODUTO\n"
               "  FROM VEXOR_VEN.PEDIDO P, VEXOR_VEN.ITEM_PEDIDO IP, VEXOR_VEN.PRODUTO PR, VEXOR_FIN.CLIENTE C,\n"
               "       VEXOR_FIS.EMPRESA E, VEXOR_VEN.ROMANEIO R, VEXOR_MAT.NOTA_SAIDA N,\n"
               "       VEXOR_VEN.ITEM_SAIDA_PRODUTO ISP\n"
               " WHERE P.SEQUENCIAL_PEDIDO IN %1\n"
               "   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
               "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
               "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
               "   AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
               "   AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
               "   AND N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
               "   AND ISP.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "   AND ISP.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
               " ORDER BY P.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_ITEM_PEDIDO")
        .arg(QLatin1String(kKey0));
}

// Until the last line the screen belongs to a local pointer. If a step throws, that local is
// destroyed before the members are, so the queries still go before the row store they may read
// from.
CertificateScreen::CertificateScreen(db::Connection &host, const ScreenSetup &setup)
{
    const ScreenFile *file = setup.file;
    auto owned = std::make_unique<TF_CertificadoInspecao>();
    TF_CertificadoInspecao &s = *owned;

    if (file) {
        for (const auto &[name, value, line] : file->values) {
            // These two wait: "orders" has to be weighed against the setup, and DBGrid2 can be
            // looked up only when Q_Pedidos is open.
            if (name == QLatin1String("orders") || name == QLatin1String("DBGrid2"))
                continue;
            // Run with the line number at hand, so that a refused value can be reported with its
            // place in the file.
            ScreenFile::atLine(line, [&s, &name, &value] {
                if (name == QLatin1String("Memo1.WrapWidth"))
                    s.Memo1->WrapWidth = static_cast<int>(whole(name, value, kWhole));
                else
                    applyValue(s, name, value);
            });
        }
        if (file->memo)
            s.Memo1->setText(*file->memo);
        // A misspelt query name would otherwise be ignored and the host's rows printed in its
        // place. The check comes before the database is touched.
        for (const auto &[query, table] : file->tables)
            if (!kQueries.contains(query))
                fail(QStringLiteral("screen file, line %1: the screen has no query %2").arg(table.line).arg(query));
    }

    // The orders printed.
    m_orders = setup.orders;
    // Checked also when --orders wins: a mistake in the file is never passed over.
    if (file)
        if (const auto v = file->value(QStringLiteral("orders")))
            file->atLineOf(QStringLiteral("orders"), [this, &v] {
                // As --orders: at least one.
                const std::vector<qint64> listed = toOrders(QStringLiteral("orders"), *v);
                // An "orders" entry without a number is refused even though toOrders accepts it,
                // and even when the setup already names the orders.
                if (listed.empty())
                    fail(QStringLiteral("orders: no number given"));
                if (m_orders.empty())
                    m_orders = listed;
            });
    // The third and last source: with no orders in the setup or in the file, they are read from
    // the file's own Q_Relatorio rows.
    if (m_orders.empty() && file && file->tables.count(QStringLiteral("Q_Relatorio"))) {
        const ScreenTable &t = file->tables.at(QStringLiteral("Q_Relatorio"));
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            // The column is found whatever its case. A table without it adds no order, and the
            // check for an empty list further down then reports it.
            if (t.columns[c].name.compare(QLatin1String("SEQUENCIAL_PEDIDO"), Qt::CaseInsensitive) != 0)
                continue;
            for (std::size_t r = 0; r < t.rows.size(); ++r) {
                // A null cell names no order and is passed over.
                if (!t.rows[r][c])
                    continue;
                ScreenFile::atLine(t.rowLines[r], [this, &t, r, c] {
                    const qint64 order = whole(QStringLiteral("Q_Relatorio.SEQUENCIAL_PEDIDO"), *t.rows[r][c], kWhole);
                    // An order has one row per item, so its number repeats: rows 12, 12, 15 give
                    // the orders 12 and 15, in the order first met. QuantidadePedidos is counted
                    // from this list and would be 3 without the test.
                    if (std::find(m_orders.begin(), m_orders.end(), order) == m_orders.end())
                        m_orders.push_back(order);
                });
            }
        }
    }
    // Comes before the delete below, so a call without orders leaves key 0 as it was.
    if (m_orders.empty())
        fail(QStringLiteral("no orders to print (--orders, or the screen file's orders or Q_Relatorio rows)"));

    // Key 0: the orders printed.
    runOn(host, QStringLiteral("DELETE FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0"));
    // The delete above has emptied the key, so the subselect gives these orders and none from an
    // earlier print. The number is bound as a double, which holds whole numbers exactly up to
    // 2^53.
    for (qint64 order : m_orders)
        runOn(host, QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :NUMERO)"),
              {{QStringLiteral("NUMERO"), db::Variant(static_cast<double>(order))}});

    // The queries: the file's rows, or the host's statements.
    const QString empresaDosPedidos =
        key0("(SELECT MIN(P.CODIGO_EMPRESA) FROM VEXOR_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO IN ", ")");
    // Statements for the queries the file does not supply. Q_Empresa and Q_Verifica_Imprime_Dados
    // take one company for the whole print, the lowest code among the orders: with orders of
    // companies 3 and 1, both read company 1.
    const std::map<QString, QString> hostSQL = {
        {QStringLiteral("Q_Relatorio"), relatorioSQL()},
        {QStringLiteral("Q_Empresa"),
         QStringLiteral("SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL NOME_EMPRESA, E.CIDADE,\n"
                        "       E.CIDADE || ' - ' || E.UF DESCRICAO_CIDADE\n"
                        "  FROM VEXOR_FIS.EMPRESA E\n"
                        " WHERE E.CODIGO_EMPRESA = ") + empresaDosPedidos},
        {QStringLiteral("Q_Pedidos"),
         key0("SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.OBSERVACAO_CERTIFICADO\n"
              "  FROM VEXOR_VEN.PEDIDO P\n"
              " WHERE P.SEQUENCIAL_PEDIDO IN ",
              "\n ORDER BY P.SEQUENCIAL_PEDIDO")},
        {QStringLiteral("Q_Verifica_Imprime_Dados"),
         QStringLiteral("SELECT NVL(PC.IMPRIME_DADOS_CERTIFICADO, 0) IMPRIME_DADOS_CERTIFICADO,\n"
                        "       NVL(PC.SOMA_FRETE_NOTA, 0) SOMA_FRETE_NOTA\n"
                        "  FROM VEXOR_VEN.PARAMETRO_CERTIFICADO PC\n"
                        " WHERE PC.CODIGO_EMPRESA = ") + empresaDosPedidos},
        {QStringLiteral("Q_SIF"),
         key0("SELECT DISTINCT LE.CODIGO_SIF SIF\n"
              "  FROM VEXOR_VEN.ITEM_PEDIDO IP, VEXOR_VEN.ITEM_PEDIDO_LOTE IPL, VEXOR_PCP.LOTE_ENTRADA LE\n"
              " WHERE IP.SEQUENCIAL_PEDIDO IN ",
              "\n   AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"
              "   AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE\n"
              " ORDER BY 1")},
    };
    // Every table of the file is made before any query opens: an open
    // cursor would lock the row store's schema.
    for (const QString &name : kQueries) {
        // Each query is decided on its own, so one print can mix rows from the file with rows from
        // the host.
        db::Query *q = queryOf(s, name);
        if (file && file->tables.count(name)) {
            // The row store is made at the first table that needs it; a file with values only does
            // without one.
            if (!m_store)
                m_store = std::make_unique<ScreenRowStore>();
            q->setConnection(m_store->connection());
            const ScreenTable &table = file->tables.at(name);
            // Values reach the store through parameters, but a column name cannot be one, so it
            // has to be a plain identifier before the table is loaded.
            for (const auto &c : table.columns)
                if (!isName(c.name))
                    fail(QStringLiteral("[%1]: '%2' is not a column name").arg(name, c.name));
            // The callback fills one parameter by the column's type: N is read as a number, D as a
            // date, and other types go in as text unchanged. The label, such as
            // "Q_Relatorio.PESO", lets the message name the cell's column.
            q->SQL.Add(m_store->load(name, table, [](db::Param &p, const QString &query, const ScreenTable::Column &c, const QString &value) {
                const QString label = query + QLatin1Char('.') + c.name;
                if (c.type == QLatin1Char('N'))
                    p.setAsFloat(toNumber(label, value));
                else if (c.type == QLatin1Char('D'))
                    p.setAsDateTime(toDateTime(label, value));
                else
                    p.setAsString(value);
            }));
        } else {
            q->setConnection(&host);
            q->SQL.setText(hostSQL.at(name));
        }
    }
    // The footer routines that read Q_SIF open it themselves.
    for (const QString &name : kQueries)
        if (name != QLatin1String("Q_SIF"))
            queryOf(s, name)->Open();

    // The order grid: the file's DBGrid2 orders, else every order.
    s.DBGrid2->SelectedRows.clear();
    // A missing DBGrid2 and an empty one differ: without the entry all orders are selected, with
    // an empty one none is.
    const std::optional<QString> grid = file ? file->value(QStringLiteral("DBGrid2")) : std::nullopt;
    if (grid)
        file->atLineOf(QStringLiteral("DBGrid2"), [&s, &grid] { selectOrders(s, *grid); });
    else
        for (s.Q_Pedidos->First(); !s.Q_Pedidos->Eof(); s.Q_Pedidos->Next())
            s.DBGrid2->SelectedRows.push_back(s.Q_Pedidos->GetBookmark());
    // Filling the grid moved the cursor, to the end in the loop over all orders. Both queries are
    // put back on their first row, which firstRow below relies on for Q_Relatorio.
    s.Q_Pedidos->First();
    s.Q_Relatorio->First();

    // The public fields the host sets before every print.
    const auto fileValue = [file](const char *name) {
        // Tells whether the file gave the field. Presence is what counts, so a 0 written in the
        // file is kept and not replaced by a default.
        return file ? file->value(QLatin1String(name)) : std::nullopt;
    };
    // The setup's number comes after the file's values and so replaces one given there.
    if (setup.number)
        s.NumeroCertificado = *setup.number;
    else if (!fileValue("NumeroCertificado")) {
        // The sequence is asked only when neither the setup nor the file gives a number, and only
        // after the queries have opened, because a value drawn from an Oracle sequence is used up
        // even if the print then fails.
        db::Query seq;
        seq.setConnection(&host);
        seq.SQL.Add(QStringLiteral("SELECT VEXOR.SQ_CERTIFICADO.NEXTVAL NUMERO FROM DUAL"));
        seq.Open();
        s.NumeroCertificado = seq.Fields[0]->AsInteger();
    }
    if (!fileValue("QuantidadePedidos"))
        s.QuantidadePedidos = static_cast<int>(m_orders.size());
    // As with the number, the setup's document kind overrides an index the file has set.
    if (setup.kind)
        s.KalmetRadioGroup1->setItemIndex(*setup.kind);
    // Reads the current row, so it has to be used while Q_Relatorio stands on its first one. No
    // rows, or a file table without the column, gives an empty text.
    const auto firstRow = [&s](const char *column) {
        const db::Field *f = s.Q_Relatorio->IsEmpty() ? nullptr : s.Q_Relatorio->FindField(QLatin1String(column));
        return f ? f->AsString() : QString();
    };
    if (!fileValue("ConsignatarioAnterior"))
        s.ConsignatarioAnterior = firstRow("CONSIGNATARIO");
    if (!fileValue("DestinoAnterior"))
        s.DestinoAnterior = firstRow("DESTINO");
    if (!fileValue("Diversos"))
        s.Diversos = false;
    if (!fileValue("DiversosVerificado"))
        s.DiversosVerificado = false;
    if (!fileValue("DeslocamentoColuna"))
        s.DeslocamentoColuna = 0;
    // The footer totals the host shows: the whole print's.
    const auto sum = [&s](const char *column) {
        // Walks all rows of Q_Relatorio: quantities 10, 5 and 7 give 22. A column the file's table
        // lacks gives 0 without moving the cursor.
        double total = 0;
        const db::Field *f = s.Q_Relatorio->FindField(QLatin1String(column));
        if (!f)
            return total;
        for (s.Q_Relatorio->First(); !s.Q_Relatorio->Eof(); s.Q_Relatorio->Next())
            total += f->AsFloat();
        // The walk ends past the last row; going back to the first leaves the query ready for the
        // next sum and for the print.
        s.Q_Relatorio->First();
        return total;
    };
    if (!fileValue("QuantidadeRodape"))
        s.QuantidadeRodape = sum("QUANTIDADE");
    if (!fileValue("PesoRodape"))
        s.PesoRodape = sum("PESO");

    // Handed over only now that nothing more can fail; from here on the destructor deletes it.
    m_screen = owned.release();
}

// Members are destroyed after this body, so the row store and its connection still exist while the
// delete takes down the queries that use them.
CertificateScreen::~CertificateScreen()
{
    // The screen's queries go before the row store's connection.
    delete m_screen;
    m_screen = nullptr;
}

} // namespace vexor::host
