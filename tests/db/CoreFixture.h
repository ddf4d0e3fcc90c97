#pragma once
// Fixture shared by the behaviour tests of both drivers: a fresh database per
// test with the alias "Data_Base" attached to it, and a small ITEM table.
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "tests/db/TestConnection.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

#include <memory>

namespace vexor::db::test {

class CoreFixture : public ::testing::Test {
protected:
    virtual std::shared_ptr<Dialect> dialect() { return {}; }

    void SetUp() override
    {
        conn = &openFreshConnection(dialect());
        ASSERT_EQ(conn->database().driverName(), QLatin1String(driverUnderTest()));
        alias = std::make_unique<Database>();
        alias->setDatabaseName(QStringLiteral("Data_Base"));
        alias->setHandle(conn->Handle());
        exec("CREATE TABLE ITEM (ID INTEGER PRIMARY KEY, NAME VARCHAR(40) NOT NULL, PRICE DOUBLE, QTY INTEGER)");
    }
    void TearDown() override
    {
        alias.reset();
        Session::instance().close(conn->Handle());
    }

    void exec(const char *sql) { conn->ExecSQL(QString::fromUtf8(sql)); }
    void seedItems(int n)
    {
        for (int i = 1; i <= n; ++i)
            conn->ExecSQL(QStringLiteral("INSERT INTO ITEM (ID, NAME, PRICE, QTY) VALUES (%1, 'item %1', %2, %3)")
                              .arg(i).arg(i * 1.5).arg(i * 10));
    }
    // One value of a fresh query on the alias; Null when no row.
    Variant scalar(const QString &sql)
    {
        Query q;
        q.setDatabaseName(QStringLiteral("data_base"));
        q.SQL.Add(sql);
        q.Open();
        return q.IsEmpty() ? Variant::null() : q.Fields[0]->Value();
    }
    int count(const char *table)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // A query on ITEM with cached updates and an update object.
    std::unique_ptr<Query> cachedItems(UpdateSQL &upd);

    Connection *conn = nullptr;
    std::unique_ptr<Database> alias;
};

} // namespace vexor::db::test
