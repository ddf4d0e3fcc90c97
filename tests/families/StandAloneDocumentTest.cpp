// The stand-alone guide and certificate of the Olvencia plant on the host's
// stand-alone screen, filled as vexor-host fills it: page layout, the
// observation rows and their "X" padding, page breaks and footers.
#include "PrintingTestSupport.h"

#include "host/ScreenFile.h"
#include "host/StandAloneScreen.h"
#include "platform/textprint/PageGrid.h"
#include "platform/textprint/PageModel.h"
#include "platform/textprint/PrintJob.h"
#include "platform/textprint/TRDprint.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_Avulso_Olvencia.h"
#include "printing/families/U_Impressao_Guia_Transito_Avulso_Olvencia.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace vexor::printingtest {

namespace {

using printing::TF_CertificadoInspecaoAvulsa;
using Procedure = void (*)(TF_CertificadoInspecaoAvulsa *&);

// Each test writes a screen file as text, has it loaded into a stand-alone screen, runs one of
// these two procedures on that screen and compares the laid-out pages by line and column, both
// counted from 1. The text usually comes from screenText, whose regular numbers make the totals
// easy to work out. The fixture's printed() does the whole run, and at(), written() and range()
// read or describe its result. Printer errors do not stop a run: they gather in refused, which
// tests look at last. A test that checks the printed date has to call setToday before printed().
const Procedure kGuia = printing::ImprimeGuiaTransitoAvulsoOlvencia;
const Procedure kCertificado = printing::ImprimeCertificadoSanitarioAvulsoOlvencia;

// A whole observation row without text. The guide prints it from column 5 to 130 and the
// certificate from column 9 to 134.
const QString kXs = QString(126, QLatin1Char('X'));

// A screen file with n product rows: "PRODUTO i", PESO 100 * i, VOLUME i.
QString screenText(int rows, const QString &memo = {}, const QString &extra = {})
{
    QString t = QStringLiteral("[screen]\nEdit2 = CONSIGNATARIO\nEdit3 = CAMINHAO\nEdit4 = DESTINO - UF\n"
                               "Edit5 = 18:30\nEdit6 = LACRE 77\nEdit7 = 2\nEdit8 = 8811\nEdit9 = 1\n"
                               "Edit10 = 0\nEdit11 = C\nEdit12 = PORTO\nEdit13 = REMETENTE\nEdit14 = ORIGEM 3852\n"
                               "Edit15 = EMBARCADOR\n") + extra;
    // A null memo leaves the [Memo1] section out altogether, while an empty but non-null one would
    // still write the section. The default argument is null.
    if (!memo.isNull())
        t += QStringLiteral("[Memo1]\n") + memo + QLatin1Char('\n');
    t += QStringLiteral("[Q_Empresa]\nDESCRICAO_CIDADE\nCIDADE DO FORM - UF\n");
    // ":N" marks a numeric column, so its cells must parse as numbers. This heading is written
    // even for 0 rows, which gives the query its columns and no records.
    t += QStringLiteral("[Q_Certificado_Avulsa]\nDESCRICAO | PESO:N | VOLUME:N | NATUREZA\n");
    // The first arg() replaces both %1 places, so i is the number in the name and also the volume:
    // row 3 reads "PRODUTO 3 | 300 | 3 | CAIXA". For n rows the volumes add up to n(n + 1)/2 and
    // the weights to 100 times that.
    for (int i = 1; i <= rows; ++i)
        t += QStringLiteral("PRODUTO %1 | %2 | %1 | CAIXA\n").arg(i).arg(100 * i);
    return t;
}

// Runs a print procedure from file text to finished lines and keeps the file and the screen of the
// latest run as members, so both are still there while the test examines the pages.
class StandAloneDocument : public PrintingTest {
protected:
    // Prints procedure on a stand-alone screen made from the file text and
    // returns the pages, each a list of 60 lines (line 1 at index 0).
    std::vector<QStringList> printed(Procedure procedure, const QString &text)
    {
        // Bad input raises host::BadScreenInput, which is not caught here and leaves printed() for
        // the caller. The refusal test depends on that.
        file = std::make_unique<host::ScreenFile>(host::ScreenFile::parse(text));
        screen = std::make_unique<host::StandAloneScreen>(connection(), file.get());
        TF_CertificadoInspecaoAvulsa &s = screen->screen();
        // The handler has to be in place before the procedure runs, or the messages of that run
        // would not be recorded.
        s.RDprint1->OnError = [this](textprint::TRDprint &, const QString &m) { refused << m; };
        // The job is opened and closed here, around the procedure, and its pages are laid out only
        // after close().
        s.printJob().open();
        procedure(screen->variable());
        s.printJob().close();
        std::vector<QStringList> pages;
        for (const textprint::Page &page : textprint::PageModel::layout(s.printJob()).pages) {
            QStringList lines = textprint::PageGrid(page).lines();
            // The grid may give fewer lines than the page has. Filling up to 60 lets at() and
            // written() index any line from 1 to 60, since QStringList::at does not accept an
            // index past the end.
            while (lines.size() < 60)
                lines << QString();
            pages.push_back(lines);
        }
        return pages;
    }
    static QString at(const QStringList &page, int line, int column, int length = -1)
    {
        return page.at(line - 1).mid(column - 1, length);
    }
    // Lines of the page that hold any text between first and last.
    static QList<int> written(const QStringList &page, int first, int last)
    {
        QList<int> lines;
        // Both ends are included, and a line of blanks alone counts as not written.
        for (int l = first; l <= last; ++l)
            if (!page.at(l - 1).trimmed().isEmpty())
                lines << l;
        return lines;
    }
    static QList<int> range(int first, int last)
    {
        QList<int> r;
        // A last value below first gives an empty list. The page-break test needs this: with no
        // items it asks for range(12, 11).
        for (int i = first; i <= last; ++i)
            r << i;
        return r;
    }

    // Declared before screen because members are destroyed in reverse order: at the end of a test
    // the screen, built with a raw pointer to this file, goes first.
    std::unique_ptr<host::ScreenFile> file;
    std::unique_ptr<host::StandAloneScreen> screen;
};

TEST_F(StandAloneDocument, GuideWithThreeRowsAndNoMemoFillsTheAreaWithX)
{
    setToday(6, 1, 2025);
    const auto pages = printed(kGuia, screenText(3));
    ASSERT_EQ(pages.size(), 1u);
    const QStringList &p = pages[0];
    EXPECT_EQ(at(p, 12, 5, 9), QStringLiteral("PRODUTO 1"));
    // Weights are right-aligned in 15 columns with three decimals, volumes in 9 columns with two.
    // The decimal sign is a comma.
    EXPECT_EQ(at(p, 12, 76, 15), QStringLiteral("        100,000"));
    EXPECT_EQ(at(p, 12, 96, 9), QStringLiteral("     1,00"));
    EXPECT_EQ(at(p, 12, 115), QStringLiteral("CAIXA"));
    EXPECT_EQ(at(p, 14, 5, 9), QStringLiteral("PRODUTO 3"));
    EXPECT_EQ(at(p, 15, 1), QStringLiteral("    ") + QString(74, QLatin1Char('*')));
    for (int l = 16; l <= 25; ++l)
        EXPECT_EQ(at(p, l, 1), QStringLiteral("    ") + kXs) << l;
    EXPECT_EQ(written(p, 26, 26), QList<int>());
    // The footer: the page's totals and every edit at its place.
    EXPECT_EQ(at(p, 27, 18, 4), QStringLiteral("8811"));
    EXPECT_EQ(at(p, 27, 58, 1), QStringLiteral("1"));
    // 100 + 200 + 300 = 600 for the weight and 1 + 2 + 3 = 6 for the volume.
    EXPECT_EQ(at(p, 27, 76, 15), QStringLiteral("        600,000"));
    EXPECT_EQ(at(p, 27, 96, 9), QStringLiteral("     6,00"));
    EXPECT_EQ(at(p, 27, 122), QStringLiteral("0 C"));
    EXPECT_EQ(at(p, 29, 28, 5), QStringLiteral("PORTO"));
    EXPECT_EQ(at(p, 29, 84), QStringLiteral("REMETENTE"));
    EXPECT_EQ(at(p, 31, 28, 15), QStringLiteral("CARIMBO OFICIAL"));
    EXPECT_EQ(at(p, 31, 84), QStringLiteral("CONSIGNATARIO"));
    EXPECT_EQ(at(p, 32, 35, 11), QStringLiteral("ORIGEM 3852"));
    EXPECT_EQ(at(p, 32, 86), QStringLiteral("EMBARCADOR"));
    EXPECT_EQ(at(p, 34, 33, 8), QStringLiteral("CAMINHAO"));
    EXPECT_EQ(at(p, 34, 84), QStringLiteral("DESTINO - UF"));
    EXPECT_EQ(at(p, 35, 35, 5), QStringLiteral("18:30"));
    // One printed field made of two edits, Edit6 and Edit14, joined by " / ".
    EXPECT_EQ(at(p, 35, 84), QStringLiteral("LACRE 77 / ORIGEM 3852"));
    EXPECT_EQ(at(p, 37, 74), QStringLiteral("2"));
    EXPECT_EQ(at(p, 39, 72, 19), QStringLiteral("CIDADE DO FORM - UF"));
    EXPECT_EQ(at(p, 39, 98, 2), QStringLiteral("06"));
    EXPECT_EQ(at(p, 39, 110, 7), QStringLiteral("Janeiro"));
    EXPECT_EQ(at(p, 39, 128), QStringLiteral("2025"));
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StandAloneDocument, GuideObservationRowsAndWhereTheyStop)
{
    struct Case {
        const char *what;
        int rows;
        QString memo;
        int asterisks;            // line of the asterisk row on the last page, 0: none
        QList<int> observation;   // lines of observation rows on the last page
        int pages;
    };
    const Case cases[] = {
        {"10-character memo", 3, QStringLiteral("ABCDEFGHIJ"), 15, range(16, 25), 1},
        {"13 rows and a memo", 13, QStringLiteral("MEMO"), 25, {}, 1},
        {"14 rows and a memo", 14, QStringLiteral("MEMO"), 26, {}, 1},
        {"15 rows and no memo", 15, QString(), 0, {}, 1},
        {"15 rows and a memo", 15, QStringLiteral("MEMO"), 0, range(12, 25), 2},
        {"no product row", 0, QString(), 0, range(12, 25), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto pages = printed(kGuia, screenText(c.rows, c.memo));
        ASSERT_EQ(static_cast<int>(pages.size()), c.pages);
        const QStringList &p = pages.back();
        // In the two-page case the last page holds no items, so the list of item lines must come
        // out empty: range(12, 11).
        const int firstAfterItems = c.pages == 1 ? 12 + c.rows : 12;
        QList<int> expected = range(12, firstAfterItems - 1);
        if (c.asterisks)
            expected << c.asterisks;
        // The parts are appended in rising line order, the order in which written() returns them.
        // For 3 items this gives 12 to 14, then 15, then 16 to 25.
        expected << c.observation;
        EXPECT_EQ(written(p, 12, 26), expected);
        if (c.asterisks) {
            EXPECT_EQ(at(p, c.asterisks, 5), QString(74, QLatin1Char('*')));
        }
        for (int l : c.observation)
            EXPECT_EQ(at(p, l, 5).size(), 126) << l;
    }
    // The memo's row: "OBS:", the text, "X" to 126; then rows of "X".
    const auto pages = printed(kGuia, screenText(3, QStringLiteral("ABCDEFGHIJ")));
    // 4 characters of "OBS:", 10 of memo and 112 of padding make the 126 of a row.
    EXPECT_EQ(at(pages[0], 16, 5), QStringLiteral("OBS:ABCDEFGHIJ") + QString(112, QLatin1Char('X')));
    EXPECT_EQ(at(pages[0], 17, 5), kXs);
}

TEST_F(StandAloneDocument, GuideWithFifteenRowsAndAMemoClosesThePageFirst)
{
    const auto pages = printed(kGuia, screenText(15, QStringLiteral("MEMO")));
    ASSERT_EQ(pages.size(), 2u);
    // Page 1: the fifteen rows and their totals, no asterisk row.
    EXPECT_EQ(at(pages[0], 26, 5, 10), QStringLiteral("PRODUTO 15"));
    // The weights are 100 * (1 + ... + 15) = 12000 and the volumes 1 + ... + 15 = 120. A dot
    // separates the thousands.
    EXPECT_EQ(at(pages[0], 27, 76, 15), QStringLiteral("     12.000,000"));
    EXPECT_EQ(at(pages[0], 27, 96, 9), QStringLiteral("   120,00"));
    // Page 2: the observation from line 12, totals 0, the footer again.
    EXPECT_EQ(at(pages[1], 12, 5), QStringLiteral("OBS:MEMO") + QString(118, QLatin1Char('X')));
    EXPECT_EQ(at(pages[1], 27, 76, 15), QStringLiteral("          0,000"));
    EXPECT_EQ(at(pages[1], 27, 96, 9), QStringLiteral("     0,00"));
    EXPECT_EQ(at(pages[1], 39, 72, 19), QStringLiteral("CIDADE DO FORM - UF"));
}

TEST_F(StandAloneDocument, ALongObservationGoesOnAtTheFirstItemLineOfTheNextPage)
{
    // 10 rows: asterisks at 22, then 126-character rows at 23 to 25; the
    // memo takes five rows, so two go to page 2 (lines 12 and 13), then "X".
    QString memo;
    // Each row gets its own letter, so a row that starts one character early or late shows up at
    // once. Five times 126 is 630 characters; less the four cut below, 626 remain, and with "OBS:"
    // they fill five rows exactly.
    for (int i = 0; i < 5; ++i)
        memo += QString(126, QLatin1Char('a' + i));
    memo = memo.mid(4);   // "OBS:" takes the first four characters of the first row
    const auto pages = printed(kGuia, screenText(10, memo));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(at(pages[0], 23, 5), QStringLiteral("OBS:") + QString(122, QLatin1Char('a')));
    EXPECT_EQ(at(pages[0], 25, 5), QString(126, QLatin1Char('c')));
    EXPECT_EQ(at(pages[1], 12, 5), QString(126, QLatin1Char('d')));
    EXPECT_EQ(at(pages[1], 13, 5), QString(126, QLatin1Char('e')));
    EXPECT_EQ(written(pages[1], 12, 26), range(12, 25));
    EXPECT_EQ(at(pages[1], 25, 5), kXs);
}

TEST_F(StandAloneDocument, LineBreaksOfTheMemoPrintAsBlanks)
{
    const auto pages = printed(kGuia, screenText(1, QStringLiteral("UM\nDOIS")));
    // CR LF counts as its two characters and prints as two blanks.
    EXPECT_EQ(at(pages[0], 14, 5, 16), QStringLiteral("OBS:UM  DOISXXXX"));
    EXPECT_EQ(at(pages[0], 14, 5).size(), 126);
}

TEST_F(StandAloneDocument, CertificateLayoutAndItsContinuaAtEveryBreak)
{
    setToday(6, 1, 2025);
    {
        SCOPED_TRACE("11 rows: asterisks at 22, no observation row");
        const auto pages = printed(kCertificado, screenText(11, QStringLiteral("MEMO")));
        ASSERT_EQ(pages.size(), 1u);
        const QStringList &p = pages[0];
        EXPECT_EQ(at(p, 11, 9, 9), QStringLiteral("PRODUTO 1"));
        EXPECT_EQ(at(p, 11, 97, 10), QStringLiteral("      1,00"));
        EXPECT_EQ(at(p, 11, 110), QStringLiteral("CAIXA"));
        // Here the asterisk row is 73 characters long, against 74 in the guide.
        EXPECT_EQ(at(p, 22, 1), QStringLiteral("        ") + QString(73, QLatin1Char('*')));
        EXPECT_EQ(written(p, 11, 23), range(11, 22));
        EXPECT_EQ(at(p, 24, 22, 4), QStringLiteral("8811"));
        EXPECT_EQ(at(p, 24, 52, 1), QStringLiteral("1"));
        // 1 + ... + 11 = 66, in a field of 10 columns where the guide has 9.
        EXPECT_EQ(at(p, 24, 97, 10), QStringLiteral("     66,00"));
        EXPECT_EQ(at(p, 24, 116), QStringLiteral("0 C"));
        EXPECT_EQ(at(p, 26, 86), QStringLiteral("REMETENTE"));
        EXPECT_EQ(at(p, 27, 86), QStringLiteral("CONSIGNATARIO"));
        EXPECT_EQ(at(p, 28, 36, 11), QStringLiteral("ORIGEM 3852"));
        EXPECT_EQ(at(p, 30, 86), QStringLiteral("LACRE 77 / ORIGEM 3852"));
        EXPECT_EQ(at(p, 31, 61), QStringLiteral("2"));
        EXPECT_EQ(at(p, 34, 76, 2), QStringLiteral("06"));
        EXPECT_EQ(at(p, 34, 86, 7), QStringLiteral("Janeiro"));
        // The certificate prints only the last two digits of the year.
        EXPECT_EQ(at(p, 34, 126), QStringLiteral("25"));
        // The screen file does supply this city, but the certificate prints it nowhere.
        EXPECT_FALSE(p.join(QLatin1Char('\n')).contains(QLatin1String("CIDADE DO FORM")));
        EXPECT_FALSE(p.join(QLatin1Char('\n')).contains(QLatin1String("OBS:")));
    }
    {
        SCOPED_TRACE("12 rows: CONTINUA... at 22, the observation from line 11 of page 2");
        const auto pages = printed(kCertificado, screenText(12, QStringLiteral("MEMO")));
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(at(pages[0], 22, 124), QStringLiteral("CONTINUA..."));
        // The certificate puts no "OBS:" before the memo, so all 126 characters are free for it: 4
        // of text and 122 of padding.
        EXPECT_EQ(at(pages[1], 11, 9), QStringLiteral("MEMO") + QString(122, QLatin1Char('X')));
        EXPECT_EQ(written(pages[1], 11, 23), range(11, 22));
        EXPECT_EQ(at(pages[1], 24, 76, 15), QStringLiteral("          0,000"));
    }
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StandAloneDocument, CertificateWithoutProductsHasNoLineForItsContinua)
{
    // Twelve rows of observation and more: the break has no item row beside
    // which to write "CONTINUA...", and the printer refuses line 0.
    const auto pages = printed(kCertificado, screenText(0, QString(13 * 126, QLatin1Char('m'))));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(written(pages[0], 11, 23), range(11, 22));
    EXPECT_EQ(at(pages[0], 24, 76, 15), QStringLiteral("          0,000"));
    EXPECT_EQ(at(pages[1], 11, 9), QString(126, QLatin1Char('m')));
    // One page break, so exactly one refused write. The printing carries on after it, as the two
    // complete pages show.
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.first().contains(QLatin1String("#09"))) << refused.first().toStdString();
}

TEST_F(StandAloneDocument, TheHostStatementDescribesByCompositionCertificateOrInvoice)
{
    // With no query section in the file, the product rows and the company come from the database
    // connection instead.
    const auto pages = printed(kGuia, QStringLiteral("[screen]\nEdit8 = 1\n"));
    ASSERT_EQ(pages.size(), 1u);
    QStringList descriptions;
    // The 70 columns from 5 to 74 stop short of the weight field at 76, so only descriptions are
    // collected.
    for (int l = 12; l <= 16; ++l)
        descriptions << at(pages[0], l, 5, 70).trimmed();
    // Sorting makes the comparison independent of the order in which the statement returns the
    // rows.
    descriptions.sort();
    EXPECT_EQ(descriptions, (QStringList{QStringLiteral("BANHA SUINA REFINADA"),
                                         QStringLiteral("CARNE BOVINA RESFRIADA - ACEM"),
                                         QStringLiteral("CARNE BOVINA RESFRIADA - CORTES PARA CHURRASCO"),
                                         QStringLiteral("CARNE BOVINA RESFRIADA - COSTELA"),
                                         QStringLiteral("MIUDOS SUINOS CONGELADOS - FIGADO E CORACAO")}));
    // The session's company gives the city line.
    EXPECT_FALSE(at(pages[0], 39, 72, 20).trimmed().isEmpty());
}

TEST_F(StandAloneDocument, AScreenFileOfTheOtherScreenOrWithoutNumbersIsRefusedNamingTheLine)
{
    struct Case {
        const char *text;
        const char *message;
    };
    // Line numbers in the messages count from 1 and include the section headings. "nan" and "inf"
    // are listed because common number parsers, strtod among them, accept both words, so a mere
    // parse would let them through.
    const Case cases[] = {
        {"[screen]\nEdit2 = A\nedSerie = 1\n", "line 3: the stand-alone screen has no edit edSerie"},
        {"[screen]\norders = 7001\n", "line 2: the stand-alone screen has no edit orders"},
        {"[screen]\nEdit2 = A\n[Q_Relatorio]\nDESCRICAO\nX\n", "line 3: the stand-alone screen has no query Q_Relatorio"},
        {"[screen]\nMemo1.WrapWidth = -1\n", "line 2: Memo1.WrapWidth: '-1' is out of range (0 to 2147483647)"},
        {"[Q_Certificado_Avulsa]\nDESCRICAO | PESO:N | VOLUME:N\nX | nan | 1\n",
         "line 3: Q_Certificado_Avulsa.PESO: 'nan' is not a number"},
        {"[Q_Certificado_Avulsa]\nDESCRICAO | PESO:N | VOLUME:N\nX | 1 | inf\n",
         "line 3: Q_Certificado_Avulsa.VOLUME: 'inf' is not a number"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            printed(kGuia, QLatin1String(c.text));
            // Reached only if nothing was thrown. An exception of another type is not caught below
            // and fails the test through the framework.
            ADD_FAILURE() << "not refused";
        } catch (const host::BadScreenInput &e) {
            // A search within the message, not equality, so it may carry further text around the
            // expected part.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.message))) << e.what();
        }
    }
}

} // namespace

} // namespace vexor::printingtest
