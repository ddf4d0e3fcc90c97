// The data layer sees the field types the host's Oracle connection gives:
// dates as date-times (columns and expressions), every number as a float.
#include "HostDbTestSupport.h"

using namespace vexor;
using namespace vexor::hostdb::test;

class ColumnType : public HostDbTest {};

TEST_F(ColumnType, ColumnsAndExpressionsGetOraclesTypes)
{
    struct Case {
        const char *expression;
        db::FieldType type;
    };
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
        auto q = open(QStringLiteral("SELECT %1 X FROM VEXOR_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = 60001")
                          .arg(QString::fromUtf8(c.expression)));
        EXPECT_EQ(q->Fields[0]->DataType(), c.type);
        if (c.type == db::ftDateTime) {
            EXPECT_TRUE(q->Fields[0]->IsNull() || q->Fields[0]->AsDateTime().isValid());
        }
    }
}

TEST_F(ColumnType, SearchDialogWrapperKeepsTheInnerTypes)
{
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
    auto q = open(QStringLiteral("SELECT NUMERO_DOCUMENTO, DATA_VALIDADE FROM VEXOR_PCP.LOTE_ENTRADA "
                                 "WHERE ID_LOTE_ENTRADA >= 9010 ORDER BY ID_LOTE_ENTRADA"));
    EXPECT_TRUE(q->Fields[0]->IsNull());
    EXPECT_TRUE(q->Fields[1]->IsNull());
    EXPECT_EQ(q->Fields[0]->DataType(), db::ftFloat);
    EXPECT_EQ(q->Fields[1]->DataType(), db::ftDateTime);
}

TEST_F(ColumnType, DateTimesRoundTripThroughParameters)
{
    const QDateTime when(QDate(2025, 3, 14), QTime(15, 9, 26));
    exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, DATA) VALUES (9, :d)"), {{QStringLiteral("d"), when}});
    EXPECT_EQ(value(QStringLiteral("SELECT DATA FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 9")).toDateTime(), when);
    EXPECT_EQ(value(QStringLiteral("SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS') FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 9")).toString(),
              QStringLiteral("14/03/2025 15:09:26"));
}
