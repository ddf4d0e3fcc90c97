// Opening and walking 100,000 rows of five typed columns: through the data
// layer's Query, through a bare forward-only QSqlQuery, and through sqlite3
// itself, on one database file made before the timing, in one run. Each
// round opens a new Query and closes it: nothing is kept between rounds.
// Prints three figures, each on its own line:
//   result: the warm walk, dataset/QSqlQuery, median of the rounds (<= 1.25);
//   cold: the first walk in a fresh process, dataset/QSqlQuery, median over
//         10 pairs of processes (<= 1.25);
//   bytes per row: the heap the dataset holds per row once it read them all
//         (<= 100);
// and, for information, QSqlQuery/raw.
#include "bench/RatioRun.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
const char *const kSelect = "SELECT ID, NAME, PRICE, QTY, NOTE FROM WALK ORDER BY ID";

QString &dbPath()
{
    static QString path;
    return path;
}

// Each side's connection, opened once by main() so that every sample reads
// through a warm page cache.
vexor::db::Connection *g_connection = nullptr;
QSqlDatabase g_plain;
sqlite3 *g_raw = nullptr;

void createDatabase(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE WALK (ID INTEGER PRIMARY KEY, NAME VARCHAR(40), PRICE DOUBLE, QTY INTEGER, NOTE TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO WALK VALUES (?, ?, ?, ?, ?)", -1, &st, nullptr);
    for (int i = 1; i <= kRows; ++i) {
        std::string name = "product " + std::to_string(i);
        std::string note = i % 7 == 0 ? std::string() : "note for row " + std::to_string(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, i * 0.25);
        sqlite3_bind_int(st, 4, i % 1000);
        if (note.empty())
            sqlite3_bind_null(st, 5);
        else
            sqlite3_bind_text(st, 5, note.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Walks every row through the data layer; returns the rows walked.
int walkDataset()
{
    vexor::db::Query q;
    q.setConnection(g_connection);
    q.SQL.Add(QString::fromLatin1(kSelect));
    q.Open();
    vexor::db::Field *id = q.Fields[0], *name = q.Fields[1], *price = q.Fields[2], *qty = q.Fields[3],
                     *note = q.Fields[4];
    qint64 sum = 0;
    double total = 0;
    while (!q.Eof()) {
        sum += id->AsInteger() + qty->AsInteger() + name->AsString().size() + note->AsString().size();
        total += price->AsFloat();
        q.Next();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(total);
    return q.RecNo();
}

int walkQSqlQuery()
{
    QSqlQuery q(g_plain);
    q.setForwardOnly(true);
    q.exec(QString::fromLatin1(kSelect));
    qint64 sum = 0;
    int rows = 0;
    double total = 0;
    while (q.next()) {
        sum += q.value(0).toInt() + q.value(3).toInt() + q.value(1).toString().size() + q.value(4).toString().size();
        total += q.value(2).toDouble();
        ++rows;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(total);
    return rows;
}

void BM_Dataset(benchmark::State &state)
{
    for (auto _ : state)
        if (walkDataset() != kRows)
            state.SkipWithError("dataset walked the wrong number of rows");
}

void BM_QSqlQuery(benchmark::State &state)
{
    for (auto _ : state)
        if (walkQSqlQuery() != kRows)
            state.SkipWithError("QSqlQuery walked the wrong number of rows");
}

void BM_RawSqlite(benchmark::State &state)
{
    sqlite3 *db = g_raw;
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr);
        qint64 sum = 0, rows = 0;
        double total = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += sqlite3_column_int(st, 0) + sqlite3_column_int(st, 3);
            const unsigned char *name = sqlite3_column_text(st, 1);
            sum += sqlite3_column_bytes(st, 1) + (name ? 1 : 0);
            const unsigned char *note = sqlite3_column_text(st, 4);
            sum += sqlite3_column_bytes(st, 4) + (note ? 1 : 0);
            total += sqlite3_column_double(st, 2);
            ++rows;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(total);
        if (rows != kRows)
            state.SkipWithError("sqlite3 walked the wrong number of rows");
    }
}

BENCHMARK(BM_Dataset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QSqlQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqlite)->Unit(benchmark::kMillisecond);

double threadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void openConnections()
{
    g_connection = &vexor::db::Session::instance().open(QStringLiteral("QSQLITE"), dbPath());
    g_plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-plain"));
    g_plain.setDatabaseName(dbPath());
    g_plain.open();
    sqlite3_open(dbPath().toUtf8().constData(), &g_raw);
}

void closeConnections()
{
    sqlite3_close(g_raw);
    g_plain.close();
    g_plain = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-plain"));
    vexor::db::Session::instance().close(*g_connection);
}

// A child process: the first walk of one side, its CPU seconds on stdout.
int coldWalk(const char *side)
{
    openConnections();
    const bool dataset = std::strcmp(side, "dataset") == 0;
    const double start = threadSeconds();
    const int rows = dataset ? walkDataset() : walkQSqlQuery();
    const double seconds = threadSeconds() - start;
    closeConnections();
    if (rows != kRows)
        return 1;
    std::printf("%.9f\n", seconds);
    return 0;
}

// Seconds of the first walk of `side` in a fresh process; 0 when it failed.
double coldSample(const char *side)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--cold-walk=") + QLatin1String(side), QStringLiteral("--db=") + dbPath()});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return 0;
    return child.readAllStandardOutput().trimmed().toDouble();
}

// The median of the ratios dataset/QSqlQuery over `pairs` pairs of fresh
// processes, the side that goes first alternating; 0 when a walk failed.
double coldRatio(int pairs)
{
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        double dataset, plain;
        if (i % 2 == 0) {
            dataset = coldSample("dataset");
            plain = coldSample("qsqlquery");
        } else {
            plain = coldSample("qsqlquery");
            dataset = coldSample("dataset");
        }
        if (dataset <= 0 || plain <= 0)
            return 0;
        ratios.push_back(dataset / plain);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios.size() % 2 ? ratios[ratios.size() / 2] : (ratios[ratios.size() / 2 - 1] + ratios[ratios.size() / 2]) / 2;
}

size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The heap a Query holds per row once it read every row (its cursor done).
double bytesPerRow()
{
    const size_t before = heapInUse();
    vexor::db::Query q;
    q.setConnection(g_connection);
    q.SQL.Add(QString::fromLatin1(kSelect));
    q.Open();
    q.Last();
    const size_t after = heapInUse();
    return q.RecordCount() == kRows ? double(after - before) / kRows : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--db=", 5) == 0)
            dbPath() = QString::fromLocal8Bit(argv[i] + 5);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--cold-walk=", 12) == 0)
            return coldWalk(argv[i] + 12);

    QTemporaryDir dir;
    dbPath() = dir.filePath(QStringLiteral("walk.db"));
    createDatabase(dbPath());
    openConnections();
    const vexor::bench::Ratio forInformation{"BM_QSqlQuery", "BM_RawSqlite", 0, ""};
    vexor::bench::RatioRun run({{"BM_Dataset", "BM_QSqlQuery", 1.25,
                                 "100,000 rows of five typed columns walked through Query vs a forward-only QSqlQuery, warm"}},
                               {"BM_RawSqlite"});
    run.run(argc, argv);
    if (const double r = run.ratio(forInformation); r > 0)
        std::printf("QSqlQuery/raw sqlite3, for information: %.2f\n", r);
    int failed = 0;
    if (const double r = coldRatio(10); r > 0) {
        std::printf("cold: %.2f (target <= 1.25) the first walk in a fresh process, Query vs a forward-only QSqlQuery, "
                    "median of 10 pairs of processes\n", r);
    } else {
        std::printf("cold: a walk in a fresh process failed\n");
        failed = 1;
    }
    if (const double b = bytesPerRow(); b > 0) {
        std::printf("bytes per row: %.1f (target <= 100) heap a Query holds per row of the walk once all are read (aim 80)\n", b);
    } else {
        std::printf("bytes per row: the Query read the wrong number of rows\n");
        failed = 1;
    }
    std::fflush(stdout);
    benchmark::Shutdown();
    closeConnections();
    return failed;
}
