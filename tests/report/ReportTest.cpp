/*
 * Lays small reports out over rows held in memory and checks the pages, mostly through the order
 * of their texts. A test fills the bands of a TppReport or TQuickRep, and layout() turns them into
 * a ReportDocument, whose texts(i) gives the strings of a page and whose items give the rectangles
 * in millimetres. Later tests take the same kind of report through Print(), ReportViewer and the
 * modal preview, with ScriptedDialogs answering for the user. A report takes a plain pointer to
 * its dataset, so the dataset is declared first and outlives it.
 */
#include "ReportTestSupport.h"

#include "platform/db/DataSource.h"
#include "platform/report/GraphicRegistry.h"
#include "platform/ui/Form.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderers.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/TQuickRep.h"
#include "platform/report/TppReport.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vexor;
using namespace vexor::report;

namespace {

ReportElement *label(ReportBand *b, const QString &text, double left, double top, double width = 40)
{
    auto *e = addElement<TppLabel>(b, left, top, width, 5);
    e->Caption = text;
    return e;
}

// The fixed top of 0.5 mm is relied on by the footer check, which takes it off again to find the
// top of the band.
ReportElement *dbText(ReportBand *b, const QString &field, double left, double width = 40)
{
    auto *e = addElement<TppDBText>(b, left, 0.5, width, 5);
    e->DataField = field;
    return e;
}

// A report of the rows with a page header, a detail and a page footer.
void basicBands(Report &r, double detailHeight = 6)
{
    ReportBand *h = r.band(BandKind::PageHeader);
    h->Height = 15;
    label(h, QStringLiteral("CABECALHO"), 0, 2);
    ReportBand *d = r.band(BandKind::Detail);
    d->Height = detailHeight;
    dbText(d, QStringLiteral("DESCRICAO"), 0);
    ReportBand *f = r.band(BandKind::PageFooter);
    f->Height = 10;
    // Added before RODAPE, yet expected last in the page's texts, so their order is not simply the
    // order of adding.
    auto *page = addElement<TppSystemVariable>(f, 150, 2, 40, 5);
    page->SysVar = SysVarKind::PageNofM;
    page->Caption = QStringLiteral("Pag.: ");
    label(f, QStringLiteral("RODAPE"), 0, 2);
}

int countText(const ReportDocument &doc, const QString &text)
{
    int n = 0;
    for (std::size_t i = 0; i < doc.pages.size(); ++i)
        n += int(doc.texts(int(i)).count(text));
    return n;
}

} // namespace

TEST(Report, RowsFlowOverPagesWithHeaderAndFooterOnEach)
{
    auto rows = test::itemRows(100);
    TppReport r;
    r.setDataSet(rows.get());
    basicBands(r);
    const ReportDocument doc = r.layout();
    ASSERT_GT(doc.pages.size(), 1u);
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList t = doc.texts(int(i));
        EXPECT_EQ(t.first(), QStringLiteral("CABECALHO"));
        EXPECT_TRUE(t.contains(QStringLiteral("Pag.: %1 / %2").arg(i + 1).arg(doc.pages.size())));
        EXPECT_EQ(t.last(), QStringLiteral("Pag.: %1 / %2").arg(i + 1).arg(doc.pages.size()));
    }
    // Every row once, in order, and no detail below the footer's top.
    QStringList items;
    for (std::size_t i = 0; i < doc.pages.size(); ++i)
        for (const QString &s : doc.texts(int(i)))
            if (s.startsWith(QStringLiteral("ITEM ")))
                items << s;
    ASSERT_EQ(items.size(), 100);
    EXPECT_EQ(items.front(), QStringLiteral("ITEM 1"));
    EXPECT_EQ(items.back(), QStringLiteral("ITEM 100"));
    for (const Primitive &p : doc.pages[0].items) {
        if (p.text.startsWith(QStringLiteral("ITEM "))) {
            // The text lies 0.5 mm below the band's top and the band is 6 mm high, so top - 0.5 +
            // 6 is the band's foot. It may reach 297 - 10 - 10 = 277 mm: the page less its bottom
            // margin and the footer. The small addend allows for rounding.
            EXPECT_LE(p.rect.top() - 0.5 + 6, 297 - 10 - 10 + 1e-6);   // the band's foot above the footer
        }
    }
}

TEST(Report, FirstAndLastPageSwitchesOfHeaderAndFooter)
{
    struct Case { bool first, last; int headers, footers; };
    // 80 rows of 9 mm are 720 mm, too much for two pages whichever bands are off, so there are
    // three pages in each case. A switch that is off takes one print away: 3 becomes 2.
    const Case cases[] = {{true, true, 3, 3}, {false, true, 2, 3}, {true, false, 3, 2}, {false, false, 2, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("first %1 last %2").arg(c.first).arg(c.last).toStdString());
        auto rows = test::itemRows(80);
        TppReport r;
        r.setDataSet(rows.get());
        basicBands(r, 9);
        r.band(BandKind::PageHeader)->PrintOnFirstPage = c.first;
        r.band(BandKind::PageFooter)->PrintOnLastPage = c.last;
        const ReportDocument doc = r.layout();
        ASSERT_EQ(doc.pages.size(), 3u);
        EXPECT_EQ(countText(doc, QStringLiteral("CABECALHO")), c.headers);
        EXPECT_EQ(countText(doc, QStringLiteral("RODAPE")), c.footers);
    }
}

TEST(Report, WithoutRowsOrDatasetPrintsHeaderAndFooterOnOnePage)
{
    auto empty = test::itemRows(0);
    // An empty dataset and none at all must give the same page. The casts give both list entries
    // one type, which the loop needs.
    for (db::DataSet *ds : {static_cast<db::DataSet *>(empty.get()), static_cast<db::DataSet *>(nullptr)}) {
        TppReport r;
        r.setDataSet(ds);
        basicBands(r);
        ReportBand *s = r.band(BandKind::Summary);
        s->Height = 5;
        label(s, QStringLiteral("FIM"), 0, 0);
        const ReportDocument doc = r.layout();
        ASSERT_EQ(doc.pages.size(), 1u);
        EXPECT_EQ(doc.texts(0), (QStringList{"CABECALHO", "FIM", "RODAPE", "Pag.: 1 / 1"}));
    }
}

TEST(Report, GroupWithoutBreakFieldSumsAndMaximaOverAllRows)
{
    auto rows = test::itemRows(4);   // amounts 100..400, weights 1.5..6, one advance of 300
    TppReport r;
    r.setDataSet(rows.get());
    ReportGroup *g = r.addGroup();
    g->KeepTogether = true;
    g->Header->Height = 10;
    label(g->Header, QStringLiteral("CABECALHO GRUPO"), 0, 0);
    r.band(BandKind::Detail)->Height = 5.6;
    dbText(r.band(BandKind::Detail), QStringLiteral("DESCRICAO"), 0);
    g->Footer->Height = 20;
    // Adds one calculation to the group footer. Over the four rows the sums are 100 + 200 + 300 +
    // 400 = 1,000.00 and 1.5 + 3 + 4.5 + 6 = 15.00, and the largest advance is 300.00.
    const auto calc = [&](CalcKind kind, const QString &field, double top) {
        auto *c = addElement<TppDBCalc>(g->Footer, 100, top, 40, 5);
        c->Calc = kind;
        c->DataField = field;
        c->DisplayFormat = QStringLiteral("#,0.00;(#,0.00)");
        return c;
    };
    calc(CalcKind::Sum, QStringLiteral("AMOUNT"), 0);
    calc(CalcKind::Sum, QStringLiteral("WEIGHT"), 5);
    calc(CalcKind::Max, QStringLiteral("ADVANCED"), 10);
    auto *count = calc(CalcKind::Count, QStringLiteral("AMOUNT"), 15);
    count->DisplayFormat.clear();
    const ReportDocument doc = r.layout();
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.texts(0), (QStringList{"CABECALHO GRUPO", "ITEM 1", "ITEM 2", "ITEM 3", "ITEM 4", "1,000.00",
                                         "15.00", "300.00", "4"}));
    // A second run starts its sums again.
    EXPECT_EQ(r.layout().texts(0), doc.texts(0));
}

TEST(Report, GroupKeptTogetherMovesToANewPageOnlyWhenItFitsThere)
{
    // headerPage is the one-based page where the group header must appear. With a 10 mm title,
    // title and group take 10 + 85.2 + 56 + 65.6 = 216.8 mm and stay on page 1. 60 rows are 336 mm
    // by themselves, more than a page, so moving the group would gain nothing and it starts below
    // the title.
    struct Case { int rows; double title; int headerPage; };
    // 10 rows: header 85 + 56 + footer 65.6 = 206.6 mm; below a 100 mm title
    // it does not fit on page 1 but fits on an empty page. 60 rows never fit.
    const Case cases[] = {{10, 100, 2}, {10, 10, 1}, {60, 100, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        auto rows = test::itemRows(c.rows);
        TppReport r;
        r.setDataSet(rows.get());
        r.band(BandKind::Title)->Height = c.title;
        label(r.band(BandKind::Title), QStringLiteral("TITULO"), 0, 0);
        ReportGroup *g = r.addGroup();
        g->KeepTogether = true;
        g->Header->Height = 85.2;
        label(g->Header, QStringLiteral("PROFORMA"), 0, 0);
        r.band(BandKind::Detail)->Height = 5.6;
        dbText(r.band(BandKind::Detail), QStringLiteral("DESCRICAO"), 0);
        g->Footer->Height = 65.6;
        label(g->Footer, QStringLiteral("TOTAL"), 0, 0);
        const ReportDocument doc = r.layout();
        int page = 0;
        for (std::size_t i = 0; i < doc.pages.size() && !page; ++i)
            if (doc.texts(int(i)).contains(QStringLiteral("PROFORMA")))
                page = int(i) + 1;
        EXPECT_EQ(page, c.headerPage);
        EXPECT_EQ(countText(doc, QStringLiteral("TOTAL")), 1);
    }
}

TEST(Report, BreakFieldGroupsResetTheirSumsAndFootersShowTheirLastRow)
{
    auto rows = test::itemRows(5, 2);   // G0: 1,2  G1: 3,4  G2: 5
    TppReport r;
    r.setDataSet(rows.get());
    ReportGroup *g = r.addGroup(QStringLiteral("GRUPO"));
    g->Header->Height = 5;
    dbText(g->Header, QStringLiteral("GRUPO"), 0);
    r.band(BandKind::Detail)->Height = 5;
    dbText(r.band(BandKind::Detail), QStringLiteral("DESCRICAO"), 10);
    g->Footer->Height = 5;
    // A change of GRUPO shows only once the next row is read, but the footer must print the row
    // before it. So ITEM 2 comes twice, as detail and as footer of G0, and not ITEM 3.
    dbText(g->Footer, QStringLiteral("DESCRICAO"), 0);
    auto *sum = addElement<TppDBCalc>(g->Footer, 100, 0, 40, 5);
    sum->DataField = QStringLiteral("AMOUNT");
    // Starts the sum again for each group: 100 + 200 = 300, then 300 + 400 = 700 and not 1000,
    // then 500.
    sum->ResetGroup = g;
    sum->DisplayFormat = QStringLiteral("0");
    EXPECT_EQ(r.layout().texts(0),
              (QStringList{"G0", "ITEM 1", "ITEM 2", "ITEM 2", "300", "G1", "ITEM 3", "ITEM 4", "ITEM 4", "700",
                           "G2", "ITEM 5", "ITEM 5", "500"}));
}

TEST(Report, GrowingMemoKeepsEmptyLinesAndNeverBreaksAWord)
{
    db::MemoryDataset m;
    m.FieldDefs = {{QStringLiteral("TEXTO"), db::ftString, 2000}};
    m.CreateDataSet();
    // 60 letters without a space are wider at 8 points than the 50 mm column. The word must run
    // over the edge as one line, not be cut.
    const QString longWord = QStringLiteral("X").repeated(60);
    const QString text = QStringLiteral("primeira linha\r\n\r\nterceira linha com palavras que passam da largura da coluna\r\n")
                         + longWord;
    m.Append();
    m.FieldByName(QStringLiteral("TEXTO"))->setAsString(text);
    m.Post();
    m.Append();
    m.FieldByName(QStringLiteral("TEXTO"))->setAsString(QStringLiteral("seguinte"));
    m.Post();
    TppReport r;
    r.setDataSet(&m);
    ReportBand *d = r.band(BandKind::Detail);
    // Band and memo both start at 4 mm, about one line, so the memo has to grow to show its text
    // and take the band with it.
    d->Height = 4;
    auto *memo = addElement<TppDBMemo>(d, 20, 0, 50, 4);
    memo->DataField = QStringLiteral("TEXTO");
    memo->Font.pointSize = 8;
    const ReportDocument doc = r.layout();
    const QStringList t = doc.texts(0);
    ASSERT_GE(t.size(), 5) << t.join(QLatin1Char('|')).toStdString();
    // An empty line leaves no string in texts(), so t[1] is already the third line of the text;
    // the gap is checked by the tops below.
    EXPECT_EQ(t[0], QStringLiteral("primeira linha"));
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("terceira linha")));
    EXPECT_TRUE(t.contains(longWord));
    EXPECT_EQ(t.last(), QStringLiteral("seguinte"));
    // Words stay whole: joined back, the lines give the text's words.
    QStringList words;
    // The last string belongs to the second row and is left out. simplified() turns the line
    // breaks and the empty line into single spaces, so both sides are plain lists of words.
    for (const QString &line : t.mid(0, t.size() - 1))
        words += line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(words, text.simplified().split(QLatin1Char(' ')));
    // The empty line keeps its place: the third line is two lines below the first.
    std::vector<double> tops;
    for (const Primitive &p : doc.pages[0].items)
        tops.push_back(p.rect.top());
    const double lh = lineHeightMm(memo->Font);
    EXPECT_NEAR(tops[1] - tops[0], 2 * lh, 1e-6);
    // The band grew: the next row starts below the memo's last line.
    EXPECT_GT(tops.back(), tops[tops.size() - 2] + lh - 1e-6);
}

TEST(Report, PutsTheDatasetsCurrentRecordBack)
{
    auto rows = test::itemRows(10);
    // Row 7 is neither the first nor the last, so a cursor left at either end by the layout would
    // be noticed.
    rows->setRecNo(7);
    TppReport r;
    r.setDataSet(rows.get());
    basicBands(r);
    r.layout();
    EXPECT_EQ(rows->RecNo(), 7);
    EXPECT_FALSE(rows->ControlsDisabled());
}

TEST(Report, EventsRunAndCanSkip)
{
    auto rows = test::itemRows(3);
    TppReport r;
    r.setDataSet(rows.get());
    basicBands(r);
    int reportEvents = 0;
    r.BeforePrint = [&](Report &, bool &) { ++reportEvents; };
    // Runs for each row before its band is laid out. The layout moves this same dataset, so the
    // current record is the row about to print; false drops the band for that row alone.
    r.band(BandKind::Detail)->BeforePrint = [&](ReportBand &, bool &print) {
        print = rows->FieldByName(QStringLiteral("DESCRICAO"))->AsString() != QStringLiteral("ITEM 2");
    };
    const QStringList t = r.layout().texts(0);
    EXPECT_EQ(reportEvents, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("ITEM 1")));
    EXPECT_FALSE(t.contains(QStringLiteral("ITEM 2")));
    EXPECT_TRUE(t.contains(QStringLiteral("ITEM 3")));
}

TEST(Report, PdfCarriesTheTextsOfEveryPage)
{
    QTemporaryDir dir;
    auto rows = test::itemRows(60);
    TppReport r;
    r.setDataSet(rows.get());
    basicBands(r);
    r.DeviceType = QStringLiteral("PDFFile");
    r.TextFileName = dir.filePath(QStringLiteral("r.pdf"));
    r.Print();
    const QString text = test::pdfText(r.TextFileName);
    EXPECT_TRUE(text.contains(QStringLiteral("ITEM 60")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pag.: 2 / 2")));
    EXPECT_EQ(text.count(QStringLiteral("CABECALHO")), 2);
    // Arial is drawn, and embedded, as its metric twin.
    const QString fonts = test::poppler(QStringLiteral("pdffonts"), {r.TextFileName});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QStringLiteral("DejaVu"))) << fonts.toStdString();

    r.TextFileName = dir.filePath(QStringLiteral("missing/folder/r.pdf"));
    EXPECT_THROW(r.Print(), db::Error);
    r.DeviceType = QStringLiteral("Fax");
    EXPECT_THROW(r.Print(), db::Error);
}

TEST(Report, PrinterDeviceAsksThePrintDialogFirst)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("printer.pdf"));
    // Printer output goes to this PDF instead of a device. The redirect is static, so it holds
    // beyond this report until it is cleared.
    ReportRenderers::setPrinterRedirect(out);
    auto rows = test::itemRows(3);
    TppReport r;
    r.setDataSet(rows.get());
    basicBands(r);
    r.DeviceType = QStringLiteral("Printer");
    {
        ui::ScriptedDialogs dialogs;   // no answer: the dialog is cancelled
        r.Print();
        EXPECT_EQ(dialogs.callsOf(ui::DialogCall::Print).size(), 1u);
        EXPECT_FALSE(QFile::exists(out));
    }
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::mrOk);
        r.Print();
        EXPECT_TRUE(test::pdfText(out).contains(QStringLiteral("ITEM 3")));
    }
    {
        // Without the removal the file of the run before would satisfy the last check.
        QFile::remove(out);
        ui::ScriptedDialogs dialogs;
        r.ShowPrintDialog = false;
        r.Print();
        EXPECT_TRUE(dialogs.calls().empty());
        EXPECT_TRUE(QFile::exists(out));
    }
    // The folder goes with dir, so a redirect left standing would send later prints to a path that
    // no longer exists.
    ReportRenderers::setPrinterRedirect({});
}

TEST(Report, PipelineGivesTheDataSourcesDataset)
{
    auto rows = test::itemRows(2);
    db::DataSource ds;
    ds.setDataSet(rows.get());
    TppDBPipeline pipe;
    pipe.DataSource = &ds;
    TppReport r;
    // The rows are reached in two steps, from pipeline to data source to dataset.
    r.setDataPipeline(&pipe);
    basicBands(r);
    EXPECT_TRUE(r.PrintToDevices().texts(0).contains(QStringLiteral("ITEM 2")));
}

TEST(QuickReport, ScreenUnitsAndAppendedElements)
{
    TQuickRep q;
    q.MarginLeft = q.MarginRight = 10;
    EXPECT_NEAR(q.bandWidth(), 718, 0.5);   // 190 mm at 96 units to the inch
    q.setOrientation(poLandscape);
    EXPECT_NEAR(q.bandWidth(), 1047, 0.5);
    ReportBand *b = q.band(BandKind::ColumnHeader);
    auto *a = AddPrintable<TQRLabel>(b);
    // The width has to be set before the next label is added: each new one goes 10 units right of
    // the last, here 10 + 100 + 10 = 120.
    a->Width = 100;
    auto *c = AddPrintable<TQRLabel>(b);
    EXPECT_EQ(a->Left, 10);
    EXPECT_EQ(c->Left, 120);
    a->Caption = QStringLiteral("A");
    b->Height = 20;
    const ReportDocument doc = q.layout();
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_NEAR(doc.pages[0].size.width(), 297, 1e-6);
    const Primitive &p = doc.pages[0].items.front();
    // The page is in millimetres again: 10 units are 2.65 mm, added to the 10 mm margin, so 12.65;
    // the 100 units of width are 26.46 mm.
    EXPECT_NEAR(p.rect.left(), 10 + 10 * 25.4 / 96, 1e-6);
    EXPECT_NEAR(p.rect.width(), 100 * 25.4 / 96, 1e-6);
}

TEST(ReportViewer, PagesZoomAndStatus)
{
    auto rows = test::itemRows(100);
    TppReport r;
    r.setDataSet(rows.get());
    basicBands(r);
    ReportViewer v;
    v.resize(800, 600);
    v.show();
    std::vector<int> pages;
    QStringList statuses;
    v.OnPageChange = [&](QObject *) { pages.push_back(v.AbsolutePageNo()); };
    v.OnStatusChange = [&](QObject *) { statuses << v.Status(); };
    v.setReport(&r);
    v.generate();
    ASSERT_EQ(v.PageCount(), 3);
    EXPECT_EQ(v.AbsolutePageNo(), 1);
    EXPECT_EQ(statuses.first(), QStringLiteral("Calculando página..."));
    EXPECT_EQ(statuses.last(), QStringLiteral("Página 1 de 3"));
    v.GotoPage(99);
    EXPECT_EQ(v.AbsolutePageNo(), 3);
    v.GotoPage(-4);
    EXPECT_EQ(v.AbsolutePageNo(), 1);
    v.NextPage();
    v.LastPage();
    v.PriorPage();
    // 1 comes from generate(), 3 and 1 from the two GotoPage calls, which bring 99 and -4 to the
    // nearest end, then 2, 3 and 2 from the next, last and prior page.
    EXPECT_EQ(pages, (std::vector<int>{1, 3, 1, 2, 3, 2}));

    v.setZoomPercentage(100);
    // The scale is pixels per millimetre, so 100 percent is the screen's dots per inch over 25.4,
    // about 3.78 at 96.
    EXPECT_NEAR(v.scale(), v.logicalDpiX() / 25.4, 1e-9);
    v.setZoomSetting(ReportViewer::zsPageWidth);
    EXPECT_NEAR(v.scale() * 210, v.viewport()->width() - 2 * v.PageBorder, 1.0);
    v.setZoomSetting(ReportViewer::zsWholePage);
    EXPECT_LE(v.scale() * 297, v.viewport()->height() - 2 * v.PageBorder + 1.0);
}

TEST(GraphicRegistry, LoadsOnlyRegisteredClasses)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    const auto encode = [&](const char *format) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, format);
        return bytes;
    };
    EXPECT_TRUE(GraphicRegistry::isRegistered(QStringLiteral("BMP")));
    // load() gets bare bytes without a name, so it has to find the class from the content.
    EXPECT_EQ(GraphicRegistry::load(encode("BMP")).size(), QSize(8, 8));
    // Taking the class away makes load() refuse a sound JPEG, and registering it again with the
    // format name jpeg brings it back.
    GraphicRegistry::unregisterClass(QStringLiteral("JPEG"));
    EXPECT_THROW(GraphicRegistry::load(encode("JPEG")), db::Error);
    GraphicRegistry::registerClass(QStringLiteral("JPEG"), "jpeg");
    EXPECT_EQ(GraphicRegistry::load(encode("JPEG")).size(), QSize(8, 8));
    // Lower case finds the class registered as JPEG, so names compare without regard to case; true
    // tells that one was removed.
    EXPECT_TRUE(GraphicRegistry::unregisterClass(QStringLiteral("jpeg")));
    EXPECT_FALSE(GraphicRegistry::isRegistered(QStringLiteral("JPEG")));
    EXPECT_THROW(GraphicRegistry::load(QByteArray("not a picture")), db::Error);
}

TEST(ReportPreview, QuickReportPreviewKeysPrintSaveAndClose)
{
    auto rows = test::itemRows(100);
    TQuickRep q;
    q.setDataSet(rows.get());
    // 40 screen units are about 10.6 mm, so 100 rows run to at least four pages, and page 2, the
    // last and the one before it are different pages.
    q.band(BandKind::Detail)->Height = 40;
    auto *t = AddPrintable<TQRDBText>(q.band(BandKind::Detail));
    t->DataField = QStringLiteral("DESCRICAO");
    t->Width = 200;
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("copia.pdf"));
    ui::ScriptedDialogs dialogs;
    // Queued before PreviewModal(), which returns only when the form is closed; the file name is
    // queued early for the same reason.
    dialogs.answerModal([&](ui::Form &form) {
        auto *viewer = form.findChild<ReportViewer *>();
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(viewer->ZoomSetting(), ReportViewer::zsWholePage);
        const int pages = viewer->PageCount();
        ASSERT_GT(pages, 2);
        // Keys go to the form and not the viewer, since the form must handle them. sendEvent
        // delivers at once, so the page can be checked on the next line.
        const auto key = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QKeyEvent press(QEvent::KeyPress, k, m);
            QApplication::sendEvent(&form, &press);
        };
        key(Qt::Key_PageDown);
        EXPECT_EQ(viewer->AbsolutePageNo(), 2);
        key(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(viewer->AbsolutePageNo(), pages);
        key(Qt::Key_PageUp);
        EXPECT_EQ(viewer->AbsolutePageNo(), pages - 1);
        key(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(viewer->AbsolutePageNo(), 1);
        key(Qt::Key_P, Qt::ControlModifier);    // the print dialog, cancelled
        key(Qt::Key_S, Qt::ControlModifier);    // saved as PDF
        key(Qt::Key_Escape);
    });
    dialogs.answerFile(saved);
    q.PreviewModal();
    EXPECT_EQ(dialogs.callsOf(ui::DialogCall::Print).size(), 1u);
    const auto files = dialogs.callsOf(ui::DialogCall::SaveFile);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].file.DefaultExt, QStringLiteral("pdf"));
    // The viewer stood on page 1 when the copy was saved, so ITEM 100 shows that the whole report
    // is written and not just the page in view.
    EXPECT_TRUE(test::pdfText(saved).contains(QStringLiteral("ITEM 100")));
}
