// `vexor-host print` end to end: a fresh demo database made by `vexor-host
// init-db`, the module loaded by the host process, the document written as
// text and PDF, and the lots of the printed orders stamped and committed.
#include "../common/HostRun.h"
#include "hostdb/HostDatabase.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>

namespace {

using vexor::test::HostRun;
using vexor::test::host;
using vexor::test::readAll;

// The print runs in a process of its own, so a lot read here shows what that process committed and
// not what it only held in a transaction. Tests compare the lots as short strings, where "C|4321"
// or "G|4321" is a stamped lot and "-|0" an unstamped one.
class PrintCommand : public vexor::test::DemoDbTest {
protected:
    // TIPO_DOCUMENTO|NUMERO_DOCUMENTO of the lots, by id, read after the host process ended.
    QStringList lots(const QList<int> &ids) const
    {
        // This object must stay alive for the whole function: the connection below is a reference
        // obtained from it.
        auto database = vexor::hostdb::HostDatabase::openFolder(db());
        vexor::db::Connection &c = database.open();
        QStringList out;
        {
            // The query lives in a block of its own so that it is destroyed before the connection
            // it uses is closed below.
            vexor::db::Query q;
            q.setConnection(&c);
            // NVL gives an unstamped lot a fixed text, so NULL columns compare as "-|0". The ORDER
            // BY decides the order of the result: it follows the lot ids, whatever order the
            // caller lists them in.
            q.SQL.Add(QStringLiteral("SELECT ID_LOTE_ENTRADA, NVL(TIPO_DOCUMENTO, '-'), NVL(NUMERO_DOCUMENTO, 0) "
                                     "FROM VEXOR_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA"));
            q.Open();
            // The ids are filtered here and not in the SQL. An id with no row adds nothing to the
            // list, so a comparison with a list of fixed length also fails when a lot is gone.
            for (; !q.Eof(); q.Next())
                if (ids.contains(q.Fields[0]->AsInteger()))
                    out << q.Fields[1]->AsString() + QLatin1Char('|') + q.Fields[2]->AsString();
        }
        vexor::db::Session::instance().close(c);
        return out;
    }
};

// The plain successful print: two orders, an explicit number and both outputs. Kind 1 shows up in
// the stamps as the letter C, so five lots must read "C|4321" while the two that the print must
// not touch keep "-|0".
TEST_F(PrintCommand, PrintsTheGuideAndCommitsTheStamps)
{
    const HostRun r = host({QStringLiteral("print"), QStringLiteral("ex_impressao_guia_transito_pelmora"),
                        QStringLiteral("--db"), db(), QStringLiteral("--orders"), QStringLiteral("7001,7002"),
                        QStringLiteral("--number"), QStringLiteral("4321"), QStringLiteral("--kind"), QStringLiteral("1"),
                        QStringLiteral("--txt"), file("guia.txt"), QStringLiteral("--pdf"), file("guia.pdf")});
    // A fatal check, because everything after it reads the files this run should have written.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("1 page(s), document 4321, orders 7001 7002"))) << r.out.toStdString();
    // Looked for separately from the exit code, since a run can end with 0 and still have written
    // this message to its error output.
    EXPECT_FALSE(r.err.contains(QLatin1String("Erro #09"))) << r.err.toStdString();

    const QString text = readAll(file("guia.txt"));
    for (const char *expected : {"CARNE BOVINA RESFRIADA - PICANHA", "CARNE BOVINA CONGELADA - ALCATRA", "15231,15232",
                                 "ROD: MSA1B23 / MSC4D56", "CARGA INSPECIONADA NO EMBARQUE PELO SIF 1234."})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // Only the signature of the PDF is checked. The wording of the document is checked on the text
    // output, which can be searched directly.
    EXPECT_TRUE(readAll(file("guia.pdf")).startsWith(QLatin1String("%PDF")));

    // Lots of the printed items with the company's SIF; 9006 is another
    // establishment's, 9007 belongs to an order not printed.
    EXPECT_EQ(lots({9001, 9002, 9003, 9004, 9005, 9006, 9007}),
              QStringList({"C|4321", "C|4321", "C|4321", "C|4321", "C|4321", "-|0", "-|0"}));
}

// Exit code 3 is kept apart from the others these tests see: 1 for a print that failed on the way
// and 2 for arguments or a screen file that were refused. A caller can therefore tell an empty
// order from a mistake.
TEST_F(PrintCommand, NothingToPrintAbortsAndWritesNothing)
{
    for (const char *exportName : {"ex_impressao_guia_transito_pelmora", "ex_impressao_guia_transito_dunmoric",
                                   "ex_impressao_certificado_sanitario_wistaro"}) {
        SCOPED_TRACE(exportName);
        // The three exports share the same two output names. None of them may create a file, so a
        // file left by one would also fail the checks of the exports after it.
        const HostRun r = host({QStringLiteral("print"), QLatin1String(exportName),
                            QStringLiteral("--db"), db(), QStringLiteral("--orders"), QStringLiteral("7003"),
                            QStringLiteral("--txt"), file("nada.txt"), QStringLiteral("--pdf"), file("nada.pdf")});
        EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Não há produtos para imprimir!"))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(file("nada.txt")));
        EXPECT_FALSE(QFile::exists(file("nada.pdf")));
    }
}

// The orders come from the file's "orders" line, as no --orders is given, while the number comes
// from the command line. The test so covers values from both sources meeting in one print.
TEST_F(PrintCommand, PrintsFromAScreenFile)
{
    QFile screen(file("tela.txt"));
    ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
    // The date is written day first: 08/01/2025 has to print as "Janeiro", where a month-first
    // reading would give August. The memo is a section of its own with free text, and the document
    // puts its own sentence straight after it on the same line, which the expected text below
    // spans.
    screen.write("[screen]\n"
                 "edit_consignatario = CONSIGNATARIO DA TELA\n"
                 "edit_data_emissao = 08/01/2025\n"
                 "KalmetDateTimeEdit3 = 07:15\n"
                 "edVias = 3\n"
                 "orders = 7004\n"
                 "[Memo1]\n"
                 "OBSERVACAO DIGITADA NA TELA\n");
    // Closing writes out what QFile still buffers. The host is another process and would otherwise
    // find the file empty or cut short.
    screen.close();
    const HostRun r = host({QStringLiteral("print"), QStringLiteral("ex_impressao_guia_transito_pelmora"),
                        QStringLiteral("--db"), db(), QStringLiteral("--screen"), file("tela.txt"),
                        QStringLiteral("--number"), QStringLiteral("12"), QStringLiteral("--txt"), file("t.txt"),
                        QStringLiteral("--pdf"), file("t.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = readAll(file("t.txt"));
    for (const char *expected : {"FARINHA DE CARNE E OSSOS - USO EM RACAO ANIMAL", "CONSIGNATARIO DA TELA",
                                 "OBSERVACAO DIGITADA NA TELA PRODUTO NAO COMESTIVEL.", "Janeiro", "2025"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // The copies come from the host's numeric edit, read by the module (inedible layout: line 48).
    EXPECT_EQ(text.split(QLatin1Char('\n')).value(47).mid(103), QStringLiteral("03"));
    // With no --kind on the command line or in the file, the lot gets the letter G, the same
    // letter that kind 0 gives in the full-layout test.
    EXPECT_EQ(lots({9007}), QStringList({"G|12"}));
}

// Mistakes in the arguments must end with exit code 2 and some message, before an output file
// exists or a lot is stamped.
TEST_F(PrintCommand, RefusesBadArguments)
{
    const QString out = file("x.txt"), pdf = file("x.pdf");
    // In order: no output files, an order that is not a number, a kind just past the allowed 0 to
    // 2, one file for both outputs, an option without its value, and a screen file that does not
    // exist.
    const QStringList cases[] = {
        {QStringLiteral("--orders"), QStringLiteral("7001")},
        {QStringLiteral("--orders"), QStringLiteral("x"), QStringLiteral("--txt"), out, QStringLiteral("--pdf"), pdf},
        {QStringLiteral("--kind"), QStringLiteral("3"), QStringLiteral("--txt"), out, QStringLiteral("--pdf"), pdf},
        {QStringLiteral("--txt"), out, QStringLiteral("--pdf"), out},
        {QStringLiteral("--txt"), out, QStringLiteral("--pdf")},
        {QStringLiteral("--screen"), file("nada.screen"), QStringLiteral("--txt"), out, QStringLiteral("--pdf"), pdf},
    };
    for (const QStringList &extra : cases) {
        SCOPED_TRACE(extra.join(QLatin1Char(' ')).toStdString());
        const HostRun r = host(QStringList{QStringLiteral("print"), QStringLiteral("ex_impressao_guia_transito_pelmora"),
                                           QStringLiteral("--db"), db()} + extra);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_FALSE(QFile::exists(out));
    }
    // One look after the loop is enough, because the cases share one database and a stamp
    // committed by an earlier run would still be there.
    EXPECT_EQ(lots({9001}), QStringList({"-|0"}));
}

// Each full-layout export on the demo data: printed without a refused
// position, its orders' lots stamped with its kind and number.
TEST_F(PrintCommand, EveryFullLayoutExportPrintsTheDemoData)
{
    // The lots run from firstLot to lastLot with both ends included, and they must be all the lots
    // the orders stamp. The last member is a piece of text that the printed document has to
    // contain.
    struct Case {
        const char *exportName;
        const char *orders;
        const char *kind;
        int firstLot, lastLot;
        const char *shows;
    };
    // Several exports print the same orders: 7010 to 7012, for example, appear in four rows. Their
    // lots 9020 to 9039 already carry a stamp when the later rows run, so those rows also prove
    // that a new print replaces an earlier stamp.
    const Case cases[] = {
        {"ex_impressao_certificado_sanitario_sadrevo", "7016", "1", 9058, 9059, "IND. COM. ALIM. QUERANTELA LTDA"},
        {"ex_impressao_guia_transito_pelmora_fenwarel", "7013,7014,7015", "0", 9040, 9057, "DIVERSOS"},
        {"ex_ImpressaoGuiaTransitoPelmoraDrevik", "7010,7011,7012", "0", 9020, 9039, "ROD: TOC3X21 / TOD4W32"},
        {"ex_impressao_guia_transito_dunmoric", "7010,7011,7012", "0", 9020, 9039, "CARNE BOVINA CONGELADA - ACEM"},
        {"ex_impressao_certificado_sanitario_wistaro", "7010,7011,7012", "1", 9020, 9039, "FRIGORIFICO WISTARO LTDA"},
        {"ex_impressao_certificado_sanitario_pelmora", "7013,7014,7015", "1", 9040, 9057, "COURO BOVINO SALGADO"},
        {"ex_impressao_certificado_sanitario_pelmora_fenwarel", "7016", "1", 9058, 9059, "FARINHA DE SANGUE"},
        {"ex_impressao_certificado_sanitario_pelmora_brisolde", "7016", "2", 9058, 9059, "COOPERATIVA AGROINDUSTRIAL DOS PROD"},
        {"ex_ImpressaoCertificadoSanitarioPelmoraDrevik", "7010,7011,7012", "2", 9020, 9039, "CARNE BOVINA CONGELADA - CUPIM"},
    };
    // Raised before each print, so the nine cases use 701 to 709. A number of its own for each
    // case shows that a stamp came from this run and not from an earlier one on the same lots.
    int number = 700;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exportName);
        ++number;
        const HostRun r = host({QStringLiteral("print"), QLatin1String(c.exportName), QStringLiteral("--db"), db(),
                                QStringLiteral("--orders"), QLatin1String(c.orders), QStringLiteral("--kind"),
                                QLatin1String(c.kind), QStringLiteral("--number"), QString::number(number),
                                QStringLiteral("--txt"), file("doc.txt"), QStringLiteral("--pdf"), file("doc.pdf")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QLatin1String("Erro #09"))) << r.err.toStdString();
        // The file has to be read inside the loop, as the next case writes over doc.txt.
        EXPECT_TRUE(readAll(file("doc.txt")).contains(QLatin1String(c.shows))) << c.shows;
        QList<int> ids;
        QStringList stamped;
        // Builds one expected stamp for each lot, in id order to match what lots() returns. The
        // first case gives ids 9058 and 9059 and expects "C|701" twice. Only kind 0 maps to G;
        // kinds 1 and 2 both map to C.
        for (int id = c.firstLot; id <= c.lastLot; ++id) {
            ids << id;
            stamped << QStringLiteral("%1|%2").arg(QLatin1String(c.kind) == QLatin1String("0") ? "G" : "C").arg(number);
        }
        EXPECT_EQ(lots(ids), stamped);
    }
    // The Brisolde form cuts the customer's long name to 36 characters.
    EXPECT_FALSE(readAll(file("doc.txt")).contains(QLatin1String("COOPERATIVA AGROINDUSTRIAL DOS PRODUTORES")));
}

// The example screen files of host/screens print with the command their
// first line gives, written as the README writes commands (run from the
// project's root folder, output into out/).
TEST_F(PrintCommand, ExampleScreenFilesPrint)
{
    const QDir screens(QStringLiteral(VEXOR_SCREENS_DIR));
    const QStringList names = screens.entryList({QStringLiteral("*.screen")}, QDir::Files, QDir::Name);
    // Without this check an empty or wrong folder would let the test pass with its loop never
    // entered.
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString first = readAll(screens.filePath(name)).section(QLatin1Char('\n'), 0, 0);
        // The command is cut at spaces with no regard for quotes, so the first line of an example
        // file cannot use an argument that contains a space.
        const QStringList words = first.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(words.size(), 4);
        ASSERT_EQ(words.mid(0, 3), (QStringList{QStringLiteral("#"), QStringLiteral("build/bin/vexor-host"), QStringLiteral("print")}));
        // Drops the "#" and the program path but keeps "print", which is the first argument the
        // host expects.
        QStringList args = words.mid(2);
        // Each example must name itself, which catches a first line copied from another screen
        // file and left unchanged.
        EXPECT_TRUE(args.contains(QStringLiteral("host/screens/") + name));
        // The commands are written relative to the project's root folder, but the test may run
        // from anywhere. "host/screens/" is 13 characters long and is replaced by the real folder;
        // "out/" is 4 long and is redirected to the test's temporary files, so "out/a.pdf" becomes
        // file("a.pdf").
        for (QString &a : args) {
            if (a.startsWith(QLatin1String("host/screens/")))
                a = screens.filePath(a.mid(13));
            else if (a.startsWith(QLatin1String("out/")))
                a = file(a.mid(4));
        }
        const HostRun r = host(args + QStringList{QStringLiteral("--db"), db()});
        // Not fatal, so one example that fails does not hide the result of the ones after it.
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QLatin1String("Erro #09"))) << r.err.toStdString();
    }
}

// A report query without a column the document reads: the dataset's error
// names it, exit 1, the stamps made before it rolled back, nothing written.
TEST_F(PrintCommand, AMissingColumnFailsAndLeavesNothingBehind)
{
    QFile screen(file("sem-placa.txt"));
    ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
    // The [Q_Relatorio] section supplies the rows of the report query, with ":N" marking number
    // columns. The header has 18 columns and the row 18 cells, empty ones included, so the file
    // passes the cell count check. What it lacks is PLACA_VEICULO; PLACAS is a different column.
    // The print therefore gets as far as reading the data before it fails.
    screen.write("[screen]\n"
                 "orders = 7016\n"
                 "[Q_Relatorio]\n"
                 "SEQUENCIAL_PEDIDO:N | SEQUENCIAL_PRODUTO:N | DESCRICAO | PESO:N | QUANTIDADE:N | NATUREZA_VOLUME"
                 " | CONSIGNATARIO | DESTINO | REMETENTE | EMBARCADOR | NOTAS | PONTO_EMBARQUE | MARCA"
                 " | ESTABELECIMENTO_ORIGEM | SIF:N | PLACAS | NUMERO_LACRE | OBSERVACAO_CERTIFICADO\n"
                 "7016 | 130 | COURO | 4500 | 150 | FARDO | C | D | R | E | 9101 | P | M |  | 7788 |  | L | \n");
    screen.close();
    const HostRun r = host({QStringLiteral("print"), QStringLiteral("ex_impressao_certificado_sanitario_pelmora_fenwarel"),
                            QStringLiteral("--db"), db(), QStringLiteral("--screen"), file("sem-placa.txt"),
                            QStringLiteral("--txt"), file("f.txt"), QStringLiteral("--pdf"), file("f.pdf")});
    // Exit code 1 and not 2: the arguments and the file are well formed, and the failure comes
    // only while the document is being made.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("PLACA_VEICULO"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(file("f.txt")));
    EXPECT_FALSE(QFile::exists(file("f.pdf")));
    // These two are the lots of order 7016, the ones a successful print of it would stamp.
    EXPECT_EQ(lots({9058, 9059}), QStringList({"-|0", "-|0"}));
}

// What a print may change: the lot stamps, the key list of the orders and
// the files of the output folder (temporary ones included).
class PrintFootprint : public PrintCommand {
protected:
    // The base SetUp has to run first, since the lines after it already use the temporary folder
    // and the database. Taking 7002 out of the key list makes a print of 7001 and 7002 visible: it
    // would have to put the number back.
    void SetUp() override
    {
        PrintCommand::SetUp();
        ASSERT_TRUE(QDir().mkpath(outDir()));
        // A key list that a print of 7001 and 7002 would change.
        const HostRun r = host({QStringLiteral("sql"), QStringLiteral("--db"), db(),
                                QStringLiteral("DELETE FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 7002")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    // A folder apart from the database and from the files made with file(), so that screen files
    // and links written there do not appear in the footprint. The database folder lies beside it,
    // which is why "../db/" leads there from here.
    QString outDir() const { return dir.filePath(QStringLiteral("out")); }
    // Only builds the path and creates nothing, so a name such as "missing/g.txt" can point into a
    // folder that does not exist.
    QString out(const char *name) const { return outDir() + QLatin1Char('/') + QLatin1String(name); }

    // Reduces the state to a sorted list of strings, so a test can take it before and after a run
    // and compare the two with one check. It records the names of the output files but not their
    // content; a test that cares about content has to read the files itself.
    QStringList footprint() const
    {
        QStringList all = lots({9001, 9002, 9003, 9004, 9005, 9006, 9007});
        // Read through another run of the host, which sees only what was committed. The
        // simplified() below folds the column heading and the rows into one line, giving "key
        // list: NUMERO 7001" for a single row.
        const HostRun keys = host({QStringLiteral("sql"), QStringLiteral("--db"), db(),
                                   QStringLiteral("SELECT NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY 1")});
        EXPECT_EQ(keys.exitCode, 0) << keys.err.toStdString();
        all << QStringLiteral("key list: ") + keys.out.simplified();
        // The Hidden flag is needed to see temporary files with a leading dot, and System to see
        // FIFOs, sockets and links that lead nowhere. Links to folders are listed but not entered,
        // so a link to the database folder counts as one entry and its content stays out.
        QDirIterator it(outDir(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            all << QStringLiteral("file: ") + QDir(outDir()).relativeFilePath(it.next());
        // Directory iteration has no guaranteed order, so two lists of the same state could differ
        // without this.
        all.sort();
        return all;
    }

    HostRun print(const QString &exportName, const QStringList &extra) const
    {
        return host(QStringList{QStringLiteral("print"), exportName, QStringLiteral("--db"), db()} + extra);
    }
};

// A target that cannot be written must undo the whole print, including database changes and the
// other output. The second half repeats the print with good targets to show that the footprint
// does change when nothing is in the way.
TEST_F(PrintFootprint, AFailedWriteLeavesLotsKeyListAndFolderAsTheyWere)
{
    const QStringList before = footprint();
    // Makes sure the starting state is the one SetUp prepared. If 7002 were already in the key
    // list, an unchanged list would prove nothing about the rollback.
    ASSERT_TRUE(before.contains(QStringLiteral("key list: NUMERO 7001"))) << before.join(QLatin1Char('\n')).toStdString();
    // The second case matters most for order: the text target is fine and only the PDF fails, so a
    // text file put in place too early would show up as an extra "file:" entry.
    const struct {
        const char *what;
        QString txt, pdf;
        const char *message;
    } cases[] = {
        {"text into a missing folder", out("missing/g.txt"), out("g.pdf"), "cannot write"},
        {"PDF into a missing folder", out("g.txt"), out("missing/g.pdf"), "cannot write"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const HostRun r = print(QStringLiteral("ex_impressao_guia_transito_pelmora"),
                                {QStringLiteral("--orders"), QStringLiteral("7001,7002"), QStringLiteral("--number"),
                                 QStringLiteral("4321"), QStringLiteral("--txt"), c.txt, QStringLiteral("--pdf"), c.pdf});
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        EXPECT_EQ(footprint(), before);
    }

    // The same print with writable targets changes all three, replacing an old file.
    QFile old(out("g.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The orders and the number are those of the failing cases, so only the targets make the
    // difference.
    const HostRun r = print(QStringLiteral("ex_impressao_guia_transito_pelmora"),
                            {QStringLiteral("--orders"), QStringLiteral("7001,7002"), QStringLiteral("--number"),
                             QStringLiteral("4321"), QStringLiteral("--txt"), out("g.txt"), QStringLiteral("--pdf"),
                             out("g.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList after = footprint();
    EXPECT_TRUE(after.contains(QStringLiteral("key list: NUMERO 7001 7002")));
    EXPECT_TRUE(after.contains(QStringLiteral("file: g.pdf")));
    // Exactly two names may be left, g.txt and g.pdf. A temporary file that was not removed would
    // make it three.
    EXPECT_EQ(after.filter(QStringLiteral("file: ")).size(), 2) << after.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(readAll(out("g.txt")).contains(QLatin1String("CARNE BOVINA RESFRIADA - PICANHA")));
    EXPECT_EQ(lots({9001}), QStringList({"G|4321"}));
}

// The database folder's files, by name, with their content.
std::map<QString, QByteArray> folderFiles(const QString &path)
{
    // Comparing two of these maps checks names and bytes together, so a file added, removed or
    // changed is noticed. Subfolders are not entered, and a file that cannot be opened is recorded
    // with empty content.
    std::map<QString, QByteArray> out;
    for (const QString &name : QDir(path).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(QDir(path).filePath(name));
        out[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return out;
}

// The rule is about where a path really leads and not how it is spelled. A link and a ".." path
// both look as if they lay in the output folder and must still be refused, as must a new file name
// that would overwrite nothing.
TEST_F(PrintFootprint, OutputsInsideTheDatabaseFolderAreRefused)
{
    // Made before the footprint is taken, because the link is itself an entry of the output
    // folder.
    ASSERT_TRUE(QFile::link(db(), out("db-link")));
    const QStringList before = footprint();
    // The footprint shows only lots, key list and output names, so the bytes of the database files
    // are kept as well. They are read after the footprint, whose own queries open the database.
    const auto files = folderFiles(db());
    const struct {
        const char *what;
        QString txt, pdf;
    } cases[] = {
        {"text over a database file", db() + QStringLiteral("/VEXOR.db"), out("g.pdf")},
        {"PDF as a new file of the folder", out("g.txt"), db() + QStringLiteral("/g.pdf")},
        {"through a link to the folder", out("db-link/VEXOR_PCP.db"), out("g.pdf")},
        {"through ..", out("g.txt"), out("../db/SEQUENCES.db")},
        {"the folder itself", db(), out("g.pdf")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const HostRun r = print(QStringLiteral("ex_impressao_guia_transito_pelmora"),
                                {QStringLiteral("--orders"), QStringLiteral("7001,7002"), QStringLiteral("--txt"), c.txt,
                                 QStringLiteral("--pdf"), c.pdf});
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("is inside the database folder"))) << r.err.toStdString();
        EXPECT_EQ(folderFiles(db()), files);
        EXPECT_EQ(footprint(), before);
    }
}

// Every other command's output option obeys the same rule as print's.
TEST_F(PrintFootprint, EveryCommandRefusesOutputsInsideTheDatabaseFolder)
{
    // Needed by the cases that go through a link, and part of the footprint taken next.
    ASSERT_TRUE(QFile::link(db(), out("db-link")));
    const QStringList before = footprint();
    const auto files = folderFiles(db());
    const QString select = QStringLiteral("SELECT * FROM VEXOR_FIN.CLIENTE");
    const QString inDb = db() + QStringLiteral("/VEXOR.db");
    // Each row starts with the command's name and holds just its own arguments. The database and
    // script options are common to all rows and are inserted in the loop.
    const struct {
        const char *what;
        QStringList args;
    } cases[] = {
        {"proforma-report --print-to",
         {"proforma-report", "--number", "PEL/80", "--print-to", db() + QStringLiteral("/VEXOR_RH.db")}},
        {"proforma --print-to through a link", {"proforma", "--print-to", out("db-link/VEXOR.db")}},
        {"notify --print-to through ..",
         {"notify", "--process", "1", "--company", "1", "--table", "T", "--entities", "1", "--print-to",
          out("../db/n.pdf")}},
        {"screen report --print-to", {"screen", "report", "--print-to", db() + QStringLiteral("/VEXOR_MAT.db")}},
        {"screen browse --print-to", {"screen", "browse", "--print-to", inDb}},
        {"search --print-to", {"search", "--print-to", inDb, select}},
        {"error --print-to", {"error", "--print-to", inDb, "message"}},
        {"filter --print-to", {"filter", "--print-to", inDb, select}},
        {"listing --pdf", {"listing", "--pdf", db() + QStringLiteral("/VEXOR_FRO.db"), select}},
        {"listing --pdf, the folder itself", {"listing", "--pdf", db(), select}},
        {"listing --print-to", {"listing", "--print-to", inDb, select}},
        {"export --path", {"export", "--format", "Excel", "--path", db() + QStringLiteral("/VEXOR_GER.db"), select}},
        {"export --path through a link", {"export", "--format", "Excel", "--path", out("db-link/x.xls"), select}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, as the table is const. The four inserts go in right after the command's name, so
        // {"search", "--print-to", F, S} becomes search --db DB --script /dev/null --print-to F S.
        // For "screen report" they land between the two words. The indexes depend on each other,
        // so the order of the inserts matters.
        QStringList args = c.args;
        args.insert(1, QStringLiteral("--db"));
        args.insert(2, db());
        args.insert(3, QStringLiteral("--script"));
        args.insert(4, QStringLiteral("/dev/null"));
        const HostRun r = host(args);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("is inside the database folder"))) << r.err.toStdString();
        EXPECT_EQ(folderFiles(db()), files);
        EXPECT_EQ(footprint(), before);
    }
    // After all the refusals an ordinary query must still be able to open the database and read
    // from it.
    const HostRun count = host({QStringLiteral("sql"), QStringLiteral("--db"), db(),
                                QStringLiteral("SELECT COUNT(*) N FROM VEXOR.CLAUSULA_IN")});
    EXPECT_EQ(count.exitCode, 0) << count.err.toStdString();
}

// A file-size limit stops the text file part-way: the message names it with
// the system's reason; the old file, the lots and the key list stay.
TEST_F(PrintFootprint, AFileSizeLimitStopsThePrintNamingTheFile)
{
    // Giving the rows in a screen file makes the document as large as the test needs without
    // adding anything to the database. All 19 columns are present, so the write to disk is what
    // has to fail.
    QString rows = QStringLiteral("SEQUENCIAL_PEDIDO:N | SEQUENCIAL_PRODUTO:N | DESCRICAO | PESO:N | QUANTIDADE:N | "
                                  "NATUREZA_VOLUME | CONSIGNATARIO | DESTINO | REMETENTE | EMBARCADOR | NOTAS | "
                                  "PONTO_EMBARQUE | MARCA | ESTABELECIMENTO_ORIGEM | SIF:N | PLACAS | PLACA_VEICULO | "
                                  "NUMERO_LACRE | OBSERVACAO_CERTIFICADO\n");
    // About 260 KB of text.
    for (int i = 0; i < 1500; ++i)
        rows += QStringLiteral("7001 | 101 | ITEM %1 | %2 | 1 | CAIXA | C | D | R | E | 1 | P | M | | 1234 | A | A | L |\n")
                    .arg(i)
                    .arg(1000 + i);
    QFile screen(file("grande.screen"));
    ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
    screen.write(("[screen]\norders = 7001\n[Q_Relatorio]\n" + rows).toUtf8());
    screen.close();
    // An earlier output is put in place so the test can tell a file left alone from one that was
    // truncated or half written.
    QFile old(out("g.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const QStringList before = footprint();

    // 204800 bytes, against a text of about 260 KB. The limit applies to every file the process
    // writes, the database files too, so it must stay above their writes or the print would fail
    // somewhere else.
    constexpr qint64 kLimit = 200 * 1024; // above every database write of the print, below its text
    const HostRun r = host({QStringLiteral("print"), QStringLiteral("ex_impressao_guia_transito_pelmora"),
                            QStringLiteral("--db"), db(), QStringLiteral("--screen"), file("grande.screen"),
                            QStringLiteral("--txt"), out("g.txt"), QStringLiteral("--pdf"), out("g.pdf")},
                           kLimit);
    // On POSIX systems a write past the file-size limit raises SIGXFSZ, which kills a process that
    // neither ignores nor handles it. The print has to survive that and report the error in the
    // ordinary way.
    ASSERT_NE(r.exitCode, -1) << "the print did not end normally";
    const QString &err = r.err;
    EXPECT_EQ(r.exitCode, 1) << err.toStdString();
    // The system's wording is taken from strerror, as it can vary with the C library and locale.
    // The count of bytes written must equal the limit, "(204800 of ", and the total after it is
    // left open because it depends on the layout.
    EXPECT_TRUE(err.contains(QStringLiteral("cannot write %1: %2 (%3 of ")
                                 .arg(out("g.txt"), QString::fromLocal8Bit(std::strerror(EFBIG)))
                                 .arg(kLimit)))
        << err.toStdString();
    EXPECT_EQ(footprint(), before);
    // The footprint lists g.txt by name only, so the old content needs a check of its own.
    EXPECT_EQ(readAll(out("g.txt")), QStringLiteral("old"));
}

// The export name comes from the command line, so the host has to check it against the print
// exports before calling it. Any other symbol that can be found by name must be refused with no
// effect at all.
TEST_F(PrintFootprint, OnlyPrintExportsAreCalled)
{
    const QStringList before = footprint();
    // abort and sleep come from the module's dependencies; the others are
    // exports of the module that are not print exports.
    for (const char *name : {"abort", "sleep", "LibExit", "DBSync", "VexorLastError", "VexorPrintExports",
                             "ex_nao_existe"}) {
        SCOPED_TRACE(name);
        const HostRun r = print(QLatin1String(name), {QStringLiteral("--orders"), QStringLiteral("7001,7002"),
                                                      QStringLiteral("--txt"), out("g.txt"), QStringLiteral("--pdf"),
                                                      out("g.pdf")});
        // Exit code 2 also shows that the function was not called: abort, for one, would have
        // ended the process by a signal.
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("vexor-host print: %1 is not a print export").arg(QLatin1String(name))))
            << r.err.toStdString();
        EXPECT_EQ(footprint(), before);
    }
    // No certificate number was used up on the way.
    const HostRun r = print(QStringLiteral("ex_impressao_guia_transito_pelmora"),
                            {QStringLiteral("--orders"), QStringLiteral("7001"), QStringLiteral("--txt"), out("g.txt"),
                             QStringLiteral("--pdf"), out("g.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With no --number the host picks the next one, and a first print must get 1. The comma
    // belongs to the text looked for, so "document 12," would not match.
    EXPECT_TRUE(r.out.contains(QLatin1String("document 1,"))) << r.out.toStdString();
}

// Each mistake in a screen file must end with exit code 2 and a message that points to its line,
// with lots, key list and outputs unchanged. Most cases pass --orders as well, so the file's own
// mistake is what stops the print.
TEST_F(PrintFootprint, ScreenFileMistakesStopThePrintNamingTheLine)
{
    const QStringList before = footprint();
    const struct {
        const char *what;
        const char *text;
        const char *message;
        bool ordersFromFile = false; // else --orders 7001,7002
    } cases[] = {
        {"unterminated quote", "[screen]\norders = 7001\nedit_consignatario = \"ACME\n", "line 3: the quote is not closed"},
        {"text after the quote", "[screen]\nedit_consignatario = \"ACME\" LTDA\n", "line 2: text after the closing quote"},
        {"section twice", "[screen]\norders = 7001\n\n[screen]\nedSerie = 1\n", "line 4: a second [screen]"},
        {"column not an identifier", "[Q_Relatorio]\nSEQ PEDIDO:N | DESCRICAO\n7001 | X\n",
         "line 2: column 'SEQ PEDIDO' is not a plain identifier"},
        {"row with a cell too many", "[Q_Relatorio]\nSEQUENCIAL_PEDIDO:N | DESCRICAO\n7001 | X\n7001 | Y | Z\n",
         "line 4: 3 cells for 2 columns"},
        {"row with a cell too few", "[Q_Relatorio]\nSEQUENCIAL_PEDIDO:N | DESCRICAO\n7001\n", "line 3: 1 cells for 2 columns"},
        // Values: the line that gives them, and the command line's rules.
        {"no such edit", "[screen]\n\nno_such_edit = 1\n", "line 3: the screen has no field or edit no_such_edit"},
        {"check box", "[screen]\nCheckBox2 = 2\n", "line 2: CheckBox2: '2' is not 1 or 0"},
        {"a number cell", "[Q_Relatorio]\nSEQUENCIAL_PEDIDO:N | PESO:N\n7001 | 1\n7001 | abc\n",
         "line 4: Q_Relatorio.PESO: 'abc' is not a number"},
        {"an order of a row", "[Q_Relatorio]\nSEQUENCIAL_PEDIDO:N | PESO:N\n7001.5 | 1\n",
         "line 3: Q_Relatorio.SEQUENCIAL_PEDIDO: '7001.5' is not a whole number", true},
        {"kind as --kind", "[screen]\nKalmetRadioGroup1 = 99\n", "line 2: KalmetRadioGroup1: '99' is out of range (0 to 2)"},
        {"orders as --orders", "[screen]\norders = 7001, 99999999999\n",
         "line 2: orders: '99999999999' is out of range (0 to 2147483647)", true},
        {"an empty order", "[screen]\norders = 7001,,7002\n", "line 2: orders: '7001,,7002' has an empty item", true},
        {"no order", "[screen]\norders =\n", "line 2: orders: no number given", true},
        {"number as --number", "[screen]\nNumeroCertificado = -1\n",
         "line 2: NumeroCertificado: '-1' is out of range (0 to 2147483647)"},
        {"a whole field", "[screen]\nModeloGuia = 1e3\n", "line 2: ModeloGuia: '1e3' is not a whole number"},
        // A number cell is a finite decimal: no "nan", "inf", exponent or comma.
        {"nan", "[Q_Relatorio]\nSEQUENCIAL_PEDIDO:N | PESO:N\n7001 | nan\n", "line 3: Q_Relatorio.PESO: 'nan' is not a number"},
        {"inf", "[Q_Relatorio]\nSEQUENCIAL_PEDIDO:N | PESO:N\n7001 | -inf\n", "line 3: Q_Relatorio.PESO: '-inf' is not a number"},
        {"exponent", "[Q_Relatorio]\nSEQUENCIAL_PEDIDO:N | PESO:N\n7001 | 1e999\n",
         "line 3: Q_Relatorio.PESO: '1e999' is not a number"},
        {"comma", "[Q_Relatorio]\nSEQUENCIAL_PEDIDO:N | PESO:N\n7001 | 1,5\n", "line 3: Q_Relatorio.PESO: '1,5' is not a number"},
        // %s: 400 zeros, beyond a double
        {"beyond a double", "[Q_Relatorio]\nSEQUENCIAL_PEDIDO:N | PESO:N\n7001 | 1%s\n", "000' is out of range"},
        // A name given twice is refused naming both lines, never last-wins.
        {"orders twice", "[screen]\norders = 7001\norders = 7002\n", "line 3: orders is given twice (lines 2 and 3)",
         true},
        {"a radio group twice", "[screen]\nKalmetRadioGroup1 = 0\n\nKalmetRadioGroup1 = 1\n",
         "line 4: KalmetRadioGroup1 is given twice (lines 2 and 4)"},
        // --orders wins, but a mistake in the file's orders is still one.
        {"bad orders beside --orders", "[screen]\norders = 7001,,7002\n",
         "line 2: orders: '7001,,7002' has an empty item"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile screen(file("tela.screen"));
        ASSERT_TRUE(screen.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Only the "beyond a double" case contains the marker. It turns into a 1 followed by 400
        // zeros, that is 1e400, while the largest double is about 1.8e308. The value is made of
        // plain digits, so it has to be refused for its size and not for its form.
        screen.write(QString::fromUtf8(c.text).replace(QLatin1String("%s"), QString(400, QLatin1Char('0'))).toUtf8());
        screen.close();
        QStringList args{QStringLiteral("--screen"), file("tela.screen"), QStringLiteral("--txt"), out("g.txt"),
                         QStringLiteral("--pdf"), out("g.pdf")};
        // Cases about the orders given in the file leave the option out, so that the file is the
        // only source. The last case keeps it on purpose, to show that the file's orders are
        // checked even when they are not used.
        if (!c.ordersFromFile)
            args << QStringLiteral("--orders") << QStringLiteral("7001,7002");
        const HostRun r = print(QStringLiteral("ex_impressao_guia_transito_pelmora"), args);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        EXPECT_EQ(footprint(), before);
    }
    // A screen file behind a loop of links says so.
    ASSERT_TRUE(QFile::link(file("b.screen"), file("a.screen")));
    // Closes the loop: a.screen already points to b.screen, which did not exist until now. Opening
    // either one can only go round in circles.
    ASSERT_TRUE(QFile::link(file("a.screen"), file("b.screen")));
    const HostRun loop = print(QStringLiteral("ex_impressao_guia_transito_pelmora"),
                               {QStringLiteral("--screen"), file("a.screen"), QStringLiteral("--orders"),
                                QStringLiteral("7001"), QStringLiteral("--txt"), out("g.txt"), QStringLiteral("--pdf"),
                                out("g.pdf")});
    EXPECT_EQ(loop.exitCode, 2) << loop.err.toStdString();
    EXPECT_TRUE(loop.err.contains(file("a.screen") + QStringLiteral(": too many levels of symbolic links")))
        << loop.err.toStdString();
    EXPECT_EQ(footprint(), before);
}

// Every file of a folder, hidden ones included, copied into another.
void copyFolder(const QString &from, const QString &to)
{
    // The ASSERT macros need a function returning void, and on failure they leave only this
    // function, not the test that called it. QFile::copy does not overwrite, so the target folder
    // must not already hold files of the same names.
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QString &name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name))) << name.toStdString();
}

// A file that cannot be opened gives a marker and not an empty array, so a lost output is told
// apart from an empty one when a check fails.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The QFile closes when the function returns, so the content is on disk before the caller starts
// another process.
void writeBytes(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
}

// The print killed at the n-th call of each step of its switch-over and
// commit in turn (strace injects the SIGKILL), then any command: every
// target holds its old or its whole new content, the files agree with the
// stamps, and no hidden file or journal is left.
TEST_F(PrintFootprint, AKillAtEachStepIsFinishedOrUndoneByTheNextCommand)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed (scripts/setup installs it)";
    // Taken before the first print, this copy is what each round starts from. Without it, the
    // stamps of one round would carry over into the next.
    const QString pristine = dir.filePath(QStringLiteral("pristine"));
    copyFolder(db(), pristine);
    // The number and the date are fixed, so every run that succeeds makes the same text and the
    // same stamp. The byte comparison with the clean run's text depends on it.
    const QStringList printArgs{QStringLiteral("print"), QStringLiteral("ex_impressao_guia_transito_pelmora"),
                                QStringLiteral("--db"), db(), QStringLiteral("--orders"), QStringLiteral("7001,7002"),
                                QStringLiteral("--number"), QStringLiteral("4321"), QStringLiteral("--today"),
                                QStringLiteral("06/01/2025"), QStringLiteral("--txt"), out("g.txt"),
                                QStringLiteral("--pdf"), out("g.pdf")};
    // Puts back the untouched database and an output folder with just the two old files, so
    // leftovers of the previous kill cannot be mistaken for those of the current one. A failed
    // ASSERT in here leaves the lambda only.
    const auto reset = [&] {
        ASSERT_TRUE(QDir(db()).removeRecursively());
        copyFolder(pristine, db());
        ASSERT_TRUE(QDir(outDir()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(outDir()));
        writeBytes(out("g.txt"), "old text");
        writeBytes(out("g.pdf"), "old pdf");
    };
    const QStringList unstamped = lots({9001});
    reset();
    // A run without a tracer supplies the reference: the new text and the stamp that the rounds
    // below are measured against.
    const HostRun clean = host(printArgs);
    ASSERT_EQ(clean.exitCode, 0) << clean.err.toStdString();
    const QByteArray newText = bytesOf(out("g.txt"));
    const QStringList stamped = lots({9001});
    // The stamp is what tells a finished print from an undone one below, so the two values have to
    // differ.
    ASSERT_NE(stamped, unstamped);

    std::map<std::string, std::map<std::string, int>> left; // step -> what a kill left -> how often
    for (const char *call : {"link", "rename", "fsync", "fdatasync", "unlink"}) {
        SCOPED_TRACE(call);
        bool ranClean = false;
        // The n-th call is killed, with n rising until the print makes fewer than n such calls and
        // ends by itself. With three renames, n = 1, 2 and 3 are killed and n = 4 runs clean,
        // which ends the loop. The 100 only keeps it from going on forever.
        for (int n = 1; n <= 100 && !ranClean; ++n) {
            SCOPED_TRACE(n);
            reset();
            // Started directly and not through host(), because the program to run here is strace,
            // with the host as its argument.
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            // The leak checker cannot run under a tracer.
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
            p.setProcessEnvironment(env);
            // The -f option follows threads and child processes as well. The trace itself is
            // thrown away, which leaves the error output to the host. The call is named twice
            // because strace can tamper only with calls it also traces.
            p.start(strace, QStringList{QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                        QStringLiteral("-e"), QStringLiteral("trace=%1").arg(QLatin1String(call)),
                                        QStringLiteral("-e"),
                                        QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(QLatin1String(call)).arg(n),
                                        QStringLiteral(VEXOR_HOST_BINARY)} +
                                printArgs);
            ASSERT_TRUE(p.waitForFinished(120000));
            ranClean = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
            if (!ranClean) {
                // A killed run shows up either as strace ending by the same signal or as exit code
                // 128 + 9 = 137. Any other ending means that the print failed for a reason of its
                // own, which must not be counted as a kill.
                ASSERT_TRUE(p.exitStatus() == QProcess::CrashExit || p.exitCode() == 128 + SIGKILL)
                    << p.exitCode() << " " << p.readAllStandardError().toStdString();
            }

            // Any command that opens the folder.
            const HostRun next = host({QStringLiteral("sql"), QStringLiteral("--db"), db(),
                                       QStringLiteral("SELECT COUNT(*) N FROM VEXOR.CLAUSULA_IN")});
            ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
            // Cleaning up after a killed print must also be silent: the command that happens to do
            // it may not print messages of the host about it.
            EXPECT_FALSE(next.err.contains(QLatin1String("vexor-host:"))) << next.err.toStdString();
            // The names come sorted, so g.pdf stands first. Hidden and system entries are
            // included, which makes a leftover temporary file fail the check.
            EXPECT_EQ(QDir(outDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      (QStringList{QStringLiteral("g.pdf"), QStringLiteral("g.txt")}));
            EXPECT_EQ(QDir(db()).entryList({QStringLiteral(".vexor-outputs.*")}, QDir::Files | QDir::Hidden),
                      QStringList());
            // The committed stamp decides which files are right: a stamped lot requires both new
            // files, an unstamped one both old files. A mixture fails whichever way the stamp
            // went.
            const QStringList lot = lots({9001});
            const QByteArray pdf = bytesOf(out("g.pdf"));
            std::string what;
            if (lot == stamped) {
                what = "new files, stamped";
                EXPECT_EQ(bytesOf(out("g.txt")), newText);
                // The PDF is not compared with the clean run's bytes, only checked for being
                // whole, with its header at the start and its end marker last. trimmed() drops the
                // line break that may follow the marker.
                EXPECT_TRUE(pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF"));
            } else {
                what = "old files, not stamped";
                EXPECT_EQ(lot, unstamped);
                EXPECT_EQ(bytesOf(out("g.txt")), QByteArray("old text"));
                EXPECT_EQ(pdf, QByteArray("old pdf"));
            }
            // Runs that were not killed get a key with a prefix, so the totals at the end, which
            // match the plain texts exactly, count kills only.
            ++left[call][ranClean ? "ran clean: " + what : what];
        }
        EXPECT_TRUE(ranClean) << "the print did not run clean within 100 calls";
    }
    // The closing note's table: each step, what its kills left.
    for (const auto &[call, outcomes] : left)
        for (const auto &[what, count] : outcomes)
            std::cout << "kill at " << call << ": " << count << " x " << what << "\n";
    // Both outcomes are reached: a kill before the commit and one after it.
    int undone = 0, finished = 0;
    for (const auto &[call, outcomes] : left)
        for (const auto &[what, count] : outcomes) {
            if (what == "old files, not stamped")
                undone += count;
            else if (what == "new files, stamped")
                finished += count;
        }
    // If either total were zero, the kills would all have fallen on one side of the commit, and
    // only one of the two recoveries, undoing or finishing, would have been tested.
    EXPECT_GT(undone, 0);
    EXPECT_GT(finished, 0);
}

// A target that is not a regular file is refused before anything runs,
// naming the option; a link is followed and the file it names replaced; a
// replaced file keeps its mode.
TEST_F(PrintFootprint, SpecialFilesAreNeverReplacedAndLinksAreFollowed)
{
    ASSERT_TRUE(QDir().mkpath(out("folder")));
    // Opening a FIFO for writing normally waits until somebody reads from it, so a host that
    // simply opened its target could hang here. The second one is called pipe.pdf because the PDF
    // export adds ".pdf" to its --path.
    ASSERT_EQ(::mkfifo(out("fifo").toLocal8Bit().constData(), 0644), 0);
    ASSERT_EQ(::mkfifo(out("pipe.pdf").toLocal8Bit().constData(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = out("sock").toLocal8Bit();
    // sun_path is a small array of fixed size, and a long temporary folder could exceed it. Being
    // strictly smaller leaves room for the closing zero, which is already there because the
    // structure was zeroed.
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    // It is bind that creates the socket's entry in the folder; the descriptor alone would leave
    // nothing for the print to be pointed at.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_TRUE(QFile::link(out("fifo"), out("link-to-fifo")));
    // Taken once all the special entries exist. They are part of the list, so one that was removed
    // by a run would be noticed.
    const QStringList before = footprint();
    const QString select = QStringLiteral("SELECT * FROM VEXOR_FIN.CLIENTE");
    // From here on this list hides the fixture's print() function, so the runs below call host()
    // and add the database themselves.
    const QStringList print{QStringLiteral("print"), QStringLiteral("ex_impressao_guia_transito_pelmora"),
                            QStringLiteral("--orders"), QStringLiteral("7001,7002")};
    const struct {
        const char *what;
        QStringList args;
        const char *option;
    } cases[] = {
        {"print --txt, a device", print + QStringList{"--txt", "/dev/null", "--pdf", out("g.pdf")}, "--txt"},
        {"print --pdf, a FIFO", print + QStringList{"--txt", out("g.txt"), "--pdf", out("fifo")}, "--pdf"},
        {"print --pdf, a socket", print + QStringList{"--txt", out("g.txt"), "--pdf", out("sock")}, "--pdf"},
        {"print --txt, a folder", print + QStringList{"--txt", out("folder"), "--pdf", out("g.pdf")}, "--txt"},
        {"print --pdf, a link to a FIFO", print + QStringList{"--txt", out("g.txt"), "--pdf", out("link-to-fifo")},
         "--pdf"},
        {"listing --pdf", {"listing", "--pdf", "/dev/null", select}, "--pdf"},
        {"listing --print-to", {"listing", "--print-to", out("fifo"), select}, "--print-to"},
        {"screen --print-to", {"screen", "report", "--print-to", "/dev/null"}, "--print-to"},
        {"proforma-report --print-to", {"proforma-report", "--number", "PEL/80", "--print-to", out("fifo")},
         "--print-to"},
        {"export --path, Excel", {"export", "--format", "Excel", "--path", out("fifo"), select}, "--path"},
        {"export --path, PDF at PATH.pdf", {"export", "--format", "PDF", "--path", out("pipe"), select}, "--path"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList args = c.args;
        args.insert(1, QStringLiteral("--db"));
        args.insert(2, db());
        // The print cases go without a script; the other commands get an empty one, added at the
        // end.
        if (args.first() != QLatin1String("print"))
            args << QStringLiteral("--script") << QStringLiteral("/dev/null");
        const HostRun r = host(args);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        // The message has to begin its complaint with the option at fault, as in "--pdf: ", since
        // a command may be given more than one output.
        EXPECT_TRUE(r.err.contains(QLatin1String(c.option) + QLatin1String(": ")) &&
                    r.err.contains(QLatin1String("not a regular file")))
            << r.err.toStdString();
        EXPECT_EQ(footprint(), before);
    }
    // Names in the footprint say nothing about types. These checks make sure that the device and
    // the FIFO are still what they were and were not replaced by regular files of the same name.
    struct stat st;
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // lstat looks at the entry itself, so a link put in the FIFO's place would not pass as one.
    ASSERT_EQ(::lstat(out("fifo").toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ::close(sock);

    // A link to the text file: the file is replaced, the link kept; a 600 file stays 600.
    ASSERT_TRUE(QDir().mkpath(out("real")));
    writeBytes(out("real/g.txt"), "old");
    ASSERT_EQ(::chmod(out("real/g.txt").toLocal8Bit().constData(), 0600), 0);
    // The link holds a relative path, which is resolved from the folder of the link and not from
    // the current one. Here it leads to real/g.txt under the output folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("real/g.txt"), out("g.txt")));
    const HostRun r = host(print + QStringList{QStringLiteral("--db"), db(), QStringLiteral("--txt"), out("g.txt"),
                                               QStringLiteral("--pdf"), out("g.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QFileInfo(out("g.txt")).symLinkTarget(), out("real/g.txt"));
    EXPECT_TRUE(readAll(out("real/g.txt")).contains(QLatin1String("PICANHA")));
    ASSERT_EQ(::stat(out("real/g.txt").toLocal8Bit().constData(), &st), 0);
    // The mask drops the file type bits and keeps the permissions. A new file put in the old one's
    // place would otherwise get the default mode, so 0600 shows that the mode was carried over.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // The folder that holds the real file must also be free of temporary files, hidden ones
    // included.
    EXPECT_EQ(QDir(out("real")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("g.txt")});

    // A file the user may not write is refused as writing it in place would be.
    if (::geteuid() != 0) {
        // Root may write to read-only files, hence the condition. The folder itself stays
        // writable, so renaming a new file over this one would succeed; the print has to respect
        // the file's own mode and fail with the system's "permission denied" text and exit code 1.
        ASSERT_EQ(::chmod(out("real/g.txt").toLocal8Bit().constData(), 0400), 0);
        const HostRun refused = host(print + QStringList{QStringLiteral("--db"), db(), QStringLiteral("--txt"),
                                                         out("g.txt"), QStringLiteral("--pdf"), out("g.pdf")});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains(QString::fromLocal8Bit(std::strerror(EACCES)))) << refused.err.toStdString();
    }
}

} // namespace
