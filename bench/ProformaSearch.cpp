// The proforma list's search on 100,000 proformas of one company, offscreen,
// re-locating the last row (the oldest), against the bare translated list
// statement stepped with QSqlQuery to that row on the same connection, in
// one run. Prints the ratio list/QSqlQuery.
#include "bench/RatioRun.h"
#include "frame/DataModule_Library.h"
#include "frame/Exports.h"
#include "hostdb/HostDatabase.h"
#include "hostdb/TranslationTable.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedDialogs.h"
#include "proforma/ProformaStatements.h"
#include "proforma/TF_Proforma.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

namespace {

// Fills an in-memory host database, opens the proforma list on it, and has RatioRun take turns
// between the list's own search and a plain query over the same rows. main() hands its set-up to
// the two benchmarks through the globals, so these must be set before run.run() and stay valid
// until it returns. Both sides must arrive at the row whose ID is g_lastId; one that does not
// reports an error, and then no ratio is printed.
constexpr int kRows = 100000;

std::optional<vexor::hostdb::HostDatabase> g_host;
vexor::db::Connection *g_connection = nullptr;
vexor::proforma::TF_Proforma *g_list = nullptr;
double g_lastId = 0;

void BM_ProformaListSearch(benchmark::State &state)
{
    for (auto _ : state) {
        // The table already stands on the last row, put there by main() or by the iteration
        // before, so the search has to find its way back to it.
        g_list->B_LocalizaClick(g_list->B_Localiza);
        if (g_list->MainTable->FieldByName(QStringLiteral("ID_PROFORMA"))->AsFloat() != g_lastId)
            state.SkipWithError("the search lost the last row");
    }
}
BENCHMARK(BM_ProformaListSearch)->Unit(benchmark::kMillisecond);

void BM_BareStatementToTheRow(benchmark::State &state)
{
    const auto translation = vexor::hostdb::TranslationTable::find(vexor::proforma::listStatement().join(QStringLiteral("\r\n")));
    if (!translation) {
        state.SkipWithError("the list statement has no translation");
        return;
    }
    QSqlDatabase db = g_connection->database();
    for (auto _ : state) {
        QSqlQuery q(db);
        // Has to be set before prepare(); it lets the driver drop the rows already passed instead
        // of keeping them.
        q.setForwardOnly(true);
        q.prepare(translation->statements.front());
        q.bindValue(QStringLiteral(":CODIGO_EMPRESA"), 1.0);
        q.bindValue(QStringLiteral(":ID_PROFORMA"), 0.0);
        q.bindValue(QStringLiteral(":SITUACAO_APROVACAO"), QStringLiteral("A"));
        if (!q.exec()) {
            state.SkipWithError(q.lastError().text().toStdString().c_str());
            return;
        }
        bool found = false;
        // Column 0 is read as the ID. Testing found first keeps next() from stepping past the
        // match.
        while (!found && q.next())
            found = q.value(0).toDouble() == g_lastId;
        if (!found)
            state.SkipWithError("no last row");
    }
}
BENCHMARK(BM_BareStatementToTheRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    using namespace vexor;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_host = hostdb::HostDatabase::createInMemory();
    g_connection = &g_host->open();
    // 100,000 closed, approved proformas of company 1, one a day back from 2025.
    {
        QSqlQuery fill(g_connection->database());
        // S counts N from 1 to kRows. N = 1 gets ID 200001 and day 45657, N = 100000 gets ID
        // 300000 and day -54342, so the highest ID has the oldest date.
        if (!fill.exec(QStringLiteral(
                "INSERT INTO VEXOR_VEN.PROFORMA (ID_PROFORMA, NUMERO_PROFORMA, DATA_EMISSAO, CODIGO_EMPRESA, IMPORTADOR, "
                "CODIGO_IMPORTADOR, PAIS_IMPORTADOR, PAIS_DESTINO, ID_INCOTERMS, PORTO_ORIGEM, PORTO_DESTINO, CODIGO_MOEDA, "
                "ID_FORMA_PAGAMENTO_EXPORTACAO, SITUACAO, SITUACAO_APROVACAO, REGULARIZADO, PRE_PAGAMENTO) "
                "WITH RECURSIVE S(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM S WHERE N < %1) "
                "SELECT 200000 + N, 'B/' || N, 45658 - N, 1, NULL, 501, 2, 2, 2, 10, 20, 2, 1, 'F', 'A', 'S', 'P' FROM S")
                           .arg(kRows))) {
            std::fprintf(stderr, "cannot fill: %s\n", fill.lastError().text().toUtf8().constData());
            return 1;
        }
    }
    g_lastId = 200000 + kRows;
    frame::ensureModuleLoaded();
    frame::DataModule_Library->Database1->setHandle(g_connection->Handle());
    ui::ScriptedDialogs dialogs;
    g_list = ui::Create<proforma::TF_Proforma>(nullptr);
    g_list->Show();
    g_list->MainTable->Last();

    bench::Sampling sampling;
    sampling.rounds = 11;   // a round takes seconds
    bench::RatioRun run({{"BM_ProformaListSearch", "BM_BareStatementToTheRow", 1.5,
                          "the proforma list's search on 100,000 proformas vs the bare statement stepped with QSqlQuery"}},
                        {}, sampling);
    run.run(argc, argv);
    benchmark::Shutdown();
    // The form goes first, while its connection is still there; then the data module lets go of
    // the handle, and the host is reset last because g_connection refers to what it opened.
    ui::FreeAndNil(g_list);
    frame::DataModule_Library->Database1->setHandle(nullptr);
    frame::releaseModule();
    g_host.reset();
    return 0;
}
