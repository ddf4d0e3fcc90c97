/*
 * Builds listing reports from grids and checks which columns are kept, where they are placed, how
 * they are aligned and what the pages print. Rows supplies a small dataset with fields named by
 * letter, and the two helpers bind it to a plain grid or a grid view before CriaRelatorio turns
 * the columns into report elements. The tests then read the bands directly or call layout for
 * finished pages. The dataset has to outlive the report, because layout still reads rows from it
 * after the helper's grid is gone.
 */
#include "frame/screens/TF_Listagem5.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TcxGrid.h"

#include <gtest/gtest.h>

using namespace vexor;
using namespace vexor::frame;

namespace {

// Columns A, B, C, ... of the given types, one row.
struct Rows {
    // Declared before source and therefore destroyed after it, because source is given a pointer
    // to this dataset.
    db::MemoryDataset data;
    db::DataSource source;
    explicit Rows(const std::vector<db::FieldType> &types)
    {
        for (std::size_t i = 0; i < types.size(); ++i)
            data.FieldDefs.push_back({QString(QChar('A' + int(i))), types[i], 20});
        // FieldDefs must be complete before this call, since it creates the fields that Fields[i]
        // reaches below.
        data.CreateDataSet();
        data.Append();
        for (std::size_t i = 0; i < types.size(); ++i) {
            db::Field *f = data.Fields[int(i)];
            if (types[i] == db::ftString)
                f->setAsString(QStringLiteral("x"));
            else if (db::isDateTimeType(types[i]))
                f->setAsDateTime(QDateTime(QDate(2025, 1, 6), QTime(0, 0)));
            else
                f->setAsFloat(1);
        }
        data.Post();
        source.setDataSet(&data);
    }
};

struct Col { int width; bool visible = true; };

// The grid lives only inside this call, so the report has to take what it needs from it before
// CriaRelatorio returns; callers lay the report out later. The result holds the field names of the
// columns that were kept.
QStringList listingOfGrid(Rows &rows, const std::vector<Col> &cols, TF_Listagem5 &r)
{
    ui::TDBGrid grid;
    grid.setDataSource(&rows.source);
    for (std::size_t i = 0; i < cols.size(); ++i) {
        ui::TColumn *c = grid.Columns.Add(QString(QChar('A' + int(i))));
        c->setWidth(cols[i].width);
        c->setVisible(cols[i].visible);
    }
    r.CriaRelatorio(&grid);
    return r.columnFields();
}

template <class View>
QStringList listingOfView(Rows &rows, const std::vector<Col> &cols, TF_Listagem5 &r)
{
    View view;
    view.DataController.setDataSource(&rows.source);
    for (std::size_t i = 0; i < cols.size(); ++i) {
        ui::TcxGridDBColumn *c = view.CreateColumn();
        // The caption differs from the field name, so a list of captions could not pass for the
        // field names returned below.
        c->Caption = QStringLiteral("Col %1").arg(i);
        c->DataBinding.FieldName = QString(QChar('A' + int(i)));
        c->Width = cols[i].width;
        c->Visible = cols[i].visible;
    }
    view.LayoutChanged();
    r.CriaRelatorio(&view);
    return r.columnFields();
}

} // namespace

TEST(Listagem, PageTurnsOnceAndColumnsThatDoNotFitAreLeftOut)
{
    struct Case {
        const char *name;
        std::vector<Col> cols;
        QStringList kept;
        bool landscape;
    };
    // Columns start at 10 with gaps of 10. In the last case A would span 10-1110, past 1047 even
    // in landscape, so it is dropped and B is printed, though the page stays turned.
    const std::vector<Case> cases = {
        {"fits portrait", {{100}, {100}, {300}}, {"A", "B", "C"}, false},
        // 10-310, 320-620, 630-930 turns the page; 940-1240 passes 1047; 940-990 fits.
        {"turns once, later overflow dropped", {{300}, {300}, {300}, {300}, {50}}, {"A", "B", "C", "E"}, true},
        {"first column too wide even for landscape", {{1100}, {100}}, {"B"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows(std::vector<db::FieldType>(c.cols.size(), db::ftString));
        TF_Listagem5 r;
        EXPECT_EQ(listingOfGrid(rows, c.cols, r), c.kept);
        EXPECT_EQ(r.Landscape, c.landscape);
        // Landscape moves these four elements right by 328, for example from 393 to 721, while
        // QRLabel4 stays at the left edge.
        const double shift = c.landscape ? 328 : 0;
        EXPECT_EQ(r.QRLabel5->Left, 393 + shift);
        EXPECT_EQ(r.QRSysData1->Left, 451 + shift);
        EXPECT_EQ(r.QRLabel6->Left, 624 + shift);
        EXPECT_EQ(r.QRSysData2->Left, 672 + shift);
        EXPECT_EQ(r.QRLabel4->Left, 0);
        // Header labels and data texts share their places.
        ASSERT_EQ(r.ColumnHeaderBand1->elements().size(), r.DetailBand1->elements().size());
        for (std::size_t i = 0; i < r.DetailBand1->elements().size(); ++i) {
            EXPECT_EQ(r.ColumnHeaderBand1->elements()[i]->Left, r.DetailBand1->elements()[i]->Left);
            EXPECT_LE(r.DetailBand1->elements()[i]->right(), r.bandWidth());
        }
    }
}

TEST(Listagem, HiddenColumnsAndAlignmentByKindOfGrid)
{
    const std::vector<db::FieldType> types = {db::ftString, db::ftFloat, db::ftDateTime, db::ftDate, db::ftInteger};
    const std::vector<Col> cols = {{60}, {60, false}, {60}, {60}, {60}};
    // Gives one letter per printed column, R when the AlignRight flag is set and L otherwise, and
    // checks that each header is aligned like its data. EXPECT is used because ASSERT cannot
    // return from a lambda that yields a value.
    const auto alignments = [](const TF_Listagem5 &r) {
        QString s;
        for (const auto &e : r.DetailBand1->elements())
            s += e->Alignment & Qt::AlignRight ? QLatin1Char('R') : QLatin1Char('L');
        for (std::size_t i = 0; i < r.DetailBand1->elements().size(); ++i)
            EXPECT_EQ(r.ColumnHeaderBand1->elements()[i]->Alignment, r.DetailBand1->elements()[i]->Alignment);
        return s;
    };
    {
        SCOPED_TRACE("plain grid: hidden column printed, text and dates left");
        Rows rows(types);
        TF_Listagem5 r;
        EXPECT_EQ(listingOfGrid(rows, cols, r), (QStringList{"A", "B", "C", "D", "E"}));
        EXPECT_EQ(alignments(r), QStringLiteral("LRLLR"));
    }
    {
        SCOPED_TRACE("table view: hidden column printed, text and date-time right");
        Rows rows(types);
        TF_Listagem5 r;
        EXPECT_EQ(listingOfView<ui::TcxGridDBTableView>(rows, cols, r), (QStringList{"A", "B", "C", "D", "E"}));
        EXPECT_EQ(alignments(r), QStringLiteral("RRRLR"));
    }
    {
        SCOPED_TRACE("banded view: hidden column left out");
        Rows rows(types);
        TF_Listagem5 r;
        // B, the hidden float, is missing, so the four letters below stand for A, C, D and E.
        EXPECT_EQ(listingOfView<ui::TcxGridDBBandedTableView>(rows, cols, r), (QStringList{"A", "C", "D", "E"}));
        EXPECT_EQ(alignments(r), QStringLiteral("RRLR"));
    }
}

TEST(Listagem, WithoutDatasetOnlyHeaderAndFooterPrint)
{
    ui::TDBGrid grid;
    TF_Listagem5 r;
    r.LogoSource = [] { return std::optional<QImage>(); };
    // Fixes the printed time so that the text list below can be compared exactly.
    r.fixPrintDateTime(QDateTime(QDate(2025, 1, 6), QTime(10, 30)));
    r.CriaRelatorio(&grid);
    EXPECT_TRUE(r.columnFields().isEmpty());
    const report::ReportDocument doc = r.layout();
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.texts(0), (QStringList{"Título do Relatório", " VEXOR - Sistemas Corporativos", "Emissão:",
                                         "06/01/2025 10:30:00", "Página:", "1"}));
}

TEST(Listagem, LogoReadOnceAndRowsWalkedFromTheFirstRecordBack)
{
    Rows rows({db::ftString});
    for (int i = 0; i < 120; ++i) {
        rows.data.Append();
        rows.data.Fields[0]->setAsString(QStringLiteral("row %1").arg(i));
        rows.data.Post();
    }
    // Rows made one record and the loop 120, so the cursor starts in the middle, at 50 of 121. The
    // layout has to begin at the first record and put the cursor back afterwards.
    rows.data.setRecNo(50);
    TF_Listagem5 r;
    int reads = 0;
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    r.LogoSource = [&] { ++reads; return std::optional<QImage>(logo); };
    listingOfGrid(rows, {{200}}, r);
    const report::ReportDocument doc = r.layout();
    ASSERT_GT(doc.pages.size(), 1u);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(rows.data.RecNo(), 50);
    for (const report::ReportPage &p : doc.pages) {
        int pictures = 0;
        for (const report::Primitive &item : p.items)
            pictures += item.kind == report::PrimitiveKind::Picture;
        EXPECT_EQ(pictures, 1) << "page " << p.number;
    }
    // x is the value of the record made by Rows, so finding it on page 0 shows that printing began
    // there and not at record 50.
    EXPECT_TRUE(doc.texts(0).contains(QStringLiteral("x")));

    // A failing logo source is ignored, and not tried again.
    TF_Listagem5 failing;
    int tries = 0;
    failing.LogoSource = [&]() -> std::optional<QImage> { ++tries; throw std::runtime_error("no logo"); };
    EXPECT_NO_THROW(failing.layout());
    failing.layout();
    EXPECT_EQ(tries, 1);
}
