// The database look-ups and the key list of U_Vexor.
#include "frame/U_Vexor.h"

#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/SysUtils.h"

#include <QRegularExpression>

namespace vexor::frame {

namespace {

const QString kDatabase = QStringLiteral("Data_Base");

// Oracle's unquoted names: a letter, then letters, digits, '_', '$', '#'.
const QString kName = QStringLiteral("[A-Za-z][A-Za-z0-9_$#]*");
// One to three names joined by dots: "a", "a.b" and "a.b.c" match, "a.b.c.d" does not.
const QString kQualified = QStringLiteral("%1(?:\\.%1){0,2}").arg(kName);

bool matches(const QString &pattern, const QString &text)
{
    // \A and \z tie the pattern to the whole text, where $ would also accept a line break at the
    // end. The group keeps both anchors around the pattern as a whole.
    return QRegularExpression(QStringLiteral("\\A(?:") + pattern + QStringLiteral(")\\z")).match(text).hasMatch();
}

bool isQualifiedName(const QString &s) { return matches(QStringLiteral("\\s*") + kQualified + QStringLiteral("\\s*"), s); }

// "a.t x, b.u" — table names, each with an optional alias.
bool isTableList(const QString &s)
{
    // One entry is a qualified name and perhaps an alias, with blanks around it. "vexor_ven.porto
    // p, vexor_fis.pais pais" matches as two entries, while a subquery in parentheses or a join
    // with an ON clause does not match.
    const QString table = QStringLiteral("\\s*%1(?:\\s+%2)?\\s*").arg(kQualified, kName);
    return matches(QStringLiteral("%1(?:,%1)*").arg(table), s);
}

void requireName(bool ok, const char *role, const QString &text)
{
    if (!ok)
        throw db::Error(QStringLiteral("Nome inválido para %1: \"%2\"").arg(QString::fromLatin1(role), text));
}

// The statement both look-ups share.
void prepareLookup(db::Query &q, const QString &Tabela, const QString &Campo, const QString &CampoChave,
                   const QString &Condicao)
{
    // Both checks come before the query is touched, so a refused name leaves no partly built
    // statement.
    requireName(isTableList(Tabela), "tabela", Tabela);
    requireName(isQualifiedName(CampoChave), "campo chave", CampoChave);
    q.setDatabaseName(kDatabase);
    q.SQL.Add(QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM ") + Tabela + QStringLiteral(" WHERE ") +
              CampoChave + QStringLiteral(" = :1"));
    // The parentheses keep an OR inside Condicao from bypassing the key test: with "a = 1 or b =
    // 2" the key must still match. An empty Condicao must add nothing, because "AND ()" is not
    // valid SQL.
    if (!Condicao.isEmpty())
        q.SQL.Add(QStringLiteral("AND (") + Condicao + QStringLiteral(")"));
}

} // namespace

QDateTime DataHoraServidor()
{
    db::Query q;
    q.setDatabaseName(kDatabase);
    q.SQL.Add(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.Open();
    return q.FieldByName(QStringLiteral("Data"))->AsDateTime();
}

db::Variant EmpresaAtual()
{
    db::Query q;
    q.setDatabaseName(kDatabase);
    q.SQL.Add(QStringLiteral("select VEXOR.PKG_VEXOR.Get_Empresa EMPRESA from dual"));
    q.Open();
    return db::Variant(q.FieldByName(QStringLiteral("EMPRESA"))->AsInteger());
}

QString NomeEmpresaPorCodigo(double Codigo)
{
    if (Codigo <= 0)
        return QStringLiteral("<Todas>");
    db::Query q;
    q.setDatabaseName(kDatabase);
    q.SQL.Add(QStringLiteral("select RAZAO_SOCIAL NOME from VEXOR_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.ParamByName(QStringLiteral("empresa"))->setAsFloat(Codigo);
    q.Open();
    QString nome = q.FieldByName(QStringLiteral("NOME"))->AsString();
    // Only a-z: the module's own case conversion leaves accented letters alone.
    for (QChar &c : nome)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return nome;
}

std::optional<QImage> LogotipoEmpresa()
{
    // The try block spans the query, the column access and the decoding, so an exception from any
    // of these steps ends as "no logo".
    try {
        db::Query q;
        q.setDatabaseName(kDatabase);
        q.SQL.Add(QStringLiteral("SELECT LOGOTIPO FROM VEXOR_FIS.EMPRESA"));
        q.SQL.Add(QStringLiteral(" WHERE CODIGO_EMPRESA = VEXOR.PKG_VEXOR.GET_EMPRESA"));
        q.Open();
        if (q.Eof())
            return std::nullopt;
        db::Field *f = q.FieldByName(QStringLiteral("LOGOTIPO"));
        if (f->IsNull())
            return std::nullopt;
        QImage bitmap;
        if (!bitmap.loadFromData(f->AsBytes(), "BMP"))
            return std::nullopt;
        return bitmap;
    } catch (...) {
        // A missing logo must never stop a screen or a report.
        return std::nullopt;
    }
}

QString UsuarioBanco()
{
    db::Query q;
    q.setDatabaseName(kDatabase);
    q.SQL.Add(QStringLiteral("select user \"USER\" from dual"));
    q.Open();
    return q.FieldByName(QStringLiteral("USER"))->AsString();
}

db::Variant BuscaValor(const QString &Tabela, const QString &Campo, const QString &CampoChave,
                       const QString &Condicao, const db::Variant &Chave)
{
    db::Query q;
    prepareLookup(q, Tabela, Campo, CampoChave, Condicao);
    // The key is bound as text whatever its Variant type, unlike in BuscaRegistro, so for a
    // numeric key column the database does the conversion.
    q.ParamByName(QStringLiteral("1"))->setAsString(db::VarToStr(Chave));
    q.Open();
    // Null stands both for "no row" and for a row whose column is Null; a caller that must tell
    // them apart can use BuscaRegistro, which returns nullptr for the first case.
    if (q.Eof())
        return db::Variant::null();
    // The value is taken by position because Campo may be an expression whose column name the
    // caller does not know.
    return q.Fields[0]->Value();
}

std::unique_ptr<db::Params> BuscaRegistro(const QString &Tabela, const QString &Campo, const QString &CampoChave,
                                          const QString &Condicao, const db::Variant &Chave)
{
    db::Query q;
    prepareLookup(q, Tabela, Campo, CampoChave, Condicao);
    // Keeps the key's own type, so that a number or date is not compared by way of its text.
    q.ParamByName(QStringLiteral("1"))->setValue(Chave);
    q.Open();
    if (q.Eof())
        return nullptr;
    // The values are collected in a separate list because q is destroyed when the function
    // returns.
    auto result = std::make_unique<db::Params>();
    for (int i = 0; i < q.FieldCount(); ++i) {
        const db::Field *f = q.Fields[i];
        result->CreateParam(db::ftString, f->FieldName(), db::ptInputOutput)->setAsString(f->AsString());
    }
    return result;
}

db::Variant LeConfiguracao(const QString &Coluna)
{
    // A plain name is required, without owner or table, because the same text serves as the field
    // name when the value is read.
    requireName(matches(kName, Coluna), "coluna de configuração", Coluna);
    db::Query q;
    q.setDatabaseName(kDatabase);
    q.SQL.Add(QStringLiteral("SELECT ") + Coluna + QStringLiteral(" FROM VEXOR.CONFIG_VEXOR"));
    q.Open();
    if (q.Eof())
        return db::Variant::null();
    return q.FieldByName(Coluna)->Value();
}

double ProximoSequencial(const QString &Sequencia)
{
    const QString nome = ui::Trim(Sequencia);
    const auto naoExiste = [&] {
        return db::Error(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    };
    // A malformed name is refused before it becomes statement text, with the same error as a
    // failed query, so callers have one case to handle.
    if (!matches(kQualified, nome))
        throw naoExiste();
    try {
        db::Query q;
        q.setDatabaseName(kDatabase);
        // Each call draws a new value, and Oracle does not take it back on a rollback; callers
        // must accept gaps in the numbering.
        q.SQL.Add(QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q.Open();
        return q.FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (const std::exception &) {
        // The database's own message is dropped here, so a lost connection or a missing privilege
        // is reported in the same words as a missing sequence.
        throw naoExiste();
    }
}

bool RegistroAlterado(db::DataSet *Query)
{
    if (!Query || !Query->Active())
        return false;
    const db::DataSetState state = Query->State();
    // Emptiness is tested in browse state alone, because a first record being inserted has to be
    // examined even when the dataset holds no other. In browse state the loop below can then
    // report nothing but a modified blob.
    if (state == db::dsBrowse && Query->IsEmpty())
        return false;
    for (int i = 0; i < Query->FieldCount(); ++i) {
        const db::Field *f = Query->Fields[i];
        if (f->IsBlob()) {
            if (f->Modified())
                return true;
        } else if (state == db::dsEdit) {
            // The comparison is by text, so values that print alike count as unchanged even when
            // their Variant types differ.
            if (db::VarToStr(f->NewValue()) != db::VarToStr(f->OldValue()))
                return true;
        } else if (state == db::dsInsert) {
            // Values filled in by a new-record handler count as well: a key set there makes a
            // fresh record "changed" before the user has typed anything.
            if (!f->Value().isNull())
                return true;
        }
    }
    return false;
}

// AdicionaClausulaIn adds to whatever a key already holds, so a caller building a new list clears
// the key with this routine first; otherwise values of an earlier list would take part in the IN
// clause.
void LimpaClausulaIn(int Chave)
{
    db::Query q;
    q.setDatabaseName(kDatabase);
    q.SQL.Add(QStringLiteral("DELETE VEXOR.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.ParamByName(QStringLiteral("Chave"))->setAsInteger(Chave);
    q.ExecSQL();
}

void AdicionaClausulaIn(int Chave, const db::Variant &Valor)
{
    QString coluna;
    // The type is settled before a query exists, which is why an unsupported one writes nothing.
    // An Integer 42 under key 7 gives "INSERT INTO VEXOR.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES (
    // :CHAVE , :DADOS )".
    switch (Valor.type()) {
    case db::VarType::Integer:
    case db::VarType::Double:
    case db::VarType::Currency: coluna = QStringLiteral("NUMERO ) "); break;
    case db::VarType::DateTime: coluna = QStringLiteral("DATA )"); break;
    case db::VarType::String: coluna = QStringLiteral("CARACTER ) "); break;
    default: throw db::Error(QStringLiteral("Tipo de dado inválido!"));
    }
    db::Query q;
    q.setDatabaseName(kDatabase);
    q.SQL.Add(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN ( CHAVE , "));
    q.SQL.Add(coluna);
    q.SQL.Add(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q.ParamByName(QStringLiteral("CHAVE"))->setAsInteger(Chave);
    // All three columns receive text. For NUMERO and DATA the value has to be in a format the
    // database session can convert.
    q.ParamByName(QStringLiteral("DADOS"))->setAsString(db::VarToStr(Valor));
    q.ExecSQL();
}

} // namespace vexor::frame
