// Opening and walking 100,000 rows of five typed columns: through the data
// layer's Query, through a bare forward-only QSqlQuery, and through sqlite3
// itself, on one database file made before the timing, in one run. Prints
// the ratio dataset/QSqlQuery (target <= 1.25) and, for information,
// QSqlQuery/raw.
#include "bench/RatioRun.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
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

void BM_Dataset(benchmark::State &state)
{
    for (auto _ : state) {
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
        if (q.RecNo() != kRows)
            state.SkipWithError("dataset walked the wrong number of rows");
    }
}

void BM_QSqlQuery(benchmark::State &state)
{
    for (auto _ : state) {
        QSqlQuery q(g_plain);
        q.setForwardOnly(true);
        q.exec(QString::fromLatin1(kSelect));
        qint64 sum = 0, rows = 0;
        double total = 0;
        while (q.next()) {
            sum += q.value(0).toInt() + q.value(3).toInt() + q.value(1).toString().size()
                + q.value(4).toString().size();
            total += q.value(2).toDouble();
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(total);
        if (rows != kRows)
            state.SkipWithError("QSqlQuery walked the wrong number of rows");
    }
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    dbPath() = dir.filePath(QStringLiteral("walk.db"));
    createDatabase(dbPath());
    g_connection = &vexor::db::Session::instance().open(QStringLiteral("QSQLITE"), dbPath());
    g_plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-plain"));
    g_plain.setDatabaseName(dbPath());
    g_plain.open();
    sqlite3_open(dbPath().toUtf8().constData(), &g_raw);
    const vexor::bench::Ratio forInformation{"BM_QSqlQuery", "BM_RawSqlite", 0, ""};
    vexor::bench::RatioRun run({{"BM_Dataset", "BM_QSqlQuery", 1.25,
                                 "100,000 rows of five typed columns walked through Query vs a forward-only QSqlQuery"}},
                               {"BM_RawSqlite"});
    run.run(argc, argv);
    if (const double r = run.ratio(forInformation); r > 0)
        std::printf("QSqlQuery/raw sqlite3, for information: %.2f\n", r);
    benchmark::Shutdown();
    sqlite3_close(g_raw);
    g_plain.close();
    g_plain = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-plain"));
    vexor::db::Session::instance().close(*g_connection);
    return 0;
}
