/*
 * Builds the certificate screen with its two queries open, ready to hand to a print export. The
 * constructor first checks the screen file's names and fills the edits and the memo, then gives
 * both queries a connection and a statement, and opens them last. A query named in the file reads
 * its rows from a ScreenRowStore, the other one from the host connection, so one screen may mix
 * both sources.
 */
#include "host/StandAloneScreen.h"

#include "host/ScreenFile.h"
#include "hostdb/HostDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"


namespace vexor::host {

namespace {

using printing::TF_CertificadoInspecaoAvulsa;

constexpr int kDefaultWrapWidth = 72;

// The WHERE clause ties the row to the session's company, so the result depends on the session
// behind the connection. With CIDADE Recife and UF PE, DESCRICAO_CIDADE is "Recife - PE".
const char *const kEmpresaSQL = "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL NOME_EMPRESA, E.CIDADE,\n"
                                "       E.CIDADE || ' - ' || E.UF DESCRICAO_CIDADE\n"
                                "  FROM VEXOR_FIS.EMPRESA E\n"
                                " WHERE E.CODIGO_EMPRESA = VEXOR.PKG_VEXOR.GET_EMPRESA";

[[noreturn]] void failAt(int line, const QString &message)
{
    throw BadScreenInput(QStringLiteral("screen file, line %1: %2").arg(line).arg(message).toStdString());
}

[[noreturn]] void fail(const QString &message) { throw BadScreenInput(message.toStdString()); }

// Null for an unknown name; the constructor relies on this to refuse a table the screen has no
// query for.
db::Query *queryOf(TF_CertificadoInspecaoAvulsa &s, const QString &name)
{
    if (name == QLatin1String("Q_Certificado_Avulsa")) return s.Q_Certificado_Avulsa;
    if (name == QLatin1String("Q_Empresa")) return s.Q_Empresa;
    return nullptr;
}

} // namespace

QString StandAloneScreen::certificadoAvulsaSQL()
{
    // The LEFT JOIN keeps products without a composition, whose description then falls to the NVL
    // chain. A product with two composition rows comes out twice.
    return QStringLiteral("SELECT NVL(C.DESCRICAO, NVL(P.DESCRICAO_CERTIFICADO, P.DESCRICAO_FATURAMENTO)) DESCRICAO,\n"
                          "       T.PESO, T.VOLUME, T.NATUREZA\n"
                          "  FROM VEXOR_VEN.TEMP_CERTIFICADO_AVULSA T\n"
                          "  JOIN VEXOR_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO\n"
                          "  LEFT JOIN VEXOR_VEN.COMPOSICAO_CERTIFICADO C ON C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO");
}

StandAloneScreen::StandAloneScreen(db::Connection &host, const ScreenFile *file)
    : m_screen(new TF_CertificadoInspecaoAvulsa())
{
    TF_CertificadoInspecaoAvulsa &s = *m_screen;
    // Set before the file's values are applied, so that a Memo1.WrapWidth there replaces it.
    s.Memo1->WrapWidth = kDefaultWrapWidth;

    if (file) {
        for (const auto &[name, table] : file->tables)
            if (!queryOf(s, name))
                failAt(table.line, QStringLiteral("the stand-alone screen has no query %1").arg(name));
        for (const auto &[name, value, line] : file->values)
            ScreenFile::atLine(line, [&s, &name, &value] {
                if (name == QLatin1String("Memo1.WrapWidth")) {
                    // kWhole ends at INT_MAX, so the cast to int loses nothing.
                    s.Memo1->WrapWidth = static_cast<int>(readValue(name, [&] { return wholeNumber(value, kWhole); }));
                    return;
                }
                auto *edit = s.findChild<printing::TEdit *>(name, Qt::FindDirectChildrenOnly);
                if (!edit)
                    fail(QStringLiteral("the stand-alone screen has no edit %1 (Edit2 to Edit15)").arg(name));
                edit->setText(value);
            });
        if (file->memo)
            s.Memo1->setText(*file->memo);
    }

    // Both names must be known to queryOf, as its result is used below without a null check.
    const std::pair<QString, QString> hostSQL[] = {
        {QStringLiteral("Q_Certificado_Avulsa"), certificadoAvulsaSQL()},
        {QStringLiteral("Q_Empresa"), QLatin1String(kEmpresaSQL)},
    };
    // Every table of the file is made before any query opens.
    for (const auto &[name, sql] : hostSQL) {
        db::Query *q = queryOf(s, name);
        if (file && file->tables.count(name)) {
            // Made at the first table found and shared by both queries; without tables in the file
            // there is no store.
            if (!m_store)
                m_store = std::make_unique<ScreenRowStore>();
            q->setConnection(m_store->connection());
            const ScreenTable &table = file->tables.at(name);
            // Values are bound as parameters by column type: N must pass decimalNumber, D is
            // refused, and the rest go in as text. The label, such as Q_Empresa.CIDADE, names the
            // column in a message.
            q->SQL.Add(m_store->load(name, table, [](db::Param &p, const QString &query, const ScreenTable::Column &c, const QString &value) {
                const QString label = query + QLatin1Char('.') + c.name;
                if (c.type == QLatin1Char('N'))
                    p.setAsFloat(readValue(label, [&] { return decimalNumber(value); }));
                else if (c.type == QLatin1Char('D'))
                    fail(QStringLiteral("%1: the stand-alone screen has no date column").arg(label));
                else
                    p.setAsString(value);
            }));
        } else {
            q->setConnection(&host);
            q->SQL.setText(sql);
        }
    }
    for (const auto &[name, sql] : hostSQL)
        queryOf(s, name)->Open();
}

StandAloneScreen::~StandAloneScreen()
{
    // The screen goes here, before the members are destroyed, so its queries are gone before the
    // store whose connection they may use.
    delete m_screen;
    m_screen = nullptr;
}

} // namespace vexor::host
