// The order guides of Tarnwick, Tarnwick north and Olvencia on the demo
// load of plant 3 (orders 7040, 7041 and 7042: invoices 31001 to 31003,
// twenty product rows) and plant 4's order 7043 ("SOLTAVERA").
#include "PrintingTestSupport.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/textprint/PageGrid.h"
#include "platform/textprint/PageModel.h"
#include "printing/families/CertificadoClassico.h"
#include "printing/families/GuiaPedido.h"
#include "printing/families/U_Impressao_Guia_Transito_Olvencia.h"
#include "printing/families/U_Impressao_Guia_Transito_Tarnwick.h"
#include "printing/families/U_Impressao_Guia_Transito_TarnwickNorte.h"

#include <gtest/gtest.h>

namespace vexor::printingtest {

namespace {

using Procedure = void (*)(printing::TF_CertificadoInspecao *&);

// The width of a full observation row: printed from column 5, 126 characters reach column 130.
const QString kXs = QString(126, QLatin1Char('X'));
const QString kStars126 = QString(126, QLatin1Char('*'));

// Prints a guide and reads its pages back as plain text lines, so that the tests can check single
// positions by line and column.
class OrderGuide : public PrintingTest {
protected:
    // The memo is filled after makeScreen, because print() works on the screen set up there.
    // Without a list of orders the whole load of plant 3 is printed.
    std::vector<QStringList> printed(Procedure procedure, const QString &memo = {},
                                     std::vector<qint64> orders = {7040, 7041, 7042})
    {
        makeScreen({}, {.orders = orders});
        screen().Memo1->setText(memo);
        print(procedure);
        return pageLines();
    }
    std::vector<QStringList> pageLines() const
    {
        std::vector<QStringList> out;
        for (const textprint::Page &page : pages().pages) {
            QStringList lines = textprint::PageGrid(page).lines();
            while (lines.size() < 60)
                lines << QString();
            out.push_back(lines);
        }
        return out;
    }
    static QString at(const QStringList &page, int line, int column, int length = -1)
    {
        return page.at(line - 1).mid(column - 1, length);
    }
    // The weight of the tarnwick statement's rows from..to (1-based), as the footer prints it.
    double weights(int from, int to)
    {
        // The statement reads its load from the numbers under key 0, so they are replaced by the
        // three orders first. Callers can do this between checks because their pages were already
        // copied out.
        exec(QStringLiteral("DELETE FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0"));
        for (int o : {7040, 7041, 7042})
            exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, %1)").arg(o));
        db::Query q;
        q.setConnection(&connection());
        q.SQL.Add(printing::RelatorioGuiaTarnwick());
        q.Open();
        double sum = 0;
        // Rows are counted over the whole load, not per page: 16 to 20 adds the last five of
        // twenty. The sum matches a footer only while the query returns the rows in the order the
        // guide prints them.
        for (int i = 1; !q.Eof(); q.Next(), ++i)
            if (i >= from && i <= to)
                sum += q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        return sum;
    }
};

TEST_F(OrderGuide, TheTarnwickStatementGivesARowPerProductAndOrderWithTheRange)
{
    const QString sql = printing::RelatorioGuiaTarnwick();
    EXPECT_FALSE(sql.contains(QLatin1Char('\n')));
    exec(QStringLiteral("DELETE FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0"));
    for (int o : {7040, 7041, 7042})
        exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, %1)").arg(o));
    db::Query q;
    q.setConnection(&connection());
    q.SQL.Add(sql);
    q.Open();
    QStringList got;
    for (; !q.Eof(); q.Next())
        got << QStringLiteral("%1|%2|%3")
                   .arg(q.FieldByName(QStringLiteral("NOTAS"))->AsString(),
                        q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString(),
                        q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsString());
    // The expectation comes straight from the order items, one row per order and product, each
    // with the full invoice range as its first column.
    const QStringList expected = rows(QStringLiteral(
        "SELECT '31001 a 31003', I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO FROM VEXOR_VEN.ITEM_PEDIDO I "
        "WHERE I.SEQUENCIAL_PEDIDO IN (7040, 7041, 7042) GROUP BY I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO"));
    EXPECT_EQ(got.size(), 20);
    // Both lists are sorted, so the order of rows is not checked here, but a product that came
    // twice for an order would still show.
    QStringList a = got, b = expected;
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);
    // One invoice alone: its number, without decimals.
    exec(QStringLiteral("DELETE FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO <> 7041"));
    // The open query knows nothing of the shortened load; closing and opening it runs the same
    // statement again with order 7041 alone.
    q.Close();
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOTAS"))->AsString(), QStringLiteral("31002"));
}

TEST_F(OrderGuide, TheOlvenciaGuideSharesTheNorthCertificatesStatement)
{
    printed(printing::ImprimeGuiaTransitoOlvencia);
    QStringList lines;
    for (const char *l : printing::kRelatorioNotas)
        lines << QString::fromUtf8(l);
    // simplified() turns line breaks and runs of blanks into single blanks, so only the words of
    // the two statements are compared, not how they are split into lines.
    EXPECT_EQ(screen().Q_Relatorio->SQL.Text().simplified(), lines.join(QLatin1Char(' ')).simplified());
}

TEST_F(OrderGuide, TarnwickObservationAtTheFootOfEveryPageTheItemsFill)
{
    setToday(6, 1, 2025);
    {
        SCOPED_TRACE("empty memo: asterisks after the last item, no X rows");
        const auto p = printed(printing::ImprimeGuiaTransitoTarnwick);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(at(p[1], 17, 5), QString(74, QLatin1Char('*')));
        EXPECT_TRUE(at(p[1], 18, 1).trimmed().isEmpty());
        // Totals of rows 1-15 and 16-20; the document date is today.
        EXPECT_EQ(at(p[0], 27, 76, 15).trimmed(), ui::FormatFloat(QStringLiteral(",0.000"), weights(1, 15)));
        EXPECT_EQ(at(p[1], 27, 76, 15).trimmed(), ui::FormatFloat(QStringLiteral(",0.000"), weights(16, 20)));
        EXPECT_EQ(at(p[1], 27, 18, 13), QStringLiteral("31001 a 31003"));
        // Day 6 prints as "06": the date was set to a one-digit day to show the padding.
        EXPECT_EQ(at(p[1], 39, 98, 2), QStringLiteral("06"));
        EXPECT_EQ(at(p[1], 39, 128), QStringLiteral("2025"));
    }
    {
        SCOPED_TRACE("a memo of 100: two rows on page 1 after 13 items, then filler on page 2");
        const QString memo = QString(100, QLatin1Char('m'));
        const auto p = printed(printing::ImprimeGuiaTransitoTarnwick, memo);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(at(p[0], 25, 5), kStars126);
        // "Obs:" takes 4 characters and the memo 100, so 22 X fill the row up to 126.
        EXPECT_EQ(at(p[0], 26, 5), QStringLiteral("Obs:") + memo + QString(22, QLatin1Char('X')));
        EXPECT_FALSE(at(p[0], 24, 5).startsWith(QLatin1Char('*')));
        // Page 2: items 14 to 20 (lines 12-18), the observation, rows of X to line 26.
        EXPECT_EQ(at(p[1], 19, 5), kStars126);
        EXPECT_EQ(at(p[1], 20, 5).left(4), QStringLiteral("Obs:"));
        for (int l = 21; l <= 26; ++l)
            EXPECT_EQ(at(p[1], l, 5), kXs) << l;
    }
    {
        SCOPED_TRACE("a one-character memo: only on a page whose items reach row 13");
        const auto p = printed(printing::ImprimeGuiaTransitoTarnwick, QStringLiteral("z"));
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(at(p[0], 25, 5), kStars126);
        EXPECT_EQ(at(p[0], 26, 5), QStringLiteral("Obs:z") + QString(121, QLatin1Char('X')));
        for (int l = 12 + 7; l <= 26; ++l)
            EXPECT_TRUE(at(p[1], l, 1).trimmed().isEmpty()) << l;
    }
    {
        SCOPED_TRACE("an observation of 15 rows: never on a page the items fill; the rest of the last page");
        const auto p = printed(printing::ImprimeGuiaTransitoTarnwick, QString(15 * 126, QLatin1Char('q')));
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(at(p[0], 26, 5, 5), QStringLiteral("CARNE"));
        // Page 2: items 16 to 20, then the observation to line 26, the rest dropped.
        EXPECT_EQ(at(p[1], 17, 5), kStars126);
        EXPECT_EQ(at(p[1], 18, 5, 5), QStringLiteral("Obs:q"));
        EXPECT_EQ(at(p[1], 26, 5), QString(126, QLatin1Char('q')));
        EXPECT_EQ(at(p[1], 27, 18, 5), QStringLiteral("31001"));
    }
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OrderGuide, SoltaveraSenderAndTheTransferTab)
{
    const auto p = printed(printing::ImprimeGuiaTransitoTarnwick, {}, {7043});
    EXPECT_EQ(at(p[0], 29, 84), QStringLiteral("TARNWICK ALIMENTOS S/A"));
    EXPECT_EQ(at(p[0], 32, 86), QStringLiteral("FRIGORIFICO TARN WICK LTDA"));
    // The transfer tab still wins in the footer.
    makeScreen({}, {.orders = {7043}});
    // With this box checked the footer takes sender, shipper and origin from the edit fields
    // instead of the order's own data; an empty field prints blank.
    screen().CheckBox2->setChecked(true);
    screen().edtRemetente->setText(QStringLiteral("REM ABA"));
    screen().edtEmbarcador->setText(QStringLiteral("EMB ABA"));
    screen().edtEstabelecimentoOrigem->setText(QString());
    print(printing::ImprimeGuiaTransitoTarnwick);
    const auto q = pageLines();
    EXPECT_EQ(at(q[0], 29, 84), QStringLiteral("REM ABA"));
    EXPECT_EQ(at(q[0], 32, 86), QStringLiteral("EMB ABA"));
    // Forty columns from 35 end at 74, short of the shipper at column 86 on the same line.
    EXPECT_TRUE(at(q[0], 32, 35, 40).trimmed().isEmpty());
    // Without company 3 the sender is empty.
    exec(QStringLiteral("UPDATE VEXOR_FIS.EMPRESA SET CODIGO_EMPRESA = 33 WHERE CODIGO_EMPRESA = 3"));
    // A missing company leaves the sender blank and does not stop the print. This comes last
    // because the renumbered company would also spoil the sender checks above.
    const auto r = printed(printing::ImprimeGuiaTransitoTarnwick, {}, {7043});
    EXPECT_TRUE(at(r[0], 29, 84).trimmed().isEmpty());
}

TEST_F(OrderGuide, NorthEmptyMemoOriginColumnsAndTheMemoLeftBehind)
{
    const auto p = printed(printing::ImprimeGuiaTransitoTarnwickNorte);
    ASSERT_EQ(p.size(), 3u);
    // Page 1 closed in the item loop: origin at 24; the others at 30.
    EXPECT_EQ(at(p[0], 28, 24, 8), QStringLiteral("TARNWICK"));
    EXPECT_EQ(at(p[1], 28, 30, 8), QStringLiteral("TARNWICK"));
    EXPECT_EQ(at(p[2], 28, 30, 8), QStringLiteral("TARNWICK"));
    EXPECT_EQ(at(p[0], 11, 9, 5), QStringLiteral("CARNE"));
    // Page 2: 8 items, asterisks at 19, "OBS:" and filler rows to 22.
    EXPECT_EQ(at(p[1], 19, 9), QString(74, QLatin1Char('*')));
    // "OBS:" and the justified line share column 9: the printer keeps "OBS"
    // under the line's leading blank.
    EXPECT_TRUE(at(p[1], 20, 9).startsWith(QLatin1String("OBSX  X")));
    EXPECT_TRUE(at(p[1], 22, 9).contains(QLatin1String("X X X")));
    EXPECT_TRUE(at(p[1], 23, 1).trimmed().isEmpty());
    // Page 3: the last five filler rows, "OBS:" again on its first.
    EXPECT_EQ(at(p[2], 11, 9, 1), QStringLiteral("O"));
    EXPECT_TRUE(at(p[2], 12, 9).startsWith(QLatin1String(" X")));
    EXPECT_TRUE(at(p[2], 15, 9).contains(QLatin1String("X X")));
    EXPECT_TRUE(at(p[2], 16, 1).trimmed().isEmpty());
    // The memo stays rewritten: the filler cut to eight display lines.
    EXPECT_EQ(screen().Memo1->Lines().size(), 8);
    // The memo was empty before the print, so this text was written by the procedure itself. The
    // eight lines are the three filler rows of page 2 and the five of page 3.
    EXPECT_TRUE(screen().Memo1->Text().startsWith(QLatin1String(" X X")));
}

TEST_F(OrderGuide, OlvenciaOneGuidePerInvoice)
{
    setToday(6, 1, 2025);
    const auto p = printed(printing::ImprimeGuiaTransitoOlvencia, QStringLiteral("MEMO"));
    // C's 7 items, the asterisks and ten observation rows take a fourth page.
    ASSERT_EQ(p.size(), 4u);
    // A and B close with the invoice footer and their own numbers; C with the long footer.
    EXPECT_EQ(at(p[0], 24, 22, 5), QStringLiteral("31001"));
    EXPECT_EQ(at(p[1], 24, 22, 5), QStringLiteral("31002"));
    EXPECT_EQ(at(p[2], 27, 18, 5), QStringLiteral("31003"));
    // The invoice footer prints the year with two digits, the long one with four.
    EXPECT_EQ(at(p[0], 34, 126), QStringLiteral("25"));
    EXPECT_EQ(at(p[2], 39, 128), QStringLiteral("2025"));
    EXPECT_EQ(at(p[3], 12, 5, 4), QStringLiteral("OBS:"));
    EXPECT_EQ(at(p[3], 27, 18, 5), QStringLiteral("31003"));
    // The asterisks and the observation only after C's items.
    for (int page : {0, 1})
        EXPECT_FALSE(p[page].join(QLatin1Char('\n')).contains(QLatin1String("OBS:")));
    EXPECT_EQ(at(p[2], 19, 5), QString(74, QLatin1Char('*')));
    EXPECT_EQ(at(p[2], 20, 5, 4), QStringLiteral("OBS:"));
    EXPECT_EQ(at(p[2], 20, 9, 10), QStringLiteral("MEMO X X X"));
    // Key 0 holds the grid's orders; the memo keeps its filler.
    EXPECT_EQ(rows(QStringLiteral("SELECT NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY 1")),
              (QStringList{QStringLiteral("7040"), QStringLiteral("7041"), QStringLiteral("7042")}));
    EXPECT_TRUE(screen().Memo1->Text().startsWith(QLatin1String("MEMO X X")));
    // The filler is bounded by display lines, not characters: ten lines at most, one for each
    // observation row.
    EXPECT_LE(screen().Memo1->Lines().size(), 10);
}

TEST_F(OrderGuide, OlvenciaWithoutSelectionAndWithALongMemo)
{
    {
        SCOPED_TRACE("no order selected: key 0 empty, one page");
        makeScreen({}, {.orders = {7040}});
        // This guide fills key 0 from the rows selected in the grid, so clearing them prints no
        // order although the screen was set up with one.
        screen().DBGrid2->SelectedRows.clear();
        print(printing::ImprimeGuiaTransitoOlvencia);
        EXPECT_EQ(pageLines().size(), 1u);
        EXPECT_TRUE(rows(QStringLiteral("SELECT NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0")).isEmpty());
    }
    {
        SCOPED_TRACE("a memo of 700 characters: five slices of 126, then rows of OBS alone");
        QString memo;
        // Each piece is 8 characters long, so a hundred make 800, enough for the cut to 700 below.
        // That length holds five whole slices of 126, which is 630.
        for (int i = 0; i < 100; ++i)
            memo += QStringLiteral("PALAVR%1 ").arg(i % 10);
        const auto p = printed(printing::ImprimeGuiaTransitoOlvencia, memo.left(700), {7042});
        ASSERT_EQ(p.size(), 2u);
        // 7 items (12-18), asterisks at 19, observation rows 20 to 26.
        int slices = 0;
        // Reading starts at column 9 to step over "OBS:" in columns 5 to 8, which would otherwise
        // count as a slice.
        for (int l = 20; l <= 26; ++l)
            if (!at(p[0], l, 9).trimmed().isEmpty())
                ++slices;
        EXPECT_EQ(slices, 5);
        EXPECT_EQ(at(p[0], 20, 9, 8), QStringLiteral("PALAVR0 "));
        // The rows past the page go on after a long footer, "OBS:" alone on top.
        EXPECT_EQ(at(p[0], 27, 18, 5), QStringLiteral("31003"));
        // The whole line is compared, so no memo text may follow "OBS:" on the second page.
        EXPECT_EQ(at(p[1], 12, 1).trimmed(), QStringLiteral("OBS:"));
        EXPECT_TRUE(at(p[1], 13, 1).trimmed().isEmpty());
    }
}

} // namespace

} // namespace vexor::printingtest
