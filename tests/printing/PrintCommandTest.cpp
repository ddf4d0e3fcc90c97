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
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace {

using vexor::test::HostRun;
using vexor::test::host;
using vexor::test::readAll;

class PrintCommand : public vexor::test::DemoDbTest {
protected:
    // TIPO_DOCUMENTO|NUMERO_DOCUMENTO of the lots, by id, read after the host process ended.
    QStringList lots(const QList<int> &ids) const
    {
        auto database = vexor::hostdb::HostDatabase::openFolder(db());
        vexor::db::Connection &c = database.open();
        QStringList out;
        {
            vexor::db::Query q;
            q.setConnection(&c);
            q.SQL.Add(QStringLiteral("SELECT ID_LOTE_ENTRADA, NVL(TIPO_DOCUMENTO, '-'), NVL(NUMERO_DOCUMENTO, 0) "
                                     "FROM VEXOR_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA"));
            q.Open();
            for (; !q.Eof(); q.Next())
                if (ids.contains(q.Fields[0]->AsInteger()))
                    out << q.Fields[1]->AsString() + QLatin1Char('|') + q.Fields[2]->AsString();
        }
        vexor::db::Session::instance().close(c);
        return out;
    }
};

TEST_F(PrintCommand, PrintsTheGuideAndCommitsTheStamps)
{
    const HostRun r = host({QStringLiteral("print"), QStringLiteral("ex_impressao_guia_transito_pelmora"),
                        QStringLiteral("--db"), db(), QStringLiteral("--orders"), QStringLiteral("7001,7002"),
                        QStringLiteral("--number"), QStringLiteral("4321"), QStringLiteral("--kind"), QStringLiteral("1"),
                        QStringLiteral("--txt"), file("guia.txt"), QStringLiteral("--pdf"), file("guia.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("1 page(s), document 4321, orders 7001 7002"))) << r.out.toStdString();
    EXPECT_FALSE(r.err.contains(QLatin1String("Erro #09"))) << r.err.toStdString();

    const QString text = readAll(file("guia.txt"));
    for (const char *expected : {"CARNE BOVINA RESFRIADA - PICANHA", "CARNE BOVINA CONGELADA - ALCATRA", "15231,15232",
                                 "ROD: MSA1B23 / MSC4D56", "CARGA INSPECIONADA NO EMBARQUE PELO SIF 1234."})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    EXPECT_TRUE(readAll(file("guia.pdf")).startsWith(QLatin1String("%PDF")));

    // Lots of the printed items with the company's SIF; 9006 is another
    // establishment's, 9007 belongs to an order not printed.
    EXPECT_EQ(lots({9001, 9002, 9003, 9004, 9005, 9006, 9007}),
              QStringList({"C|4321", "C|4321", "C|4321", "C|4321", "C|4321", "-|0", "-|0"}));
}

TEST_F(PrintCommand, NothingToPrintAbortsAndWritesNothing)
{
    for (const char *exportName : {"ex_impressao_guia_transito_pelmora", "ex_impressao_guia_transito_dunmoric",
                                   "ex_impressao_certificado_sanitario_wistaro"}) {
        SCOPED_TRACE(exportName);
        const HostRun r = host({QStringLiteral("print"), QLatin1String(exportName),
                            QStringLiteral("--db"), db(), QStringLiteral("--orders"), QStringLiteral("7003"),
                            QStringLiteral("--txt"), file("nada.txt"), QStringLiteral("--pdf"), file("nada.pdf")});
        EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Não há produtos para imprimir!"))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(file("nada.txt")));
        EXPECT_FALSE(QFile::exists(file("nada.pdf")));
    }
}

TEST_F(PrintCommand, PrintsFromAScreenFile)
{
    QFile screen(file("tela.txt"));
    ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
    screen.write("[screen]\n"
                 "edit_consignatario = CONSIGNATARIO DA TELA\n"
                 "edit_data_emissao = 08/01/2025\n"
                 "KalmetDateTimeEdit3 = 07:15\n"
                 "edVias = 3\n"
                 "orders = 7004\n"
                 "[Memo1]\n"
                 "OBSERVACAO DIGITADA NA TELA\n");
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
    EXPECT_EQ(lots({9007}), QStringList({"G|12"}));
}

TEST_F(PrintCommand, RefusesBadArguments)
{
    const QString out = file("x.txt"), pdf = file("x.pdf");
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
    EXPECT_EQ(lots({9001}), QStringList({"-|0"}));
}

// Each full-layout export on the demo data: printed without a refused
// position, its orders' lots stamped with its kind and number.
TEST_F(PrintCommand, EveryFullLayoutExportPrintsTheDemoData)
{
    struct Case {
        const char *exportName;
        const char *orders;
        const char *kind;
        int firstLot, lastLot;
        const char *shows;
    };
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
        EXPECT_TRUE(readAll(file("doc.txt")).contains(QLatin1String(c.shows))) << c.shows;
        QList<int> ids;
        QStringList stamped;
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
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString first = readAll(screens.filePath(name)).section(QLatin1Char('\n'), 0, 0);
        const QStringList words = first.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(words.size(), 4);
        ASSERT_EQ(words.mid(0, 3), (QStringList{QStringLiteral("#"), QStringLiteral("build/bin/vexor-host"), QStringLiteral("print")}));
        QStringList args = words.mid(2);
        EXPECT_TRUE(args.contains(QStringLiteral("host/screens/") + name));
        for (QString &a : args) {
            if (a.startsWith(QLatin1String("host/screens/")))
                a = screens.filePath(a.mid(13));
            else if (a.startsWith(QLatin1String("out/")))
                a = file(a.mid(4));
        }
        const HostRun r = host(args + QStringList{QStringLiteral("--db"), db()});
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
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("PLACA_VEICULO"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(file("f.txt")));
    EXPECT_FALSE(QFile::exists(file("f.pdf")));
    EXPECT_EQ(lots({9058, 9059}), QStringList({"-|0", "-|0"}));
}

// What a print may change: the lot stamps, the key list of the orders and
// the files of the output folder (temporary ones included).
class PrintFootprint : public PrintCommand {
protected:
    void SetUp() override
    {
        PrintCommand::SetUp();
        ASSERT_TRUE(QDir().mkpath(outDir()));
        // A key list that a print of 7001 and 7002 would change.
        const HostRun r = host({QStringLiteral("sql"), QStringLiteral("--db"), db(),
                                QStringLiteral("DELETE FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 7002")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    QString outDir() const { return dir.filePath(QStringLiteral("out")); }
    QString out(const char *name) const { return outDir() + QLatin1Char('/') + QLatin1String(name); }

    QStringList footprint() const
    {
        QStringList all = lots({9001, 9002, 9003, 9004, 9005, 9006, 9007});
        const HostRun keys = host({QStringLiteral("sql"), QStringLiteral("--db"), db(),
                                   QStringLiteral("SELECT NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY 1")});
        EXPECT_EQ(keys.exitCode, 0) << keys.err.toStdString();
        all << QStringLiteral("key list: ") + keys.out.simplified();
        QDirIterator it(outDir(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            all << QStringLiteral("file: ") + QDir(outDir()).relativeFilePath(it.next());
        all.sort();
        return all;
    }

    HostRun print(const QString &exportName, const QStringList &extra) const
    {
        return host(QStringList{QStringLiteral("print"), exportName, QStringLiteral("--db"), db()} + extra);
    }
};

TEST_F(PrintFootprint, AFailedWriteLeavesLotsKeyListAndFolderAsTheyWere)
{
    ASSERT_TRUE(QDir().mkpath(out("folder")));
    const QStringList before = footprint();
    ASSERT_TRUE(before.contains(QStringLiteral("key list: NUMERO 7001"))) << before.join(QLatin1Char('\n')).toStdString();
    const struct {
        const char *what;
        QString txt, pdf;
        const char *message;
    } cases[] = {
        {"text into a missing folder", out("missing/g.txt"), out("g.pdf"), "cannot write"},
        {"PDF into a missing folder", out("g.txt"), out("missing/g.pdf"), "cannot write"},
        {"text onto a folder", out("folder"), out("g.pdf"), "it is a folder"},
        {"PDF onto a folder", out("g.txt"), out("folder"), "it is a folder"},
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
    const HostRun r = print(QStringLiteral("ex_impressao_guia_transito_pelmora"),
                            {QStringLiteral("--orders"), QStringLiteral("7001,7002"), QStringLiteral("--number"),
                             QStringLiteral("4321"), QStringLiteral("--txt"), out("g.txt"), QStringLiteral("--pdf"),
                             out("g.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList after = footprint();
    EXPECT_TRUE(after.contains(QStringLiteral("key list: NUMERO 7001 7002")));
    EXPECT_TRUE(after.contains(QStringLiteral("file: g.pdf")));
    EXPECT_EQ(after.filter(QStringLiteral("file: ")).size(), 3) << after.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(readAll(out("g.txt")).contains(QLatin1String("CARNE BOVINA RESFRIADA - PICANHA")));
    EXPECT_EQ(lots({9001}), QStringList({"G|4321"}));
}

// The database folder's files, by name, with their content.
std::map<QString, QByteArray> folderFiles(const QString &path)
{
    std::map<QString, QByteArray> out;
    for (const QString &name : QDir(path).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(QDir(path).filePath(name));
        out[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return out;
}

TEST_F(PrintFootprint, OutputsInsideTheDatabaseFolderAreRefused)
{
    ASSERT_TRUE(QFile::link(db(), out("db-link")));
    const QStringList before = footprint();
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
    ASSERT_TRUE(QFile::link(db(), out("db-link")));
    const QStringList before = footprint();
    const auto files = folderFiles(db());
    const QString select = QStringLiteral("SELECT * FROM VEXOR_FIN.CLIENTE");
    const QString inDb = db() + QStringLiteral("/VEXOR.db");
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
    const HostRun count = host({QStringLiteral("sql"), QStringLiteral("--db"), db(),
                                QStringLiteral("SELECT COUNT(*) N FROM VEXOR.CLAUSULA_IN")});
    EXPECT_EQ(count.exitCode, 0) << count.err.toStdString();
}

// A file-size limit stops the text file part-way: the message names it with
// the system's reason; the old file, the lots and the key list stay.
TEST_F(PrintFootprint, AFileSizeLimitStopsThePrintNamingTheFile)
{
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
    QFile old(out("g.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const QStringList before = footprint();

    constexpr rlim_t kLimit = 200 * 1024; // above every database write of the print, below its text
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setChildProcessModifier([] {
        const rlimit limit{kLimit, kLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    p.start(QStringLiteral(VEXOR_HOST_BINARY),
            {QStringLiteral("print"), QStringLiteral("ex_impressao_guia_transito_pelmora"), QStringLiteral("--db"), db(),
             QStringLiteral("--screen"), file("grande.screen"), QStringLiteral("--txt"), out("g.txt"),
             QStringLiteral("--pdf"), out("g.pdf")});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("cannot write %1: %2 (%3 of ")
                                 .arg(out("g.txt"), QString::fromLocal8Bit(std::strerror(EFBIG)))
                                 .arg(kLimit)))
        << err.toStdString();
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(readAll(out("g.txt")), QStringLiteral("old"));
}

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
    EXPECT_TRUE(r.out.contains(QLatin1String("document 1,"))) << r.out.toStdString();
}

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
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile screen(file("tela.screen"));
        ASSERT_TRUE(screen.open(QIODevice::WriteOnly | QIODevice::Truncate));
        screen.write(c.text);
        screen.close();
        QStringList args{QStringLiteral("--screen"), file("tela.screen"), QStringLiteral("--txt"), out("g.txt"),
                         QStringLiteral("--pdf"), out("g.pdf")};
        if (!c.ordersFromFile)
            args << QStringLiteral("--orders") << QStringLiteral("7001,7002");
        const HostRun r = print(QStringLiteral("ex_impressao_guia_transito_pelmora"), args);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        EXPECT_EQ(footprint(), before);
    }
}

} // namespace
