// The sequence store on its own: values at the ends of the 64-bit range,
// a store whose table cannot be made at first, and how long NEXTVAL waits.
#include "hostdb/OracleFormat.h"
#include "hostdb/SequenceStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace vexor::hostdb;

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// The values next() gives, then the error of the call that fails ("" if none does).
struct Taken {
    std::vector<qint64> values;
    QString error;
};

Taken take(SequenceStore &store, const QString &qualified, int calls)
{
    Taken r;
    try {
        for (int i = 0; i < calls; ++i)
            r.values.push_back(store.next(qualified));
    } catch (const OracleError &e) {
        r.error = e.message;
    }
    return r;
}

// Every connection of the test waits for no lock.
class NoBusyWait {
public:
    NoBusyWait() : m_old(qgetenv("VEXOR_DB_BUSY_TIMEOUT_MS")), m_had(qEnvironmentVariableIsSet("VEXOR_DB_BUSY_TIMEOUT_MS"))
    {
        qputenv("VEXOR_DB_BUSY_TIMEOUT_MS", "0");
    }
    ~NoBusyWait()
    {
        if (m_had)
            qputenv("VEXOR_DB_BUSY_TIMEOUT_MS", m_old);
        else
            qunsetenv("VEXOR_DB_BUSY_TIMEOUT_MS");
    }

private:
    QByteArray m_old;
    bool m_had;
};

// The journal mode of a store's file, read by another connection.
std::string journalMode(const QByteArray &path)
{
    sqlite3 *h = nullptr;
    std::string mode;
    if (sqlite3_open(path.constData(), &h) == SQLITE_OK)
        sqlite3_exec(
            h, "PRAGMA journal_mode",
            [](void *out, int, char **values, char **) {
                *static_cast<std::string *>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &mode, nullptr);
    sqlite3_close(h);
    return mode;
}

} // namespace

TEST(SequenceStore, AStepPastThe64BitRangeIsPastTheLimit)
{
    SequenceStore store(QStringLiteral("file:/sequence-store-range?vfs=memdb"));
    const QString exceeds = QStringLiteral("ORA-08004: sequence %1.NEXTVAL exceeds MAXVALUE and cannot be instantiated");
    const QString below = QStringLiteral("ORA-08004: sequence %1.NEXTVAL goes below MINVALUE and cannot be instantiated");
    struct Case {
        const char *name;
        qint64 start, increment;
        std::optional<qint64> minValue, maxValue;
        bool cycle;
        std::vector<qint64> values;
        QString error;
    };
    const Case cases[] = {
        {"SQ_UP", kMax - 1, 1, {}, {}, false, {kMax - 1, kMax}, exceeds.arg(QLatin1String("SQ_UP"))},
        {"SQ_LEAP", 1, kMax, {}, {}, false, {1}, exceeds.arg(QLatin1String("SQ_LEAP"))},
        {"SQ_DOWN", kMin + 1, -1, {}, {}, false, {kMin + 1, kMin}, below.arg(QLatin1String("SQ_DOWN"))},
        {"SQ_FLOOR", 3, -2, 1, {}, false, {3, 1}, below.arg(QLatin1String("SQ_FLOOR"))},
        {"SQ_ROUND", kMax, 1, 5, {}, true, {kMax, 5, 6}, {}},
        {"SQ_ROUND_DOWN", kMin, -1, {}, -7, true, {kMin, -7, -8}, {}},
        {"SQ_CAPPED", 5, 5, {}, 10, false, {5, 10}, exceeds.arg(QLatin1String("SQ_CAPPED"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.create(QStringLiteral("VEXOR"), QLatin1String(c.name), c.start, c.increment, c.minValue, c.maxValue, c.cycle);
        const Taken r = take(store, QStringLiteral("VEXOR.") + QLatin1String(c.name), int(c.values.size()) + 1);
        if (c.error.isEmpty()) {
            std::vector<qint64> expected = c.values;
            expected.push_back(c.values.back() + c.increment);
            EXPECT_EQ(r.values, expected);
            EXPECT_EQ(r.error, QString());
        } else {
            EXPECT_EQ(r.values, c.values);
            EXPECT_EQ(r.error, c.error);
            // It stays past its limit.
            EXPECT_EQ(take(store, QStringLiteral("VEXOR.") + QLatin1String(c.name), 1).error, c.error);
        }
    }
}

TEST(SequenceStore, AStoreThatCannotMakeItsTableFailsAndMakesItNextTime)
{
    const NoBusyWait noWait;
    QTemporaryDir tmp;
    const QByteArray path = tmp.filePath(QStringLiteral("SEQUENCES.db")).toUtf8();
    // Another program writes the store's file.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(path.constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE OTHER (X); BEGIN EXCLUSIVE; INSERT INTO OTHER VALUES (1)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    SequenceStore store(QString::fromUtf8(path));   // as the host names its file
    try {
        store.create(QStringLiteral("VEXOR"), QStringLiteral("SQ_X"), 1, 1, {}, {}, false);
        ADD_FAILURE() << "created while the file was locked";
    } catch (const OracleError &e) {
        EXPECT_TRUE(e.message.contains(QLatin1String("locked"))) << e.message.toStdString();
    }

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store.create(QStringLiteral("VEXOR"), QStringLiteral("SQ_X"), 1, 1, {}, {}, false);
    EXPECT_EQ(store.next(QStringLiteral("VEXOR.SQ_X")), 1);
    EXPECT_EQ(store.next(QStringLiteral("VEXOR.SQ_X")), 2);
    EXPECT_EQ(journalMode(path), "wal");
}

// A file takes the write-ahead log however its location is written; a store
// in memory keeps its journal there.
TEST(SequenceStore, AFileTakesTheWriteAheadLog)
{
    QTemporaryDir tmp;
    for (const QString &location : {tmp.filePath(QStringLiteral("PLAIN.db")),
                                    QStringLiteral("file:") + tmp.filePath(QStringLiteral("URI.db"))}) {
        SCOPED_TRACE(location.toStdString());
        SequenceStore store(location);
        store.create(QStringLiteral("VEXOR"), QStringLiteral("SQ_X"), 1, 1, {}, {}, false);
        EXPECT_EQ(store.next(QStringLiteral("VEXOR.SQ_X")), 1);
        EXPECT_EQ(journalMode(QString(location).remove(QStringLiteral("file:")).toUtf8()), "wal");
    }
    SequenceStore memory(QStringLiteral("file:/sequence-store-journal?vfs=memdb"));
    memory.create(QStringLiteral("VEXOR"), QStringLiteral("SQ_X"), 1, 1, {}, {}, false);
    EXPECT_EQ(memory.next(QStringLiteral("VEXOR.SQ_X")), 1);
}

// NEXTVAL waits for another's hold on the store as any short write does,
// even when saves are told not to wait; the store's other calls keep the
// configured wait.
TEST(SequenceStore, NextWaitsForAnotherNextsHoldWhateverTheSavesWait)
{
    const NoBusyWait noWait;
    QTemporaryDir tmp;
    const QByteArray path = tmp.filePath(QStringLiteral("SEQUENCES.db")).toUtf8();
    SequenceStore store(QString::fromUtf8(path));   // as the host names its file
    store.create(QStringLiteral("VEXOR"), QStringLiteral("SQ_X"), 1, 1, {}, {}, false);

    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(path.constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    const Taken taken = take(store, QStringLiteral("VEXOR.SQ_X"), 1);
    release.join();
    EXPECT_EQ(taken.error.toStdString(), "");
    EXPECT_EQ(taken.values, std::vector<qint64>{1});

    // A drop while another holds the store still fails at once.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        store.drop(QStringLiteral("VEXOR"), QStringLiteral("SQ_X"));
        ADD_FAILURE() << "dropped while the store was held";
    } catch (const OracleError &e) {
        EXPECT_TRUE(e.message.contains(QLatin1String("locked"))) << e.message.toStdString();
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
