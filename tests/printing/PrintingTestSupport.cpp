/*
 * Support for GoogleTest cases that print from a certificate screen and check the resulting pages.
 * Each test gets its own opened connection, shared with the data module, and fixed process-wide
 * format settings that are restored afterwards. Screen text, such as the one the guide builder
 * composes, becomes a screen; a print procedure runs against it, and the print job is laid out
 * into pages. Those pages are flattened into a transcript that is compared with a stored text
 * fixture. The screen must be built before printing, and the job must be filled before pages are
 * read.
 */
#include "PrintingTestSupport.h"

#include "frame/DataModule_Library.h"
#include "frame/Exports.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/textprint/PageGrid.h"
#include "platform/textprint/PrintJob.h"
#include "platform/textprint/TRDprint.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <map>

namespace vexor::printingtest {

namespace {

class PrintingEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // An already chosen platform plugin is left alone; otherwise no display is needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv, so they are static in order to outlive
        // it.
        static int argc = 1;
        static char name[] = "printing_tests";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override
    {
        // The module is released while the application object still exists, hence before the
        // reset.
        frame::releaseModule();
        m_app.reset();
    }

private:
    std::unique_ptr<QApplication> m_app;
};

// Registration happens during static initialisation, ahead of the test run. GoogleTest takes
// ownership of the environment and deletes it.
[[maybe_unused]] ::testing::Environment *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PrintingEnvironment);

// The caller owns the returned query, which is not yet opened or executed. The SQL goes in before
// the values because parameters are looked up by name.
db::Query *query(db::Connection &c, const QString &sql, const Params &params)
{
    auto *q = new db::Query;
    q->setConnection(&c);
    q->SQL.Add(sql);
    for (const auto &[name, value] : params)
        q->ParamByName(name)->setValue(value);
    return q;
}

} // namespace

void PrintingTest::SetUp()
{
    m_connection = &m_host.open();
    frame::ensureModuleLoaded();
    // The module's database takes the handle of this test's connection, so both work in the same
    // session. That needs the connection open and the module loaded first.
    frame::DataModule_Library->Database1->setHandle(m_connection->Handle());
    // These settings are global to the process: the copy must be taken before the overrides, and
    // TearDown puts it back. Fixed separators keep printed numbers and times independent of the
    // machine's locale.
    m_savedSettings = ui::FormatSettings();
    ui::FormatSettings().DecimalSeparator = QLatin1Char(',');
    ui::FormatSettings().ThousandSeparator = QLatin1Char('.');
    ui::FormatSettings().TimeSeparator = QLatin1Char(':');
    ui::FormatSettings().LongTimeFormat = QStringLiteral("hh:nn:ss");
    dialogs = std::make_unique<ui::ScriptedDialogs>();
}

void PrintingTest::TearDown()
{
    // The screen was built on the connection, so it goes first and the connection is closed last.
    m_screen.reset();
    dialogs.reset();
    ui::FormatSettings() = m_savedSettings;
    ui::SetClockOffset(0);
    frame::releaseModule();
    db::Session::instance().close(*m_connection);
}

int PrintingTest::exec(const QString &sql, const Params &params) const
{
    std::unique_ptr<db::Query> q(query(*m_connection, sql, params));
    q->ExecSQL();
    return q->RowsAffected();
}

// Reads the first column of the first row; a result without rows gives a null variant.
db::Variant PrintingTest::scalar(const QString &sql, const Params &params) const
{
    std::unique_ptr<db::Query> q(query(*m_connection, sql, params));
    q->Open();
    return q->Eof() ? db::Variant::null() : q->Fields[0]->Value();
}

QStringList PrintingTest::rows(const QString &sql) const
{
    std::unique_ptr<db::Query> q(query(*m_connection, sql, {}));
    q->Open();
    QStringList out;
    for (; !q->Eof(); q->Next()) {
        QStringList cells;
        // NULL is spelled out so that it differs from an empty string: the values 7 and NULL give
        // "7|<null>".
        for (int i = 0; i < q->FieldCount(); ++i)
            cells << (q->Fields[i]->IsNull() ? QStringLiteral("<null>") : q->Fields[i]->AsString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QString PrintingTest::lot(int id) const
{
    const QStringList r = rows(QStringLiteral("SELECT TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM VEXOR_PCP.LOTE_ENTRADA "
                                              "WHERE ID_LOTE_ENTRADA = %1").arg(id));
    return r.isEmpty() ? QStringLiteral("<no lot>") : r.first();
}

namespace {

// The fixtures compose a screen from a base and the values a test changes,
// appended: a later "NAME = " line of [screen] takes the place of an
// earlier one (the file itself refuses a name given twice).
QString laterValuesWin(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    QString section;
    // Maps each name to the index of its latest line, so a third occurrence replaces the second.
    std::map<QString, int> where;
    for (int i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines[i].trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            section = trimmed;
            continue;
        }
        const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
        if (section != QLatin1String("[screen]") || eq < 0 || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const QString name = lines[i].left(eq).trimmed();
        if (const auto it = where.find(name); it != where.end())
            lines[it->second] = QStringLiteral("# replaced by line %1").arg(i + 1);
        where[name] = i;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

host::CertificateScreen &PrintingTest::makeScreen(const QString &screenFileText, host::ScreenSetup setup)
{
    // The old screen is destroyed before m_file is replaced, because its setup may point into that
    // file. With empty text, setup.file stays as the caller passed it.
    m_screen.reset();
    if (!screenFileText.isEmpty()) {
        m_file = std::make_unique<host::ScreenFile>(host::ScreenFile::parse(laterValuesWin(screenFileText)));
        setup.file = m_file.get();
    }
    m_screen = std::make_unique<host::CertificateScreen>(*m_connection, setup);
    return *m_screen;
}

void PrintingTest::print(void (*procedure)(printing::TF_CertificadoInspecao *&))
{
    printing::TF_CertificadoInspecao &s = screen();
    for (textprint::TRDprint *p : {s.RDprint1, s.RDprint2}) {
        p->TamanhoQteColunas = 160;
        // Printer errors are collected as "name: message" for the test to inspect. The list is not
        // cleared here, so it grows over several print calls.
        p->OnError = [this](textprint::TRDprint &sender, const QString &m) { refused << sender.name() + QStringLiteral(": ") + m; };
    }
    s.printJob().open();
    try {
        procedure(m_screen->variable());
    } catch (...) {
        // The job is closed on the failure path too, then the exception carries on to the test.
        s.printJob().close();
        throw;
    }
    s.printJob().close();
}

textprint::PageModel PrintingTest::pages() const { return textprint::PageModel::layout(screen().printJob()); }

QString compactTranscript(const textprint::PageModel &model)
{
    QString out;
    for (const textprint::Page &page : model.pages) {
        out += QStringLiteral("== page %1\n").arg(page.number);
        const textprint::PageGrid grid(page);
        // Empty lines are dropped but the row number is kept, so text that moves down a row still
        // shows as a difference. Text on the third row comes out as "03|text".
        for (int i = 0; i < grid.lines().size(); ++i)
            if (!grid.lines().at(i).isEmpty())
                out += QStringLiteral("%1|%2\n").arg(i + 1, 2, 10, QLatin1Char('0')).arg(grid.lines().at(i));
    }
    return out;
}

::testing::AssertionResult matchesFixture(const QString &name, const QString &actual)
{
    const QString path = QStringLiteral(VEXOR_PRINTING_FIXTURES "/") + name + QStringLiteral(".txt");
    // In update mode the fixture is overwritten and the check passes without comparing anything.
    if (qEnvironmentVariable("VEXOR_UPDATE_FIXTURES") == QLatin1String("1")) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        f.write(actual.toUtf8());
        return ::testing::AssertionSuccess();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no fixture " << path.toStdString();
    // The file is read without newline translation, so a carriage return in the fixture counts as
    // a difference.
    const QString expected = QString::fromUtf8(f.readAll());
    if (expected == actual)
        return ::testing::AssertionSuccess();
    QFile out(QDir::current().filePath(name + QStringLiteral(".actual.txt")));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(actual.toUtf8());
    const QStringList e = expected.split(QLatin1Char('\n'));
    const QStringList a = actual.split(QLatin1Char('\n'));
    // Runs to the end of the longer text; the shorter one shows "<end>" for its absent lines.
    for (int i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QString el = i < e.size() ? e.at(i) : QStringLiteral("<end>");
        const QString al = i < a.size() ? a.at(i) : QStringLiteral("<end>");
        if (el != al)
            return ::testing::AssertionFailure()
                   << name.toStdString() << ": first difference at transcript line " << i + 1 << "\n  expected: "
                   << el.toStdString() << "\n  actual:   " << al.toStdString() << "\n(whole output in "
                   << out.fileName().toStdString() << ")";
    }
    // Reached only when the surplus lines of the longer text themselves read "<end>".
    return ::testing::AssertionFailure() << name.toStdString() << " differs";
}

// Builds text of exactly the given length from numbered five-character groups, so a cut or wrap
// shows its position. A trailing space becomes a full stop, which keeps the length through
// trimming: tag A and length 10 give "A001 A002.".
QString observationText(QChar tag, int length)
{
    QString s;
    for (int i = 1; s.size() < length; ++i)
        s += QStringLiteral("%1%2 ").arg(tag).arg(i, 3, 10, QLatin1Char('0'));
    s.truncate(length);
    if (s.endsWith(QLatin1Char(' ')))
        s[s.size() - 1] = QLatin1Char('.');
    return s;
}

QString GuideScreen::text() const
{
    QString t = QStringLiteral(
        "[screen]\n"
        "edSerie = 1\n"
        "edGrau1 = 0\n"
        "edGrau2 = GRAUS\n"
        "edVias = 2\n"
        "KalmetDateTimeEdit3 = 18:30\n"
        "edit_data_emissao = 06/01/2025\n"
        "NumeroCertificado = 900\n"
        "QuantidadePedidos = 1\n");
    // Extra values must come before the next section header, since repeated names are resolved
    // only inside [screen].
    for (const QString &v : extraValues)
        t += v + QLatin1Char('\n');
    if (!memo.isEmpty())
        t += QStringLiteral("[Memo1]\n") + memo + QLatin1Char('\n');
    t += QStringLiteral("[Q_Empresa]\n"
                        "CIDADE | NOME_EMPRESA\n"
                        "CAMPO GRANDE | FRIGORIFICO PELMORA S/A\n"
                        "[Q_Verifica_Imprime_Dados]\n"
                        "IMPRIME_DADOS_CERTIFICADO:N | SOMA_FRETE_NOTA:N\n"
                        "%1 | 0\n"
                        "[Q_Relatorio]\n"
                        "SEQUENCIAL_PEDIDO:N | SEQUENCIAL_PRODUTO:N | DESCRICAO | PESO:N | QUANTIDADE:N | NATUREZA_VOLUME"
                        " | CONSIGNATARIO | DESTINO | REMETENTE | EMBARCADOR | NOTAS | PONTO_EMBARQUE | MARCA"
                        " | ESTABELECIMENTO_ORIGEM | SIF:N | PLACAS | NUMERO_LACRE | OBSERVACAO_CERTIFICADO"
                        " | PLACA_VEICULO | DATA_EMISSAO:D | CODIGO_EMPRESA:N\n")
             .arg(imprimeDados);
    for (int i = 1; i <= rows; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // With a single row, that row is also the last and takes lastObservation when lastDiffers
        // is set.
        const QString obs = (i == rows && lastDiffers) ? lastObservation : firstObservation;
        const QString cliente = consignee.isEmpty() ? QStringLiteral("CLIENTE ") + n : consignee;
        // Cells follow the header's column order: eighteen here and the last three below. Row 2
        // gets "ITEM 02", weight 1002 and quantity 2. The client and observation are substituted
        // in one call, so a percent marker inside the client name is not expanded by the
        // observation.
        t += QStringLiteral("%1 | %2 | ITEM %3 | %4 | %5 | CAIXA | %6 | DESTINO %3 | REMETENTE %3"
                            " | EMBARCADOR %3 | 15231 | PORTO %3 | MARCA %3 |  | 1234 | PLACA %3 | LACRE %3 | %7")
                 .arg(order)
                 .arg(product)
                 .arg(n)
                 .arg(1000 + i)
                 .arg(i)
                 .arg(cliente, obs);
        // Formatted separately so that markers within the observation are not touched by these
        // arguments. Without a vehicle the cell stays empty but keeps its column.
        t += QStringLiteral(" | %1 | %2 | %3\n")
                 .arg(vehicle ? QStringLiteral("VEICULO ") + n : QString(), invoiceDate)
                 .arg(company);
    }
    return t;
}

} // namespace vexor::printingtest
