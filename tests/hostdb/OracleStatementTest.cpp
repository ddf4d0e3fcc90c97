// The module's Oracle statements, word for word, on the embedded host database.
#include "HostDbTestSupport.h"

#include "hostdb/OracleDialect.h"
#include "hostdb/Session.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "printing/core/LotesPorItem.h"
#include "printing/families/LotesPorCarga.h"
#include "tests/common/ErrorOf.h"

#include <QDateTime>

using vexor::test::errorOf;
using namespace vexor;
using namespace vexor::hostdb::test;

namespace {

// The statements as the printing code sends them.
QString sent(const QStringList &lines) { return lines.join(QStringLiteral("\r\n")); }

// The two columns a stamping block writes on a lot. The number stays a Variant so that a lot never
// stamped, which reads as null, can be told from one stamped with 0.
struct Stamp {
    QString tipo;
    db::Variant numero;
};

} // namespace

// Adds to the host database fixture a way to run a stamping block and a way to read back what it
// left on a lot. Both work on the fixture's own connection or its helpers, so a test can call one
// after the other.
class OracleStatement : public HostDbTest {
protected:
    // Reads both columns from the first record without testing for the end of the set, so the lot
    // has to exist in the fixture's data.
    Stamp stampOf(int lot)
    {
        auto q = open(QStringLiteral("SELECT TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM VEXOR_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :id"),
                      {{QStringLiteral("id"), lot}});
        return {q->Fields[0]->AsString(), q->Fields[1]->Value()};
    }
    // Runs a block for one product of one order. The query is built by hand on the fixture's
    // connection, so the update joins whatever transaction the test has opened there. The block
    // must declare all four parameters; the block for a whole load has no order or product and is
    // therefore run by its own test.
    void stamp(const QString &block, int order, int product, const QString &kind, int number)
    {
        db::Query q;
        q.setConnection(connection);
        q.SQL.setText(block);
        q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->setAsInteger(order);
        q.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->setAsInteger(product);
        q.ParamByName(QStringLiteral("TIPO_DOCUMENTO"))->setAsString(kind);
        q.ParamByName(QStringLiteral("NUMERO_DOCUMENTO"))->setAsInteger(number);
        q.ExecSQL();
    }
};

TEST_F(OracleStatement, ServerTimeIsADateTimeNamedAsQuoted)
{
    auto q = open(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    ASSERT_EQ(q->FieldCount(), 1);
    // Oracle folds an unquoted alias to upper case; the quotes are what keep the mixed case here,
    // and callers look the field up by that name.
    EXPECT_EQ(q->Fields[0]->FieldName(), QStringLiteral("Data"));
    EXPECT_EQ(q->Fields[0]->DataType(), db::ftDateTime);
    const QDateTime server = q->FieldByName(QStringLiteral("Data"))->AsDateTime();
    // The two clocks are read one after the other and the server's value has lost its fraction, so
    // a gap of up to two seconds in either direction is accepted.
    EXPECT_LE(std::abs(server.secsTo(QDateTime::currentDateTime())), 2);
    EXPECT_EQ(server.time().msec(), 0); // Oracle's DATE holds whole seconds
}

TEST_F(OracleStatement, ServerClockFollowsTheConfiguredOffset)
{
    // The offset is in milliseconds: 3 * 3600 * 1000 is 10,800,000, which is three hours.
    host->dialect()->setClockOffset(3 * 3600 * 1000);
    const QDateTime server = value(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")).toDateTime();
    // Measured from the local clock to the server's, so a positive result means that SYSDATE runs
    // ahead. An offset applied with the wrong sign would give about -10800 and fail.
    EXPECT_NEAR(QDateTime::currentDateTime().secsTo(server), 3 * 3600, 2);
}

TEST_F(OracleStatement, DatabaseUser)
{
    // USER is a reserved word in Oracle, so it can serve as a column alias only inside quotes.
    auto q = open(QStringLiteral("select user \"USER\" from dual"));
    EXPECT_EQ(q->Fields[0]->FieldName(), QStringLiteral("USER"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("USER"))->AsString(), QStringLiteral("DEMO"));
}

TEST_F(OracleStatement, CurrentCompanyIsSessionStateSetThroughTheBlock)
{
    const QString get = QStringLiteral("select VEXOR.PKG_VEXOR.Get_Empresa EMPRESA from dual");
    // A new session starts with company 1; the later checks count on this default.
    EXPECT_EQ(value(get).toInt(), 1);
    // The company is bound as a floating-point number, and the getter must still give back a plain
    // 2.
    exec(QStringLiteral("BEGIN VEXOR.PKG_VEXOR.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), 2.0}});
    EXPECT_EQ(value(get).toInt(), 2);

    // Another session keeps its own company.
    db::Connection &other = host->open();
    db::Query q;
    q.setConnection(&other);
    q.SQL.setText(get);
    q.Open();
    // The first session has already moved to company 2. A value kept for the whole host instead of
    // per connection would show up here as 2.
    EXPECT_EQ(q.Fields[0]->AsInteger(), 1);
    // The query is closed before the connection it reads from is handed back.
    q.Close();
    db::Session::instance().close(other);
}

TEST_F(OracleStatement, UnknownCompanyIsAnOracleApplicationError)
{
    const db::Error e = errorOf([&] {
        exec(QStringLiteral("BEGIN VEXOR.PKG_VEXOR.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), 99.0}});
    });
    // The wording also checks how the number is printed: 99.0 goes in as a double and must come
    // out as 99, with no decimals.
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ORA-20001: Empresa 99 não cadastrada.")))
        << e.what();
    // The refused call must leave the session on the company it had before.
    EXPECT_EQ(value(QStringLiteral("select VEXOR.PKG_VEXOR.Get_Empresa EMPRESA from dual")).toInt(), 1);
}

TEST_F(OracleStatement, SessionParametersAreReadAndDeletedByTheirPrefix)
{
    // The rows a host leaves, a name that holds the prefix without starting
    // with it, and one in lower case.
    exec(QStringLiteral("INSERT INTO VEXOR.VEXOR_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '1', 1)"));
    exec(QStringLiteral("INSERT INTO VEXOR.VEXOR_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*USER NAME', 'DEMO', 2)"));
    exec(QStringLiteral("INSERT INTO VEXOR.VEXOR_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*DEFAULT COMPANY', '1', 3)"));
    exec(QStringLiteral("INSERT INTO VEXOR.VEXOR_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('X*BDE*LANGUAGE', '3', 0)"));
    exec(QStringLiteral("INSERT INTO VEXOR.VEXOR_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*bde*LANGUAGE', '2', 0)"));
    // LIKE has no leading wildcard and compares case, so the name starting with X and the one in
    // lower case both stay out. The order comes from N_VALUE, which runs 1, 2, 3 over the three
    // rows that match.
    auto q = open(QStringLiteral("select * from vexor.vexor_session where name like '*BDE*%' order by n_value"));
    QStringList names;
    for (q->First(); !q->Eof(); q->Next())
        names << q->FieldByName(QStringLiteral("name"))->AsString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("*BDE*USER NAME"),
                                  QStringLiteral("*BDE*DEFAULT COMPANY")}));
    q->Close();
    // The statement uses Oracle's short DELETE without FROM. The result is the number of rows
    // removed: 3 of the 5 inserted, which leaves the 2 near misses for the count below.
    EXPECT_EQ(exec(QStringLiteral("delete vexor.vexor_session where name like '*BDE*%'")), 3);
    EXPECT_EQ(count(QStringLiteral("select * from vexor.vexor_session")), 2);
}

TEST_F(OracleStatement, RightsAreNullUntilSetAndReadThroughNvl)
{
    const QString rights = QStringLiteral(
        "SELECT NVL(vexor.pkg_vexor.get_NO_INSERT,0) NO_INSERT, NVL(vexor.pkg_vexor.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(vexor.pkg_vexor.get_NO_DELETE,0) NO_DELETE from DUAL");
    auto q = open(rights);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NO_INSERT"))->AsInteger(), 0);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NO_DELETE"))->AsInteger(), 0);
    q->Close();
    // One right is set and the other two are left alone, so the second reading shows that the
    // three are stored apart and that NVL still turns the unset ones into 0.
    exec(QStringLiteral("BEGIN VEXOR.PKG_VEXOR.SET_NO_DELETE(1); END;"));
    q = open(rights);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NO_INSERT"))->AsInteger(), 0);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NO_UPDATE"))->AsInteger(), 0);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NO_DELETE"))->AsInteger(), 1);
}

TEST_F(OracleStatement, RightsComeFromTheUsersRowUnlessTheSessionSetThem)
{
    const QString rights = QStringLiteral(
        "SELECT vexor.pkg_vexor.get_NO_INSERT NO_INSERT, vexor.pkg_vexor.get_NO_UPDATE NO_UPDATE, "
        "vexor.pkg_vexor.get_NO_DELETE NO_DELETE from DUAL");
    // Puts the three rights in one line of text, in the order insert, update, delete. Without NVL
    // in the statement a null is kept apart from 0, which is the difference this test is about.
    auto read = [&] {
        auto q = open(rights);
        QStringList out;
        for (int i = 0; i < 3; ++i)
            out << (q->Fields[i]->IsNull() ? QStringLiteral("null") : q->Fields[i]->AsString());
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(read(), QStringLiteral("null null null")); // the demo user's row holds nulls
    // The user's row now answers for the session: update gives 1 and delete gives 2, while insert
    // keeps its null.
    exec(QStringLiteral("UPDATE VEXOR.USUARIO_DIREITO SET NO_UPDATE = 1, NO_DELETE = 2 WHERE USUARIO = 'DEMO'"));
    EXPECT_EQ(read(), QStringLiteral("null 1 2"));
    // A session value of 0 is a real value and wins over the row's 1. Treating 0 as not set would
    // read 1 here.
    exec(QStringLiteral("BEGIN VEXOR.PKG_VEXOR.SET_NO_UPDATE(0); END;"));
    EXPECT_EQ(read(), QStringLiteral("null 0 2"));
    // Setting NULL takes the session's value away again, and the 1 in the user's row shows through
    // once more.
    exec(QStringLiteral("BEGIN VEXOR.PKG_VEXOR.SET_NO_UPDATE(NULL); END;"));
    EXPECT_EQ(read(), QStringLiteral("null 1 2"));
    // With no row for the user the getters answer null; a missing row is not an error.
    exec(QStringLiteral("DELETE FROM VEXOR.USUARIO_DIREITO"));
    EXPECT_EQ(read(), QStringLiteral("null null null"));
}

TEST_F(OracleStatement, CompanyNameAndLogo)
{
    auto q = open(QStringLiteral("select RAZAO_SOCIAL NOME from VEXOR_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"),
                  {{QStringLiteral("empresa"), 2.0}});
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("FRIGORIFICO PELMORA S/A"));

    // The statement has no parameter: the company comes from the session, so the same text gives
    // another logo once SET_EMPRESA has run.
    const QString logo = QStringLiteral("SELECT LOGOTIPO FROM VEXOR_FIS.EMPRESA\r\n WHERE CODIGO_EMPRESA = VEXOR.PKG_VEXOR.GET_EMPRESA");
    // Company 1 has a bitmap, and a BMP file starts with the letters BM. Checking them shows that
    // the column arrives as raw bytes.
    EXPECT_TRUE(value(logo).toBytes().startsWith("BM"));
    exec(QStringLiteral("BEGIN VEXOR.PKG_VEXOR.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), 2.0}});
    EXPECT_TRUE(value(logo).isNull());
}

TEST_F(OracleStatement, ConfigurationAndLookupByTextKey)
{
    EXPECT_EQ(value(QStringLiteral("SELECT calculo_faturamento FROM VEXOR.CONFIG_VEXOR")).toString(), QStringLiteral("METODO_A"));
    // A key bound as text finds a number column; an empty key is NULL and finds nothing.
    const QString lookup = QStringLiteral("SELECT RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE WHERE CODIGO_CLIENTE = :1");
    // The placeholder :1 is bound under the name "1". The text 13 has to be converted to a number
    // before it can match the column.
    EXPECT_EQ(value(lookup, {{QStringLiteral("1"), QStringLiteral("13")}}).toString(), QStringLiteral("RACOES NUTRIFORTE S/A"));
    EXPECT_TRUE(value(lookup, {{QStringLiteral("1"), QStringLiteral("")}}).isNull());
}

TEST_F(OracleStatement, SequenceNextValueAndItsErrors)
{
    const QString next = QStringLiteral("SELECT VEXOR_VEN.SQ_PEDIDO.NEXTVAL SEQUENCIAL FROM DUAL");
    // NEXTVAL moves the sequence on with each reading, so the order of these checks matters: 7100,
    // then 7101.
    EXPECT_EQ(value(next).toDouble(), 7100);
    EXPECT_EQ(value(next).toDouble(), 7101);
    // CURRVAL repeats the last value this session drew and does not advance, which is why the next
    // NEXTVAL gives 7102. That one also names the sequence without its schema and in lower case,
    // and must reach the same counter.
    EXPECT_EQ(value(QStringLiteral("SELECT VEXOR_VEN.SQ_PEDIDO.CURRVAL FROM DUAL")).toDouble(), 7101);
    EXPECT_EQ(value(QStringLiteral("SELECT sq_pedido.nextval SEQUENCIAL FROM DUAL")).toDouble(), 7102);
    const db::Error e = errorOf([&] { value(QStringLiteral("SELECT VEXOR_VEN.SQ_NAO_EXISTE.NEXTVAL FROM DUAL")); });
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ORA-02289"))) << e.what();
    // CURRVAL is undefined until the session has drawn a value with NEXTVAL. This check needs a
    // sequence that nothing has drawn from earlier in the test.
    const db::Error e2 = errorOf([&] { value(QStringLiteral("SELECT VEXOR.SQ_CERTIFICADO.CURRVAL FROM DUAL")); });
    EXPECT_TRUE(QString::fromUtf8(e2.what()).contains(QStringLiteral("ORA-08002"))) << e2.what();
}

TEST_F(OracleStatement, ASequenceValueIsNeverGivenBack)
{
    const QString next = QStringLiteral("SELECT VEXOR.SQ_CERTIFICADO.NEXTVAL SEQUENCIAL FROM DUAL");
    connection->StartTransaction();
    EXPECT_EQ(value(next).toDouble(), 1);
    // The rollback undoes the transaction but not the draw: the 1 is lost and the next value is 2.
    // Numbers from a sequence are unique but may have gaps.
    connection->Rollback();
    EXPECT_EQ(value(next).toDouble(), 2);
    // Starting at 5 with steps of 5 and a maximum of 10, the sequence has two values, 5 and 10.
    // The third draw would be 15, and as the sequence does not cycle it has to fail.
    exec(QStringLiteral("CREATE SEQUENCE VEXOR_RH.SQ_TESTE START WITH 5 INCREMENT BY 5 MAXVALUE 10"));
    EXPECT_EQ(value(QStringLiteral("SELECT VEXOR_RH.SQ_TESTE.NEXTVAL FROM DUAL")).toDouble(), 5);
    EXPECT_EQ(value(QStringLiteral("SELECT SQ_TESTE.NEXTVAL FROM DUAL")).toDouble(), 10);
    EXPECT_THROW(value(QStringLiteral("SELECT SQ_TESTE.NEXTVAL FROM DUAL")), db::Error);
    exec(QStringLiteral("DROP SEQUENCE VEXOR_RH.SQ_TESTE"));
    // After the drop the name must be unknown again, rather than be answered from a counter left
    // over in memory.
    EXPECT_THROW(value(QStringLiteral("SELECT VEXOR_RH.SQ_TESTE.NEXTVAL FROM DUAL")), db::Error);
}

TEST_F(OracleStatement, KeyListClearAndAddWithValuesBoundAsText)
{
    exec(QStringLiteral("DELETE VEXOR.CLAUSULA_IN WHERE CHAVE = :Chave"), {{QStringLiteral("Chave"), 0}});
    // Clearing key 0 empties the table, which shows that the fixture's rows are all under that
    // key. The test can then use key 1 without meeting older rows.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM VEXOR.CLAUSULA_IN")), 0);
    struct Case {
        const char *column;
        QString text;
    };
    // The column text carries the closing bracket of the column list and its uneven blanks,
    // because it is pasted into the statement as it stands. The values are all bound as text, and
    // the column they go to decides the conversion: 12.5 and 12,5 must both become the same
    // number, and a date without a time becomes midnight.
    const Case cases[] = {
        {"NUMERO ) ", QStringLiteral("7001")},
        {"NUMERO ) ", QStringLiteral("12.5")},
        {"NUMERO ) ", QStringLiteral("12,5")},
        {"DATA )", QStringLiteral("05/01/2025")},
        {"DATA )", QStringLiteral("05/01/2025 10:30:15")},
        {"CARACTER ) ", QStringLiteral("O'BRIEN")},
    };
    for (const Case &c : cases) {
        const QString insert = QStringList{QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN ( CHAVE , "),
                                           QString::fromLatin1(c.column), QStringLiteral("VALUES ( :CHAVE , :DADOS )")}
                                   .join(QStringLiteral("\r\n"));
        exec(insert, {{QStringLiteral("CHAVE"), 1}, {QStringLiteral("DADOS"), c.text}});
    }
    // Sorting by ROWID gives the rows back in the order they were inserted, so they can be
    // compared with the cases one by one.
    auto q = open(QStringLiteral("SELECT NUMERO, DATA, CARACTER FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY ROWID"));
    std::vector<QString> seen;
    for (q->First(); !q->Eof(); q->Next()) {
        // An insert fills one of the three data columns and leaves the others null, so the first
        // column that is not null tells which kind of value the row holds.
        if (!q->Fields[0]->IsNull())
            seen.push_back(QString::number(q->Fields[0]->AsFloat()));
        else if (!q->Fields[1]->IsNull())
            seen.push_back(q->Fields[1]->AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        else
            seen.push_back(q->Fields[2]->AsString());
    }
    // The same rows then serve as an IN list. NUMERO holds 7001, 12.5 twice and three nulls; the
    // nulls match nothing, so order 7001 is the one row found.
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("7001"), QStringLiteral("12.5"), QStringLiteral("12.5"),
                                          QStringLiteral("05/01/2025 00:00:00"), QStringLiteral("05/01/2025 10:30:15"),
                                          QStringLiteral("O'BRIEN")}));
    // The orders of key 0 are read as an IN list.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM VEXOR_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE=1)")),
              1);
}

TEST_F(OracleStatement, TextThatIsNoDateIsRefusedByADateColumn)
{
    // The text has the right shape, day/month/year, but February has no day 31. The conversion
    // must refuse it, not roll over into March.
    const db::Error e = errorOf([&] {
        exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( :CHAVE , :DADOS )"),
             {{QStringLiteral("CHAVE"), 1}, {QStringLiteral("DADOS"), QStringLiteral("31/02/2025")}});
    });
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ORA-01847"))) << e.what();
    // The failed insert must not leave a row with the key set and the date null.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 1")), 0);
}

TEST_F(OracleStatement, ErrorWordingOfTheErrorPackage)
{
    const QString wording = QStringLiteral("select vexor.pkg_erro.mensagem_erro(:1) mensagem from dual");
    struct Case {
        QString error;
        QString shown;
    };
    // An application error is cut down to its own text, without the code or the call stack.
    // Constraint failures get a fixed sentence, with the column name where one is known, and other
    // text passes through. A trailing statement is dropped after either kind of line break, but
    // the last case shows that cutting at the first line break is not enough: the second line of a
    // real message stays.
    const Case cases[] = {
        {QStringLiteral("ORA-20001: Pedido bloqueado para faturamento.\nORA-06512: at \"VEXOR.PKG_PEDIDO\", line 12"),
         QStringLiteral("Pedido bloqueado para faturamento.")},
        {QStringLiteral("ORA-00001: unique constraint (VEXOR_VEN.PK_PEDIDO) violated"), QStringLiteral("Registro já cadastrado.")},
        {QStringLiteral("NOT NULL constraint failed: PEDIDO.CODIGO_EMPRESA"),
         QStringLiteral("Campo obrigatório não informado: CODIGO_EMPRESA.")},
        {QStringLiteral("Connection lost"), QStringLiteral("Connection lost")},
        // the failed statement's line that the module's message carries is not the database's wording
        {QStringLiteral("ORA-20001: Já existe uma proforma com o número DRV/7.\nbegin"),
         QStringLiteral("Já existe uma proforma com o número DRV/7.")},
        {QStringLiteral("no such column: NO_SUCH\nUPDATE VEXOR.CLAUSULA_IN SET NO_SUCH = 1"),
         QStringLiteral("no such column: NO_SUCH")},
        {QStringLiteral("ORA-00001: unique constraint (VEXOR.PK_CLIENTE) violated\r\n/*PRG# 12*/ insert into x"),
         QStringLiteral("Registro já cadastrado.")},
        {QStringLiteral("ORA-20010: Primeira linha\nSegunda linha\n  select 1 from dual"),
         QStringLiteral("Primeira linha\nSegunda linha")},
    };
    for (const Case &c : cases) {
        // Names the failing case in the output, since all of them share one check.
        SCOPED_TRACE(c.error.toStdString());
        auto q = open(wording, {{QStringLiteral("1"), c.error}});
        EXPECT_EQ(q->FieldByName(QStringLiteral("mensagem"))->AsString(), c.shown);
    }
}

TEST_F(OracleStatement, AccountingInconsistenciesAreRecordedShownAndCleared)
{
    // The package collects the inconsistency in the session; the table receives it when
    // grava_inconsistencia is called afterwards.
    exec(QStringLiteral("BEGIN VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA(1, TO_DATE('10/01/2025','DD/MM/YYYY'), "
                        "60001, 'NOTA FISCAL', '15231', 'Conta contabil do cliente 10 nao cadastrada'); END;"));
    exec(QStringLiteral("BEGIN  VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    auto q = open(QStringList{QStringLiteral("select i.*,"), QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
                              QStringLiteral("  from vexor_fis.inconsistencia_contabilizacao i"), QStringLiteral("order by i.data,"),
                              QStringLiteral("         i.especie"), QStringLiteral(" ")}
                      .join(QStringLiteral("\r\n")));
    // An empty set ends the test at this point, before the fields of a record that does not exist
    // are read.
    ASSERT_FALSE(q->Eof());
    // The column comes through i.* and not by name, and must still be reported as a date and time,
    // not as text.
    EXPECT_EQ(q->FieldByName(QStringLiteral("DATA"))->DataType(), db::ftDateTime);
    EXPECT_EQ(q->FieldByName(QStringLiteral("DATA"))->AsDateTime().date(), QDate(2025, 1, 10));
    EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Conta contabil do cliente 10 nao cadastrada"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("DOCUMENTO"))->AsString(), QStringLiteral("15231"));
    q->Close();

    // One block clears two places: the pending list in the package and the rows already written.
    // If the pending entry outlived it, the next call to grava_inconsistencia would bring the row
    // back.
    exec(QStringLiteral("BEGIN  VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE VEXOR_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    EXPECT_EQ(count(QStringLiteral("select * from vexor_fis.inconsistencia_contabilizacao")), 0);
    // Nothing is pending any more: recording again writes nothing.
    exec(QStringLiteral("BEGIN  VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    EXPECT_EQ(count(QStringLiteral("select * from vexor_fis.inconsistencia_contabilizacao")), 0);
}

TEST_F(OracleStatement, SelfOpenedConnectionStatements)
{
    // The password must be known to the dialect before SET ROLE is sent, as that is what the
    // statement is compared with. Both the plain and the quoted spelling have to be accepted.
    host->dialect()->setRolePassword(QStringLiteral("s3gredo"));
    exec(QStringLiteral("SET ROLE VEXOR_USER IDENTIFIED BY s3gredo"));
    exec(QStringLiteral("SET ROLE VEXOR_USER IDENTIFIED BY \"s3gredo\""));
    const db::Error e = errorOf([&] { exec(QStringLiteral("SET ROLE VEXOR_USER IDENTIFIED BY errada")); });
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ORA-01979"))) << e.what();
    // The refusal may be shown to a user, so it must not reveal the password that would have
    // worked.
    EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("s3gredo")));
    // TO_CHAR without a format follows the session's date format, so the same expression is read
    // twice to show the format in force.
    exec(QStringLiteral("ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD'"));
    EXPECT_EQ(value(QStringLiteral("SELECT TO_CHAR(TO_DATE('05/01/2025','DD/MM/YYYY')) D FROM DUAL")).toString(),
              QStringLiteral("2025-01-05"));
    // Puts the module's own format back, day first and with the time, over the one set by ALTER
    // SESSION.
    exec(QStringLiteral("BEGIN VEXOR.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(value(QStringLiteral("SELECT TO_CHAR(TO_DATE('05/01/2025','DD/MM/YYYY')) D FROM DUAL")).toString(),
              QStringLiteral("05/01/2025 00:00:00"));
}

TEST_F(OracleStatement, EdibilityOfAnOrderPicksTheLayout)
{
    struct Case {
        int order;
        int rows;
        double comestivel;
    };
    const Case cases[] = {
        {7001, 1, 1},  // edible products
        {7004, 1, 0},  // inedible product
        {7006, 1, 0},  // product without the flag
        {7003, 0, 0},  // order not invoiced: nothing to print
        {0, 0, 0},     // no row on the host screen
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        auto q = open(sent(printing::item::ComestivelSQL()), {{QStringLiteral("SEQUENCIAL_PEDIDO"), c.order}});
        // The row count carries a meaning of its own: no row means nothing to print, which is not
        // the same as a row that says 0. For that reason the flag is compared only where a row is
        // expected.
        EXPECT_EQ(q->RecordCount(), c.rows);
        if (c.rows) {
            q->First();
            EXPECT_EQ(q->FieldByName(QStringLiteral("COMESTIVEL"))->AsFloat(), c.comestivel);
        }
    }
}

TEST_F(OracleStatement, LotStampingBlockStampsTheItemsLotsOfThePlantOnly)
{
    // Order 7002, product 103: lot 9005 of the plant (SIF 1234) and lot 9006 of the other plant.
    stamp(sent(printing::item::MarcaLotesSQL()), 7002, 103, QStringLiteral("C"), 77);
    // Order, product and plant all have to match. Lot 9006 shares the order and product with 9005
    // and differs by plant alone, so its null shows that the plant is part of the condition.
    EXPECT_EQ(stampOf(9005).tipo, QStringLiteral("C"));
    EXPECT_EQ(stampOf(9005).numero.toInt(), 77);
    EXPECT_TRUE(stampOf(9006).numero.isNull());
    EXPECT_TRUE(stampOf(9001).numero.isNull()); // another order
    // Lot 9004 carried an earlier guide; a later print overwrites both columns.
    EXPECT_EQ(stampOf(9004).tipo, QStringLiteral("G"));
    stamp(sent(printing::item::MarcaLotesSQL()), 7002, 101, QStringLiteral("C"), 78);
    EXPECT_EQ(stampOf(9004).tipo, QStringLiteral("C"));
    EXPECT_EQ(stampOf(9004).numero.toInt(), 78);
}

TEST_F(OracleStatement, LotStampingBlockWithProgramMarkers)
{
    // The program-number comments the members put into the block.
    const printing::item::ProgramMarkers variants[] = {
        {.stampSelect = "/*PRG# 6111*/"},
        {.edibilitySelect = "/*PRG# 8273*/", .stampSelect = "/*PRG# 8273*/", .stampUpdate = "/*PRG# 8273*/"},
        {.stampSelect = "/*PRG# 8274*/", .stampUpdate = "/*PRG# 8274*/"},
    };
    // The number goes up before each run, giving 101, 102 and 103. Had the three variants shared
    // one number, a block that did nothing could pass on the stamp of the run before.
    int number = 100;
    // The variants set different markers, and those not named keep their defaults. The comments
    // land in different places of the block and must not change which lots it stamps.
    for (const printing::item::ProgramMarkers &markers : variants) {
        const QString block = sent(printing::item::MarcaLotesSQL(markers));
        SCOPED_TRACE(block.toStdString());
        stamp(block, 7001, 101, QStringLiteral("G"), ++number);
        EXPECT_EQ(stampOf(9001).numero.toInt(), number);
        EXPECT_EQ(stampOf(9002).numero.toInt(), number);
        EXPECT_EQ(stampOf(9003).numero.isNull(), true); // product 102 of the same order
    }
}

TEST_F(OracleStatement, LotStampingIsUndoneWithTheHostsTransaction)
{
    // The block must not commit on its own. If it did, the rollback would come too late and lot
    // 9003 would keep its number.
    connection->StartTransaction();
    stamp(sent(printing::item::MarcaLotesSQL()), 7001, 102, QStringLiteral("G"), 5);
    EXPECT_EQ(stampOf(9003).numero.toInt(), 5);
    connection->Rollback();
    EXPECT_TRUE(stampOf(9003).numero.isNull());
}

TEST_F(OracleStatement, LotStampingOfALoadUsesTheKeyList)
{
    // The plain block writes 3001 and the one with the marker 3002, so the second run has to
    // overwrite the first to pass.
    int number = 3000;
    for (const QString &marker : {QString(), QString::fromLatin1(printing::carga::kMarcadorLotes)}) {
        const QString block = sent(printing::carga::MarcaLotesSQL(marker));
        SCOPED_TRACE(block.toStdString());
        // The block takes just the kind and the number of the document; its orders come from the
        // key list, so the fixture's stamp() does not fit.
        db::Query q;
        q.setConnection(connection);
        q.SQL.setText(block);
        q.ParamByName(QStringLiteral("TIPO_DOCUMENTO"))->setAsString(QStringLiteral("G"));
        q.ParamByName(QStringLiteral("NUMERO_DOCUMENTO"))->setAsInteger(++number);
        q.ExecSQL();
        // Key 0 holds orders 7001 and 7002: every lot of SIF 1234 on them.
        for (int lot : {9001, 9002, 9003, 9004, 9005})
            EXPECT_EQ(stampOf(lot).numero.toInt(), number) << lot;
        // Lot 9006 lies on a listed order but belongs to the other plant. It and lot 9007 must
        // stay untouched in both runs.
        EXPECT_TRUE(stampOf(9006).numero.isNull());
        EXPECT_TRUE(stampOf(9007).numero.isNull());
    }
}

TEST_F(OracleStatement, OracleOnlyStatementWithoutTranslationFailsQuotingIt)
{
    // The outer join with (+), a cursor loop, a DECLARE section and ROWNUM are Oracle syntax. They
    // must stop with an error, not run with some other meaning.
    const QString statements[] = {
        QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO FROM VEXOR_VEN.PEDIDO P, VEXOR_MAT.NOTA_SAIDA N\r\n"
                       " WHERE P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO(+)"),
        QStringLiteral("BEGIN\r\n FOR R IN (SELECT ID_LOTE_ENTRADA FROM VEXOR_PCP.LOTE_ENTRADA) LOOP\r\n   NULL;\r\n END LOOP;\r\nEND;"),
        QStringLiteral("DECLARE N NUMBER; BEGIN N := 1; END;"),
        QStringLiteral("SELECT * FROM VEXOR_VEN.PEDIDO WHERE ROWNUM = 1"),
    };
    for (const QString &sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        const db::Error e = errorOf([&] { exec(sql); });
        // simplified() turns line breaks and runs of blanks into single spaces, so the message is
        // expected to quote the statement on one line.
        EXPECT_TRUE(e.message().contains(sql.simplified())) << e.what();
    }
}

TEST_F(OracleStatement, UnknownPackageRoutineIsAnOracleError)
{
    // The same unknown package gives two different codes, as in Oracle: PLS-00201 when called from
    // a block and ORA-00904 when used as a function in a SELECT.
    const db::Error e = errorOf([&] { exec(QStringLiteral("BEGIN VEXOR.PKG_NAO_EXISTE.FAZ_ALGO(1); END;")); });
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("PLS-00201"))) << e.what();
    const db::Error e2 = errorOf([&] { value(QStringLiteral("SELECT VEXOR.PKG_NAO_EXISTE.VALOR(1) V FROM DUAL")); });
    EXPECT_TRUE(QString::fromUtf8(e2.what()).contains(QStringLiteral("ORA-00904"))) << e2.what();
}

TEST_F(OracleStatement, RaisedApplicationErrorReachesTheCaller)
{
    const db::Error e = errorOf([&] {
        exec(QStringLiteral("BEGIN RAISE_APPLICATION_ERROR(-20005, 'CTB_ONLINE: lançamento sem conta'); END;"));
    });
    // The number -20005 becomes the prefix ORA-20005, and the text follows unchanged, accents and
    // its own colon included.
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ORA-20005: CTB_ONLINE: lançamento sem conta")))
        << e.what();
}

TEST_F(OracleStatement, EmptyCriteriaSetFromDual)
{
    // The condition is never true, so the statement delivers an empty set whose columns are
    // already defined. With no record to look at, names and types have to come from the statement
    // itself.
    auto q = open(QStringLiteral("SELECT '  ' CONECTOR, '                              ' CAMPO, '               ' OPERADOR, "
                                 "'                                        ' VALOR1, '                                        ' VALOR2 "
                                 "FROM DUAL WHERE 1 = 0"));
    EXPECT_TRUE(q->Eof());
    // The count is asserted first because the loop below reads five fields by index.
    ASSERT_EQ(q->FieldCount(), 5);
    EXPECT_EQ(q->Fields[0]->FieldName(), QStringLiteral("CONECTOR"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(q->Fields[i]->DataType(), db::ftString) << i;
}

TEST_F(OracleStatement, CompaniesTheUserMayWorkFor)
{
    EXPECT_EQ(count(QStringLiteral("select codigo_empresa from vexor_fis.empresa e where vexor.permissao_empresa(e.codigo_empresa) = 1")), 3);
    // Takes the permission for company 2 away from all users. The company itself stays in the
    // table, so the fall from 3 to 2 comes from the function and not from a missing row.
    exec(QStringLiteral("DELETE VEXOR.USUARIO_EMPRESA WHERE CODIGO_EMPRESA = 2"));
    EXPECT_EQ(count(QStringLiteral("select codigo_empresa from vexor_fis.empresa e where vexor.permissao_empresa(e.codigo_empresa) = 1")), 2);
}
