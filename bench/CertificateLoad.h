#pragma once
// What the certificate print benchmarks share: a 2,000-row load of one order
// in an in-memory demo database, the inspection screen over it, the engine's
// print loop, the baseline's page grid, and main().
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

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace vexor::bench::load {

using vexor::printing::TF_CertificadoInspecao;

inline constexpr int kRows = 2000;

struct Setup {
    std::unique_ptr<vexor::hostdb::HostDatabase> host;
    db::Connection *connection = nullptr;
    TF_CertificadoInspecao *screen = nullptr;
};

inline Setup &setup()
{
    static Setup s;
    return s;
}

inline void exec(db::Query &q, const std::vector<std::pair<const char *, double>> &values)
{
    for (const auto &[name, value] : values)
        q.ParamByName(QLatin1String(name))->setAsFloat(value);
    q.ExecSQL();
}

// One order (9100) of plant 1 with kRows invoiced products, each with one
// lot; extra, when given, runs in the same transaction.
inline void createLoad(db::Connection &c, const char *extra = nullptr)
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
    if (extra)
        statement(extra)->ExecSQL();
    c.Commit();
}

// Opens sql on query q over the connection.
inline void openOn(db::Connection &c, db::Query *q, const char *sql)
{
    q->setConnection(&c);
    q->SQL.Add(QLatin1String(sql));
    q->Open();
}

// What every document's screen holds for the load: the report query (its
// rows read already, so both runs walk rows in memory; `plates` the select
// item of the vehicle plates, named as the document reads it), the company
// and the print settings, and the fields the operator fills.
inline void openLoadScreen(TF_CertificadoInspecao &s, db::Connection &c, const char *plates)
{
    const QString report =
        QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO, PR.DESCRICAO_FATURAMENTO DESCRICAO, IP.PESO, "
                       "IP.QUANTIDADE, PR.ESPECIE_VOLUME NATUREZA_VOLUME, C.RAZAO_SOCIAL CONSIGNATARIO, "
                       "C.CIDADE || ' - ' || C.UF DESTINO, E.RAZAO_SOCIAL REMETENTE, E.RAZAO_SOCIAL EMBARCADOR, "
                       "'19100' NOTAS, R.PONTO_EMBARQUE, 'PELMORA' MARCA, E.ESTABELECIMENTO_ORIGEM, E.SIF, %1, "
                       "R.NUMERO_LACRE, P.OBSERVACAO_CERTIFICADO "
                       "FROM VEXOR_VEN.PEDIDO P, VEXOR_VEN.ITEM_PEDIDO IP, VEXOR_VEN.PRODUTO PR, VEXOR_FIN.CLIENTE C, "
                       "VEXOR_FIS.EMPRESA E, VEXOR_VEN.ROMANEIO R "
                       "WHERE P.SEQUENCIAL_PEDIDO = 9100 AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                       "AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                       "AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
                       "ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO")
            .arg(QLatin1String(plates));
    openOn(c, s.Q_Relatorio, report.toUtf8().constData());
    openOn(c, s.Q_Empresa, "SELECT CIDADE, RAZAO_SOCIAL NOME_EMPRESA FROM VEXOR_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    openOn(c, s.Q_Verifica_Imprime_Dados, "SELECT IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA "
                                          "FROM VEXOR_VEN.PARAMETRO_CERTIFICADO WHERE CODIGO_EMPRESA = 1");
    s.Q_Relatorio->Last();
    s.RDprint1->TamanhoQteColunas = 160;
    s.NumeroCertificado = 9100;
    s.QuantidadePedidos = 1;
    s.edVias->setText(QStringLiteral("2"));
    s.KalmetDateTimeEdit3->setTime(QTime(18, 30));
}

// The engine: the document printed through print, laid out and transcribed,
// inside a transaction rolled back afterwards; returns the text.
inline QString engineText(void (*print)(TF_CertificadoInspecao *&))
{
    Setup &s = setup();
    TF_CertificadoInspecao &form = *s.screen;
    s.connection->StartTransaction();
    form.DiversosVerificado = false;
    form.printJob().open();
    print(s.screen);
    form.printJob().close();
    const vexor::textprint::PageModel model = vexor::textprint::PageModel::layout(form.printJob());
    QString text = vexor::textprint::PageGrid::transcript(model);
    s.connection->Rollback();
    return text;
}

// Runs one side of the ratio: a function that prints and returns the text.
inline void runSide(benchmark::State &state, QString (*side)())
{
    for (auto _ : state) {
        QString text = side();
        benchmark::DoNotOptimize(text);
    }
}

// Pages of text lines written in place, each at least `lineCount` lines
// long (the printer's page, as the engine's transcript gives it).
class DirectGrid {
public:
    explicit DirectGrid(int lineCount = 0) : m_lineCount(lineCount) {}
    void newPage() { m_pages.emplace_back(std::size_t(m_lineCount)); }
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
    int m_lineCount;
    std::vector<std::vector<QString>> m_pages;
};

inline QString weight(double v)
{
    return vexor::frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.000"), v), 15);
}

// The first line where two texts differ, or an empty text when they match.
inline QString firstDifference(const QString &a, const QString &b)
{
    const QStringList la = a.split(QLatin1Char('\n')), lb = b.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const QString x = i < la.size() ? la[i] : QString(), y = i < lb.size() ? lb[i] : QString();
        if (x != y)
            return QStringLiteral("line %1:\n  engine:   [%2]\n  baseline: [%3]")
                .arg(i + 1)
                .arg(QString::fromLatin1(x.toUtf8().toPercentEncoding(" ,.:-/()*")),
                     QString::fromLatin1(y.toUtf8().toPercentEncoding(" ,.:-/()*")));
    }
    return {};
}

// The functions of one program: the engine's print, the baseline (the
// shared statements and the same text written into a page grid), and the
// shared statements alone.
struct Sides {
    void (*print)(TF_CertificadoInspecao *&);
    QString (*baseline)();
    void (*statements)();
};

inline Sides &sides()
{
    static Sides s{};
    return s;
}

inline void BM_Engine(benchmark::State &state)
{
    runSide(state, [] { return engineText(sides().print); });
}
inline void BM_Baseline(benchmark::State &state) { runSide(state, sides().baseline); }
inline void BM_Statements(benchmark::State &state)
{
    for (auto _ : state)
        sides().statements();
}

// Builds the load (with extra) and the screen (opened by openScreen), checks
// that both sides print the same text, runs the engine, the baseline and the
// shared statements and prints the ratio engine/baseline (target <= 1.3),
// then, for information, the ratio with the shared statements taken off both
// sides; `compares` says what for scripts/bench.
inline int runLoadMain(int argc, char **argv, const char *extra,
                       void (*openScreen)(TF_CertificadoInspecao &, db::Connection &), const Sides &functions,
                       const char *compares)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Setup &s = setup();
    s.host = std::make_unique<vexor::hostdb::HostDatabase>(vexor::hostdb::HostDatabase::createInMemory());
    s.connection = &s.host->open();
    createLoad(*s.connection, extra);
    vexor::frame::ensureModuleLoaded();
    vexor::frame::DataModule_Library->Database1->setHandle(s.connection->Handle());
    ui::FormatSettings().DecimalSeparator = QLatin1Char(',');
    ui::FormatSettings().ThousandSeparator = QLatin1Char('.');
    s.screen = new TF_CertificadoInspecao;
    openScreen(*s.screen, *s.connection);
    sides() = functions;

    int failed = 0;
    if (const QString diff = firstDifference(engineText(functions.print), functions.baseline()); !diff.isEmpty()) {
        std::printf("the baseline's text differs from the engine's at %s\n", qPrintable(diff));
        failed = 1;
    } else {
        benchmark::RegisterBenchmark("BM_Engine", BM_Engine)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Baseline", BM_Baseline)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Statements", BM_Statements)->Unit(benchmark::kMillisecond);
        RatioRun run({{"BM_Engine", "BM_Baseline", 1.3, compares}}, {"BM_Statements"});
        run.run(argc, argv);
        const double r = run.ratioLess("BM_Engine", "BM_Baseline", "BM_Statements");
        if (r > 0)
            std::printf("engine only (layout and text, the shared statements taken off both sides), for "
                        "information: %.2f\n",
                        r);
        else
            std::printf("engine only, for information: none (the shared statements took as long as the baseline)\n");
    }
    std::fflush(stdout);
    benchmark::Shutdown();

    delete s.screen;
    vexor::frame::releaseModule();
    db::Session::instance().close(*s.connection);
    return failed;
}

} // namespace vexor::bench::load
