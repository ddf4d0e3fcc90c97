// The data layer sees the field types the host's Oracle connection gives:
// dates as date-times (columns and expressions), every number as a float.
#include "HostDbTestSupport.h"

using namespace vexor;
using namespace vexor::hostdb::test;

// SQL is run against the host database through the helpers of the base fixture, and the fields of
// the result are checked for the type they report and, where it matters, for their value. The
// first tests only read, covering single expressions, a wrapped query and a null first row. The
// last two write rows to VEXOR.CLAUSULA_IN under keys of their own and read them back, to show
// that no date changes on the way in or out.
class ColumnType : public HostDbTest {};

TEST_F(ColumnType, ColumnsAndExpressionsGetOraclesTypes)
{
    struct Case {
        const char *expression;
        db::FieldType type;
    };
    // NVL, DECODE, CASE, MAX and TRUNC take the type of their argument or result, so the same
    // function appears with a date and with a number. A date plus or minus a number stays a date,
    // but the difference of two dates is a number of days.
    const Case cases[] = {
        {"N.DATA_EMISSAO", db::ftDateTime},
        {"N.NOTA_SAIDA", db::ftFloat},
        {"N.SERIE", db::ftString},
        {"SYSDATE", db::ftDateTime},
        {"TO_DATE('01/01/2024','DD/MM/YYYY')", db::ftDateTime},
        {"NVL(N.DATA_EMISSAO, SYSDATE)", db::ftDateTime},
        {"TRUNC(N.DATA_EMISSAO)", db::ftDateTime},
        {"TRUNC(SYSDATE, 'MM')", db::ftDateTime},
        {"N.DATA_EMISSAO + 1", db::ftDateTime},
        {"SYSDATE - 1/24", db::ftDateTime},
        {"N.DATA_EMISSAO - N.DATA_EMISSAO", db::ftFloat},
        {"MAX(N.DATA_EMISSAO) OVER ()", db::ftDateTime},
        {"DECODE(N.SITUACAO, 'I', N.DATA_EMISSAO, NULL)", db::ftDateTime},
        {"CASE WHEN N.SITUACAO = 'I' THEN NULL ELSE SYSDATE END", db::ftDateTime},
        {"(SELECT MAX(R.DATA_SAIDA) FROM VEXOR_VEN.ROMANEIO R)", db::ftDateTime},
        {"COUNT(*) OVER ()", db::ftFloat},
        {"N.VALOR_TOTAL * 2", db::ftFloat},
        {"TRUNC(N.VALOR_TOTAL)", db::ftFloat},
        {"TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY')", db::ftString},
        {"N.SERIE || '-' || N.NOTA_SAIDA", db::ftString},
        {"VEXOR.PKG_VEXOR.GET_EMPRESA", db::ftFloat},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        // The condition on the key keeps the query to one invoice, and the expression is its only
        // column, hence Fields[0] below.
        auto q = open(QStringLiteral("SELECT %1 X FROM VEXOR_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = 60001")
                          .arg(QString::fromUtf8(c.expression)));
        EXPECT_EQ(q->Fields[0]->DataType(), c.type);
        if (c.type == db::ftDateTime) {
            // The type must be right even if the value is null, which DECODE and CASE can give
            // here depending on the invoice's SITUACAO.
            EXPECT_TRUE(q->Fields[0]->IsNull() || q->Fields[0]->AsDateTime().isValid());
        }
    }
}

TEST_F(ColumnType, SearchDialogWrapperKeepsTheInnerTypes)
{
    // The types have to pass through the outer SELECT *, where the columns are known only by their
    // aliases. Oracle stores unquoted aliases in upper case, so the quoted "NF" finds the inner
    // NF. The comments between the parts must not disturb the statement.
    auto q = open(QStringLiteral("SELECT * FROM (\r\nSELECT SYSDATE D, N.DATA_EMISSAO E, N.NOTA_SAIDA NF, COUNT(*) OVER () C "
                                 "FROM VEXOR_MAT.NOTA_SAIDA N\r\n)\r\n/* Clausula WHERE */\r\n/* Clausula ORDER BY */\r\nORDER BY \"NF\""));
    ASSERT_EQ(q->FieldCount(), 4);
    EXPECT_EQ(q->Fields[0]->DataType(), db::ftDateTime);
    EXPECT_EQ(q->Fields[1]->DataType(), db::ftDateTime);
    EXPECT_EQ(q->Fields[2]->DataType(), db::ftFloat);
    EXPECT_EQ(q->Fields[3]->DataType(), db::ftFloat);
    EXPECT_EQ(q->Fields[1]->AsDateTime(), QDateTime(QDate(2025, 1, 7), QTime(0, 0))); // invoice 8811
    EXPECT_EQ(q->Fields[2]->AsFloat(), 8811);
}

TEST_F(ColumnType, NumberColumnWithANullFirstRowIsStillAFloat)
{
    // Both columns are null in the first row, so the types cannot be guessed from a value and must
    // come from the columns.
    auto q = open(QStringLiteral("SELECT NUMERO_DOCUMENTO, DATA_VALIDADE FROM VEXOR_PCP.LOTE_ENTRADA "
                                 "WHERE ID_LOTE_ENTRADA >= 9010 ORDER BY ID_LOTE_ENTRADA"));
    EXPECT_TRUE(q->Fields[0]->IsNull());
    EXPECT_TRUE(q->Fields[1]->IsNull());
    EXPECT_EQ(q->Fields[0]->DataType(), db::ftFloat);
    EXPECT_EQ(q->Fields[1]->DataType(), db::ftDateTime);
}

TEST_F(ColumnType, DateTimesRoundTripThroughParameters)
{
    // Whole seconds, because an Oracle DATE holds nothing finer.
    const QDateTime when(QDate(2025, 3, 14), QTime(15, 9, 26));
    exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, DATA) VALUES (9, :d)"), {{QStringLiteral("d"), when}});
    // Checked twice, as a value and as text formatted by the database. A shift made on writing and
    // undone on reading would pass the first check but not the second.
    EXPECT_EQ(value(QStringLiteral("SELECT DATA FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 9")).toDateTime(), when);
    EXPECT_EQ(value(QStringLiteral("SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS') FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 9")).toString(),
              QStringLiteral("14/03/2025 15:09:26"));
}

// Dates reach the fields as serial numbers, with no local-time conversion on
// the way; the day count stored runs straight through 30/12/1899, so days
// before it and times on them must read as they always did.
TEST_F(ColumnType, StoredDayCountsReadAsTheSameDatesAndTimes)
{
    struct Case {
        double stored;
        QDateTime expected;
        double serial;   // the module's reckoning: the sign on the day, the time as the fraction
    };
    // A stored count runs evenly, so -0.75 is day -1 plus a quarter: 29/12/1899 at 06:00. The
    // serial writes the same moment as -1.25, day -1 with the time 0.25 as a plain fraction. The
    // tiny remainders are 0.0000000001 of a day, less than a hundredth of a millisecond, so they
    // round away; in the last case this carries into the next day.
    const Case cases[] = {
        {45658.5, QDateTime(QDate(2025, 1, 1), QTime(12, 0)), 45658.5},
        {0.25, QDateTime(QDate(1899, 12, 30), QTime(6, 0)), 0.25},
        {-0.75, QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {-1, QDateTime(QDate(1899, 12, 29), QTime(0, 0)), -1},
        {-54342, QDateTime(QDate(1751, 3, 19), QTime(0, 0)), -54342},
        {-2.0000000001, QDateTime(QDate(1899, 12, 28), QTime(0, 0)), -2},       // rounds to the millisecond
        {36526.9999999999, QDateTime(QDate(2000, 1, 2), QTime(0, 0)), 36527},
    };
    int key = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // A plain number is bound instead of a date-time, so the exact day count reaches the
        // column. Each case uses a new key, from 1 to 7, and the query below reads that row alone.
        exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, DATA) VALUES (:k, :d)"),
             {{QStringLiteral("k"), ++key}, {QStringLiteral("d"), c.stored}});
        auto q = open(QStringLiteral("SELECT DATA FROM VEXOR.CLAUSULA_IN WHERE CHAVE = :k"), {{QStringLiteral("k"), key}});
        db::Field *f = q->Fields[0];
        EXPECT_EQ(f->AsDateTime(), c.expected);
        EXPECT_DOUBLE_EQ(f->AsFloat(), c.serial);
        // The field's variant must hold a date-time, not the bare serial number.
        EXPECT_EQ(f->Value(), db::Variant(c.expected));
    }
}
