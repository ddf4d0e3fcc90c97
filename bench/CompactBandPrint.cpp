// A 2,000-row load printed as the Ressaly sanitary certificate: through the
// compact band engine, the text printer, the page model and the text
// renderer, beside a baseline that runs only the statements the document
// must run (the load's edibility check and lot stamp once, the setting read
// of the consignee rule per row, the SIF query reopened per footer) and
// writes the same texts straight into a page grid. Both work on the same
// open report query, each inside a transaction rolled back afterwards.
// Prints the ratio engine/baseline after the table (target <= 1.3).
#include "bench/RatioRun.h"
#include "frame/DataModule_Library.h"
#include "frame/Exports.h"
#include "frame/Rotinas.h"
#include "frame/U_Vexor.h"
#include "hostdb/HostDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/textprint/PageGrid.h"
#include "platform/textprint/PageModel.h"
#include "platform/ui/SysUtils.h"
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/LotesPorCarga.h"
#include "printing/families/U_ImpressaoCertificadoSanitarioRessaly.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using vexor::printing::TF_CertificadoInspecao;
namespace db = vexor::db;
namespace ui = vexor::ui;

constexpr int kRows = 2000;
constexpr qint64 kOrder = 9100;

struct Setup {
    std::unique_ptr<vexor::hostdb::HostDatabase> host;
    db::Connection *connection = nullptr;
    TF_CertificadoInspecao *screen = nullptr;
};

Setup &setup()
{
    static Setup s;
    return s;
}

void exec(db::Query &q, const std::vector<std::pair<const char *, double>> &values)
{
    for (const auto &[name, value] : values)
        q.ParamByName(QLatin1String(name))->setAsFloat(value);
    q.ExecSQL();
}

// One order of plant 1 with kRows invoiced products, each with one lot.
void createLoad(db::Connection &c)
{
    auto statement = [&c](const char *sql) {
        auto q = std::make_unique<db::Query>();
        q->setConnection(&c);
        q->SQL.Add(QLatin1String(sql));
        return q;
    };
    c.StartTransaction();
    statement("INSERT INTO VEXOR_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
              "SEQUENCIAL_ROMANEIO, SITUACAO, OBSERVACAO_CERTIFICADO) VALUES (9100, 1, 9100, 10, 501, 'F', "
              "'PRODUTO MANTIDO SOB REFRIGERACAO DE 0 A 4 GRAUS CELSIUS. CARGA INSPECIONADA NO EMBARQUE.')")
        ->ExecSQL();
    statement("INSERT INTO VEXOR_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
              "CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO, MARCA) "
              "VALUES (69100, 1, 19100, '1', 10, 9100, 501, 'I', 'PELMORA')")
        ->ExecSQL();
    auto produto = statement("INSERT INTO VEXOR_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, "
                             "ESPECIE_VOLUME, COMESTIVEL) VALUES (:P, TO_CHAR(:P), 'CORTE BOVINO ' || TO_CHAR(:P), 'CAIXA', 1)");
    auto item = statement("INSERT INTO VEXOR_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                          "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (:I, 9100, :P, :Q, :W)");
    auto alocacao = statement("INSERT INTO VEXOR_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                              "QUANTIDADE, PESO) VALUES (:I, :I, :Q, :W)");
    auto lote = statement("INSERT INTO VEXOR_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, NUMERO_LOTE, "
                          "CODIGO_SIF, PESO) VALUES (:I, :I, TO_CHAR(:I), '1234', :W)");
    auto faturado = statement("INSERT INTO VEXOR_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                              "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (:I, 69100, :P, :Q, :W)");
    for (int i = 0; i < kRows; ++i) {
        const double p = 100000 + i, id = 9000000 + i, q = 1 + i % 40, w = 20.5 * q;
        exec(*produto, {{"P", p}});
        exec(*item, {{"I", id}, {"P", p}, {"Q", q}, {"W", w}});
        exec(*alocacao, {{"I", id}, {"Q", q}, {"W", w}});
        exec(*lote, {{"I", id}, {"W", w}});
        exec(*faturado, {{"I", id}, {"P", p}, {"Q", q}, {"W", w}});
    }
    statement("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 9100)")->ExecSQL();
    c.Commit();
}

void openScreen(TF_CertificadoInspecao &s, db::Connection &c)
{
    auto open = [&c](db::Query *q, const char *sql) {
        q->setConnection(&c);
        q->SQL.Add(QLatin1String(sql));
        q->Open();
    };
    open(s.Q_Relatorio,
         "SELECT P.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO, PR.DESCRICAO_FATURAMENTO DESCRICAO, IP.PESO, "
         "IP.QUANTIDADE, PR.ESPECIE_VOLUME NATUREZA_VOLUME, C.RAZAO_SOCIAL CONSIGNATARIO, "
         "C.CIDADE || ' - ' || C.UF DESTINO, E.RAZAO_SOCIAL REMETENTE, E.RAZAO_SOCIAL EMBARCADOR, "
         "'19100' NOTAS, R.PONTO_EMBARQUE, 'PELMORA' MARCA, E.ESTABELECIMENTO_ORIGEM, E.SIF, "
         "R.PLACA_VEICULO, R.NUMERO_LACRE, P.OBSERVACAO_CERTIFICADO "
         "FROM VEXOR_VEN.PEDIDO P, VEXOR_VEN.ITEM_PEDIDO IP, VEXOR_VEN.PRODUTO PR, VEXOR_FIN.CLIENTE C, "
         "VEXOR_FIS.EMPRESA E, VEXOR_VEN.ROMANEIO R "
         "WHERE P.SEQUENCIAL_PEDIDO = 9100 AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
         "AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
         "AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
         "ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO");
    open(s.Q_Empresa, "SELECT CIDADE, RAZAO_SOCIAL NOME_EMPRESA FROM VEXOR_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    s.Q_SIF->setConnection(&c);
    s.Q_SIF->SQL.Add(QStringLiteral("SELECT DISTINCT LE.CODIGO_SIF SIF FROM VEXOR_VEN.ITEM_PEDIDO IP, "
                                    "VEXOR_VEN.ITEM_PEDIDO_LOTE IPL, VEXOR_PCP.LOTE_ENTRADA LE "
                                    "WHERE IP.SEQUENCIAL_PEDIDO = 9100 AND IPL.SEQUENCIAL_ITEM_PEDIDO = "
                                    "IP.SEQUENCIAL_ITEM_PEDIDO AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE"));
    open(s.Q_Verifica_Imprime_Dados, "SELECT IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA "
                                     "FROM VEXOR_VEN.PARAMETRO_CERTIFICADO WHERE CODIGO_EMPRESA = 1");
    s.Q_Relatorio->Last();   // both runs walk rows already read
    s.RDprint1->TamanhoQteColunas = 160;
    s.NumeroCertificado = 9100;
    s.QuantidadePedidos = 1;
    s.edVias->setText(QStringLiteral("2"));
    s.ConsignatarioAnterior = s.Q_Relatorio->FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    s.DestinoAnterior = s.Q_Relatorio->FieldByName(QStringLiteral("DESTINO"))->AsString();
    s.KalmetDateTimeEdit3->setTime(QTime(18, 30));
}

// --- the engine -------------------------------------------------------------------------------

void BM_Engine(benchmark::State &state)
{
    Setup &s = setup();
    TF_CertificadoInspecao &form = *s.screen;
    int pages = 0;
    for (auto _ : state) {
        s.connection->StartTransaction();
        form.DiversosVerificado = false;
        form.printJob().open();
        vexor::printing::ImprimeCertificadoSanitarioRessaly(s.screen);
        form.printJob().close();
        const vexor::textprint::PageModel model = vexor::textprint::PageModel::layout(form.printJob());
        QString text = vexor::textprint::PageGrid::transcript(model);
        benchmark::DoNotOptimize(text);
        pages = int(model.pages.size());
        s.connection->Rollback();
    }
    state.counters["pages"] = pages;
}

// --- the baseline -------------------------------------------------------------------------------

// Pages of text lines written in place.
class DirectGrid {
public:
    void newPage() { m_pages.emplace_back(); }
    void put(int line, int column, const QString &text)
    {
        if (text.isEmpty())
            return;
        std::vector<QString> &page = m_pages.back();
        if (int(page.size()) < line)
            page.resize(line);
        QString &l = page[line - 1];
        const int end = column - 1 + int(text.size());
        if (l.size() < end)
            l.resize(end, QLatin1Char(' '));
        l.replace(column - 1, text.size(), text);
    }
    QString text() const
    {
        QString out;
        for (std::size_t p = 0; p < m_pages.size(); ++p) {
            if (p)
                out += QLatin1Char('\f');
            for (const QString &l : m_pages[p])
                out += l + QLatin1Char('\n');
        }
        return out;
    }
    int pages() const { return int(m_pages.size()); }

private:
    std::vector<std::vector<QString>> m_pages;
};

QString weight(double v) { return vexor::frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.000"), v), 15); }
QString quantity(const char *format, double v, int width)
{
    return vexor::frame::AlinhaDireita(ui::FormatFloat(QLatin1String(format), v), width);
}

void footer(DirectGrid &g, TF_CertificadoInspecao &form, const QString &consignee, double w, double n)
{
    db::Query &q = *form.Q_Relatorio;
    auto col = [&q](const char *name) { return q.FieldByName(QLatin1String(name))->AsString(); };
    g.put(25, 22, col("NOTAS"));
    g.put(25, 55, QStringLiteral("0"));
    g.put(25, 72, weight(w));
    g.put(25, 92, quantity(",0.000", n, 9));
    g.put(25, 109, QStringLiteral("0 GRAUS"));
    g.put(27, 33, col("PONTO_EMBARQUE"));
    g.put(28, 33, col("MARCA"));
    g.put(29, 33, col("ESTABELECIMENTO_ORIGEM"));
    g.put(30, 33, QStringLiteral("RODOVIARIO - ") + col("PLACA_VEICULO"));
    g.put(31, 33, QStringLiteral("18:30:00"));
    g.put(31, 89, col("NUMERO_LACRE"));
    g.put(27, 89, col("REMETENTE"));
    g.put(28, 89, consignee);
    form.Q_SIF->Close();
    form.Q_SIF->Open();
    g.put(29, 89, col("EMBARCADOR"));
    g.put(30, 89, col("DESTINO"));
    g.put(33, 71, QStringLiteral("02"));
    g.put(35, 62, vexor::frame::AlinhaDireita(QStringLiteral("CAMPO GRANDE,"), 30));
    g.put(35, 94, QStringLiteral("06"));
    g.put(35, 107, QStringLiteral("Janeiro"));
    g.put(35, 130, QStringLiteral("25"));
}

void BM_Baseline(benchmark::State &state)
{
    Setup &s = setup();
    TF_CertificadoInspecao &form = *s.screen;
    db::Query &q = *form.Q_Relatorio;
    constexpr int P = 15, R = 10, W = 132;
    const QString stars(W, QLatin1Char('*'));
    int pages = 0;
    for (auto _ : state) {
        s.connection->StartTransaction();
        benchmark::DoNotOptimize(vexor::printing::carga::ConsultaComestivel(QStringLiteral("/*PRG#8641*/")));
        DirectGrid g;
        g.newPage();
        q.First();
        const QString consignee = q.FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
        vexor::printing::carga::MarcaLotesDocumento(form);
        int D = P;
        double w = 0, n = 0;
        while (!q.Eof()) {
            if (D - P == R) {
                footer(g, form, consignee, w, n);
                g.put(25, 124, QStringLiteral("CONTINUA..."));
                g.newPage();
                D = P;
                w = n = 0;
            }
            const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
            const double qtde = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
            g.put(D, 4, q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
            g.put(D, 72, weight(peso));
            g.put(D, 92, quantity(",0.00", qtde, 9));
            g.put(D, 109, q.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString());
            w += peso;
            n += qtde;
            q.Next();
            ++D;
            benchmark::DoNotOptimize(vexor::frame::LeConfiguracao(QStringLiteral("calculo_faturamento")));
        }
        QString obs = QStringLiteral("OBS: ") + q.FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString();
        while (!obs.isEmpty()) {
            if (D - P == R) {
                footer(g, form, consignee, w, n);
                g.put(25, 124, QStringLiteral("CONTINUA..."));
                g.newPage();
                D = P;
                w = n = 0;
            }
            g.put(D++, 4, obs.left(W) + stars.left(W - int(obs.left(W).size())));
            obs.remove(0, W);
        }
        for (; D - P < R; ++D)
            g.put(D, 4, stars);
        footer(g, form, consignee, w, n);
        QString text = g.text();
        benchmark::DoNotOptimize(text);
        pages = g.pages();
        s.connection->Rollback();
    }
    state.counters["pages"] = pages;
}

BENCHMARK(BM_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Setup &s = setup();
    s.host = std::make_unique<vexor::hostdb::HostDatabase>(vexor::hostdb::HostDatabase::createInMemory());
    s.connection = &s.host->open();
    createLoad(*s.connection);
    vexor::frame::ensureModuleLoaded();
    vexor::frame::DataModule_Library->Database1->setHandle(s.connection->Handle());
    ui::FormatSettings().DecimalSeparator = QLatin1Char(',');
    ui::FormatSettings().ThousandSeparator = QLatin1Char('.');
    s.screen = new TF_CertificadoInspecao;
    openScreen(*s.screen, *s.connection);
    // The engine's observation comes from DBMemo1 on the order query.
    s.screen->Q_Pedidos->setConnection(s.connection);
    s.screen->Q_Pedidos->SQL.Add(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO FROM VEXOR_VEN.PEDIDO "
                                                "WHERE SEQUENCIAL_PEDIDO = 9100"));
    s.screen->Q_Pedidos->Open();

    vexor::bench::RatioReporter reporter;
    vexor::bench::runBenchmarks(argc, argv, reporter);
    const double engine = reporter.time("BM_Engine"), baseline = reporter.time("BM_Baseline");
    if (engine > 0 && baseline > 0)
        std::printf("ratio engine/baseline: %.2f (target <= 1.3)\n", engine / baseline);
    benchmark::Shutdown();

    delete s.screen;
    vexor::frame::releaseModule();
    db::Session::instance().close(*s.connection);
    return 0;
}
