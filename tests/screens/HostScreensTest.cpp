// vexor-host search, error and screen end to end: the module loaded with
// dlopen, the screens driven by the runner's script, on a demo database.
#include "../common/HostRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

using vexor::test::HostRun;
using vexor::test::host;

// Runs the vexor-host program as a child process on one demo database that is created once and
// then shared by the tests of the suite. A test hands a command and a script to screen(), or bare
// arguments to host(), and judges the run by its exit code, its output text and the files left on
// disk. Since the database outlives a single test, whatever a command saves is seen by the tests
// that follow. Files the tests write also go under the shared temporary folder, so a test that
// lists a folder makes its own subfolder first.
class HostScreens : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Must come before init-db, because dbDir() builds its path from this object.
        dir = new QTemporaryDir;
        // Called through host() and not screen(), as no script belongs to it. The database is
        // built here once, so the commands in the tests find their rows without creating them.
        const HostRun r = host({QStringLiteral("init-db"), QStringLiteral("--db"), dbDir()});
        // A failure here carries the program's error text, which tells a broken set-up apart from
        // a broken screen.
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the folder from disk, with the database, the
        // scripts and the outputs in it. A test that needs its files looked at afterwards has to
        // copy them out before this point.
        delete dir;
        dir = nullptr;
    }
    // Dereferences dir, so it works only between SetUpTestSuite and TearDownTestSuite. That is why
    // the shared constants further down hold no database path and the tests add it at run time.
    static QString dbDir() { return dir->filePath(QStringLiteral("db")); }
    // Builds the command line as command, --db, folder, then --script and its path, then args. For
    // example screen("screen", {"single"}, "read Nada\n") runs: screen --db <dir>/db --script
    // <dir>/script.txt single. It waits for the program to end and returns its exit code and both
    // output texts.
    static HostRun screen(const QString &command, QStringList args, const QString &script = {})
    {
        QStringList all{command, QStringLiteral("--db"), dbDir()};
        // An empty script leaves the --script option out altogether. A test that wants the option
        // present but no step done passes a script holding just a comment line.
        if (!script.isEmpty()) {
            // The same file name serves all calls, so a script lives until the next call
            // overwrites it. Two runs at the same time in one folder would read each other's
            // steps.
            const QString path = dir->filePath(QStringLiteral("script.txt"));
            QFile f(path);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            // Scripts travel as UTF-8, which the cases with accents, Japanese text and an emoji
            // depend on.
            f.write(script.toUtf8());
            // Closing flushes the buffered text to disk before the program is started to read it.
            f.close();
            all << QStringLiteral("--script") << path;
        }
        // args come last, so a statement or a screen name follows the options added here.
        return host(all + args);
    }
    static QTemporaryDir *dir;
};
// Null until SetUpTestSuite runs and again after TearDownTestSuite.
QTemporaryDir *HostScreens::dir = nullptr;

// ORDER BY 1 sorts by the customer code, which gives the row numbers used by the pick steps a
// fixed meaning: row 3 is the customer with code 12.
const QString kClientes = QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE ORDER BY 1");
// Arguments shared by the notify cases. They are kept apart from the statement constant because
// that command is given a table and an entity number instead of a SELECT.
const QStringList kComposer{QStringLiteral("--process"), QStringLiteral("1"), QStringLiteral("--company"), QStringLiteral("1"),
                            QStringLiteral("--table"), QStringLiteral("VEXOR_FIN.CLIENTE"), QStringLiteral("--entities"),
                            QStringLiteral("9083")};

// Covers the ways to reach a row: by its number, by a typed word that becomes a condition in the
// statement, and by a word bound to a :WordSearch parameter that the statement already holds.
TEST_F(HostScreens, SearchPicksARowOrFindsOneByItsApostrophe)
{
    HostRun r = screen(QStringLiteral("search"), {QStringLiteral("--field"), QStringLiteral("2"), kClientes},
                   QStringLiteral("pick 3\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The result is the first column of the picked row, although --field 2 points the search at
    // the second one. Modal line and result are matched as one string, so they must follow each
    // other directly.
    EXPECT_TRUE(r.out.contains(QStringLiteral("modal: TF_PesquisaGlobal5 \"Pesquisa \" -> OK\nresult: 12\n")))
        << r.out.toStdString();

    // The typed d'avila has to arrive in the SQL as '%D''AVILA%': put in upper case to match
    // Upper(), and with its apostrophe doubled so that it does not end the literal early. The row
    // found, code 41, proves that the statement also ran.
    r = screen(QStringLiteral("search"), {QStringLiteral("--field"), QStringLiteral("2"), QStringLiteral("--show-sql"), kClientes},
               QStringLiteral("set Word_Search d'avila\nkey Word_Search Enter\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("result: 41\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("[4] WHERE Upper(\"RAZAO_SOCIAL\") LIKE '%D''AVILA%' "))) << r.out.toStdString();

    // The steps depend on their order: Enter runs the search for the typed word, and pick 1 then
    // means the first row of the filtered list, not of the whole table.
    r = screen(QStringLiteral("search"),
               {QStringLiteral("--dialog"), QStringLiteral("1"), QStringLiteral("--result"), QStringLiteral("2"),
                QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY 1")},
               QStringLiteral("set Word_Search estrela\nkey Word_Search Enter\npick 1\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("results: 59 | SUPERMERCADOS ESTRELA GUIA LTDA\n"))) << r.out.toStdString();
    // a row the dialog does not have
    r = screen(QStringLiteral("search"), {kClientes}, QStringLiteral("pick 500\n"));
    // Exit code 4 marks a script step that could not be carried out. The message names the line
    // and the step, so a long script can be corrected without guessing.
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_TRUE(r.err.contains(QStringLiteral("script line 1 (pick)"))) << r.err.toStdString();
}

// Chooses with Enter in the grid instead of a pick step, and expects both output lines: "result:"
// holds column 2 alone, as --result 2 asks, while "results:" holds the code and the name joined by
// " | ".
TEST_F(HostScreens, Dialog1PrintsEveryColumnOfThePick)
{
    const HostRun r = screen(QStringLiteral("search"),
                         {QStringLiteral("--dialog"), QStringLiteral("1"), QStringLiteral("--result"), QStringLiteral("2"),
                          QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY 1")},
                         QStringLiteral("set Word_Search estrela\nkey Word_Search Enter\nkey DBGrid1 Enter\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("result: SUPERMERCADOS ESTRELA GUIA LTDA\nresults: 59 | SUPERMERCADOS ESTRELA GUIA LTDA\n")))
        << r.out.toStdString();
}

// Follows an Oracle message to the wording shown to the user, then checks that the dialog for
// pending inconsistencies leaves its table empty. No script is given, so the dialogs are expected
// to end by themselves with Cancel.
TEST_F(HostScreens, ErrorShowsTheWordingCopiesAndClearsInconsistencies)
{
    HostRun r = host({QStringLiteral("error"), QStringLiteral("--db"), dbDir(), QStringLiteral("--copy"),
                  QStringLiteral("ORA-00001: unique constraint (VEXOR.PK) violated")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The clipboard text is printed on one line with its line breaks spelled out, so the expected
    // string has a literal backslash-r backslash-n inside it and a real newline only at the end of
    // an output line. The friendly wording comes first and the untouched ORA text after it.
    EXPECT_TRUE(r.out.contains(QStringLiteral(
        "clipboard: ****** Mensagem Exibida ******\\r\\nRegistro já cadastrado.\\r\\n\\r\\n\\r\\n****** Mensagem Técnica "
        "******\\r\\nORA-00001: unique constraint (VEXOR.PK) violated\\r\\n\nmodal: TF_Erro \"Mensagem\" -> Cancel\n")))
        << r.out.toStdString();

    r = host({QStringLiteral("error"), QStringLiteral("--db"), dbDir(), QStringLiteral("--pending"), QStringLiteral("3"),
              QStringLiteral("ORA-20100: falha CTB_ONLINE")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Compared as a whole and not with contains(), so an additional error dialog or message in the
    // output would fail the test.
    EXPECT_EQ(r.out, QStringLiteral("modal: TF_ProcessarContabilizacaoInconsistencia \"Inconsistências Contábeis\" -> Cancel\n"));
    // Asked by a separate run of the program after the dialog's run has ended, so the zero comes
    // from what the database kept and not from the state of a screen. The output is the column
    // name on one line and its value on the next.
    r = host({QStringLiteral("sql"), QStringLiteral("--db"), dbDir(),
              QStringLiteral("SELECT COUNT(*) N FROM VEXOR_FIS.INCONSISTENCIA_CONTABILIZACAO")});
    EXPECT_EQ(r.out, QStringLiteral("N\n0\n"));
}

TEST_F(HostScreens, BaseScreensRunTheirScripts)
{
    // The type step names no control and its X is expected under CIDADE, not appended to NOME. So
    // the set step has to leave edNome when it is done, and the typing lands in the next field.
    HostRun r = screen(QStringLiteral("screen"), {QStringLiteral("filter5")},
                   QStringLiteral("set edNome ACOUGUE NOVO\ntype X\nclick SpeedButton2\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("result: OK\nNOME=ACOUGUE NOVO\nCIDADE=X\n"))) << r.out.toStdString();

    // The title step has to sort by name before b_detalhe shows the current customer, and Esc
    // closes the screen at the end. --show-sql and --controls add the ORDER BY line and the
    // control states that are checked below.
    r = screen(QStringLiteral("screen"), {QStringLiteral("consult"), QStringLiteral("--show-sql"), QStringLiteral("--controls")},
               QStringLiteral("title RAZAO_SOCIAL\nclick b_detalhe\nkey - Esc\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Information: ACOUGUE D'AVILA LTDA\n"))) << r.out.toStdString();
    // Enabled and visible are reported separately, so a hidden button can still be listed as
    // enabled.
    EXPECT_TRUE(r.out.contains(QStringLiteral("control: b_grafico enabled=1 visible=0\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("[3] ORDER BY \"RAZAO_SOCIAL\"\n"))) << r.out.toStdString();
}

// Keeps the exit codes apart: 2 for arguments that make no sense, 4 for a script step that fails,
// 1 for a statement the database refuses. Callers can tell from the number alone whose mistake it
// was.
TEST_F(HostScreens, BadArgumentsExit2AndAStepThatCannotRunExits4)
{
    // The three calls cover a dialog number that is not accepted, a search without a statement and
    // a screen name that does not exist.
    EXPECT_EQ(host({QStringLiteral("search"), QStringLiteral("--db"), dbDir(), QStringLiteral("--dialog"), QStringLiteral("7"), kClientes}).exitCode, 2);
    EXPECT_EQ(host({QStringLiteral("search"), QStringLiteral("--db"), dbDir()}).exitCode, 2);
    EXPECT_EQ(host({QStringLiteral("screen"), QStringLiteral("--db"), dbDir(), QStringLiteral("nenhuma")}).exitCode, 2);
    const HostRun r = screen(QStringLiteral("screen"), {QStringLiteral("single")}, QStringLiteral("# comment\n\nclick Nada\n"));
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_TRUE(r.err.contains(QStringLiteral("script line 3"))) << r.err.toStdString();
    // A step word that is not known gives the same exit code as a known step that fails, with its
    // own message naming the word.
    const HostRun unreadable = screen(QStringLiteral("screen"), {QStringLiteral("single")}, QStringLiteral("press B_Sair\n"));
    EXPECT_EQ(unreadable.exitCode, 4);
    EXPECT_TRUE(unreadable.err.contains(QStringLiteral("script line 1: unknown step 'press'"))) << unreadable.err.toStdString();
    // a refused statement reaches the caller before anything shows
    const HostRun refused = host({QStringLiteral("search"), QStringLiteral("--db"), dbDir(), QStringLiteral("SELECT X FROM NADA")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_FALSE(refused.out.contains(QStringLiteral("modal:")));
}

// A table of runs that mixes dialogs refusing to close, text outside ASCII and steps with bad
// input. Each entry is one run of the program through screen(), and the loop at the end applies
// the same checks to them.
TEST_F(HostScreens, TheRunnerPrintsWhatTheScreensShowAndEndsOnBadInput)
{
    // The unit is 20 characters long including its final space, and 20 times 5000 gives the
    // 100,000. The script step loses the very last space, which is why the expected output uses
    // longText.trimmed().
    const QString longText = QStringLiteral("Açougue São João 東京 ").repeated(5000); // 100,000 characters
    // out and err are pieces that must occur in the output, not the whole of it. An empty one
    // checks nothing, because contains() finds an empty string in any text.
    struct Case {
        QString command;
        QStringList args;
        QString script;
        int exitCode;
        QString out, err;
    };
    // The entry that searches for São expects '%SãO%': the upper-casing of the typed word changes
    // the ASCII letters and leaves the accented one as it was typed. The d'Ávila entry adds an
    // emoji, which takes two UTF-16 units and must come back undivided.
    const Case cases[] = {
        // a field check raises on close: asked once, the window named
        {QStringLiteral("screen"), {QStringLiteral("browse")}, QStringLiteral("click B_Novo\n"), 4,
         QStringLiteral("Error: Informe a razão social do cliente!\nmodal: TF_Erro \"Mensagem\" -> Cancel\n"
                        "modal: TF_DetailGrid5 \"Cliente\" -> Cancel\n"),
         QStringLiteral("TF_DetailGrid5 \"Cliente\" refuses to close")},
        // the question on close answered as Esc would: asked once
        {QStringLiteral("screen"), {QStringLiteral("browse")}, QStringLiteral("click B_Novo\nset edRazaoSocial X\n"), 4,
         QStringLiteral("Confirmation: Dados alterados. Deseja gravar o registro?\nmodal: TF_DetailGrid5"),
         QStringLiteral("TF_DetailGrid5 \"Cliente\" refuses to close")},
        {QStringLiteral("error"), {QStringLiteral("ORA-00001: unique constraint (VEXOR.PK) violated")}, {}, 0,
         QStringLiteral("Error: Registro já cadastrado.\nmodal: TF_Erro \"Mensagem\" -> Cancel\n"), {}},
        {QStringLiteral("search"), {QStringLiteral("--field"), QStringLiteral("2"), QStringLiteral("--show-sql"), kClientes},
         QStringLiteral("set Word_Search São\nkey Word_Search Enter\n"), 0,
         QStringLiteral("[4] WHERE Upper(\"RAZAO_SOCIAL\") LIKE '%SãO%' \n"), {}},
        {QStringLiteral("screen"), {QStringLiteral("single")},
         QStringLiteral("set Edit1 d'Ávila 😀\nread Edit1\nread B_Sair\nset Memo1 ") + longText + QStringLiteral("\nread Memo1\n"), 0,
         QStringLiteral("text: Edit1 d'Ávila 😀\ntext: B_Sair Sair\ntext: Memo1 ") + longText.trimmed() + QLatin1Char('\n'), {}},
        {QStringLiteral("screen"), {QStringLiteral("single")}, QStringLiteral("read Nada\n"), 4, {},
         QStringLiteral("script line 1 (read): no control 'Nada' on TF_DemoSingle")},
        {QStringLiteral("screen"), {QStringLiteral("single")}, QStringLiteral("set Edit1 a\tb\n"), 4, {},
         QStringLiteral("script line 1 (set): the text holds the control character U+0009")},
    };
    for (const Case &c : cases) {
        // Cut to 60 characters because one script carries the 100,000 character text, which would
        // bury the message of a failure. The output is cut to 2000 below for the same reason.
        SCOPED_TRACE(c.script.left(60).toStdString());
        const HostRun r = screen(c.command, c.args, c.script);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.out)) << r.out.left(2000).toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        // A dialog that refuses to close could raise its error again at every attempt to close it.
        // Counting the error dialogs catches such a loop, which the contains() checks would let
        // pass.
        EXPECT_LE(r.out.count(QStringLiteral("modal: TF_Erro")), 1); // never asked again
    }
}

// Returns a marker for a file that cannot be opened, so a comparison fails with a readable value
// and an absent file is not mistaken for an empty one.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves just this helper, so the
// calling test goes on with the failure recorded. The QFile closes at the end of the function, so
// the content is on disk before a program is started.
void writeBytes(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// Every file a screen command writes lands whole; one that cannot be
// written is named with the system's reason and the command exits 1.
TEST_F(HostScreens, EveryOutputLandsWholeOrTheCommandExits1NamingTheFile)
{
    const QString out = dir->filePath(QStringLiteral("outputs"));
    // Creates the outputs folder but not the "missing" one below it, so the failing cases meet an
    // absent parent folder.
    ASSERT_TRUE(QDir().mkpath(out));
    const QString missing = out + QStringLiteral("/missing/cargas");
    // The reason is taken from the system for ENOENT instead of being spelled out, so the test
    // does not depend on the wording of one C library.
    const QString noFolder = QString::fromLocal8Bit(std::strerror(ENOENT));
    // named is the file the message must mention, which can differ from the path in args: an
    // export to PDF adds its ending, so .../missing/cargas is reported as .../missing/cargas.pdf.
    // The other two report the path as it was given.
    const struct {
        const char *what;
        QString command;
        QStringList args;
        QString named;
    } failing[] = {
        {"export to Excel", QStringLiteral("export"),
         {QStringLiteral("--format"), QStringLiteral("Excel"), QStringLiteral("--path"), missing, kClientes}, missing},
        {"export to PDF", QStringLiteral("export"),
         {QStringLiteral("--format"), QStringLiteral("PDF"), QStringLiteral("--path"), missing, kClientes},
         missing + QStringLiteral(".pdf")},
        {"listing --pdf", QStringLiteral("listing"), {QStringLiteral("--pdf"), missing, kClientes}, missing},
    };
    for (const auto &c : failing) {
        SCOPED_TRACE(c.what);
        // The comment line keeps the script from being empty, so --script is passed though no step
        // is done.
        const HostRun r = screen(c.command, c.args, QStringLiteral("# nothing\n"));
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        // Exactly one mention is wanted: zero means the file or the reason was left out, two that
        // the same failure was reported twice.
        EXPECT_EQ(r.err.count(QStringLiteral("cannot write %1: %2").arg(c.named, noFolder)), 1) << r.err.toStdString();
        // The program must not help itself by creating the absent folder.
        EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/missing")));
    }

    // Over an old file: the new workbook replaces it whole, the mode kept, nothing else left.
    const QString cargas = out + QStringLiteral("/cargas.xlsx");
    // The old content does not begin with PK, so the check below cannot be met by a file that was
    // left as it was.
    writeBytes(cargas, "old workbook");
    // Mode 0600 is narrower than what a newly created file usually gets. A replacement that does
    // not carry the old mode over would therefore show up in the stat check.
    ASSERT_EQ(::chmod(cargas.toLocal8Bit().constData(), 0600), 0);
    // The file is expected to be replaced although the script answers No, so that answer belongs
    // to some question other than whether to overwrite.
    const HostRun r = screen(QStringLiteral("export"),
                             {QStringLiteral("--format"), QStringLiteral("Excel"), QStringLiteral("--path"), cargas, kClientes},
                             QStringLiteral("answer No\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A workbook in xlsx format is a zip archive, and those begin with the letters PK.
    EXPECT_TRUE(bytesOf(cargas).startsWith("PK")) << bytesOf(cargas).left(20).toStdString();
    struct stat st;
    ASSERT_EQ(::stat(cargas.toLocal8Bit().constData(), &st), 0);
    // The mask drops the file type bits of st_mode and keeps the permissions with the setuid,
    // setgid and sticky bits, so the comparison is with plain 0600.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // Hidden files are listed too, because a temporary file left beside the target may have a name
    // starting with a dot. The exact list also shows that the failing cases above left no file
    // here.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cargas.xlsx")});
}

// Under a file-size limit every kind of output (in memory first or not)
// fails whole: exit 1 naming the file and the system's reason, the old file
// kept, nothing hidden left beside it.
TEST_F(HostScreens, AnOutputOverTheFileSizeLimitExits1NamingTheFileAndTheReason)
{
    const QString out = dir->filePath(QStringLiteral("limited"));
    ASSERT_TRUE(QDir().mkpath(out));
    // Takes all columns, which makes for a larger output than the two columns of kClientes. The
    // cases need outputs that pass the limit.
    const QString all = QStringLiteral("SELECT * FROM VEXOR_FIN.CLIENTE");
    // EFBIG is the error a write gets when it would take a file past the size limit of the
    // process.
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    // args starts with the command itself, unlike in the other tables, since this test builds the
    // whole command line. target is the file that ends up on disk: the export to PDF is given
    // .../c and writes .../c.pdf.
    const struct {
        const char *what;
        QStringList args;
        QString script;
        QString target;
    } cases[] = {
        {"export to Excel", {QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("Excel"),
                             QStringLiteral("--path"), out + QStringLiteral("/c.xlsx"), all},
         QStringLiteral("answer No\n"), out + QStringLiteral("/c.xlsx")},
        {"export to PDF", {QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("PDF"),
                           QStringLiteral("--path"), out + QStringLiteral("/c"), all},
         QStringLiteral("# nothing\n"), out + QStringLiteral("/c.pdf")},
        {"listing --pdf", {QStringLiteral("listing"), QStringLiteral("--pdf"), out + QStringLiteral("/l.pdf"), all},
         QStringLiteral("# nothing\n"), out + QStringLiteral("/l.pdf")},
        {"listing --print-to", {QStringLiteral("listing"), QStringLiteral("--print-to"), out + QStringLiteral("/p.pdf"), all},
         QStringLiteral("key - Ctrl+P\n"), out + QStringLiteral("/p.pdf")},
        {"screen report --print-to", {QStringLiteral("screen"), QStringLiteral("report"), QStringLiteral("--print-to"),
                                      out + QStringLiteral("/s.pdf")},
         QStringLiteral("click B_Imprime\n"), out + QStringLiteral("/s.pdf")},
        {"a shot", {QStringLiteral("screen"), QStringLiteral("single")},
         QStringLiteral("shot %1\n").arg(out + QStringLiteral("/s.png")), out + QStringLiteral("/s.png")},
    };
    for (const auto &c : cases) {
        // contains() on a list compares whole entries and minds the case, so this matches the
        // "PDF" after --format but not the option --pdf. The listing cases therefore do start with
        // an old file.
        SCOPED_TRACE(c.what);
        // (An export to PDF over a file asks first; it gets a new file.)
        const bool hadOld = !c.args.contains(QStringLiteral("PDF"));
        if (hadOld)
            writeBytes(c.target, "old");
        // Written here and not by screen(), because screen() has no way to pass the size limit on
        // to host().
        const QString script = dir->filePath(QStringLiteral("limited.txt"));
        writeBytes(script, c.script.toUtf8());
        QStringList args = c.args;
        // The pair goes in after the command, or after the screen's name for the screen command:
        // "export --db <folder> --format ..." but "screen report --db <folder> --print-to ...".
        // The second insert is one place further because the first has moved the rest along.
        args.insert(1 + (args.at(0) == QStringLiteral("screen") ? 1 : 0), QStringLiteral("--db"));
        args.insert(2 + (args.at(0) == QStringLiteral("screen") ? 1 : 0), dbDir());
        args << QStringLiteral("--script") << script;
        // 8192 is the size limit for this run. An output that stays below it would be written
        // normally and the case would fail, so a much smaller demo table would need a lower
        // number.
        const HostRun r = host(args, 8192);
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("cannot write %1: ").arg(c.target))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(tooLarge)) << r.err.toStdString();
        // Keeping the old file means its bytes are unchanged. Where there was none, not even a
        // partial new file may remain.
        if (hadOld)
            EXPECT_EQ(bytesOf(c.target), QByteArray("old"));
        else
            EXPECT_FALSE(QFileInfo::exists(c.target));
        // Looks only for names starting with a dot, because the old files of earlier cases still
        // lie in this folder and an exact list would change from case to case.
        for (const QString &name : QDir(out).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
    }
}

// A shot step naming a kind of file no picture is written as, or a file of
// the database folder, is the script's mistake (exit 4, the file left as it
// was); a folder that does not exist is the system's (exit 1).
TEST_F(HostScreens, ShotStepsLandWholeOrLeaveTheFileAlone)
{
    const QString out = dir->filePath(QStringLiteral("shots"));
    ASSERT_TRUE(QDir().mkpath(out));
    const QString notes = out + QStringLiteral("/notes.txt");
    writeBytes(notes, "keep these notes");
    // Stands for a file that exists and is in use by the program, so a shot written over it would
    // damage the database the other tests share.
    const QString dbFile = dbDir() + QStringLiteral("/VEXOR_FRO.db");
    // Read before the loop, to be compared with the bytes after all the shots have been tried.
    const QByteArray dbBefore = bytesOf(dbFile);
    // The exit code separates a target that the script should not have named (4) from a valid
    // target the system cannot write (1). The successful case has an empty message, which matches
    // any error text.
    const struct {
        const char *what;
        QString target;
        int exitCode;
        QString message;
    } cases[] = {
        {"a text file", notes, 4, QStringLiteral("script line 1 (shot): %1: no picture is written as a '.txt' file").arg(notes)},
        {"a database file", dbFile, 4, QStringLiteral("script line 1 (shot): %1 is inside the database folder").arg(dbFile)},
        {"no such folder", out + QStringLiteral("/missing/s.png"), 1,
         QStringLiteral("script line 1 (shot): cannot write %1/missing/s.png: %2")
             .arg(out, QString::fromLocal8Bit(std::strerror(ENOENT)))},
        {"a picture", out + QStringLiteral("/s.png"), 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const HostRun r = screen(QStringLiteral("screen"), {QStringLiteral("single")},
                                 QStringLiteral("shot %1\n").arg(c.target));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    EXPECT_EQ(bytesOf(notes), QByteArray("keep these notes"));
    EXPECT_EQ(bytesOf(dbFile), dbBefore);
    // A PNG file starts with the byte 0x89 and the letters PNG. The hex escape stops at the P
    // because that is no hex digit; a letter from A to F in that place would be read as part of
    // the number.
    EXPECT_TRUE(bytesOf(out + QStringLiteral("/s.png")).startsWith("\x89PNG"));
    // The parentheses around the list are needed: the macro would otherwise split its arguments at
    // the comma between the braces. The list shows that the refused and failed shots left nothing
    // behind, hidden files included.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("notes.txt"), QStringLiteral("s.png")}));
}

// The control bytes of a script line are shown escaped, never sent to the terminal.
TEST_F(HostScreens, ControlBytesOfAScriptLineAreShownEscaped)
{
    // The bytes sit in the name of a control here and in the step word itself in the second run,
    // since the two are reported by different messages and both have to escape them.
    const HostRun r = screen(QStringLiteral("screen"), {QStringLiteral("single")},
                             QStringLiteral("click \x1b[2J\x07Nada\n"));
    EXPECT_EQ(r.exitCode, 4);
    // The expected text has a written-out backslash, x and two digits in place of the byte. The
    // two checks after it make sure that the raw byte is not printed as well.
    EXPECT_TRUE(r.err.contains(QStringLiteral("no control '\\x1b[2J\\x07Nada'"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QChar(0x1b)));
    EXPECT_FALSE(r.err.contains(QChar(0x07)));
    const HostRun verb = screen(QStringLiteral("screen"), {QStringLiteral("single")}, QStringLiteral("\x1b]0;x\x07\n"));
    EXPECT_EQ(verb.exitCode, 4);
    EXPECT_TRUE(verb.err.contains(QStringLiteral("unknown step '\\x1b]0;x\\x07'"))) << verb.err.toStdString();
    EXPECT_FALSE(verb.err.contains(QChar(0x1b)));
}

// A relative or unusable TMPDIR is never used: nothing is made in the
// working folder, nor a runtime folder at the root.
TEST_F(HostScreens, ARelativeOrUnusableTemporaryFolderIsNotUsed)
{
    const QString work = dir->filePath(QStringLiteral("work"));
    // The folder holds just "sub", so anything else found in it later was made by the program.
    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/sub")));
    // Qt falls back to a folder named runtime-<user> below the temporary folder when
    // XDG_RUNTIME_DIR is not set. With an empty temporary path that name would land directly at
    // the root.
    const QString atRoot = QStringLiteral("/runtime-") + QString::fromLocal8Bit(qgetenv("USER").isEmpty() ? "root" : qgetenv("USER"));
    // A folder that was there before the test proves nothing about the program, so the check at
    // the end is skipped in that case.
    const bool rootHadOne = QFileInfo::exists(atRoot);
    // "." and "sub" are relative and do exist from the working folder, so they would be usable if
    // they were accepted. The third is absolute but absent, and the last sets the variable to an
    // empty text, which is not the same as leaving it unset.
    for (const char *tmp : {".", "sub", "/nonexistent/tmp", ""}) {
        SCOPED_TRACE(tmp);
        // Started directly because the run needs its own environment and working folder, which the
        // other tests do not set.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Lets Qt run without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TMPDIR"), QLatin1String(tmp));
        // Without this an inherited runtime folder would be used and the fallback below the
        // temporary folder would not be tried.
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work);
        // QStringLiteral takes only a string literal, so the build has to define VEXOR_HOST_BINARY
        // with its quotes. /dev/null serves as a script without steps.
        p.start(QStringLiteral(VEXOR_HOST_BINARY),
                {QStringLiteral("listing"), QStringLiteral("--db"), dbDir(), QStringLiteral("--script"),
                 QStringLiteral("/dev/null"), kClientes});
        // The wait is two minutes, given in milliseconds. On a timeout the test ends here, since
        // the exit code of a process still running would mean nothing.
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // The "." and ".." entries are left out because Qt would otherwise list them with the
        // hidden ones. "sub" gets a listing of its own below, for the case where TMPDIR names it.
        EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"sub"});
        EXPECT_EQ(QDir(work + QStringLiteral("/sub")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
        if (!rootHadOne) {
            EXPECT_FALSE(QFileInfo::exists(atRoot));
        }
    }
}

// Steps act only where a person could act: a control hidden (a dialog not
// shown, a tab not selected), disabled or read-only is refused, naming it, and
// a grid cell is ticked or typed as a person does; `read` reads any control.
// A line edit that keeps less than was typed says so.
TEST_F(HostScreens, StepsReachOnlyWhatAPersonCouldReach)
{
    // Longer than the 32767 characters that Edit1 holds. The case expects exit 0, the first 32767
    // characters in the edit and a note on the error output, so a shortened text is reported but
    // does not stop the script.
    const QString tooLong(40000, QLatin1Char('b'));
    // Fields as in the table of the test above: script is run by command with args, and the rest
    // says what must come of it.
    struct Case {
        QString command;
        QStringList args;
        QString script;
        int exitCode;
        // Where an out text spans several lines, they must appear in that order with nothing
        // between them. This is how the cases with two equal error lines tell a second check of
        // the text from a single one.
        QString out, err;
    } const cases[] = {
        {QStringLiteral("screen"), {QStringLiteral("browse")}, QStringLiteral("set edRazaoSocial HACKED\n"), 4, {},
         QStringLiteral("script line 1 (set): 'edRazaoSocial' is hidden")},
        {QStringLiteral("screen"), {QStringLiteral("browse")}, QStringLiteral("read edRazaoSocial\n"), 0,
         QStringLiteral("text: edRazaoSocial "), {}},
        {QStringLiteral("search"), {kClientes}, QStringLiteral("set B_Localiza 1\n"), 4, {},
         QStringLiteral("script line 1 (set): 'B_Localiza' is disabled")},
        {QStringLiteral("screen"), {QStringLiteral("single")}, QStringLiteral("set Edit1 ") + tooLong + QStringLiteral("\nread Edit1\n"),
         0, QStringLiteral("text: Edit1 ") + tooLong.left(32767) + QLatin1Char('\n'),
         QStringLiteral("note: script line 1 (set): 'Edit1' holds at most 32767 characters: 32767 of the 40000 typed were kept")},
        // a field that may not change now (automatic numbering), a read-only edit
        {QStringLiteral("proforma"), {}, QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nset dbeNumProforma X\n"), 4, {},
         QStringLiteral("script line 4 (set): 'dbeNumProforma' is read-only")},
        {QStringLiteral("proforma"), {}, QStringLiteral("locate 1003\nclick B_Altera\nset dbeCustomersNumber X\n"), 4, {},
         QStringLiteral("script line 3 (set): 'dbeCustomersNumber' is read-only")},
        // grid cells: as a person fills them, never a column the grid keeps read-only or does not show
        {QStringLiteral("proforma"), {}, QStringLiteral("locate 1003\nclick B_Altera\ngrid DBGridProdutos 1 PESO_LIQUIDO 9\n"), 4, {},
         QStringLiteral("script line 3 (grid): the column 'PESO_LIQUIDO' of 'DBGridProdutos' is read-only")},
        {QStringLiteral("proforma"), {},
         QStringLiteral("locate 1003\nclick B_Altera\nclick B_Regularizar\ngrid cxGridProdutos 1 DESCRICAO_PRODUTO X\n"), 4, {},
         QStringLiteral("script line 4 (grid): the column 'DESCRICAO_PRODUTO' of 'cxGridProdutos' is read-only")},
        {QStringLiteral("proforma"), {},
         QStringLiteral("locate 1003\nclick B_Altera\nclick B_Regularizar\ngrid cxGridProdutos 1 CODIGO_PRODUTO 999\nread -\n"), 0,
         QStringLiteral("Error: Produto não localizado. Por favor verifique.\ntext: - 999\n"), {}},
        {QStringLiteral("notify"), kComposer, QStringLiteral("grid grdDestinatarioDBTableView1 1 RAZAO_SOCIAL X\n"), 4, {},
         QStringLiteral("script line 1 (grid): the column 'RAZAO_SOCIAL' of 'grdDestinatarioDBTableView1' is read-only")},
        {QStringLiteral("notify"), kComposer, QStringLiteral("grid grdDestinatarioDBTableView1 1 ID_ENTIDADE 1\n"), 4, {},
         QStringLiteral("script line 1 (grid): 'grdDestinatarioDBTableView1' shows no column 'ID_ENTIDADE'")},
        {QStringLiteral("notify"), kComposer,
         QStringLiteral("grid grdDestinatarioDBTableView1 1 SELECIONADO 0\nanswer Yes\nclick btnEnviar\n"), 0,
         QStringLiteral("Warning: ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.\n"), {}},
        {QStringLiteral("notify"), kComposer,
         QStringLiteral("grid grdDestinatarioDBTableView1 1 EMAIL a@example.com\nread grdDestinatarioDBTableView1\n"), 0,
         QStringLiteral("text: grdDestinatarioDBTableView1 a@example.com\n"), {}},
        // key reaches only what a person could: a control on a tab not selected, a hidden or disabled one
        {QStringLiteral("proforma"), {},
         QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nkey ckbConsignatarioDiferente Space\nkey ebtConsignatarioCodigo 5\n"
                        "key - 0\nkey - 6\nkey - Tab\nclick B_Grava\n"),
         4, {}, QStringLiteral("script line 4 (key): 'ckbConsignatarioDiferente' is hidden (or on a tab not selected)")},
        {QStringLiteral("proforma"), {}, QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nkey btnConsignatario Space\npick 1\nclick B_Grava\n"),
         4, {}, QStringLiteral("script line 4 (key): 'btnConsignatario' is hidden")},
        {QStringLiteral("search"), {QStringLiteral("--dialog"), QStringLiteral("1"), QStringLiteral("--single"), kClientes},
         QStringLiteral("key Word_Search Enter\n"), 4, {}, QStringLiteral("script line 1 (key): 'Word_Search' is hidden")},
        {QStringLiteral("search"), {kClientes}, QStringLiteral("key B_Localiza Space\n"), 4, {},
         QStringLiteral("script line 1 (key): 'B_Localiza' is disabled")},
        {QStringLiteral("proforma"), {}, QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nclick btnConsignatario\n"), 4, {},
         QStringLiteral("script line 4 (click): 'btnConsignatario' is hidden")},
        // a handler that aborts after its message ends alone: the screen stays open with its edits
        {QStringLiteral("proforma"), {},
         QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nset dbeEmbarque KEPT\nkey dbePaisDestino Ctrl+A\nkey - Delete\n"
                        "key - Tab\nkey dbePortoDestino F3\nread dbeEmbarque\nanswer No\nclick B_Sair\n"),
         0, QStringLiteral("Error: Informe o País de Origem!\ntext: dbeEmbarque KEPT\nConfirmation: Dados alterados."), {}},
        // with a port typed, the search's move to the country is refused by the port's own
        // check: its message ends the search too (once for the set step's leave, once for F3)
        {QStringLiteral("proforma"), {},
         QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nset dbeEmbarque KEPT\nread dbeEmbarque\nkey dbePaisDestino Ctrl+A\n"
                        "key - Delete\nkey - Tab\nset dbePortoDestino 1\nkey dbePortoDestino F3\nread -\nkey - Ctrl+A\n"
                        "key - Delete\nanswer No\nclick B_Sair\n"),
         0, QStringLiteral("text: dbeEmbarque KEPT\nError: Informe o País de Origem!\nError: Informe o País de Origem!\ntext: - 1\n"
                           "Confirmation: Dados alterados."), {}},
        // a grid step over a cell still holding a refused text: on another row, the text is
        // checked again as a click would and the step ends there; on its own cell, typed over
        {QStringLiteral("proforma"), {},
         QStringLiteral("locate 1003\nclick B_Altera\nclick B_Regularizar\ngrid cxGridProdutos 1 CODIGO_PRODUTO 99999\n"
                        "grid cxGridProdutos 2 CODIGO_PRODUTO 10040\nread -\n"),
         0, QStringLiteral("Error: Produto não localizado. Por favor verifique.\nError: Produto não localizado. Por favor verifique.\n"
                           "text: - 99999\n"), {}},
        {QStringLiteral("proforma"), {},
         QStringLiteral("locate 1003\nclick B_Altera\nclick B_Regularizar\ngrid cxGridProdutos 1 CODIGO_PRODUTO 99999\n"
                        "grid cxGridProdutos 1 CODIGO_PRODUTO 10040\nread cxGridProdutos\n"),
         0, QStringLiteral("Error: Produto não localizado. Por favor verifique.\ntext: cxGridProdutos 10040\n"), {}},
        // a grid takes a long text as fast as an edit
        {QStringLiteral("search"), {kClientes}, QStringLiteral("key DBGrid1 Down\ntype ") + QString(300000, QLatin1Char('z')) + QLatin1Char('\n'),
         0, QStringLiteral("modal: TF_PesquisaGlobal5"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script.left(60).toStdString());
        // The cases run one after the other on the same database, so a change saved by one would
        // be met by the next. The scripts that leave a changed screen with B_Sair answer No for
        // that reason.
        const HostRun r = screen(c.command, c.args, c.script);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.out)) << r.out.left(2000).toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.left(2000).toStdString();
        // A handler that gives up after showing its own message must end quietly, without the
        // abort itself being reported as a further error.
        EXPECT_FALSE(r.err.contains(QStringLiteral("Operation aborted"))) << r.err.toStdString();
    }
    // Nothing of a refused step was saved.
    EXPECT_EQ(host({QStringLiteral("sql"), QStringLiteral("--db"), dbDir(),
                    QStringLiteral("SELECT NVL(CODIGO_CONSIGNATARIO, 0) C, EMBARQUE FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = 1000")})
                  .out,
              QStringLiteral("C\tEMBARQUE\n0\tDECEMBER/2025 - 2 X 40' REEFER CONTAINERS\n"));
}

// The export's question over an existing file comes while the script can
// answer it; unanswered, it gets Esc's answer and the file stays.
TEST_F(HostScreens, TheScriptAnswersTheExportsOverwriteQuestion)
{
    // The export is given the path without an ending, .../o, and adds .pdf itself. The old file
    // has to carry the full name for the question to come up.
    const QString target = dir->filePath(QStringLiteral("o.pdf"));
    // The third script has no answer step at all and must leave the file as an explicit No does.
    const struct {
        const char *script;
        bool replaced;
    } cases[] = {{"answer Yes\n", true}, {"answer No\n", false}, {"# none\n", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        // Written again for each script, because the Yes case has turned the file into a real PDF.
        writeBytes(target, "old");
        const HostRun r = screen(QStringLiteral("export"),
                                 {QStringLiteral("--format"), QStringLiteral("PDF"), QStringLiteral("--path"),
                                  dir->filePath(QStringLiteral("o")), QStringLiteral("SELECT 1 X FROM DUAL")},
                                 QString::fromLatin1(c.script));
        // Declining to overwrite is a normal outcome and not an error, so the exit code is 0 in
        // all three cases.
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The question must be the first thing printed, before any report of success.
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("Warning: O Arquivo informado já existe."))) << r.out.toStdString();
        // Comparing with replaced checks both directions: the success message has to be there
        // after Yes and has to be absent otherwise. The same goes for the PDF signature in the
        // next check.
        EXPECT_EQ(r.out.contains(QStringLiteral("Information: Relatório exportado com sucesso")), c.replaced);
        EXPECT_EQ(bytesOf(target).startsWith("%PDF"), c.replaced);
    }
}

} // namespace
