// The search dialog's Open on 100,000 rows until its first screen has been
// painted, against a QTableView on a QSqlQueryModel of the same statement,
// shown alike, on one embedded host database in one run. Prints the ratio
// dialog/QSqlQueryModel and the rows the dialog read.
#include "bench/RatioRun.h"
#include "frame/DataModule_Library.h"
#include "frame/Exports.h"
#include "frame/screens/TF_PesquisaGlobal5.h"
#include "hostdb/HostDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TDBGrid.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

namespace {

const QString kStatement =
    QStringLiteral("SELECT NUMERO_TITULO, DESCRICAO, CODIGO_CLIENTE, VALOR FROM VEXOR_FIN.V_PESQUISA_TITULO");

std::optional<vexor::hostdb::HostDatabase> g_host;

// Lets the view lay itself out and fetch until its viewport is full (or the
// rows run out), then paints it: the first screen a person sees.
void untilFirstScreen(QWidget &window, QTableView &view)
{
    for (int i = 0; i < 100; ++i) {
        QApplication::processEvents();
        const bool full = view.rowAt(view.viewport()->height() - 1) >= 0;
        if (full || !view.model() || !view.model()->canFetchMore({}))
            break;
    }
    window.repaint();
}
QSqlDatabase g_qt;
qint64 g_rowsRead = 0;

void BM_SearchDialogOpen(benchmark::State &state)
{
    using namespace vexor;
    frame::TF_PesquisaGlobal5 &d = *frame::F_PesquisaGlobal5;
    ui::ScriptedDialogs dialogs;
    for (auto _ : state) {
        dialogs.answerModal([&](ui::Form &f) {
            untilFirstScreen(f, *d.DBGrid1);
            g_rowsRead = d.Query->fetchedRows();
            f.setModalResult(ui::mrCancel);
        });
        benchmark::DoNotOptimize(d.Open(kStatement, 1, 2, 3, frame::pgWordSearch, {}));
    }
}
BENCHMARK(BM_SearchDialogOpen)->Unit(benchmark::kMillisecond);

void BM_QSqlQueryModelView(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget window;
        window.resize(620, 420);
        QTableView view(&window);
        view.setGeometry(0, 90, 620, 330);
        QSqlQueryModel model;
        model.setQuery(QStringLiteral("SELECT * FROM (") + kStatement + QStringLiteral(")"), g_qt);
        view.setModel(&model);
        window.show();
        untilFirstScreen(window, view);
        window.hide();
    }
}
BENCHMARK(BM_QSqlQueryModelView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    using namespace vexor;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_host = hostdb::HostDatabase::createInMemory();
    db::Connection &connection = g_host->open();
    frame::ensureModuleLoaded();
    frame::DataModule_Library->Database1->setHandle(connection.Handle());
    g_qt = g_host->openQtConnection(QStringLiteral("bench_view"));

    bench::RatioRun run({{"BM_SearchDialogOpen", "BM_QSqlQueryModelView", 2.0,
                          "the search dialog's Open on 100,000 rows to its first screen vs QTableView on QSqlQueryModel"}});
    run.run(argc, argv);
    if (run.fastest("BM_SearchDialogOpen") > 0)
        std::printf("result: %lld (target < 1000) rows the search dialog read to its first screen\n",
                    static_cast<long long>(g_rowsRead));
    std::fflush(stdout);
    benchmark::Shutdown();
    frame::DataModule_Library->Database1->setHandle(nullptr);
    frame::releaseModule();
    g_qt = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_view"));
    g_host.reset();
    return 0;
}
