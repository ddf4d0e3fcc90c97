// Dates are wall-clock values with no time zone: every path that reads,
// shows, prints or saves one gives back the same date and time in every zone,
// on days whose local midnight is skipped, in skipped and repeated hours and
// before 1900. The zone is switched in-process where the path runs in
// the test; the host's commands run as processes, one per zone, all at once.
#include "HostRun.h"
#include "PrintingTestSupport.h"
#include "ZipRead.h"

#include "frame/U_Vexor.h"
#include "frame/screens/TF_Listagem5.h"
#include "frame/screens/TF_Print_Form5.h"
#include "hostdb/OracleDialect.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/textprint/PageGrid.h"
#include "platform/ui/Component.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/TDBFieldControls.h"
#include "platform/ui/TDBGrid.h"
#include "printing/families/U_Impressao_Guia_Transito_Kestrana.h"
#include "printing/families/U_Impressao_Guia_Transito_Quendor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <ctime>
#include <map>

// Failures show texts, not their bytes.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace vexor::printingtest {

namespace {

// "" leaves TZ unset.
const char *const kZones[] = {"",           "UTC",           "America/Sao_Paulo", "America/Santiago",
                              "America/Asuncion", "Europe/Lisbon", "Asia/Kolkata", "Pacific/Chatham"};

// Holds a wall-clock moment as plain numbers. The expected texts and serials are worked out from
// them with QDate and QTime, which carry no zone, so an expectation stays the same whatever TZ is
// in force while it is computed.
struct Moment {
    const char *what;
    int year, month, day, hour, minute, second;

    QDate date() const { return QDate(year, month, day); }
    QTime time() const { return QTime(hour, minute, second); }
    bool midnight() const { return time() == QTime(0, 0); }
    QString dmy() const { return date().toString(QStringLiteral("dd/MM/yyyy")); }
    QString full() const { return dmy() + time().toString(QStringLiteral(" hh:mm:ss")); }
    // As a date-time field shows it: the time only when there is one.
    QString shown() const { return midnight() ? dmy() : full(); }
    // The original's serial: before 30/12/1899 the day counts back, the time still forward.
    double serial() const
    {
        // daysTo is negative for earlier dates, and the fraction then has to be taken away to move
        // the serial further from zero. 29/12/1899 06:00 gives days = -1 and frac = 0.25, so
        // -1.25, while 29/02/2024 12:00 gives 45351 + 0.5.
        const qint64 days = QDate(1899, 12, 30).daysTo(date());
        const double frac = (hour * 3600 + minute * 60 + second) / 86400.0;
        return days >= 0 ? days + frac : days - frac;
    }
    // "06 Setembro 26", as the plant guides print a date.
    QString guide() const
    {
        // The names are UTF-8 bytes because of the "ç" in Março, hence fromUtf8 below. The month
        // counts from 1 and the array from 0.
        static const char *const kMonths[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
        // Day and year are padded to two digits, so year 1 prints as "01" and 1899 as "99".
        return QStringLiteral("%1 %2 %3")
            .arg(day, 2, 10, QLatin1Char('0'))
            .arg(QString::fromUtf8(kMonths[month - 1]))
            .arg(year % 100, 2, 10, QLatin1Char('0'));
    }
};

// The order matters. A moment's index becomes its NUMERO in the database rows, and runHostCommands
// pairs zone z with moment z for the typed proforma date, so there must be at least as many
// moments as zones. A new entry near the top changes which date a zone types.
const Moment kMoments[] = {
    {"Sao Paulo skips midnight", 2018, 11, 4, 0, 0, 0},
    {"Santiago skips midnight", 2026, 9, 6, 0, 0, 0},
    {"Asuncion skips midnight", 2024, 10, 6, 0, 0, 0},
    {"in Sao Paulo's skipped hour", 2018, 11, 4, 0, 30, 0},
    {"in Santiago's skipped hour", 2026, 9, 6, 0, 30, 0},
    {"in Lisbon's skipped hour", 2024, 3, 31, 1, 30, 0},
    {"in Chatham's skipped hour", 2024, 9, 29, 3, 0, 0},
    {"Sao Paulo's repeated hour", 2018, 2, 17, 23, 30, 0},
    {"Santiago's repeated hour", 2024, 4, 6, 23, 30, 0},
    {"Asuncion's repeated hour", 2024, 3, 23, 23, 30, 0},
    {"Lisbon's repeated hour", 2024, 10, 27, 1, 30, 0},
    {"Chatham's repeated hour", 2024, 4, 7, 3, 0, 0},
    {"before 30/12/1899", 1899, 12, 29, 6, 0, 0},
    {"30/12/1899", 1899, 12, 30, 0, 0, 0},
    {"first day", 1, 1, 1, 0, 0, 0},
    {"last second", 9999, 12, 31, 23, 59, 59},
    {"leap day", 2024, 2, 29, 12, 0, 0},
};
constexpr int kCount = int(std::size(kMoments));

// Puts TZ back when it goes out of scope, also when a failed ASSERT leaves the test early. use()
// is static and saves nothing itself, so an instance has to be alive before the first call.
class ZoneScope {
public:
    // qgetenv gives an empty array both for an unset variable and for an empty one. The flag keeps
    // the two apart, since an unset TZ means the system's zone and an empty one is read as UTC.
    ZoneScope() : m_saved(qgetenv("TZ")), m_wasSet(qEnvironmentVariableIsSet("TZ")) {}
    ~ZoneScope()
    {
        m_wasSet ? qputenv("TZ", m_saved) : qunsetenv("TZ");
        // Changing the variable alone may leave the C library on the previous zone; tzset makes it
        // read TZ again.
        tzset();
    }
    // An empty name removes TZ instead of setting it to an empty text, so that run uses the
    // machine's own zone.
    static void use(const char *zone)
    {
        *zone ? qputenv("TZ", zone) : qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_saved;
    bool m_wasSet;
};

// The date line of a plant guide, "DD Month YY" at its end.
QString guideDate(const textprint::PageModel &model)
{
    // The texts in angle brackets are returned in place of a date, so a missing or short page
    // shows up as a readable mismatch instead of an index out of range.
    if (model.pages.empty())
        return QStringLiteral("<no page>");
    const QStringList lines = textprint::PageGrid(model.pages.back()).lines();
    if (lines.size() < 35)
        return QStringLiteral("<short page>");
    // The date is looked for on the 35th line of the last page. simplified() folds runs of blanks,
    // so the last three words are day, month and year whatever the column spacing before them.
    // With fewer than three words the whole line comes back, to show what was printed.
    const QStringList words = lines.at(34).simplified().split(QLatin1Char(' '));
    return words.size() < 3 ? lines.at(34) : words.mid(words.size() - 3).join(QLatin1Char(' '));
}

// A one-row screen of the plant guides; `typed` goes to edit_data_emissao.
QString plantScreen(const QString &invoiceDate, const QString &typed)
{
    // The text grows section by section, so the order of the appends decides where a key lands.
    QString t = QStringLiteral("[screen]\nedSerie = 7\nedGrau1 = 0\nedGrau2 = GRAUS\nedVias = 3\n"
                               "KalmetDateTimeEdit3 = 18:30\nMemo1.WrapWidth = 0\nQuantidadePedidos = 1\n");
    // Has to come before [Q_Empresa] is appended, while the [screen] section is still the open
    // one. With an empty `typed` the key is left out altogether.
    if (!typed.isEmpty())
        t += QStringLiteral("edit_data_emissao = ") + typed + QLatin1Char('\n');
    t += QStringLiteral("[Q_Empresa]\nCIDADE | NOME_EMPRESA\nCIDADE EMPRESA | EMPRESA\n[Q_Relatorio]\n"
                        "SEQUENCIAL_PEDIDO:N | DESCRICAO | PESO:N | QUANTIDADE:N | NATUREZA_VOLUME | NUMERO_VOLUMES:N"
                        " | EMBALAGEM | CONSIGNATARIO | DESTINO | REMETENTE | EMBARCADOR | PONTO_EMBARQUE"
                        " | ESTABELECIMENTO_ORIGEM | SIF:N | SIF_EMPRESA:N | NOME_FANTASIA | PLACA_VEICULO"
                        " | MEIO_TRANSPORTE | NUMERO_LACRE | OBSERVACAO_CERTIFICADO | DATA_EMISSAO:D"
                        " | CODIGO_EMPRESA:N | CIDADE | NOTAS\n"
                        "7001 | ITEM | 100 | 1 | CAIXA | 1 | FARDO | CLIENTE | DESTINO | REMETENTE | EMBARCADOR | PORTO"
                        " | ORIGEM | 3852 | 1234 | FANTASIA | PLACA | CAMINHAO | LACRE |  | ");
    // The date is the 21st cell, under DATA_EMISSAO. The cell before it, OBSERVACAO_CERTIFICADO,
    // is left blank, and an empty invoiceDate leaves this one blank too.
    t += invoiceDate + QStringLiteral(" | 1 | CIDADE | NOTA\n");
    return t;
}

// The cells of the first column of the first sheet from row 2 on: numbers
// as they are, texts as "text:<the text>".
QStringList sheetColumnA(const QString &file)
{
    // A text cell in a spreadsheet holds an index into the shared strings, so these are read
    // first. The index fits this list as long as an entry has a single t element.
    QStringList shared;
    QXmlStreamReader s(test::zipMember(file, QStringLiteral("xl/sharedStrings.xml")));
    while (!s.atEnd())
        if (s.readNext() == QXmlStreamReader::StartElement && s.name() == QLatin1String("t"))
            shared << s.readElementText();
    QStringList out;
    QXmlStreamReader x(test::zipMember(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The reference and type are attributes of the cell, while the value is in a child element
        // that comes later, so both are kept until that child is reached. A1 is the heading and is
        // skipped. A cell without a value adds nothing to the list, so callers check the count
        // before they match by index.
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.name() == QLatin1String("v") && ref.startsWith(QLatin1Char('A')) && ref != QLatin1String("A1")) {
            const QString v = x.readElementText();
            out << (type == QLatin1String("s") ? QStringLiteral("text:") + shared.value(v.toInt()) : v);
        }
    }
    return out;
}

// Copies the files directly in the folder and no subfolders. QFile::copy does not overwrite, so
// the target should be a new folder.
void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

// Empty parts are dropped, so the newline at the end of the output does not count as a row.
QStringList lines(const QString &text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class DatesEverywhere : public PrintingTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the date format chosen here is the one in force when the
        // test starts. In ShortDateFormat mm is the month, whereas the Qt formats in this test
        // write it MM.
        PrintingTest::SetUp();
        ui::FormatSettings().DateSeparator = QLatin1Char('/');
        ui::FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    }

    // The module's clock set to the wall-clock moment (time of day included).
    static void setClock(const Moment &m)
    {
        // Labelling the moment as UTC keeps its numbers as they are, since UTC has no skipped or
        // repeated hours. The clock runs on from the moment set, so callers compare it to the
        // minute and leave the seconds out.
        const QDateTime target(m.date(), m.time(), Qt::UTC);
        ui::SetClockOffset(target.toMSecsSinceEpoch() - db::wallClockNow().toMSecsSinceEpoch());
    }

    // An ASSERT that fails in one of these helpers ends that helper alone; the test then goes on
    // with the next one.
    void runHostCommands(const QTemporaryDir &dir);
    void gridListingAndSpreadsheet(db::MemoryDataset &rows, db::DataSource &source, const QString &file);
    void typeAndSave();
    void printAndClock();
};

// `sql` reads stored dates and date expressions; `proforma` types a date into
// cxDBDateEdit1 and saves it; each in every zone.
void DatesEverywhere::runHostCommands(const QTemporaryDir &dir)
{
    const QString db = dir.filePath(QStringLiteral("db"));
    ASSERT_EQ(test::host({QStringLiteral("init-db"), QStringLiteral("--db"), db}).exitCode, 0);
    // All moments go into one INSERT, joined by UNION ALL. arg() replaces both places of %2, so a
    // row holds the moment twice: as a date in DATA and as text in CARACTER, which the query below
    // parses again.
    QStringList selects;
    for (int i = 0; i < kCount; ++i)
        selects << QStringLiteral("SELECT 60, %1, TO_DATE('%2', 'DD/MM/YYYY HH24:MI:SS'), '%2' FROM DUAL")
                       .arg(i)
                       .arg(kMoments[i].full());
    const test::HostRun seeded = test::host({QStringLiteral("sql"), QStringLiteral("--db"), db,
                                             QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO, DATA, "
                                                            "CARACTER) ")
                                                 + selects.join(QStringLiteral(" UNION ALL "))});
    ASSERT_EQ(seeded.exitCode, 0) << seeded.err.toStdString();

    // Covers the stored date as it is shown, as SQL formats it, cut to its day, as a fraction of a
    // day, and parsed from text. The order by NUMERO is what lets output row i + 1 be compared
    // with moment i.
    const QString select = QStringLiteral(
        "SELECT NUMERO, DATA, TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS') T, TRUNC(DATA) D, DATA - TRUNC(DATA) F, "
        "TO_DATE(CARACTER, 'DD/MM/YYYY HH24:MI:SS') L FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 60 ORDER BY NUMERO");
    std::vector<test::HostCall> calls;
    for (const char *zone : kZones) {
        // TZ with no equals sign stands for the zone that leaves the variable unset.
        const QString tz = *zone ? QStringLiteral("TZ=") + QLatin1String(zone) : QStringLiteral("TZ");
        // The sql calls take the first eight places and the proforma calls the next eight. The
        // results are read by the same positions: runs[z] for sql and runs[8 + z] for proforma.
        calls.push_back({{QStringLiteral("sql"), QStringLiteral("--db"), db, select}, {tz}});
    }
    // One folder per zone for the proformas: each run saves proforma 1000.
    for (std::size_t z = 0; z < std::size(kZones); ++z) {
        const QString copy = dir.filePath(QStringLiteral("db%1").arg(z));
        // Copied before any of the zone runs start, so no process has the database open meanwhile.
        // The sql runs can share `db` because they only select.
        copyFolder(db, copy);
        const QString file = dir.filePath(QStringLiteral("typed%1.txt").arg(z));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nset cxDBDateEdit1 %1\nclick B_Grava\nclick B_Sair\n")
                    .arg(kMoments[z].dmy())
                    .toUtf8());
        // Closing writes out the buffered script, so the process started later finds the whole
        // file.
        f.close();
        // The new call, with its copy of the environment, is built before push_back can move the
        // vector's elements, so reading calls[z] here is valid.
        calls.push_back({{QStringLiteral("proforma"), QStringLiteral("--db"), copy, QStringLiteral("--script"), file},
                         calls[z].environment});
    }
    // Returns the results of all sixteen runs. The saved proformas are read in a second batch,
    // because they exist only after this one.
    const std::vector<test::HostRun> runs = test::hostsAtOnce(calls);

    std::vector<test::HostCall> reads;
    for (std::size_t z = 0; z < std::size(kZones); ++z) {
        SCOPED_TRACE(std::string("zone '") + kZones[z] + "'");
        const test::HostRun &sql = runs[z];
        ASSERT_EQ(sql.exitCode, 0) << sql.err.toStdString();
        const QStringList out = lines(sql.out);
        // One heading line and one line per moment, 18 in all. It is an ASSERT because out.at()
        // below needs those lines to exist.
        ASSERT_EQ(out.size(), kCount + 1) << sql.out.toStdString();
        for (int i = 0; i < kCount; ++i) {
            const Moment &m = kMoments[i];
            SCOPED_TRACE(std::string("sql: ") + m.what);
            const QStringList cells = out.at(i + 1).split(QLatin1Char('\t'));
            ASSERT_EQ(cells.size(), 6);
            EXPECT_EQ(cells[1], m.full());
            EXPECT_EQ(cells[2], m.full());
            EXPECT_EQ(cells[3], m.dmy() + QStringLiteral(" 00:00:00"));
            // The day fraction is compared as a number, since its decimals may be rounded:
            // 23:59:59 is 86399 / 86400, about 0.999988. The tolerance of 1e-9 day is under a
            // tenth of a millisecond.
            EXPECT_NEAR(cells[4].toDouble(), (m.hour * 3600 + m.minute * 60 + m.second) / 86400.0, 1e-9);
            EXPECT_EQ(cells[5], m.full());
        }
        const test::HostRun &typed = runs[std::size(kZones) + z];
        EXPECT_EQ(typed.exitCode, 0) << typed.out.toStdString() << typed.err.toStdString();
        // Looks for a refusal in the output as well, apart from the exit code.
        EXPECT_FALSE(typed.out.contains(QStringLiteral("Operação não permitida"))) << typed.out.toStdString();
        // These reads set no zone of their own. TO_CHAR turns the date into text inside the query,
        // so what is compared is what was stored.
        reads.push_back({{QStringLiteral("sql"), QStringLiteral("--db"), dir.filePath(QStringLiteral("db%1").arg(z)),
                          QStringLiteral("SELECT TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI:SS') FROM VEXOR_VEN.PROFORMA "
                                         "WHERE ID_PROFORMA = 1000")},
                         {}});
    }
    const std::vector<test::HostRun> saved = test::hostsAtOnce(reads);
    for (std::size_t z = 0; z < std::size(kZones); ++z) {
        SCOPED_TRACE(std::string("proforma typed in zone '") + kZones[z] + "'");
        // Item 0 is the heading. value() gives an empty text when the row is missing, so a failed
        // read shows as a mismatch.
        EXPECT_EQ(lines(saved[z].out).value(1), kMoments[z].dmy() + QStringLiteral(" 00:00:00"));
    }
}

// A grid cell, a listing and a spreadsheet of a date-time column.
void DatesEverywhere::gridListingAndSpreadsheet(db::MemoryDataset &rows, db::DataSource &source, const QString &file)
{
    ui::DataSetModel model;
    model.setDataSource(&source);
    model.setColumns({QStringLiteral("MOMENTO")}, {QStringLiteral("Momento")});
    ASSERT_EQ(model.rowCount(), kCount);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(std::string("grid: ") + kMoments[i].what);
        EXPECT_EQ(model.data(model.index(i, 0)).toString(), kMoments[i].shown());
    }

    frame::TF_Listagem5 listing;
    listing.LogoSource = [] { return std::optional<QImage>(); };
    ui::TDBGrid grid;
    grid.setDataSource(&source);
    grid.Columns.Add(QStringLiteral("MOMENTO"))->setWidth(300);
    listing.CriaRelatorio(&grid);
    QStringList texts;
    // The rows may run over several pages, so the texts of all pages are gathered first.
    // contains() matches a whole text: "04/11/2018" is not satisfied by "04/11/2018 00:30:00", and
    // the midnight and half-past-midnight moments are told apart.
    const report::ReportDocument doc = listing.layout();
    for (int p = 0; p < int(doc.pages.size()); ++p)
        texts << doc.texts(p);
    for (const Moment &m : kMoments)
        EXPECT_TRUE(texts.contains(m.shown())) << "listing: " << m.what;

    auto *form = ui::Create<frame::TF_Print_Form5>();
    {
        // The answer No is queued before the export starts, and the scripted answers last for this
        // block alone.
        ui::ScriptedDialogs answers;
        answers.answer(ui::mrNo);
        form->exportar_excel2(&rows, file);
    }
    ui::Free(form);
    const QStringList cells = sheetColumnA(file);
    ASSERT_EQ(cells.size(), kCount);
    for (int i = 0; i < kCount; ++i) {
        // A date becomes a number from 1900 on, such as 45351.5 for 29/02/2024 12:00, compared to
        // within 1e-8 day, less than a millisecond. 30/12/1899 is still expected as
        // "text:30/12/1899".
        const Moment &m = kMoments[i];
        SCOPED_TRACE(std::string("spreadsheet: ") + m.what);
        // A spreadsheet date starts in 1900: earlier ones are their text.
        if (m.year < 1900)
            EXPECT_EQ(cells[i], QStringLiteral("text:") + m.shown());
        else
            EXPECT_NEAR(cells[i].toDouble(), m.serial(), 1e-8) << cells[i].toStdString();
    }
}

// Typing a date into a date edit and saving it; the edit shows a stored date-time's day.
void DatesEverywhere::typeAndSave()
{
    // This runs once per zone on the same connection, so the rows left by the previous zone are
    // removed first. Otherwise the query would return several rows per moment and fall out of step
    // with kMoments.
    exec(QStringLiteral("DELETE FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 61"));
    for (int i = 0; i < kCount; ++i)
        exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO, DATA) VALUES (61, %1, TO_DATE('%2', "
                            "'DD/MM/YYYY HH24:MI:SS'))")
                 .arg(i)
                 .arg(kMoments[i].full()));
    db::Query q;
    q.setConnection(&connection());
    q.SQL.Add(QStringLiteral("SELECT CHAVE, NUMERO, DATA FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 61 ORDER BY NUMERO"));
    db::UpdateSQL update;
    // The OLD_ parameters find the row by the key values it had when it was read; DATA carries the
    // new value.
    update.ModifySQL.Add(
        QStringLiteral("UPDATE VEXOR.CLAUSULA_IN SET DATA = :DATA WHERE CHAVE = :OLD_CHAVE AND NUMERO = :OLD_NUMERO"));
    q.setUpdateObject(&update);
    db::DataSource source;
    source.setDataSet(&q);
    // Declared after the query and the data source, so it is destroyed before them and does not
    // outlive what it is bound to.
    ui::TcxDBDateEdit edit;
    edit.setDataSource(&source);
    edit.setDataField(QStringLiteral("DATA"));
    q.Open();
    // The query and kMoments advance together, which relies on ORDER BY NUMERO and on the numbers
    // being the indexes.
    for (int i = 0; i < kCount; ++i, q.Next()) {
        const Moment &m = kMoments[i];
        SCOPED_TRACE(std::string("date edit: ") + m.what);
        EXPECT_EQ(edit.text(), m.dmy());
        // The order counts: the row goes into edit mode, the old text is cleared so that the keys
        // do not add to it, UpdateRecord hands the typed text to the field, and Post writes the
        // row.
        q.Edit();
        edit.clear();
        QTest::keyClicks(&edit, m.dmy());
        edit.UpdateRecord();
        q.Post();
        // Read back as text by a separate query, so the edit and its field play no part in the
        // check. Typing a day replaces the time too: 31/03/2024 01:30:00 becomes 31/03/2024
        // 00:00:00.
        EXPECT_EQ(scalar(QStringLiteral("SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS') FROM VEXOR.CLAUSULA_IN WHERE "
                                        "CHAVE = 61 AND NUMERO = %1")
                             .arg(i))
                      .toString(),
                  m.dmy() + QStringLiteral(" 00:00:00"));
    }
}

// The guides print the issue date of a date-time cell, the typed
// edit_data_emissao, or the clock's day (--today) at any time of that day;
// the listing's print date and the server's clock follow the clocks too.
void DatesEverywhere::printAndClock()
{
    // The server clock is moved through the Oracle dialect, so the connection must be using that
    // one.
    auto dialect = std::dynamic_pointer_cast<hostdb::OracleDialect>(connection().dialect());
    ASSERT_TRUE(dialect);
    for (const Moment &m : kMoments) {
        SCOPED_TRACE(m.what);
        // The date is given in the cell and not in the edit, so the guide has to take it from the
        // cell. print() works on the screen made last, and pages() then holds its output.
        makeScreen(plantScreen(m.full(), QString()));
        print(printing::ImprimeGuiaTransitoKestrana);
        EXPECT_EQ(guideDate(pages()), m.guide()) << "issue date of a screen file cell";

        // The date edit holds dates from 31/12/1899: earlier ones count as not typed,
        // and the issue date (the same day) prints.
        makeScreen(plantScreen(m.full(), m.dmy()));
        // Serial 1 is 31/12/1899. 04/11/2018 00:30 has a serial just above 43408 and floor()
        // leaves the day, 43408; 29/12/1899 06:00 is -1.25, below 1, so the edit is expected to
        // hold 0.
        EXPECT_EQ(screen().edit_data_emissao->Date(), m.serial() < 1 ? 0.0 : std::floor(m.serial()));
        print(printing::ImprimeGuiaTransitoQuendor);
        EXPECT_EQ(guideDate(pages()), m.guide()) << "typed edit_data_emissao";

        // --today: the chosen day keeps the clock's time of day.
        ui::SetClockOffset(ui::ClockOffsetForDay(m.date()));
        // The expected value is a whole number of days and is negative before 30/12/1899:
        // 01/01/0001 gives -693593.
        EXPECT_EQ(ui::Date(), double(QDate(1899, 12, 30).daysTo(m.date())));
        EXPECT_EQ(ui::SerialToDateTime(ui::Date()).date(), m.date());
        // Replaces the day offset above by one that also sets the time of day, so the guide below
        // prints at the moment's own hour.
        setClock(m);
        EXPECT_EQ(ui::SerialToDateTime(ui::Now()).toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                  m.date().toString(QStringLiteral("dd/MM/yyyy")) + m.time().toString(QStringLiteral(" hh:mm")));
        // Neither the cell nor the edit has a date now, so the clock is the one source left for
        // the printed day.
        makeScreen(plantScreen(QString(), QString()));
        print(printing::ImprimeGuiaTransitoQuendor);
        EXPECT_EQ(guideDate(pages()), m.guide()) << "the clock's day";

        frame::TF_Listagem5 listing;
        listing.LogoSource = [] { return std::optional<QImage>(); };
        // The grid has no columns or data: what is checked is the print date in the page's own
        // texts.
        ui::TDBGrid grid;
        listing.CriaRelatorio(&grid);
        const QStringList texts = listing.layout().texts(0);
        // The print date is the text right after its label. The first 16 characters are
        // "dd/MM/yyyy hh:mm", which leaves out seconds that may have moved on.
        const qsizetype at = texts.indexOf(QStringLiteral("Emissão:"));
        ASSERT_GE(at, 0);
        EXPECT_EQ(texts.value(at + 1).left(16), m.dmy() + m.time().toString(QStringLiteral(" hh:mm")));
        // The module's clock goes back to normal before the server's is moved, so the next check
        // depends on the dialect's offset and the next moment starts without one.
        ui::SetClockOffset(0);

        // The server's clock moved by an offset (proforma --server-offset).
        dialect->setClockOffset(QDateTime(m.date(), m.time(), Qt::UTC).toMSecsSinceEpoch()
                                - db::wallClockNow().toMSecsSinceEpoch());
        EXPECT_EQ(frame::DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                  m.date().toString(QStringLiteral("dd/MM/yyyy")) + m.time().toString(QStringLiteral(" hh:mm")));
        // Cleared again so that the following moments and zones start from the real server time.
        dialect->setClockOffset(0);
    }
}

TEST_F(DatesEverywhere, EveryPathKeepsTheWallClockInEveryZone)
{
    // Created before the first zone switch, so what it saves is the TZ the test was started with.
    ZoneScope restore;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        SCOPED_TRACE("vexor-host sql and proforma");
        // Comes before the in-process switching; the child processes get their zones through the
        // calls.
        runHostCommands(dir);
    }

    // Filled once, before the loop, so that all zones read the same stored values and a difference
    // can only come from reading or showing them.
    db::MemoryDataset rows;
    rows.FieldDefs = {{QStringLiteral("MOMENTO"), db::ftDateTime, 0}};
    rows.CreateDataSet();
    for (const Moment &m : kMoments) {
        rows.Append();
        // The UTC label keeps the wall-clock numbers. With local time, a moment in a skipped hour
        // would not exist in that zone and could be moved.
        rows.Fields[0]->setAsDateTime(QDateTime(m.date(), m.time(), Qt::UTC));
        rows.Post();
    }
    db::DataSource source;
    source.setDataSet(&rows);

    for (const char *zone : kZones) {
        SCOPED_TRACE(std::string("zone '") + zone + "'");
        // Has to come before the three helpers, which run in this process and take their zone from
        // TZ.
        ZoneScope::use(zone);
        // All zones use the same file name, so the export writes over the previous zone's sheet.
        gridListingAndSpreadsheet(rows, source, dir.filePath(QStringLiteral("sheet.xlsx")));
        typeAndSave();
        printAndClock();
    }
}

} // namespace

} // namespace vexor::printingtest
