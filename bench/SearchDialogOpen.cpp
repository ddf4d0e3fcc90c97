// The search dialog's Open on 100,000 rows until its first screen has been
// painted, against a QTableView on a plain model of the same statement that
// reads the rows as the dialog does (the first at once, then blocks of the
// dialog's grid as the view asks: the same rows in the same steps; a
// QSqlQueryModel would read 256), shown alike, on one embedded host database
// in one run. Prints the ratio dialog/plain model and the rows each read.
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

#include "platform/ui/DataSetModel.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <vector>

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
qint64 g_rowsRead = 0, g_baselineRowsRead = 0;

// Rows of a forward-only query read on demand: the first when the query
// runs, then a block at each fetchMore, values kept as the driver gave them.
class ForwardModel : public QAbstractTableModel {
public:
    void setQuery(const QString &sql, const QSqlDatabase &db)
    {
        m_query = QSqlQuery(db);
        m_query.setForwardOnly(true);
        m_query.exec(sql);
        m_columns = m_query.record().count();
        for (int i = 0; i < m_columns; ++i)
            m_titles.push_back(m_query.record().fieldName(i));
        m_more = true;
        readRows(1);
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return m_rows[size_t(index.row())][size_t(index.column())];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
            return m_titles[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    bool canFetchMore(const QModelIndex &parent) const override { return !parent.isValid() && m_more; }
    void fetchMore(const QModelIndex &parent) override
    {
        if (!parent.isValid())
            readRows(vexor::ui::DataSetModel::kFetchBlock);
    }
    qint64 rowsRead() const { return qint64(m_rows.size()); }

private:
    void readRows(int count)
    {
        std::vector<std::vector<QVariant>> block;
        for (int n = 0; n < count && m_more; ++n) {
            if (!m_query.next()) {
                m_more = false;
                break;
            }
            std::vector<QVariant> row;
            row.reserve(size_t(m_columns));
            for (int i = 0; i < m_columns; ++i)
                row.push_back(m_query.value(i));
            block.push_back(std::move(row));
        }
        if (block.empty())
            return;
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + block.size()) - 1);
        for (auto &row : block)
            m_rows.push_back(std::move(row));
        endInsertRows();
    }
    QSqlQuery m_query;
    int m_columns = 0;
    QStringList m_titles;
    std::vector<std::vector<QVariant>> m_rows;
    bool m_more = false;
};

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

void BM_PlainModelView(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget window;
        window.resize(620, 420);
        QTableView view(&window);
        view.setGeometry(0, 90, 620, 330);
        ForwardModel model;
        model.setQuery(QStringLiteral("SELECT * FROM (") + kStatement + QStringLiteral(")"), g_qt);
        view.setModel(&model);
        window.show();
        untilFirstScreen(window, view);
        g_baselineRowsRead = model.rowsRead();
        window.hide();
    }
}
BENCHMARK(BM_PlainModelView)->Unit(benchmark::kMillisecond);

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

    bench::RatioRun run({{"BM_SearchDialogOpen", "BM_PlainModelView", 2.0,
                          "the search dialog's Open on 100,000 rows to its first screen vs QTableView on a plain "
                          "model reading the same rows"}});
    run.run(argc, argv);
    if (run.fastest("BM_SearchDialogOpen") > 0)
        std::printf("result: %lld (target < 1000) rows the search dialog read to its first screen\n",
                    static_cast<long long>(g_rowsRead));
    if (run.fastest("BM_PlainModelView") > 0)
        std::printf("rows the plain model read to its first screen, for information: %lld\n",
                    static_cast<long long>(g_baselineRowsRead));
    std::fflush(stdout);
    benchmark::Shutdown();
    frame::DataModule_Library->Database1->setHandle(nullptr);
    frame::releaseModule();
    g_qt = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_view"));
    g_host.reset();
    return 0;
}
