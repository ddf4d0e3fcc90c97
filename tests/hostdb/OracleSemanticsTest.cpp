// Where SQLite and Oracle differ, the embedded database answers as Oracle does.
#include "HostDbTestSupport.h"

#include "platform/db/Error.h"
#include "tests/common/ErrorOf.h"

#include <cmath>

using vexor::test::errorOf;
using namespace vexor;
using namespace vexor::hostdb::test;

namespace {

// An expression and the text that render must give for it. The expression is pasted into a SELECT
// over DUAL, so it has to yield a single value and need no other table.
struct Case {
    const char *expression;
    const char *expected; // "<null>" for NULL; dates as dd/MM/yyyy HH:mm:ss
};

// Turns a result into the text the cases are written in. Whole numbers go through qint64, because
// 'g' with 15 digits would print 1e15 with an exponent; other numbers keep 15 significant digits,
// which hides binary noise. The type is lost on the way: the number 5 and the text '5' both give
// "5".
QString render(const db::Variant &v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.isDateTime())
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (v.isNumeric()) {
        const double d = v.toDouble();
        return d == std::floor(d) ? QString::number(static_cast<qint64>(d)) : QString::number(d, 'g', 15);
    }
    return v.toString();
}

} // namespace

class OracleSemantics : public HostDbTest {
protected:
    // Evaluates each expression in a SELECT of its own, so that one failing case says nothing
    // about the others. Texts are compared with their blanks, which the number formats depend on.
    void check(const Case *cases, size_t n)
    {
        for (size_t i = 0; i < n; ++i) {
            const Case &c = cases[i];
            SCOPED_TRACE(c.expression);
            // An error from the database is recorded against the expression in the trace and the
            // loop goes on; uncaught, it would end the test at the first bad case.
            try {
                EXPECT_EQ(render(value(QStringLiteral("SELECT %1 V FROM DUAL").arg(QString::fromUtf8(c.expression)))),
                          QString::fromUtf8(c.expected));
            } catch (const db::Error &e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
};

TEST_F(OracleSemantics, NullsInNvlNvl2AndDecode)
{
    // DECODE treats two NULLs as equal, which = does not, and gives NULL when nothing matches and
    // there is no default, as with 3 against 1 and 2. NVL2 asks only whether its first argument is
    // NULL, so 0 selects 'a'. LEAST gives NULL as soon as one argument is NULL.
    const Case cases[] = {
        {"NVL(NULL, 5)", "5"},
        {"NVL(3, 5)", "3"},
        {"NVL('', 'vazio')", "vazio"},
        {"NVL2(NULL, 'a', 'b')", "b"},
        {"NVL2(0, 'a', 'b')", "a"},
        {"DECODE(NULL, NULL, 'nulo', 'outro')", "nulo"},
        {"DECODE('x', NULL, 'nulo', 'outro')", "outro"},
        {"DECODE(2, 1, 'um', 2, 'dois', 'outro')", "dois"},
        {"DECODE(3, 1, 'um', 2, 'dois')", "<null>"},
        {"DECODE(1, '1', 'texto igual a numero', 'diferente')", "texto igual a numero"},
        {"GREATEST(1, 3, 2)", "3"},
        {"LEAST(4, NULL, 2)", "<null>"},
    };
    check(cases, std::size(cases));
}

TEST_F(OracleSemantics, LikeIsCaseSensitive)
{
    // The condition becomes the WHERE of a query over the single row of DUAL, so rows is 1 when it
    // holds and 0 when it is false or NULL.
    struct LikeCase {
        const char *condition;
        int rows;
    };
    // SQLite's own LIKE ignores the case of ASCII letters, so 'ABC' LIKE 'a%' would hold there. An
    // underscore stands for one character, not one byte, as 'AÇÃO' shows. After C++ unescaping the
    // pattern reads 50\%, where the percent is literal: '50%' matches and '500' does not.
    const LikeCase cases[] = {
        {"'ABC' LIKE 'A%'", 1},
        {"'ABC' LIKE 'a%'", 0},
        {"'abc' LIKE '%B%'", 0},
        {"'AÇÃO' LIKE '_ÇÃ_'", 1},
        {"'50%' LIKE '50\\%' ESCAPE '\\'", 1},
        {"'500' LIKE '50\\%' ESCAPE '\\'", 0},
        {"NULL LIKE '%'", 0},
        {"12 LIKE '1%'", 1},
    };
    for (const LikeCase &c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(count(QStringLiteral("SELECT 1 FROM DUAL WHERE %1").arg(QString::fromUtf8(c.condition))), c.rows);
    }
    // A search dialog's filter on an upper-cased column.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM (\r\nSELECT RAZAO_SOCIAL NOME FROM VEXOR_FIN.CLIENTE\r\n)\r\n/* Clausula WHERE */\r\n"
                                   "WHERE Upper(\"NOME\") LIKE '%CARNES%' \r\n/* Clausula ORDER BY */")),
              3);
}

TEST_F(OracleSemantics, UpperAndLowerFoldEveryLetter)
{
    // SQLite's built-in upper and lower change ASCII letters only, which would leave ç, ã and é as
    // they were. INITCAP begins a new word after any character that is not a letter or digit, so
    // the A after the slash stays a capital.
    const Case cases[] = {
        {"UPPER('ação é ü')", "AÇÃO É Ü"},
        {"LOWER('MARÇO ÁGUA')", "março água"},
        {"INITCAP('frigorífico pelmora s/a')", "Frigorífico Pelmora S/A"},
    };
    check(cases, std::size(cases));
}

TEST_F(OracleSemantics, AnEmptyTextIsNull)
{
    // Concatenation takes NULL as nothing, where SQLite alone would make the whole result NULL;
    // only when every part is empty is the result NULL. The same holds for functions that end up
    // with no characters: SUBSTR('abc', 5) starts past the end, and TRIM of blanks leaves nothing.
    const Case cases[] = {
        {"CASE WHEN '' IS NULL THEN 'nulo' ELSE 'texto' END", "nulo"},
        {"LENGTH('')", "<null>"},
        {"'a' || NULL || 'b'", "ab"},
        {"NULL || ''", "<null>"},
        {"'SIF - ' || NULL", "SIF - "},
        {"'Nota ' || 15231 || ' valor ' || 2.5", "Nota 15231 valor 2.5"},
        {"SUBSTR('abc', 5)", "<null>"},
        {"TRIM('   ')", "<null>"},
        {"REPLACE('abc', 'abc', '')", "<null>"},
        {"REPLACE('abc', NULL)", "abc"},
    };
    check(cases, std::size(cases));
    // A bound empty text is stored as NULL.
    exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, CARACTER) VALUES (5, :texto)"), {{QStringLiteral("texto"), QString()}});
    exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, CARACTER) VALUES (5, :texto)"), {{QStringLiteral("texto"), QStringLiteral("")}});
    // Both inserts must be found here, the one that bound a null QString and the one that bound a
    // literal.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 5 AND CARACTER IS NULL")), 2);
    // A NOT NULL column refuses it, as Oracle does.
    EXPECT_THROW(exec(QStringLiteral("INSERT INTO VEXOR_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (9, :nome)"),
                      {{QStringLiteral("nome"), QStringLiteral("")}}),
                 db::Error);
}

TEST_F(OracleSemantics, DatesKeepOraclesDayArithmetic)
{
    // A date counts in days, so 1/24 is an hour: 13:45 becomes 14:45, and with integer division it
    // would not move. February 2024 has 29 days, hence the 29 and the 29/02 that ADD_MONTHS makes
    // of 31/01. ROUND goes to the next day from noon on. MONTHS_BETWEEN two month ends is exactly
    // 1. Punctuation in a text may differ from its format. Month and day names follow Portuguese:
    // FEV is read as February, and 07/01/2025 is TER, day 3 counting from Sunday.
    const Case cases[] = {
        {"TO_DATE('31/01/2024','DD/MM/YYYY') + 1", "01/02/2024 00:00:00"},
        {"TO_DATE('01/03/2024','DD/MM/YYYY') - TO_DATE('01/02/2024','DD/MM/YYYY')", "29"},
        {"TO_DATE('01/03/2024 18:00','DD/MM/YYYY HH24:MI') - TO_DATE('01/03/2024 06:00','DD/MM/YYYY HH24:MI')", "0.5"},
        {"TO_DATE('15/05/2024 13:45','DD/MM/YYYY HH24:MI') + 1/24", "15/05/2024 14:45:00"},
        {"TRUNC(TO_DATE('15/05/2024 13:45','DD/MM/YYYY HH24:MI'))", "15/05/2024 00:00:00"},
        {"TRUNC(TO_DATE('15/05/2024','DD/MM/YYYY'), 'MM')", "01/05/2024 00:00:00"},
        {"TRUNC(TO_DATE('15/05/2024','DD/MM/YYYY'), 'YYYY')", "01/01/2024 00:00:00"},
        {"ROUND(TO_DATE('15/05/2024 13:45','DD/MM/YYYY HH24:MI'))", "16/05/2024 00:00:00"},
        {"ADD_MONTHS(TO_DATE('31/01/2024','DD/MM/YYYY'), 1)", "29/02/2024 00:00:00"},
        {"LAST_DAY(TO_DATE('10/02/2023','DD/MM/YYYY'))", "28/02/2023 00:00:00"},
        {"MONTHS_BETWEEN(TO_DATE('31/03/2024','DD/MM/YYYY'), TO_DATE('29/02/2024','DD/MM/YYYY'))", "1"},
        {"TO_DATE('31/01/2023', 'DD-MM-YYYY')", "31/01/2023 00:00:00"},
        {"TO_DATE('05-JAN-2025', 'DD-MON-YYYY')", "05/01/2025 00:00:00"},
        {"TO_DATE('05/FEV/2025', 'DD/MON/YYYY')", "05/02/2025 00:00:00"},
        {"DATE '2024-12-25'", "25/12/2024 00:00:00"},
        {"EXTRACT(YEAR FROM TO_DATE('05/01/2025','DD/MM/YYYY'))", "2025"},
        {"TO_CHAR(TO_DATE('05/01/2025 09:07:03','DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:MI:SS')", "05/01/2025 09:07:03"},
        {"TO_CHAR(TO_DATE('05/03/2025','DD/MM/YYYY'), 'DD \"de\" FMMonth \"de\" YYYY')", "05 de Março de 2025"},
        {"TO_CHAR(TO_DATE('05/03/2025 15:30','DD/MM/YYYY HH24:MI'), 'HH:MI AM')", "03:30 PM"},
        {"TO_CHAR(TO_DATE('07/01/2025','DD/MM/YYYY'), 'D DY')", "3 TER"},
    };
    check(cases, std::size(cases));
    // Dates in a table compare with a bound date-time.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM VEXOR_MAT.NOTA_SAIDA WHERE DATA_EMISSAO = :d"),
                    {{QStringLiteral("d"), QDateTime(QDate(2025, 1, 6), QTime(0, 0))}}),
              2);
    // BETWEEN includes both ends. Two of the four rows are those of 06/01 counted above; the other
    // two come later, up to midnight at the start of 07/01.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM VEXOR_MAT.NOTA_SAIDA WHERE DATA_EMISSAO BETWEEN TO_DATE('06/01/2025', 'DD-MM-YYYY') "
                                   "AND TO_DATE('07/01/2025', 'DD-MM-YYYY')")),
              4);
}

// A stored date has lost its date mark: TRUNC and ROUND of a date column
// still floor to its day before 30/12/1899, where the day count is negative.
TEST_F(OracleSemantics, StoredDatesBefore1900KeepTheirDay)
{
    // Day 0 is 30/12/1899, so 29/12/1899 06:00 is -1 + 0.25 = -0.75. Flooring gives -1, the right
    // day, and a fraction of 0.25; cutting toward zero would give 0, the day after. The -1.5
    // beside it is a plain number and must be cut to -1, which shows that the two kinds of column
    // are told apart.
    exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO, DATA) VALUES "
                        "(60, -1.5, TO_DATE('29/12/1899 06:00', 'DD/MM/YYYY HH24:MI'))"));
    // TRUNC(DATA) stands in the WHERE too, so a wrong day there returns no row and the ASSERT
    // below stops before any field is read. The last column repeats the fraction through the alias
    // C, because a qualified name has to be recognised as a date as well.
    auto q = open(QStringLiteral("SELECT TRUNC(DATA), DATA - TRUNC(DATA), ROUND(DATA), TRUNC(NUMERO), C.DATA - TRUNC(C.DATA) X "
                                 "FROM VEXOR.CLAUSULA_IN C WHERE CHAVE = 60 AND TRUNC(DATA) = TO_DATE('29/12/1899', 'DD/MM/YYYY')"));
    ASSERT_FALSE(q->Eof());
    // A column without an alias is named by its expression exactly as written, whatever is done to
    // the statement to get Oracle's result.
    EXPECT_EQ(q->Fields[0]->FieldName(), QStringLiteral("TRUNC(DATA)"));
    EXPECT_EQ(render(q->Fields[0]->Value()), QStringLiteral("29/12/1899 00:00:00"));
    EXPECT_EQ(render(q->Fields[1]->Value()), QStringLiteral("0.25"));
    EXPECT_EQ(render(q->Fields[2]->Value()), QStringLiteral("29/12/1899 00:00:00"));
    EXPECT_EQ(render(q->Fields[3]->Value()), QStringLiteral("-1"));   // a number still cuts toward zero
    EXPECT_EQ(render(q->Fields[4]->Value()), QStringLiteral("0.25"));
}

// A date is typed the same way wherever it stands: TRUNC and ROUND of a
// stored date floor to its day (the day count is negative before 30/12/1899)
// and a date expression stays a date through an inline view, in every kind
// of statement. Each case runs on fresh rows: 29/12/1899 06:00 and
// 15/03/1850 18:30 (key 60, numbers 1 and 2).
TEST_F(OracleSemantics, DatesAreTypedInEveryPartOfEveryStatement)
{
    // One place in a statement where a date can stand. With a null statement only the query runs
    // and affected is not looked at; otherwise the statement runs first and the query reads back
    // what it left.
    struct StatementCase {
        const char *what;
        const char *statement; // run first when set
        int affected;
        const char *query;     // gives one value V
        const char *expected;
    };
    // Row 1 is -0.75 in days. TRUNC(DATA - 1) + 1 goes from -1.75 to -2 and back to -1, which is
    // 29/12/1899, and the aliased update makes -1 + 1 = 0, which is 30/12/1899. Row 2 is past
    // noon, so ROUND moves it to 16/03/1850. In the compound query the first half matches no row,
    // so the date has to keep its type when it comes from the second half.
    const StatementCase cases[] = {
        {"outer select", nullptr, 0, "SELECT TRUNC(DATA) V FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 AND NUMERO = 1",
         "29/12/1899 00:00:00"},
        {"outer select, round", nullptr, 0, "SELECT ROUND(DATA) V FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 AND NUMERO = 2",
         "16/03/1850 00:00:00"},
        {"outer select, date + number", nullptr, 0,
         "SELECT TRUNC(DATA - 1) + 1 V FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 AND NUMERO = 1", "29/12/1899 00:00:00"},
        {"outer where", nullptr, 0,
         "SELECT COUNT(*) V FROM VEXOR.CLAUSULA_IN WHERE TRUNC(DATA) = TO_DATE('15/03/1850', 'DD/MM/YYYY')", "1"},
        {"inline view", nullptr, 0,
         "SELECT V FROM (SELECT TRUNC(DATA) V FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 AND NUMERO = 1)",
         "29/12/1899 00:00:00"},
        {"inline view, qualified, two deep", nullptr, 0,
         "SELECT X.V FROM (SELECT Y.W V FROM (SELECT ROUND(DATA) W, NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60) Y "
         "WHERE Y.NUMERO = 2) X",
         "16/03/1850 00:00:00"},
        {"inline view of a date expression", nullptr, 0,
         "SELECT V FROM (SELECT TO_DATE('05/01/2025', 'DD/MM/YYYY') + 1 V FROM DUAL)", "06/01/2025 00:00:00"},
        {"inline view of a stored date + number", nullptr, 0,
         "SELECT TRUNC(V) FROM (SELECT DATA - 1 V FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 AND NUMERO = 1)",
         "28/12/1899 00:00:00"},
        {"search dialog wrapping", nullptr, 0,
         "SELECT * FROM (SELECT TRUNC(DATA) V, DATA - TRUNC(DATA) F FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 "
         "AND NUMERO = 1) WHERE 1 = 1",
         "29/12/1899 00:00:00"},
        {"search dialog wrapping, fraction", nullptr, 0,
         "SELECT F V FROM (SELECT TRUNC(DATA) T, DATA - TRUNC(DATA) F FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 "
         "AND NUMERO = 1)",
         "0.25"},
        {"subquery in where", nullptr, 0,
         "SELECT COUNT(*) V FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 AND NUMERO IN (SELECT NUMERO FROM "
         "VEXOR.CLAUSULA_IN WHERE TRUNC(DATA) = TO_DATE('29/12/1899', 'DD/MM/YYYY'))",
         "1"},
        {"scalar subquery", nullptr, 0,
         "SELECT (SELECT MAX(TRUNC(I.DATA)) FROM VEXOR.CLAUSULA_IN I WHERE I.CHAVE = C.CHAVE) V "
         "FROM VEXOR.CLAUSULA_IN C WHERE C.CHAVE = 60 AND C.NUMERO = 1",
         "29/12/1899 00:00:00"},
        {"correlated reference", nullptr, 0,
         "SELECT (SELECT TRUNC(C.DATA) FROM DUAL) V FROM VEXOR.CLAUSULA_IN C WHERE C.CHAVE = 60 AND C.NUMERO = 2",
         "15/03/1850 00:00:00"},
        {"compound query", nullptr, 0,
         "SELECT TRUNC(DATA) V FROM VEXOR.CLAUSULA_IN WHERE CHAVE = -1 UNION ALL "
         "SELECT TRUNC(DATA) FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 AND NUMERO = 1",
         "29/12/1899 00:00:00"},
        {"update set", "UPDATE VEXOR.CLAUSULA_IN SET DATA = TRUNC(DATA) WHERE CHAVE = 60", 2,
         "SELECT DATA V FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 AND NUMERO = 2", "15/03/1850 00:00:00"},
        {"update set, alias", "UPDATE VEXOR.CLAUSULA_IN C SET C.DATA = ROUND(C.DATA) + 1 WHERE C.CHAVE = 60", 2,
         "SELECT DATA V FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 AND NUMERO = 1", "30/12/1899 00:00:00"},
        {"update where",
         "UPDATE VEXOR.CLAUSULA_IN SET NUMERO = 3 WHERE CHAVE = 60 AND TRUNC(DATA) = TO_DATE('29/12/1899', 'DD/MM/YYYY')",
         1, "SELECT COUNT(*) V FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 AND NUMERO = 3", "1"},
        {"update from a subquery",
         "UPDATE VEXOR.CLAUSULA_IN SET DATA = (SELECT TRUNC(I.DATA) FROM VEXOR.CLAUSULA_IN I WHERE I.CHAVE = 60 "
         "AND I.NUMERO = 2) WHERE CHAVE = 60 AND NUMERO = 1",
         1, "SELECT DATA V FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 AND NUMERO = 1", "15/03/1850 00:00:00"},
        {"delete where",
         "DELETE FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 AND TRUNC(DATA) = TO_DATE('15/03/1850', 'DD/MM/YYYY')", 1,
         "SELECT COUNT(*) V FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60", "1"},
        {"insert select",
         "INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO, DATA) SELECT 61, NUMERO, TRUNC(DATA) FROM VEXOR.CLAUSULA_IN "
         "WHERE CHAVE = 60",
         2, "SELECT DATA V FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 61 AND NUMERO = 1", "29/12/1899 00:00:00"},
    };
    for (const StatementCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Cases change, delete and copy these rows, so each starts by clearing both keys; 61 is
        // where the insert-select case puts its copies. Without this the affected counts would
        // depend on the order of the cases.
        exec(QStringLiteral("DELETE FROM VEXOR.CLAUSULA_IN WHERE CHAVE IN (60, 61)"));
        exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO, DATA) SELECT 60, 1, TO_DATE('29/12/1899 06:00', "
                            "'DD/MM/YYYY HH24:MI') FROM DUAL UNION ALL SELECT 60, 2, TO_DATE('15/03/1850 18:30', "
                            "'DD/MM/YYYY HH24:MI') FROM DUAL"));
        // A statement that the database refuses fails its own case only. The next one rebuilds its
        // rows, so nothing carries over.
        try {
            if (c.statement) {
                EXPECT_EQ(exec(QString::fromUtf8(c.statement)), c.affected);
            }
            EXPECT_EQ(render(value(QString::fromUtf8(c.query))), QString::fromUtf8(c.expected));
        } catch (const db::Error &e) {
            ADD_FAILURE() << e.what();
        }
    }
    // SYSDATE through a view is a date, and a column without an alias keeps its name.
    EXPECT_TRUE(value(QStringLiteral("SELECT T FROM (SELECT SYSDATE T FROM DUAL)")).isDateTime());
    auto q = open(QStringLiteral("SELECT TRUNC(DATA), DATA + 1 FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60"));
    EXPECT_EQ(q->Fields[0]->FieldName(), QStringLiteral("TRUNC(DATA)"));
    EXPECT_EQ(q->Fields[1]->FieldName(), QStringLiteral("DATA + 1"));
}

// The database holds the days 01/01/0001 to 31/12/9999: whatever leaves them
// is the statement's error, both ends, and nothing is stored.
TEST_F(OracleSemantics, DatesOutsideTheYears1To9999AreRefused)
{
    // Each expression steps over one end of the range. 1/86400 is one second, enough to leave
    // 23:59:59 on the last day. ROUND goes up from noon, from the 16th of a month and from 1 July,
    // so those three land in the year 10000. 3000000 days are about 8200 years and 800000 about
    // 2190, so the SYSDATE cases pass the ends for any present-day clock. TRUNC, TO_CHAR and NVL
    // show that the error comes from the inner date: it is not turned into a NULL that NVL could
    // replace.
    const char *const outside[] = {
        "TO_DATE('31/12/9999', 'DD/MM/YYYY') + 1",
        "TO_DATE('31/12/9999 23:59:59', 'DD/MM/YYYY HH24:MI:SS') + 1/86400",
        "1 + TO_DATE('31/12/9999', 'DD/MM/YYYY')",
        "TO_DATE('01/01/0001', 'DD/MM/YYYY') - 1",
        "TO_DATE('01/01/0001', 'DD/MM/YYYY') - 1/86400",
        "SYSDATE + 3000000",
        "SYSDATE - 800000",
        "ADD_MONTHS(TO_DATE('15/12/9999', 'DD/MM/YYYY'), 1)",
        "ADD_MONTHS(TO_DATE('15/01/0001', 'DD/MM/YYYY'), -1)",
        "ROUND(TO_DATE('31/12/9999 13:00', 'DD/MM/YYYY HH24:MI'))",
        "ROUND(TO_DATE('01/07/9999', 'DD/MM/YYYY'), 'YYYY')",
        "ROUND(TO_DATE('20/12/9999', 'DD/MM/YYYY'), 'MM')",
        "TRUNC(TO_DATE('31/12/9999', 'DD/MM/YYYY') + 1)",
        "NEXT_DAY(TO_DATE('31/12/9999', 'DD/MM/YYYY'), 'SEGUNDA')",
        "TO_CHAR(TO_DATE('31/12/9999', 'DD/MM/YYYY') + 1, 'DD/MM/YYYY')",
        "NVL(TO_DATE('01/01/0001', 'DD/MM/YYYY') - 2, SYSDATE)",
    };
    for (const char *e : outside) {
        SCOPED_TRACE(e);
        // The query has to throw; a NULL or a wrapped date would not do. The server's message must
        // begin with the ORA code and carry the whole text.
        const db::Error error = errorOf([&] { value(QStringLiteral("SELECT %1 V FROM DUAL").arg(QString::fromUtf8(e))); });
        EXPECT_TRUE(error.serverMessage().startsWith(
            QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0")))
            << error.what();
    }
    // The last and first moments themselves are dates.
    const Case inside[] = {
        {"TO_DATE('30/12/9999 23:59:59', 'DD/MM/YYYY HH24:MI:SS') + 1", "31/12/9999 23:59:59"},
        {"TO_DATE('02/01/0001', 'DD/MM/YYYY') - 1", "01/01/0001 00:00:00"},
        {"ADD_MONTHS(TO_DATE('15/11/9999', 'DD/MM/YYYY'), 1)", "15/12/9999 00:00:00"},
        {"ROUND(TO_DATE('30/06/9999', 'DD/MM/YYYY'), 'YYYY')", "01/01/9999 00:00:00"},
        {"ROUND(TO_DATE('31/12/9999 11:00', 'DD/MM/YYYY HH24:MI'))", "31/12/9999 00:00:00"},
    };
    // These sit just inside the limits: 30/06 rounds down to 01/01 where 01/07 would round up, and
    // 11:00 falls back to its own day where 13:00 would pass the end.
    check(inside, std::size(inside));

    // The only row with key 62 that may exist at the end. At noon on the last day, adding 0.5 is
    // already enough to reach the year 10000.
    exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO, DATA) VALUES (62, 1, TO_DATE('31/12/9999 12:00', "
                        "'DD/MM/YYYY HH24:MI'))"));
    // The date leaves the range in a different place each time: a VALUES list, a SELECT that feeds
    // an insert, a SET and a WHERE. 119988 months are 9999 years, which takes December 9999 to
    // before the year 1. The DELETE stores no date at all, yet computing DATA + 1 for its
    // condition must fail it.
    const char *const writes[] = {
        "INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO, DATA) VALUES (62, 2, TO_DATE('31/12/9999', 'DD/MM/YYYY') + 1)",
        "INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO, DATA) SELECT 62, 3, DATA + 1 FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 62",
        "UPDATE VEXOR.CLAUSULA_IN SET DATA = DATA + 0.5 WHERE CHAVE = 62",
        "UPDATE VEXOR.CLAUSULA_IN SET DATA = ADD_MONTHS(DATA, -119988) WHERE CHAVE = 62",
        "DELETE FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 62 AND DATA + 1 > SYSDATE",
    };
    for (const char *w : writes) {
        SCOPED_TRACE(w);
        const db::Error error = errorOf([&] { exec(QString::fromUtf8(w)); });
        EXPECT_TRUE(error.serverMessage().startsWith(QStringLiteral("ORA-01841"))) << error.what();
    }
    // A bound date-time outside the years is refused the same way.
    for (const QDate &d : {QDate(10000, 1, 1), QDate(-1, 12, 31)}) {
        // QDate has no year 0, so 31/12 of year -1 is the day right before 01/01/0001, just as
        // 01/01/10000 is the day right after 31/12/9999.
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        const db::Error error = errorOf([&] {
            exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO, DATA) VALUES (62, 4, :d)"),
                 {{QStringLiteral("d"), QDateTime(d, QTime(0, 0), Qt::UTC)}});
        });
        EXPECT_TRUE(error.serverMessage().startsWith(QStringLiteral("ORA-01841"))) << error.what();
    }
    // One row means that no refused insert left anything and that the DELETE removed nothing; the
    // unchanged noon below means that neither UPDATE took hold.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 62")), 1);
    EXPECT_EQ(render(value(QStringLiteral("SELECT DATA FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 62"))),
              QStringLiteral("31/12/9999 12:00:00"));
}

TEST_F(OracleSemantics, BadDatesAreOracleErrors)
{
    struct ErrorCase {
        const char *expression;
        const char *code;
    };
    // Each text fails for its own reason: a day that February lacks, a month 13, letters where
    // digits belong, text left over after the format is used up, and a number with a letter behind
    // it. The code is what tells them apart, so it is checked and not merely that an error came.
    const ErrorCase cases[] = {
        {"TO_DATE('31/02/2023','DD/MM/YYYY')", "ORA-01847"},
        {"TO_DATE('01/13/2023','DD/MM/YYYY')", "ORA-01843"},
        {"TO_DATE('aa/01/2023','DD/MM/YYYY')", "ORA-01858"},
        {"TO_DATE('01/01/2023 10:00','DD/MM/YYYY')", "ORA-01830"},
        {"TO_NUMBER('12x')", "ORA-01722"},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.expression);
        const db::Error e = errorOf([&] {
            value(QStringLiteral("SELECT %1 V FROM DUAL").arg(QString::fromUtf8(c.expression)));
        });
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.code))) << e.what();
    }
}

TEST_F(OracleSemantics, NumbersAndTextFunctions)
{
    // A number format keeps a place for the sign, hence the blank in " 01" and four # for 12345 in
    // '999'; FM drops that blank. SUBSTR takes position 0 as 1 and counts negative ones from the
    // end, so -3 in 'abcdef' is the d. INSTR with -1 searches backwards: 'an' is at 2 and 4 in
    // 'banana', and 4 is found first. ROUND takes halves away from zero, and 1.005 must give 1.01
    // although the nearest double lies slightly below it. MOD keeps the sign of the dividend, and
    // with a divisor of 0 returns the dividend.
    const Case cases[] = {
        {"TO_CHAR(1,'09')", " 01"},
        {"'(' || TO_CHAR(2,'09') || ') '", "( 02) "},
        {"TO_CHAR(1234.5, 'FM999G990D00')", "1,234.50"},
        {"TO_CHAR(1234567.891, '9,999,990.00')", " 1,234,567.89"},
        {"TO_CHAR(-5, '999')", "  -5"},
        {"TO_CHAR(0.5)", ".5"},
        {"TO_CHAR(2400)", "2400"},
        {"TO_CHAR(12345, '999')", "####"},
        {"TO_NUMBER('12.50')", "12.5"},
        {"TO_NUMBER(' -3 ')", "-3"},
        {"CHR(65) || CHR(66)", "AB"},
        {"ASCII('A')", "65"},
        {"LPAD('7', 3, '0')", "007"},
        {"LPAD('abcdef', 3)", "abc"},
        {"RPAD('ab', 4, '.')", "ab.."},
        {"LPAD('x', 0)", "<null>"},
        {"INSTR('banana', 'an')", "2"},
        {"INSTR('banana', 'an', 1, 2)", "4"},
        {"INSTR('banana', 'an', -1)", "4"},
        {"INSTR('banana', 'x')", "0"},
        {"SUBSTR('abcdef', 0, 2)", "ab"},
        {"SUBSTR('abcdef', -3, 2)", "de"},
        {"SUBSTR('abcdef', 2)", "bcdef"},
        {"SUBSTR(12345, 2, 3)", "234"},
        {"LENGTH('ação')", "4"},
        {"LENGTH('a😀b')", "3"},      // characters, not UTF-16 units
        {"SUBSTR('a😀b', 2, 1)", "😀"},
        {"SUBSTR('a😀b', -1)", "b"},
        {"INSTR('a😀b😀c', 'b')", "3"},
        {"INSTR('a😀b😀c', '😀', -1)", "4"},
        {"LPAD('😀', 3, '*')", "**😀"},
        {"RPAD('a😀bc', 2)", "a😀"},
        {"TRIM(LEADING '0' FROM '00120')", "120"},
        {"TRIM(TRAILING '0' FROM '00120')", "0012"},
        {"TRIM(' x ')", "x"},
        {"LTRIM('xxabc', 'x')", "abc"},
        {"REPLACE('a-b-c', '-')", "abc"},
        {"TRANSLATE('a-b/c', '-/', '. ')", "a.b c"},
        {"7 / 2", "3.5"},
        {"ROUND(2.5)", "3"},
        {"ROUND(-2.5)", "-3"},
        {"ROUND(1.005, 2)", "1.01"},
        {"ROUND(1234.5678, -2)", "1200"},
        {"TRUNC(-1.7)", "-1"},
        {"TRUNC(1.789, 2)", "1.78"},
        {"MOD(-7, 3)", "-1"},
        {"MOD(5, 0)", "5"},
        {"SIGN(-3)", "-1"},
        {"VEXOR.FORMATA_CNPJ('12345678000190')", "12.345.678/0001-90"},
    };
    check(cases, std::size(cases));
}

// The trim set and the text are read as characters: an emoji is one, and half
// of one never matches half of another (U+1F600 and U+1F601 share a first half).
TEST_F(OracleSemantics, TrimCountsCharacters)
{
    // In UTF-16 both emoji begin with D83D, so trimming by halves would take that unit off 😁 and
    // leave a broken character. LTRIM and RTRIM accept a set and strip while the end character is
    // in it: from 'a😁😀é' the set 'é😀' takes é, then 😀, and stops at 😁.
    const Case cases[] = {
        {"TRIM('😀' FROM '😀a😀')", "a"},
        {"TRIM(LEADING '😀' FROM '😀😀a😀')", "a😀"},
        {"TRIM(TRAILING '😀' FROM '😀a😀😀')", "😀a"},
        {"TRIM('😁' FROM '😀a😀')", "😀a😀"},
        {"TRIM('ç' FROM 'çaç')", "a"},
        {"TRIM('😀' FROM '😀😀')", "<null>"},
        {"LTRIM('😀😁a', '😀')", "😁a"},
        {"LTRIM('😁a', '😀')", "😁a"},
        {"RTRIM('a😁', '😀')", "a😁"},
        {"RTRIM('a😁😀é', 'é😀')", "a😁"},
        {"LTRIM('😀é😁', '😀é😁')", "<null>"},
    };
    check(cases, std::size(cases));
    // Unlike LTRIM and RTRIM, TRIM with FROM allows a single character. '😀😀' is refused although
    // both are the same, while the lone emoji above was accepted, so the limit counts characters
    // and not UTF-16 units.
    for (const char *set : {"'ab'", "'😀😀'", "'a😀'"}) {
        SCOPED_TRACE(set);
        const db::Error e = errorOf([&] {
            value(QStringLiteral("SELECT TRIM(%1 FROM 'abc') V FROM DUAL").arg(QString::fromUtf8(set)));
        });
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("ORA-30001: trim set should have only one character")))
            << e.what();
    }
}

TEST_F(OracleSemantics, WmConcatJoinsTheGroupsValues)
{
    // ORDER BY 1 sorts the groups by their number, which fixes the order of the lists compared
    // below.
    auto q = open(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO, WM_CONCAT(NUMERO_PEDIDO) PEDIDOS FROM VEXOR_VEN.PEDIDO "
                                 "WHERE SEQUENCIAL_ROMANEIO IN (501, 502, 503, 510, 511, 512, 520) GROUP BY SEQUENCIAL_ROMANEIO ORDER BY 1"));
    QStringList lists;
    for (q->First(); !q->Eof(); q->Next()) {
        // The order of values inside a group is not promised, so each list is split, sorted and
        // joined again. Sorting as text is enough because the numbers all have four digits. A
        // blank after a comma would survive the split and fail the comparison.
        QStringList parts = q->FieldByName(QStringLiteral("PEDIDOS"))->AsString().split(QLatin1Char(','));
        parts.sort();
        lists << parts.join(QLatin1Char(','));
    }
    EXPECT_EQ(lists, (QStringList{QStringLiteral("7001,7002"), QStringLiteral("7004"), QStringLiteral("8001,8002"),
                                  QStringLiteral("8010,8011,8012"), QStringLiteral("8013,8014,8015"), QStringLiteral("9601"),
                                  QStringLiteral("7030,7031")}));
    // Without GROUP BY an aggregate over no rows still gives one row, and its value must be NULL,
    // not an empty list.
    EXPECT_TRUE(value(QStringLiteral("SELECT WM_CONCAT(NUMERO_PEDIDO) FROM VEXOR_VEN.PEDIDO WHERE 1 = 0")).isNull());
}

TEST_F(OracleSemantics, UpdateAndDeleteThroughAnAlias)
{
    // SQLite by itself accepts no qualified column as the target of SET and wants AS before an
    // alias in UPDATE and DELETE, so both statements here need Oracle's form to be understood.
    EXPECT_EQ(exec(QStringLiteral("UPDATE VEXOR_VEN.PEDIDO P SET P.SITUACAO = 'C', P.OBSERVACAO_CERTIFICADO = NULL "
                                  "WHERE P.SEQUENCIAL_PEDIDO = 7003")),
              1);
    EXPECT_EQ(value(QStringLiteral("SELECT SITUACAO FROM VEXOR_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7003")).toString(), QStringLiteral("C"));
    // The demo data has two rows with key 0. Deleting them disturbs no other test, since each has
    // a database of its own.
    EXPECT_EQ(exec(QStringLiteral("DELETE FROM VEXOR.CLAUSULA_IN C WHERE C.CHAVE = 0")), 2);
}

TEST_F(OracleSemantics, NullsSortLastAscendingAndFirstDescending)
{
    // SQLite sorts NULL as the smallest value, which would put the lot without a date first here
    // and last in the descending query, the reverse of Oracle's order. The lot's id as second key
    // settles ties between equal dates.
    auto q = open(QStringLiteral("SELECT ID_LOTE_ENTRADA FROM VEXOR_PCP.LOTE_ENTRADA ORDER BY DATA_VALIDADE, ID_LOTE_ENTRADA"));
    q->Last();
    EXPECT_EQ(q->Fields[0]->AsInteger(), 9010); // the lot without a validity date
    q = open(QStringLiteral("SELECT ID_LOTE_ENTRADA FROM VEXOR_PCP.LOTE_ENTRADA ORDER BY DATA_VALIDADE DESC, ID_LOTE_ENTRADA"));
    EXPECT_EQ(q->Fields[0]->AsInteger(), 9010);
}

TEST_F(OracleSemantics, SchemaQualifiedAndUnqualifiedNames)
{
    // The column is written with schema, table and column name, both in the select list and in the
    // condition.
    EXPECT_EQ(count(QStringLiteral("SELECT VEXOR_VEN.PRODUTO.SEQUENCIAL_PRODUTO FROM VEXOR_VEN.PRODUTO "
                                   "WHERE VEXOR_VEN.PRODUTO.COMESTIVEL = 0")),
              10);
    // A name without its schema is found in the schema that has it, as through a public synonym.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM ROMANEIO WHERE CODIGO_VEICULO IN (41, 42, 57)")), 3);
}

TEST_F(OracleSemantics, QuotedNameIsNeverATextLiteral)
{
    // SQLite would take an unknown "NAME" for a text; Oracle refuses it.
    EXPECT_THROW(open(QStringLiteral("SELECT * FROM VEXOR_FIN.CLIENTE ORDER BY \"NAO_EXISTE\"")), db::Error);
}
