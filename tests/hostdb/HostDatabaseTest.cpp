// Where the host database lives: a folder of schema files, or a private
// in-memory database per test; connections share its data but not their
// sessions.
#include "HostDbTestSupport.h"

#include "hostdb/OracleDialect.h"
#include "hostdb/Session.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace vexor;
using namespace vexor::hostdb;
using namespace vexor::hostdb::test;

namespace {

// Runs one statement on c and returns the first field of its first row as a double. It reads
// Fields[0] without looking at the row count, so pass a query that always yields a row, such as a
// COUNT(*) or a select from DUAL. The integers compared here are small enough for a double to hold
// exactly, which is why the tests can use EXPECT_EQ. The local query is destroyed on return,
// before the caller closes the connection.
double scalar(db::Connection &c, const QString &sql)
{
    db::Query q;
    q.setConnection(&c);
    q.SQL.setText(sql);
    q.Open();
    return q.Fields[0]->AsFloat();
}

} // namespace

TEST(HostDatabase, FolderHoldsOneFilePerSchemaAndIsNotOverwrittenUnlessAsked)
{
    ensureApplication();
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("db"));
    // QTemporaryDir makes only the parent directory, so the "db" folder does not exist yet.
    // Opening must then throw instead of quietly creating an empty database.
    EXPECT_FALSE(HostDatabase::existsInFolder(folder));
    EXPECT_THROW(HostDatabase::openFolder(folder), db::Error);
    {
        // Each block has its own host, so the later ones have to find the data in the folder and
        // cannot lean on this object.
        const HostDatabase host = HostDatabase::createInFolder(folder);
        for (const QString &schema : OracleDialect::schemas())
            EXPECT_TRUE(QFile::exists(QDir(folder).filePath(schema + QStringLiteral(".db")))) << schema.toStdString();
        db::Connection &c = host.open();
        // Key 42 marks this database. The demo data has no such key, so the row's presence or
        // absence later tells whether the files were kept or replaced.
        c.ExecSQL(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (42, 1)"));
        db::Session::instance().close(c);
    }
    EXPECT_TRUE(HostDatabase::existsInFolder(folder));
    // Without the overwrite argument, creation refuses an existing database. The next block also
    // shows that the refused call left the row intact.
    EXPECT_THROW(HostDatabase::createInFolder(folder), db::Error);
    {
        // Reopened: the row is still there.
        const HostDatabase host = HostDatabase::openFolder(folder);
        db::Connection &c = host.open();
        EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 42")), 1);
        db::Session::instance().close(c);
    }
    {
        // Replaced: a fresh database with only the demo data.
        const HostDatabase host = HostDatabase::createInFolder(folder, HostDatabase::Content::DemoData, true);
        db::Connection &c = host.open();
        EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 42")), 0);
        // BETWEEN includes both ends, so 7001 to 7006 covers six order keys.
        EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 7001 AND 7006")), 6);
        db::Session::instance().close(c);
    }
}

TEST(HostDatabase, SchemaOnlyDatabaseHasTablesSequencesAndNoRows)
{
    ensureApplication();
    const HostDatabase host = HostDatabase::createInMemory(HostDatabase::Content::SchemaOnly);
    db::Connection &c = host.open();
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR_PCP.LOTE_ENTRADA")), 0);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR.CONFIG_VEXOR")), 0);
    // This must be the first NEXTVAL on the new database, because an earlier draw would move the
    // result past 9100.
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT VEXOR_PCP.SQ_LOTE_ENTRADA.NEXTVAL FROM DUAL")), 9100);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM DUAL")), 1);
    db::Session::instance().close(c);
}

TEST(HostDatabase, InMemoryDatabasesAreSeparateAndSharedByTheirConnections)
{
    ensureApplication();
    const HostDatabase first = HostDatabase::createInMemory();
    const HostDatabase second = HostDatabase::createInMemory();
    // a and b come from the same host and must see the same rows; other comes from the second host
    // and must not notice what they do.
    db::Connection &a = first.open();
    db::Connection &b = first.open();
    db::Connection &other = second.open();
    a.ExecSQL(QStringLiteral("DELETE VEXOR.CLAUSULA_IN"));
    // The delete made through a is visible through b without an explicit commit, while the second
    // database below keeps its two demo rows.
    EXPECT_EQ(scalar(b, QStringLiteral("SELECT COUNT(*) FROM VEXOR.CLAUSULA_IN")), 0);
    EXPECT_EQ(scalar(other, QStringLiteral("SELECT COUNT(*) FROM VEXOR.CLAUSULA_IN")), 2);
    // Each connection is a session of its own.
    a.ExecSQL(QStringLiteral("BEGIN VEXOR.PKG_VEXOR.SET_EMPRESA(2); END;"));
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT VEXOR.PKG_VEXOR.GET_EMPRESA FROM DUAL")), 2);
    // b still reports company 1, the value a session starts with under default options, although a
    // has just switched to 2.
    EXPECT_EQ(scalar(b, QStringLiteral("SELECT VEXOR.PKG_VEXOR.GET_EMPRESA FROM DUAL")), 1);
    for (db::Connection *c : {&a, &b, &other})
        db::Session::instance().close(*c);
}

TEST(HostDatabase, SessionDefaultsAndStateAreReachableFromCode)
{
    ensureApplication();
    HostDatabaseOptions options;
    options.user = QStringLiteral("operador");
    // Clearing the company makes GET_EMPRESA return null in a new session, instead of the 1 seen
    // with default options.
    options.company.reset();
    const HostDatabase host = HostDatabase::createInMemory(HostDatabase::Content::DemoData, options);
    QSqlDatabase qt = host.openQtConnection(QStringLiteral("hostdb_state_test"));
    {
        QSqlQuery q(qt);
        // This is a plain Qt connection, so the test passes the Oracle text through the dialect
        // itself and runs the first resulting statement.
        ASSERT_TRUE(q.exec(host.dialect()->rewrite(QStringLiteral("select user \"USER\", VEXOR.PKG_VEXOR.GET_EMPRESA E from dual"))
                               .statements.front()));
        ASSERT_TRUE(q.next());
        // The user was given in lower case, but USER reports it in upper case, as Oracle does for
        // ordinary names.
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("OPERADOR"));
        EXPECT_TRUE(q.value(1).isNull());
    }
    // The state is looked up from the connection and is not owned here, so the pointer should not
    // be used once qt is closed.
    SessionState *state = OracleDialect::session(qt);
    ASSERT_NE(state, nullptr);
    state->noInsert = 1;
    {
        QSqlQuery q(qt);
        ASSERT_TRUE(q.exec(host.dialect()->rewrite(QStringLiteral("SELECT NVL(vexor.pkg_vexor.get_NO_INSERT,0) NO_INSERT from DUAL"))
                               .statements.front()));
        ASSERT_TRUE(q.next());
        // NVL turns an unset flag into 0, so a 1 shows that SQL reads the same state that the C++
        // code wrote.
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    qt.close();
    // Qt expects no query or QSqlDatabase copy to be using a connection when it is removed. The
    // queries ended with their blocks, and this assignment drops the last handle held here.
    qt = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("hostdb_state_test"));
}

// Several checks count the rows that break a rule and expect 0, so a failure shows how many there
// are. The invoice check allows a difference of 0.001 for rounding; an invoice without items has a
// null sum and is not counted.
TEST(HostDatabase, DemoDataTellsABelievableStory)
{
    ensureApplication();
    const HostDatabase host = HostDatabase::createInMemory();
    db::Connection &c = host.open();
    // Five plants, nine loads; every invoiced order has lots of its plant's SIF.
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR_FIS.EMPRESA WHERE SIF IS NOT NULL")), 5);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.ROMANEIO")), 9);
    // Every vehicle of a load is in the fleet; plants 1 to 3 have a billing date.
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.ROMANEIO R WHERE R.CODIGO_VEICULO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                                       "VEXOR_FRO.EQUIPAMENTO E WHERE E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO)")),
              0);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.PARAMETRO_FATURAMENTO WHERE DATA_FATURAMENTO IS NOT NULL")),
              3);
    // The full-layout documents' loads: plant 6 without an origin establishment
    // and a load without a plate; on plant 2 an edible load of 20 rows and an
    // inedible one of 18 whose first order has one item.
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR_FIS.EMPRESA WHERE CODIGO_EMPRESA = 6 AND SIF IS NOT NULL "
                                       "AND ESTABELECIMENTO_ORIGEM IS NULL")),
              1);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.ROMANEIO WHERE PLACA_VEICULO IS NULL")), 1);
    // The join counts item rows over all orders of the load, not the orders themselves.
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.ITEM_PEDIDO IP, VEXOR_VEN.PEDIDO P "
                                       "WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_ROMANEIO = 510")),
              20);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.ITEM_PEDIDO IP, VEXOR_VEN.PEDIDO P "
                                       "WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_ROMANEIO = 511")),
              18);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 7013")), 1);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR_FIN.CLIENTE C, VEXOR_VEN.PEDIDO P "
                                       "WHERE P.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND P.CODIGO_EMPRESA = 6 "
                                       "AND LENGTH(C.RAZAO_SOCIAL) > 36")),
              1);
    // Counts invoiced orders for which no path from item through lot link to entry lot ends in the
    // SIF of the order's plant. One matching lot is enough for an order to pass. A plant with a
    // null SIF can match nothing, so its invoiced orders would be counted.
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.PEDIDO P WHERE EXISTS (SELECT 1 FROM VEXOR_MAT.NOTA_SAIDA N "
                                       "WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) AND NOT EXISTS (SELECT 1 "
                                       "FROM VEXOR_VEN.ITEM_PEDIDO IP, VEXOR_VEN.ITEM_PEDIDO_LOTE IPL, VEXOR_PCP.LOTE_ENTRADA LE, "
                                       "VEXOR_FIS.EMPRESA E WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                                       "AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO "
                                       "AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
                                       "AND LE.CODIGO_SIF = TO_CHAR(E.SIF))")),
              0);
    // Invoice totals match their items.
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM VEXOR_MAT.NOTA_SAIDA N WHERE ABS(N.VALOR_TOTAL - (SELECT SUM(I.VALOR_TOTAL) "
                                       "FROM VEXOR_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)) > 0.001")),
              0);
    // Edible and inedible products are both invoiced.
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(DISTINCT NVL(P.COMESTIVEL, 0)) FROM VEXOR_VEN.ITEM_SAIDA_PRODUTO I, VEXOR_VEN.PRODUTO P "
                                       "WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO")),
              2);
    db::Session::instance().close(c);
}
