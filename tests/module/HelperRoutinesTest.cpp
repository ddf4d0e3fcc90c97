// The database helper routines and the key list, on a fresh host database
// attached as the module's "Data_Base".
#include "ModuleTestSupport.h"

#include "frame/DataModule_Library.h"
#include "frame/U_Vexor.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QBuffer>
#include <QImage>

#include <functional>
#include <memory>

using namespace vexor;

namespace {

// Mixed case with accented letters, so one value shows both that text comes back from the database
// unchanged and how upper-casing treats letters outside ASCII.
const QString kRazao = QStringLiteral("Frigorífico São João Ltda");

// Starts each test with two companies whose gaps matter: company 1 has a city but no trade name,
// company 2 a trade name but no city, and neither has a logo or a SIF. Several expected Nulls
// below depend on these columns staying unset.
class HelperRoutinesTest : public moduletest::ModuleFixture {
protected:
    void SetUp() override
    {
        // Runs first because the inserts go through the host that the base class provides.
        moduletest::ModuleFixture::SetUp();
        host->exec(QStringLiteral("INSERT INTO VEXOR_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE) "
                                  "VALUES (1, :R, 'Cuiabá')"),
                   {{QStringLiteral("R"), kRazao}});
        host->exec(QStringLiteral("INSERT INTO VEXOR_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA) "
                                  "VALUES (2, 'abc xyz', 'ABC')"));
    }
    // The alias loses its connection and cannot open one of its own.
    void cutConnection() const
    {
        db::Database &banco = *frame::DataModule_Library->Database1;
        banco.setHandle(nullptr);
        banco.OnOpenConnection = [](db::Database &) -> db::Connection & {
            throw db::Error(QStringLiteral("ORA-03113: end-of-file on communication channel"));
        };
    }
    // Writes Null as a visible marker, so that a comparison can tell it from an empty text.
    static QString text(const db::Variant &v) { return v.isNull() ? QStringLiteral("<null>") : db::VarToStr(v); }
    // Gives the error's text, or a fixed phrase when nothing was thrown, so a missing error shows
    // up as a failed comparison. Exceptions of other types pass through and fail the test.
    static std::string message(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const db::Error &e) {
            return e.what();
        }
        return "(no error)";
    }
};

TEST_F(HelperRoutinesTest, ServerTimeCompanyAndUser)
{
    EXPECT_EQ(frame::UsuarioBanco(), QStringLiteral("DEMO"));
    const db::Variant empresa = frame::EmpresaAtual();
    EXPECT_EQ(empresa.type(), db::VarType::Integer);
    EXPECT_EQ(empresa.toInt(), 1);
    // Clears the session's company on the server. The helper turns the Null into the number 0, so
    // callers get a usable code and not a Null.
    host->exec(QStringLiteral("BEGIN VEXOR.PKG_VEXOR.SET_EMPRESA(NULL); END;"));
    EXPECT_EQ(frame::EmpresaAtual(), db::Variant(0)) << "a Null company gives 0";

    // Moves the server a full day ahead, far more than the computer's own clock could explain. The
    // window of 60 seconds on either side leaves room for the time that passes between the two
    // readings.
    host->database().dialect()->setClockOffset(qint64(86400) * 1000);
    const qint64 ahead = QDateTime::currentDateTime().secsTo(frame::DataHoraServidor());
    EXPECT_GT(ahead, 86400 - 60);
    EXPECT_LT(ahead, 86400 + 60);
}

TEST_F(HelperRoutinesTest, CompanyNameByCode)
{
    // Codes of 0 or less mean every company and give the fixed text. Only a to z are upper-cased:
    // the í and ã of company 1 stay small. An unknown code such as 999 gives an empty name and no
    // error.
    const struct {
        double codigo;
        const char *nome;
    } cases[] = {
        {0, "<Todas>"}, {-3, "<Todas>"}, {1, "FRIGORíFICO SãO JOãO LTDA"}, {2, "ABC XYZ"}, {999, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(frame::NomeEmpresaPorCodigo(c.codigo), QString::fromUtf8(c.nome));
    }
    cutConnection();
    EXPECT_EQ(frame::NomeEmpresaPorCodigo(0), QStringLiteral("<Todas>")) << "no query for a code of 0 or less";
    EXPECT_EQ(frame::NomeEmpresaPorCodigo(-3), QStringLiteral("<Todas>"));
    // A positive code needs the query and lets the database error through, unlike the logo helper
    // below, which answers a lost connection with nothing.
    EXPECT_THROW(frame::NomeEmpresaPorCodigo(1), db::Error);
}

TEST_F(HelperRoutinesTest, TheCompanyLogoOrNothing)
{
    // Builds a small red image and returns it as the bytes of a file in the given format, so the
    // bitmap and the PNG case differ in encoding and not in content.
    const auto encoded = [](const char *format) {
        // The sides differ on purpose: 4 by 3 would show up as 3 by 4 if width and height were
        // ever swapped.
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    // The cases run in this order and build on each other: the fourth stores a bitmap and cuts the
    // connection, the fifth attaches it again and needs that bitmap. Moving or removing one
    // changes what the next one tests.
    const struct {
        const char *what;
        std::function<void()> prepare;
        bool image;
    } cases[] = {
        {"a bitmap", [&] {
             host->exec(QStringLiteral("UPDATE VEXOR_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1"),
                        {{QStringLiteral("L"), encoded("BMP")}});
         }, true},
        {"no logo", [&] { host->exec(QStringLiteral("UPDATE VEXOR_FIS.EMPRESA SET LOGOTIPO = NULL")); }, false},
        {"a PNG is not a bitmap", [&] {
             // A valid picture, but in another format: the helper gives nothing and does not
             // convert it.
             host->exec(QStringLiteral("UPDATE VEXOR_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1"),
                        {{QStringLiteral("L"), encoded("PNG")}});
         }, false},
        {"the connection is gone", [&] {
             // Every row gets a valid bitmap before the cut, so an empty answer can only come from
             // the lost connection.
             host->exec(QStringLiteral("UPDATE VEXOR_FIS.EMPRESA SET LOGOTIPO = :L"), {{QStringLiteral("L"), encoded("BMP")}});
             cutConnection();
         }, false},
        {"no row for the current company", [&] {
             // Undoes the cut of the case before; otherwise this case would pass because of the
             // missing connection and say nothing about the missing row.
             frame::DataModule_Library->Database1->setHandle(host->handle());
             // Shows that a logo can be read again, which leaves the DELETE as the only reason for
             // the empty answer that follows.
             ASSERT_TRUE(frame::LogotipoEmpresa().has_value());
             host->exec(QStringLiteral("DELETE FROM VEXOR_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
         }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const std::optional<QImage> logo = frame::LogotipoEmpresa();
        // ASSERT stops the test here, since a wrong state would carry over into the cases after
        // it.
        ASSERT_EQ(logo.has_value(), c.image);
        if (logo) {
            EXPECT_EQ(logo->size(), QSize(4, 3));
            EXPECT_EQ(QColor(logo->pixel(2, 1)), QColor(Qt::red));
        }
    }
}

TEST_F(HelperRoutinesTest, OneValueByKey)
{
    // Two rows under the same key: the look-up for key 5 must answer with the first one, 10, and
    // not raise an error over the second.
    host->exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, 10)"));
    host->exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, 20)"));
    host->exec(QStringLiteral("INSERT INTO VEXOR.CONFIG_VEXOR (CALCULO_FATURAMENTO) VALUES ('METODO_C')"));
    // A key may be a number or a text: the text 2 finds company 2. A Null or empty key finds
    // nothing, and an unknown key, a Null column and a condition that does not hold give the same
    // Null, so a caller cannot tell them apart. The last case shows that a list of tables with
    // aliases, dotted column names and lower case are accepted.
    const struct {
        const char *tabela, *campo, *chaveCampo, *condicao;
        db::Variant chave;
        const char *valor;
    } cases[] = {
        {"VEXOR_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 1, "Frigorífico São João Ltda"},
        {"VEXOR_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", QStringLiteral("2"), "abc xyz"},
        {"VEXOR_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "CIDADE = 'Cuiabá'", 1, "Frigorífico São João Ltda"},
        {"VEXOR_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "CIDADE = 'Cuiabá'", 2, "<null>"},
        {"VEXOR_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "", 1, "<null>"},
        {"VEXOR_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", db::Variant::null(), "<null>"},
        {"VEXOR_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", QString(), "<null>"},
        {"VEXOR_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 3, "<null>"},
        {"VEXOR.CLAUSULA_IN", "NUMERO", "CHAVE", "", 5, "10"},
        {"vexor_fis.empresa e, vexor.config_vexor c ", "e.razao_social", "e.codigo_empresa",
         "c.calculo_faturamento = 'METODO_C'", 2, "abc xyz"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.campo + " " + text(c.chave).toStdString());
        EXPECT_EQ(text(frame::BuscaValor(QString::fromUtf8(c.tabela), QString::fromUtf8(c.campo),
                                         QString::fromUtf8(c.chaveCampo), QString::fromUtf8(c.condicao), c.chave)),
                  QString::fromUtf8(c.valor));
    }
    // The type follows the column and not the value or the key: 10 is a whole number and the key
    // an Integer, yet the result is a Double.
    EXPECT_EQ(frame::BuscaValor(QStringLiteral("VEXOR.CLAUSULA_IN"), QStringLiteral("NUMERO"), QStringLiteral("CHAVE"),
                                {}, 5)
                  .type(),
              db::VarType::Double)
        << "the column's own type";
}

TEST_F(HelperRoutinesTest, TheLookUpStatementHasASecondLineOnlyForACondition)
{
    // Gets at the statement through a failure: the column does not exist, so the look-up throws,
    // and the error carries the SQL that was sent.
    const auto statementOf = [&](const QString &condicao) {
        try {
            frame::BuscaValor(QStringLiteral("VEXOR_FIS.EMPRESA"), QStringLiteral("NAO_EXISTE"),
                              QStringLiteral("CODIGO_EMPRESA"), condicao, 1);
        } catch (const db::Error &e) {
            return e.sql();
        }
        // Reached only if no error came; the empty text then fails the comparison.
        return QString();
    };
    // The key goes in as a bound parameter, not as text, and every line ends in CR LF, the last
    // one too. The parentheses around a condition keep an OR inside it from widening the search
    // beyond the key: A OR B becomes AND (A OR B).
    EXPECT_EQ(statementOf({}), QStringLiteral("SELECT NAO_EXISTE FROM VEXOR_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1\r\n"));
    EXPECT_EQ(statementOf(QStringLiteral("CIDADE IS NULL")),
              QStringLiteral("SELECT NAO_EXISTE FROM VEXOR_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1\r\n"
                             "AND (CIDADE IS NULL)\r\n"));
}

TEST_F(HelperRoutinesTest, NamesThatAreNotNamesAreRefusedBeforeAnythingRuns)
{
    // Table and key field are placed in the statement as text and cannot be bound, so anything
    // beyond plain names is refused: a second statement, a comment, a subselect, an expression,
    // quotes or nothing at all.
    const struct {
        const char *tabela, *chaveCampo;
    } cases[] = {
        {"VEXOR_FIS.EMPRESA; DELETE VEXOR.CLAUSULA_IN", "CODIGO_EMPRESA"},
        {"VEXOR_FIS.EMPRESA WHERE 1=1 --", "CODIGO_EMPRESA"},
        {"(SELECT * FROM VEXOR_FIS.EMPRESA)", "CODIGO_EMPRESA"},
        {"", "CODIGO_EMPRESA"},
        {"VEXOR_FIS.EMPRESA", "1=1 OR CODIGO_EMPRESA"},
        {"VEXOR_FIS.EMPRESA", "CODIGO_EMPRESA = 1 --"},
        {"VEXOR_FIS.EMPRESA", "\"CODIGO_EMPRESA\""},
    };
    cutConnection(); // a refused name never reaches the database
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.tabela) + " / " + c.chaveCampo);
        // The text tells where the refusal happened. Had the name been checked after the database
        // was used, the ORA-03113 of the cut connection would appear here instead.
        EXPECT_NE(message([&] {
                      frame::BuscaValor(QString::fromUtf8(c.tabela), QStringLiteral("RAZAO_SOCIAL"),
                                        QString::fromUtf8(c.chaveCampo), {}, 1);
                  }).find("Nome inválido"),
                  std::string::npos);
        // The row look-up is held to the same rule for its table and key field as the single
        // value.
        EXPECT_NE(message([&] {
                      frame::BuscaRegistro(QString::fromUtf8(c.tabela), QStringLiteral("RAZAO_SOCIAL"),
                                           QString::fromUtf8(c.chaveCampo), {}, 1);
                  }).find("Nome inválido"),
                  std::string::npos);
    }
    EXPECT_NE(message([] { frame::LeConfiguracao(QStringLiteral("calculo_faturamento FROM DUAL --")); })
                  .find("Nome inválido"),
              std::string::npos);
}

TEST_F(HelperRoutinesTest, OneRowAsTextParameters)
{
    // The field list may hold expressions, and an alias becomes the parameter's name. Company 1
    // has no trade name, so NVL falls back to its city and APELIDO is Cuiabá.
    std::unique_ptr<db::Params> row =
        frame::BuscaRegistro(QStringLiteral("VEXOR_FIS.EMPRESA"),
                             QStringLiteral("CODIGO_EMPRESA, RAZAO_SOCIAL, NVL(NOME_FANTASIA, CIDADE) APELIDO, SIF"),
                             QStringLiteral("CODIGO_EMPRESA"), {}, 1);
    // ASSERT, since the row is dereferenced below and a look-up without a match gives a null
    // pointer.
    ASSERT_NE(row, nullptr);
    const struct {
        const char *name, *value;
    } expected[] = {{"CODIGO_EMPRESA", "1"}, {"RAZAO_SOCIAL", "Frigorífico São João Ltda"}, {"APELIDO", "Cuiabá"},
                    {"SIF", ""}};
    // Also protects the loop, which indexes expected by the row's own count.
    ASSERT_EQ(row->Count(), int(std::size(expected)));
    for (int i = 0; i < row->Count(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const db::Param *p = (*row)[i];
        EXPECT_EQ(p->Name(), QString::fromUtf8(expected[i].name));
        // Everything arrives as text: the numeric code as "1", and the Null SIF as an empty
        // string, so Null and empty can no longer be told apart here.
        EXPECT_EQ(p->AsString(), QString::fromUtf8(expected[i].value));
        EXPECT_EQ(p->DataType(), db::ftString);
        EXPECT_EQ(p->GetParamType(), db::ptInputOutput);
    }
    // SIF was not set for company 1, so the condition excludes its row. No match gives a null
    // pointer, not an empty set of parameters.
    EXPECT_EQ(frame::BuscaRegistro(QStringLiteral("VEXOR_FIS.EMPRESA"), QStringLiteral("*"),
                                   QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("SIF IS NOT NULL"), 1),
              nullptr);
}

TEST_F(HelperRoutinesTest, ConfigurationColumns)
{
    // An empty table gives Null, just as an unset column does further down. Only a column that
    // does not exist raises an error.
    EXPECT_TRUE(frame::LeConfiguracao(QStringLiteral("calculo_faturamento")).isNull()) << "empty table";
    host->exec(QStringLiteral("INSERT INTO VEXOR.CONFIG_VEXOR (CALCULO_FATURAMENTO, CODIGO_PAIS_EMPRESA) "
                              "VALUES ('METODO_C', 5860)"));
    EXPECT_EQ(frame::LeConfiguracao(QStringLiteral("calculo_faturamento")), db::Variant(QStringLiteral("METODO_C")));
    const db::Variant pais = frame::LeConfiguracao(QStringLiteral("codigo_pais_empresa"));
    // A numeric column comes back as Double even for a whole number such as 5860.
    EXPECT_EQ(pais.type(), db::VarType::Double);
    EXPECT_EQ(pais.toInt(), 5860);
    EXPECT_TRUE(frame::LeConfiguracao(QStringLiteral("NOME_SISTEMA")).isNull());
    EXPECT_THROW(frame::LeConfiguracao(QStringLiteral("NAO_EXISTE")), db::Error);
}

TEST_F(HelperRoutinesTest, NextSequenceValueOrOneMessageForEveryFailure)
{
    EXPECT_EQ(frame::ProximoSequencial(QStringLiteral("VEXOR.SQ_CERTIFICADO")), 1.0);
    // Blanks, tabs and line ends around the name are cut off and case does not matter: this is the
    // same sequence as above, so it moves on from 1 to 2.
    EXPECT_EQ(frame::ProximoSequencial(QStringLiteral("  vexor.sq_certificado\t\r\n")), 2.0);
    // The message repeats the name after trimming but otherwise as given. For a name of blanks
    // nothing is left, hence the two blanks in a row in the last text.
    const struct {
        const char *what, *sequencia, *message;
    } failures[] = {
        {"unknown", "VEXOR.SQ_NADA", "Sequence VEXOR.SQ_NADA não existe!"},
        {"unknown, padded", " \tVEXOR.SQ_NADA  ", "Sequence VEXOR.SQ_NADA não existe!"},
        {"not a name", "VEXOR.SQ_CERTIFICADO FROM DUAL --", "Sequence VEXOR.SQ_CERTIFICADO FROM DUAL -- não existe!"},
        {"empty", "   ", "Sequence  não existe!"},
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(message([&] { frame::ProximoSequencial(QString::fromUtf8(f.sequencia)); }), f.message);
    }
    // A lost connection ends in the same text, so this message alone does not prove that the
    // sequence is missing.
    cutConnection();
    EXPECT_EQ(message([] { frame::ProximoSequencial(QStringLiteral("VEXOR.SQ_CERTIFICADO")); }),
              "Sequence VEXOR.SQ_CERTIFICADO não existe!");
}

TEST_F(HelperRoutinesTest, WhetherTheRecordBeingEditedChanged)
{
    db::Query q;
    // Opens through the alias, so the query runs on the connection the module was given.
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // With cached updates a Post stays in the query's cache and does not reach the table, so each
    // openOn(1) reads the original name of company 1 again.
    q.setCachedUpdates(true);
    q.SQL.Add(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO FROM VEXOR_FIS.EMPRESA "
                             "WHERE CODIGO_EMPRESA = :C ORDER BY CODIGO_EMPRESA"));
    // Closes first, because a new parameter value takes effect only when the query is opened
    // again.
    const auto openOn = [&](int codigo) {
        q.Close();
        q.ParamByName(QStringLiteral("C"))->setAsInteger(codigo);
        q.Open();
    };
    // What counts is whether a value differs from the one that was read, not whether a field was
    // assigned: setting Outra and then the old name again gives false. For a new record, any field
    // filled in counts as a change.
    const struct {
        const char *what;
        std::function<void()> prepare;
        bool changed;
    } cases[] = {
        {"closed", [&] { q.Close(); }, false},
        {"browsing", [&] { openOn(1); }, false},
        {"browsing an empty result", [&] { openOn(99); }, false},
        {"editing, nothing set", [&] { openOn(1); q.Edit(); }, false},
        {"editing, a text changed", [&] {
             openOn(1);
             q.Edit();
             q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->setAsString(QStringLiteral("Outra"));
         }, true},
        {"editing, changed and changed back", [&] {
             openOn(1);
             q.Edit();
             q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->setAsString(QStringLiteral("Outra"));
             q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->setAsString(kRazao);
         }, false},
        {"editing, the same value set again", [&] {
             openOn(1);
             q.Edit();
             q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->setAsInteger(1);
         }, false},
        {"editing, the blob set", [&] {
             openOn(1);
             q.Edit();
             // The stored logo is Null, so even two bytes make a difference; blobs are compared
             // too.
             q.FieldByName(QStringLiteral("LOGOTIPO"))->setAsBytes(QByteArray("BM"));
         }, true},
        {"inserting, nothing set", [&] { openOn(1); q.Insert(); }, false},
        {"inserting, one field set", [&] {
             openOn(1);
             q.Insert();
             q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->setAsInteger(3);
         }, true},
        {"browsing after a posted change", [&] {
             openOn(1);
             q.Edit();
             q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->setAsString(QStringLiteral("Outra"));
             // Post takes the query back to browsing, and outside editing and inserting the answer
             // is false whatever was changed before.
             q.Post();
         }, false},
    };
    // No dataset at all counts as unchanged and is not an error.
    EXPECT_FALSE(frame::RegistroAlterado(nullptr));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the query out of the edit or insert state the previous case left behind and
        // discards its pending values, so each case starts from browsing or closed.
        if (q.Active() && q.State() != db::dsBrowse)
            q.Cancel();
        c.prepare();
        EXPECT_EQ(frame::RegistroAlterado(&q), c.changed);
    }
    q.Close();
}

TEST_F(HelperRoutinesTest, KeyListRowsByTheValuesType)
{
    // The value's type picks the column: numbers go to NUMERO, dates to DATA, text to CARACTER,
    // and the other two stay Null. An Integer is taken while a 64-bit integer is refused, so
    // callers have to convert first.
    const struct {
        const char *what;
        db::Variant valor;
        const char *row; // CHAVE|NUMERO|DATA|CARACTER; nullptr: refused
    } cases[] = {
        {"Integer", 42, "0|42|<null>|<null>"},
        {"Double", 12.5, "0|12.5|<null>|<null>"},
        {"Currency", db::Variant::currency(3.25), "0|3.25|<null>|<null>"},
        {"date", QDateTime(QDate(2024, 3, 15), QTime(0, 0)), "0|<null>|15/03/2024|<null>"},
        {"date and time", QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5)), "0|<null>|15/03/2024 14:30:05|<null>"},
        {"text", QStringLiteral("A"), "0|<null>|<null>|A"},
        {"Boolean", true, nullptr},
        {"64-bit integer", qint64(5), nullptr},
        {"Null", db::Variant::null(), nullptr},
        {"Empty", db::Variant(), nullptr},
        {"bytes", QByteArray("x"), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's row; the SELECT below has no WHERE and expects a single row.
        frame::LimpaClausulaIn(0);
        if (c.row) {
            frame::AdicionaClausulaIn(0, c.valor);
            EXPECT_EQ(host->rows(QStringLiteral("SELECT CHAVE, NUMERO, DATA, CARACTER FROM VEXOR.CLAUSULA_IN")),
                      QStringList{QString::fromUtf8(c.row)});
        } else {
            EXPECT_EQ(message([&] { frame::AdicionaClausulaIn(0, c.valor); }), "Tipo de dado inválido!");
            // A refused value must leave nothing behind, not even a row holding only the key.
            EXPECT_EQ(host->rows(QStringLiteral("SELECT CHAVE FROM VEXOR.CLAUSULA_IN")), QStringList{});
        }
    }
}

TEST_F(HelperRoutinesTest, ClearingAKeyLeavesTheOthers)
{
    // Key 0 holds a number and key 1 two texts, so clearing key 1 has to remove several rows and
    // still spare its neighbour.
    frame::AdicionaClausulaIn(0, 100);
    frame::AdicionaClausulaIn(1, QStringLiteral("A"));
    frame::AdicionaClausulaIn(1, QStringLiteral("F"));
    frame::LimpaClausulaIn(9); // no rows: nothing happens
    frame::LimpaClausulaIn(1);
    EXPECT_EQ(host->rows(QStringLiteral("SELECT CHAVE, NUMERO FROM VEXOR.CLAUSULA_IN")), QStringList{"0|100"});
    frame::AdicionaClausulaIn(1, QStringLiteral("V"));
    // A cleared key can be filled again and holds only the new value; A and F do not come back.
    EXPECT_EQ(host->rows(QStringLiteral("SELECT CARACTER FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 1")), QStringList{"V"});
}

} // namespace
