// The rewriter changes what SQLite cannot run and nothing else: literals,
// quoted names and comments stay as written.
#include "HostDbTestSupport.h"
#include "hostdb/SqlLexer.h"
#include "hostdb/SqlRewriter.h"
#include "hostdb/TranslationTable.h"
#include "platform/db/Error.h"
#include "tests/common/ErrorOf.h"

#include <gtest/gtest.h>

using vexor::test::errorOf;
using namespace vexor;
using namespace vexor::hostdb;

namespace {

// Pins down how Oracle SQL is split into tokens, rewritten for SQLite, refused, or found in a
// table of ready translations. Results are compared as text and not run, so spacing and letter
// case in the expected strings are part of what is checked. Most tests walk a list of input and
// expected output, with a trace naming the input that failed. The token test comes first because
// text can only survive a rewrite unchanged if splitting and joining it loses nothing.
struct Case {
    const char *oracle;
    const char *sqlite;
};

// Joins the statements with " ;; " so that one string comparison also shows a split into several.
// It drops endsTransaction, so tests that need this flag call rewrite() themselves.
QString rewritten(const char *sql)
{
    const db::Dialect::Translation t = SqlRewriter::rewrite(QString::fromUtf8(sql));
    return t.statements.join(QStringLiteral(" ;; "));
}

} // namespace

TEST(SqlLexer, JoiningTheTokensGivesTheTextBack)
{
    // Broken input has to come back whole too: an unterminated string or comment runs to the end
    // of the text instead of raising an error or losing characters. Line ends stay as \r\n.
    const QString texts[] = {
        QStringLiteral("SELECT 'a''b' \"x\"\"y\" FROM DUAL -- fim\r\n"),
        QStringLiteral("/* c1 */ select q'[it's]' , n'z', :P1, :1, ? from t where a<>b||c /* unterminated"),
        QStringLiteral("BEGIN\r\n  X := 1.5e3;\r\nEND;"),
        QStringLiteral("'unterminated"),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const SqlTokens tokens = tokenizeSql(text);
        EXPECT_EQ(joinTokens(tokens, 0, tokens.size()), text);
    }
    const SqlTokens t = tokenizeSql(QStringLiteral("x := :NOME || 'a' -- c"));
    // The tokens are x, :=, :NOME, ||, 'a' and a closing one. The count is asserted because the
    // checks below index up to t[5].
    ASSERT_EQ(t.size(), 6u);
    EXPECT_TRUE(t[1].isSymbol(":="));
    EXPECT_EQ(t[2].kind, SqlToken::Parameter);
    EXPECT_TRUE(t[3].isSymbol("||"));
    EXPECT_EQ(t[4].kind, SqlToken::String);
    // Spaces and comments are kept in the lead of the token that follows them. After the last word
    // only the closing token can hold them, and without it a trailing comment would be lost.
    EXPECT_EQ(t[5].lead, QStringLiteral(" -- c"));
}

TEST(SqlRewriter, LeavesLiteralsQuotedNamesAndCommentsAlone)
{
    // Input and expected text are equal in each case. Words that would be rewritten elsewhere sit
    // here inside literals, quoted names or comments, and SYSDATE_COL and USER_ID show that a word
    // has to match whole. The unquoted aliases are already upper case because lower-case ones
    // would be folded.
    const Case cases[] = {
        {"SELECT 'SYSDATE', \"SYSDATE\" FROM DUAL -- SYSDATE USER", "SELECT 'SYSDATE', \"SYSDATE\" FROM DUAL -- SYSDATE USER"},
        {"SELECT 'a || b' X FROM DUAL", "SELECT 'a || b' X FROM DUAL"},
        {"SELECT 'it''s' X FROM DUAL /* '' || NEXTVAL */", "SELECT 'it''s' X FROM DUAL /* '' || NEXTVAL */"},
        {"SELECT \"USER\" FROM T", "SELECT \"USER\" FROM T"},
        {"SELECT 'delete t' FROM DUAL", "SELECT 'delete t' FROM DUAL"},
        {"SELECT 'SQ.NEXTVAL' X, \"VEXOR\".\"PKG_VEXOR\" Y FROM DUAL", "SELECT 'SQ.NEXTVAL' X, \"VEXOR\".\"PKG_VEXOR\" Y FROM DUAL"},
        {"SELECT /*PRG#8641*/ DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL FROM P PROD",
         "SELECT /*PRG#8641*/ DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL FROM P PROD"},
        {"SELECT T.SYSDATE_COL, X.USER_ID FROM T, X", "SELECT T.SYSDATE_COL, X.USER_ID FROM T, X"},
        {"SELECT q'[a''b || c]' X FROM DUAL", "SELECT q'[a''b || c]' X FROM DUAL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.oracle);
        EXPECT_EQ(rewritten(c.oracle), QString::fromUtf8(c.sqlite));
    }
}

TEST(SqlRewriter, RewritesWhatSqliteCannotRun)
{
    // Many cases keep Oracle's result where SQLite would run the text but answer differently. 1/24
    // is 0 in SQLite's integer division, hence the factor 1.0. SQLite sorts NULL as the smallest
    // value, so ascending keys get NULLS LAST and descending ones NULLS FIRST, unless the key
    // states its own. Oracle reads '' as NULL and joins NULL as empty text, where SQLite's ||
    // would yield NULL, hence ORA_CONCAT. SQLite also binds || tighter than +, so A + 1 has to
    // become one argument.
    const Case cases[] = {
        {"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT ORA_SYSDATE() \"Data\" FROM DUAL"},
        {"select user \"USER\" from dual", "select ORA_USER() \"USER\" from dual"},
        {"select VEXOR.PKG_VEXOR.Get_Empresa EMPRESA from dual", "select VEXOR__PKG_VEXOR__GET_EMPRESA() EMPRESA from dual"},
        {"SELECT NVL(vexor.pkg_vexor.get_NO_INSERT,0) NO_INSERT from DUAL",
         "SELECT NVL(VEXOR__PKG_VEXOR__GET_NO_INSERT(),0) NO_INSERT from DUAL"},
        {"select vexor.pkg_erro.mensagem_erro(:1) mensagem from dual",
         "select VEXOR__PKG_ERRO__MENSAGEM_ERRO(:1) MENSAGEM from dual"},
        {"SELECT 1 FROM E WHERE VEXOR.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA)=1",
         "SELECT 1 FROM E WHERE VEXOR__PERMISSAO_EMPRESA(E.CODIGO_EMPRESA)=1"},
        {"delete vexor.vexor_session where name like '*BDE*%'", "delete FROM vexor.vexor_session where name like '*BDE*%'"},
        {"DELETE VEXOR.CLAUSULA_IN WHERE CHAVE = :Chave", "DELETE FROM VEXOR.CLAUSULA_IN WHERE CHAVE = :Chave"},
        {"DELETE FROM VEXOR.CLAUSULA_IN C WHERE C.CHAVE = 0", "DELETE FROM VEXOR.CLAUSULA_IN AS C WHERE C.CHAVE = 0"},
        {"UPDATE VEXOR_VEN.PEDIDO P SET P.SITUACAO = 'F', P.NUMERO = 1 WHERE P.X = 2",
         "UPDATE VEXOR_VEN.PEDIDO AS P SET SITUACAO = 'F', NUMERO = 1 WHERE P.X = 2"},
        {"SELECT VEXOR_VEN.SQ_PEDIDO.NEXTVAL SEQUENCIAL FROM DUAL", "SELECT ORA_NEXTVAL('VEXOR_VEN.SQ_PEDIDO') SEQUENCIAL FROM DUAL"},
        {"SELECT sq_x.currval FROM DUAL", "SELECT ORA_CURRVAL('SQ_X') FROM DUAL"},
        {"SELECT '' X FROM DUAL WHERE A = ''", "SELECT NULL X FROM DUAL WHERE A = NULL"},
        {"SELECT A || 'x' || B.C C FROM T B", "SELECT ORA_CONCAT(A, 'x', B.C) C FROM T B"},
        {"SELECT '('||to_char(e.codigo_empresa,'09')||') '||e.razao_social razao_social FROM E",
         "SELECT ORA_CONCAT('(', to_char(e.codigo_empresa,'09'), ') ', e.razao_social) RAZAO_SOCIAL FROM E"},
        {"SELECT MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) D FROM C", "SELECT MIN(ORA_CONCAT(CLIENTE.CIDADE, ' - ', CLIENTE.UF)) D FROM C"},
        {"SELECT CASE WHEN A = 1 THEN 'x' || B ELSE C END || 'y' Z FROM T",
         "SELECT ORA_CONCAT(CASE WHEN A = 1 THEN ORA_CONCAT('x', B) ELSE C END, 'y') Z FROM T"},
        {"SELECT A + 1 || 'x' FROM T", "SELECT ORA_CONCAT(A + 1, 'x') FROM T"},
        {"SELECT x FROM a MINUS SELECT x FROM b", "SELECT x FROM a EXCEPT SELECT x FROM b"},
        {"SELECT DATE '2024-12-25' D FROM DUAL", "SELECT TO_DATE('2024-12-25', 'YYYY-MM-DD') D FROM DUAL"},
        {"SELECT TRIM(LEADING '0' FROM c) X FROM T", "SELECT ORA_TRIM('LEADING', '0', c) X FROM T"},
        {"SELECT TRIM(c) X FROM T", "SELECT TRIM(c) X FROM T"},
        {"SELECT EXTRACT(YEAR FROM d) Y FROM T", "SELECT ORA_EXTRACT('YEAR', d) Y FROM T"},
        {"SELECT * FROM T WHERE A = 1 FOR UPDATE NOWAIT", "SELECT * FROM T WHERE A = 1"},
        {"SELECT * FROM T ORDER BY 1 FOR UPDATE", "SELECT * FROM T ORDER BY 1 NULLS LAST"},
        {"select nome apelido, count(*) total from t group by nome", "select nome APELIDO, count(*) TOTAL from t group by nome"},
        {"SELECT 1/24 H, A / B C FROM T", "SELECT 1 * 1.0/24 H, A * 1.0 / B C FROM T"},
        {"SELECT A FROM T ORDER BY A, NVL(B, 0) DESC, C NULLS FIRST",
         "SELECT A FROM T ORDER BY A NULLS LAST, NVL(B, 0) DESC NULLS FIRST, C NULLS FIRST"},
        {"SELECT ROW_NUMBER() OVER (ORDER BY A) R FROM T ORDER BY \"R\" ",
         "SELECT ROW_NUMBER() OVER (ORDER BY A NULLS LAST) R FROM T ORDER BY \"R\" NULLS LAST "},
        {"SELECT SYSDATE - 1 ONTEM, TRUNC(SYSDATE) HOJE FROM DUAL",
         "SELECT ORA_SYSDATE() - 1 ONTEM, TRUNC(ORA_SYSDATE()) HOJE FROM DUAL"},
    };
    // Other cases are about syntax. SQLite wants AS before the alias of an UPDATE or DELETE target
    // and no qualifier on a SET column, so P.SITUACAO loses its P there but P.X keeps it in WHERE.
    // Dotted routine names become one function name joined by double underscores, and a call
    // without parentheses gains them. Unquoted aliases turn upper case, as Oracle reports them,
    // while quoted ones keep their case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.oracle);
        EXPECT_EQ(rewritten(c.oracle), QString::fromUtf8(c.sqlite));
    }
}

TEST(SqlRewriter, BlocksOfPlainStatementsBecomeOneStatementEach)
{
    struct BlockCase {
        const char *oracle;
        QStringList statements;
        bool commits;
    };
    // A procedure call turns into a SELECT of the matching function. COMMIT adds no statement and
    // only sets the flag: INSERT followed by COMMIT gives one statement and true. A block that
    // does nothing still gives one statement, a SELECT without rows, so the list is not empty.
    const BlockCase cases[] = {
        {"BEGIN VEXOR.PKG_VEXOR.SET_EMPRESA(:empresa); END;", {QStringLiteral("SELECT VEXOR__PKG_VEXOR__SET_EMPRESA(:empresa)")}, false},
        {"BEGIN VEXOR.SET_NLS_PARAMETERS; END;", {QStringLiteral("SELECT VEXOR__SET_NLS_PARAMETERS()")}, false},
        {"BEGIN  VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
         {QStringLiteral("SELECT VEXOR_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()")}, false},
        {"BEGIN  VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE VEXOR_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
         {QStringLiteral("SELECT VEXOR_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()"),
          QStringLiteral("DELETE FROM VEXOR_FIS.INCONSISTENCIA_CONTABILIZACAO")},
         false},
        {"BEGIN\r\n  INSERT INTO T (A) VALUES (SYSDATE);\r\n  COMMIT;\r\nEND;", {QStringLiteral("INSERT INTO T (A) VALUES (ORA_SYSDATE())")}, true},
        {"BEGIN NULL; END;", {QStringLiteral("SELECT NULL WHERE 0")}, false},
    };
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.oracle);
        const db::Dialect::Translation t = SqlRewriter::rewrite(QString::fromUtf8(c.oracle));
        EXPECT_EQ(t.statements, c.statements);
        // The statement list has no trace of a COMMIT, so this flag is how a caller learns that
        // the transaction ends.
        EXPECT_EQ(t.endsTransaction, c.commits);
    }
}

TEST(SqlRewriter, RefusesWhatOnlyOracleRunsAndMisusedRoutines)
{
    struct ErrorCase {
        const char *oracle;
        const char *message;
    };
    // The first five are constructs with no translation; the first of them also checks that the
    // statement's text follows the message. The rest depend on how a routine is used: GET_EMPRESA
    // returns a value and cannot stand alone in a block, SET_EMPRESA cannot be selected, and an
    // unknown name gives PLS-00201 in a block but ORA-00904 in a query. COMMIT is accepted in a
    // block, ROLLBACK is not.
    const ErrorCase cases[] = {
        {"SELECT * FROM A, B WHERE A.ID = B.ID(+)", "Oracle statement without a translation for the embedded database: SELECT * FROM A, B WHERE A.ID = B.ID(+)"},
        {"SELECT * FROM A CONNECT BY PRIOR ID = PAI", "Oracle statement without a translation"},
        {"SELECT X INTO V FROM DUAL", "Oracle statement without a translation"},
        {"BEGIN IF 1 = 1 THEN NULL; END IF; END;", "Oracle statement without a translation"},
        {"BEGIN ROLLBACK; END;", "Oracle statement without a translation"},
        {"BEGIN VEXOR.PKG_X.Y; END;", "PLS-00201: identifier 'VEXOR.PKG_X.Y' must be declared"},
        {"BEGIN VEXOR.PKG_VEXOR.GET_EMPRESA; END;", "PLS-00221: 'GET_EMPRESA' is not a procedure or is undefined"},
        {"SELECT VEXOR.PKG_VEXOR.SET_EMPRESA(1) FROM DUAL", "PLS-222: no function with name 'SET_EMPRESA' exists in this scope"},
        {"SELECT VEXOR.PKG_VEXOR.GET_EMPRESA(1) FROM DUAL", "PLS-306: wrong number or types of arguments in call to 'GET_EMPRESA'"},
        {"SELECT VEXOR.PKG_INEXISTENTE.F(1) FROM DUAL", "ORA-00904: \"VEXOR\".\"PKG_INEXISTENTE\".\"F\": invalid identifier"},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.oracle);
        const db::Error e = errorOf([&] { SqlRewriter::rewrite(QString::fromUtf8(c.oracle)); });
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.what();
        // The error carries the statement as the caller wrote it, not a half-rewritten form.
        EXPECT_EQ(e.sql(), QString::fromUtf8(c.oracle));
    }
}

TEST(SqlRewriter, SequencesSessionAndRole)
{
    // 10 and 2 come from START WITH and INCREMENT BY. The last three arguments are filled in
    // although the statement does not mention them, and NOCACHE leaves no trace.
    EXPECT_EQ(rewritten("CREATE SEQUENCE VEXOR_VEN.SQ_X START WITH 10 INCREMENT BY 2 NOCACHE"),
              QStringLiteral("SELECT ORA_CREATE_SEQUENCE('VEXOR_VEN', 'SQ_X', 10, 2, 1, NULL, 'N')"));
    // A name without a schema is placed in VEXOR here, whereas a bare sq_x.currval is passed on as
    // 'SQ_X' without one.
    EXPECT_EQ(rewritten("DROP SEQUENCE SQ_Y"), QStringLiteral("SELECT ORA_DROP_SEQUENCE('VEXOR', 'SQ_Y')"));
    // Each setting becomes a call of its own, in the order written.
    EXPECT_EQ(rewritten("ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY' NLS_NUMERIC_CHARACTERS = ',.'"),
              QStringLiteral("SELECT ORA_ALTER_SESSION('NLS_DATE_FORMAT', 'DD/MM/YYYY') ;; "
                             "SELECT ORA_ALTER_SESSION('NLS_NUMERIC_CHARACTERS', ',.')"));
    // The role's password never stands in clear in the rewritten text.
    const QString role = rewritten("SET ROLE VEXOR_USER IDENTIFIED BY segredo");
    EXPECT_FALSE(role.contains(QStringLiteral("segredo")));
    // Only the start of the blob literal is compared, so the test does not fix how the bytes after
    // it are formed.
    EXPECT_TRUE(role.startsWith(QStringLiteral("SELECT ORA_SET_ROLE('VEXOR_USER', X'")));
    const db::Dialect::Translation commit = SqlRewriter::rewrite(QStringLiteral("COMMIT"));
    EXPECT_TRUE(commit.endsTransaction);
}

TEST(TranslationTable, MatchesTheStatementWhateverItsLayoutCaseAndComments)
{
    // An empty table would let the loop pass without checking anything, and oracleText(0) below
    // needs an entry.
    ASSERT_GE(TranslationTable::size(), 1);
    for (int i = 0; i < TranslationTable::size(); ++i) {
        const QString oracle = TranslationTable::oracleText(i);
        SCOPED_TRACE(oracle.toStdString());
        // simplified() puts the whole statement on one line with single spaces. replace() returns
        // the text unchanged when it finds nothing, so for an entry without SELECT LE., UPDATE
        // VEXOR_PCP or FOR REG IN the matching variant just repeats the original.
        const QString variants[] = {
            oracle,
            oracle.simplified(),
            QString(oracle).replace(QStringLiteral("\n"), QStringLiteral("\r\n")),
            QString(oracle).replace(QStringLiteral("SELECT LE."), QStringLiteral("SELECT /*PRG# 8274*/ LE."))
                .replace(QStringLiteral("UPDATE VEXOR_PCP"), QStringLiteral("UPDATE /*PRG# 8274*/ VEXOR_PCP")),
            QString(oracle).replace(QStringLiteral("FOR REG IN"), QStringLiteral("for reg in")),
        };
        for (const QString &v : variants) {
            const auto found = TranslationTable::find(v);
            // Asserted rather than expected, because the next line reads the value inside the
            // optional.
            ASSERT_TRUE(found.has_value()) << v.toStdString();
            EXPECT_EQ(found->statements, TranslationTable::translation(i).statements);
        }
    }
    // A changed literal or parameter is another statement.
    const QString oracle = TranslationTable::oracleText(0);
    // Relies on entry 0 using :TIPO_DOCUMENTO. If another entry moved to the front, the
    // replacement would change nothing, the lookup would succeed and this check would fail.
    EXPECT_FALSE(TranslationTable::find(QString(oracle).replace(QStringLiteral(":TIPO_DOCUMENTO"), QStringLiteral("'G'"))).has_value());
}
