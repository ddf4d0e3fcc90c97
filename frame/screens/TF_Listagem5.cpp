/*
 * Builds a printed listing from the columns of a grid. ListagemScope creates the report in
 * F_Listagem5 and destroys it at the end of the scope; in between, one of the CriaRelatorio
 * overloads sets the dataset and passes each column to addColumn. That method adds a title to the
 * header band and a data field to the detail band, turns the page to landscape when a column does
 * not fit, and drops the column if it still does not.
 */
#include "frame/screens/TF_Listagem5.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TcxGrid.h"

namespace vexor::frame {

using namespace vexor::report;

TF_Listagem5 *F_Listagem5 = nullptr;

// Scopes must not overlap: the destructor deletes whatever report F_Listagem5 holds at that
// moment.
ListagemScope::ListagemScope()
{
    F_Listagem5 = new TF_Listagem5;
    ui::Application::instance().adopt(F_Listagem5);
}

ListagemScope::~ListagemScope()
{
    TF_Listagem5 *r = F_Listagem5;
    // The global is cleared before the delete, so code run during destruction finds null and not a
    // half-destroyed report.
    F_Listagem5 = nullptr;
    delete r;
}

namespace {

// Field types printed right-aligned, by the kind of grid the listing comes from.
constexpr db::FieldType kRightFromGrid[] = {db::ftSmallint, db::ftInteger, db::ftFloat,
                                            db::ftCurrency, db::ftBCD,     db::ftLargeint};
// Texts and date-times are right-aligned here as well, so the same text column prints to the left
// from a TDBGrid and to the right from a cxGrid view.
constexpr db::FieldType kRightFromView[] = {db::ftSmallint, db::ftInteger, db::ftFloat,  db::ftCurrency,
                                            db::ftBCD,      db::ftLargeint, db::ftString, db::ftDateTime};

template <std::size_t N>
bool contains(const db::FieldType (&types)[N], db::FieldType t)
{
    return std::find(std::begin(types), std::end(types), t) != std::end(types);
}

} // namespace

TF_Listagem5::TF_Listagem5(QObject *owner) : TF_Relatorio_Default5(owner)
{
    setObjectName(QStringLiteral("TF_Listagem5"));
    QRBand2->Height = 66;
    QRLabel1->Top = 40;
    QRImage1->Height = 61;
    QRShape2->Visible = false;
    QRLabel5->Left = 393;
    QRSysData1->Left = 451;
    // The casts give the list a single element type, which the loop needs because the members have
    // different classes.
    for (ReportElement *e : {static_cast<ReportElement *>(QRLabel4), static_cast<ReportElement *>(QRLabel5),
                             static_cast<ReportElement *>(QRSysData1), static_cast<ReportElement *>(QRLabel6),
                             static_cast<ReportElement *>(QRSysData2)})
        e->Top = 4;
    ShapeRodape->Visible = false;
    QRBand4->FrameTop = true;

    ColumnHeaderBand1 = band(BandKind::ColumnHeader);
    ColumnHeaderBand1->Name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->Height = 20;
    ColumnHeaderBand1->Color = QColor(0xC0, 0xC0, 0xC0);
    DetailBand1 = band(BandKind::Detail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = 17;
    DetailBand1->Color = Qt::white;
}

TF_Listagem5::~TF_Listagem5() = default;

void TF_Listagem5::addColumn(const QString &title, const QString &fieldName, int width, bool fromView)
{
    db::DataSet *ds = dataSet();
    const db::Field *field = ds ? ds->FindField(fieldName) : nullptr;
    // A column whose field is not in the dataset gets ftUnknown, which is in neither list, and is
    // left-aligned.
    const db::FieldType type = field ? field->DataType() : db::ftUnknown;
    const Qt::Alignment align =
        (fromView ? contains(kRightFromView, type) : contains(kRightFromGrid, type)) ? Qt::AlignRight : Qt::AlignLeft;

    auto *label = AddPrintable<TQRLabel>(ColumnHeaderBand1);
    label->Caption = title;
    label->Width = width;
    label->Height = 17;
    label->Top = 2;
    label->Font = TextStyle{QStringLiteral("Arial"), 10, true};
    label->Alignment = align;

    auto *text = AddPrintable<TQRDBText>(DetailBand1);
    text->DataSet = ds;
    text->DataField = fieldName;
    text->Width = label->Width;
    // The field copies the title's position and width so that both stay in one column.
    text->Left = label->Left;
    text->Height = 17;
    text->Top = 1;
    text->Font = TextStyle{QStringLiteral("Arial"), 10};
    text->Alignment = align;

    // For illustration, on a band 700 wide a column ending at 750 turns the page; if landscape
    // gives 1000 it stays, while one ending at 1050 is removed below. The page remains in
    // landscape even if that column is dropped.
    if (text->right() > bandWidth() && !Landscape) {
        setOrientation(poLandscape);
        // The flag keeps the footer elements from being moved a second time if the page is ever
        // turned again.
        if (!m_footerShifted) {
            m_footerShifted = true;
            for (ReportElement *e : {static_cast<ReportElement *>(QRLabel5), static_cast<ReportElement *>(QRSysData1),
                                     static_cast<ReportElement *>(QRLabel6), static_cast<ReportElement *>(QRSysData2)})
                e->Left += kFooterShift;
        }
    }
    if (text->right() > bandWidth()) {
        // Title and field go together, so the two bands keep matching columns and columnFields
        // lists only those that are printed.
        ColumnHeaderBand1->remove(label);
        DetailBand1->remove(text);
    }
}

void TF_Listagem5::CriaRelatorio(ui::TDBGrid *Grid)
{
    db::DataSet *ds = Grid ? Grid->dataSet() : nullptr;
    // The dataset must be set before the loop, because addColumn looks up the field types in it. A
    // null grid sets a null dataset and adds no columns.
    setDataSet(ds);
    if (!ds)
        return;
    for (int i = 0; i < Grid->Columns.Count(); ++i) {
        ui::TColumn *c = Grid->Columns[i];
        addColumn(c->TitleCaption(), c->FieldName(), c->Width(), false);
    }
}

void TF_Listagem5::CriaRelatorio(ui::TcxGridDBTableView *cxGridTV)
{
    db::DataSet *ds = cxGridTV ? cxGridTV->DataController.DataSet() : nullptr;
    setDataSet(ds);
    if (!ds)
        return;
    // Goes through the columns by index with no test for visibility, unlike the banded overload,
    // which asks for the visible ones.
    for (int i = 0; i < cxGridTV->ColumnCount(); ++i) {
        ui::TcxGridDBColumn *c = cxGridTV->Columns(i);
        addColumn(c->Caption, c->DataBinding.FieldName, c->Width, true);
    }
}

void TF_Listagem5::CriaRelatorio(ui::TcxGridDBBandedTableView *cxGridBDTV)
{
    db::DataSet *ds = cxGridBDTV ? cxGridBDTV->DataController.DataSet() : nullptr;
    setDataSet(ds);
    if (!ds)
        return;
    for (ui::TcxGridDBColumn *c : cxGridBDTV->VisibleColumns())
        addColumn(c->Caption, c->DataBinding.FieldName, c->Width, true);
}

// Field names in the order the columns were added, read from the detail band itself.
QStringList TF_Listagem5::columnFields() const
{
    QStringList out;
    for (const auto &e : DetailBand1->elements())
        out << e->DataField;
    return out;
}

} // namespace vexor::frame
