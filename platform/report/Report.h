#pragma once
// The banded report engine shared by the ReportBuilder face (TppReport) and
// the QuickReport face (TQuickRep). A report is bands of elements over an
// optional dataset; layout() runs it once into a ReportDocument of pages of
// primitives, which the viewer, printer and PDF renderers draw.
//
// Units: element and band geometry is in report units, UnitsPerInch of them
// to the inch (25.4 = millimetres, the default; 96 = screen units). Paper and
// margins are always millimetres. Positions of elements are from the left
// margin and from the top of their band.
//
// Bands and when they print:
//   PageHeader   at the top of every page (PrintOnFirstPage: the first too)
//   Title        once, on the first page, under the page header
//   ColumnHeader on every page, under the title or the page header
//   GroupHeader  before the first row of a group (a group without break field
//                has one group: every row)
//   Detail       once per row
//   GroupFooter  after the last row of its group
//   Summary      once, after the last row
//   PageFooter   at the foot of every page (PrintOnLastPage: the last too)
// A band that does not fit above the page footer starts a new page; a band
// taller than the page still prints (clipped), so layout always ends. A group
// kept together starts on a new page when it would not fit on the current
// one but fits on an empty page. With no dataset, or no rows, the report
// still prints its page header, title, column header, summary and footer.
//
// Events, in this order: BeforePrint of the report once per layout (after
// the print date is fixed, before the first band); the dataset walked from
// its first row (opened when closed; its current record is put back and its
// controls are disabled meanwhile); BeforePrint of a band each time it is
// about to print (PrintBand = false skips it this time).
//
// Calculated elements (Calc: sum, count, maximum, minimum, average of
// DataField) accumulate the rows printed since their reset: the start of
// their ResetGroup's group, or the start of the report when it is nullptr.
#include "platform/db/DataSet.h"
#include "platform/report/ReportDocument.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>


namespace vexor::report {

enum class BandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };
enum class ElementKind { Label, DBText, Memo, Image, Shape, SysVar, Calc };
enum class ShapeKind { Rectangle, HorLine, VertLine, TopLine, BottomLine, LeftLine, RightLine };
enum class SysVarKind { PageNumber, PageCount, PageNofM, PrintDate, PrintTime, PrintDateTime };
enum class CalcKind { Sum, Count, Max, Min, Average };

class Report;
class ReportBand;
class ReportGroup;

class ReportElement {
public:
    ReportElement(ElementKind kind, ReportBand *band);
    virtual ~ReportElement();
    ReportElement(const ReportElement &) = delete;
    ReportElement &operator=(const ReportElement &) = delete;

    ElementKind kind() const { return m_kind; }
    ReportBand *band() const { return m_band; }
    Report *report() const;

    QString Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;   // report units
    double right() const { return Left + Width; }
    bool Visible = true;
    // Label: the width follows the caption when set.
    bool AutoSize = false;
    // Texts: placed across the whole band width, aligned by Alignment
    // (Left and Width are then ignored).
    bool AlignToBand = false;
    int Tag = 0;
    TextStyle Font;
    Qt::Alignment Alignment = Qt::AlignLeft;
    QColor Color;                       // background; invalid = transparent

    // Label: its text. Memo without DataField: its text. SysVar: a prefix.
    QString Caption;
    // DBText, Memo, Image, Calc: the field read from DataSet (the report's
    // when nullptr); DisplayFormat for numbers and dates.
    QString DataField;
    QPointer<db::DataSet> DataSet;
    QString DisplayFormat;
    // Memo: grows downwards with its text, its band with it; lines broken
    // at blanks (never inside a word), empty lines kept.
    bool Stretch = false;
    // Image: drawn stretched to the element (else at its own size); the
    // picture, or, with DataField, the field's bytes read through the
    // graphic classes (GraphicRegistry.h).
    bool StretchPicture = true;
    QImage Picture;
    // Shape.
    ShapeKind Shape = ShapeKind::Rectangle;
    double PenWidth = 0.25;             // mm
    QColor PenColor = Qt::black;
    QColor BrushColor;                  // invalid = no fill
    // SysVar.
    SysVarKind SysVar = SysVarKind::PageNumber;
    // Calc.
    CalcKind Calc = CalcKind::Sum;
    ReportGroup *ResetGroup = nullptr;

    // The text the element prints now (labels, fields, system values, calcs).
    QString currentText() const;

private:
    friend class Report;
    friend struct Layouter;
    ElementKind m_kind;
    ReportBand *m_band;
    // Calc accumulators.
    double m_sum = 0, m_max = 0, m_min = 0;
    long long m_count = 0, m_valueCount = 0;
};

class ReportBand {
public:
    using BeforePrintEvent = std::function<void(ReportBand &Sender, bool &PrintBand)>;

    ReportBand(BandKind kind, Report *report);
    virtual ~ReportBand();
    ReportBand(const ReportBand &) = delete;
    ReportBand &operator=(const ReportBand &) = delete;

    BandKind kind() const { return m_kind; }
    Report *report() const { return m_report; }

    QString Name;
    double Height = 0;                  // report units
    bool Visible = true;
    QColor Color;                       // background; invalid = none
    bool FrameTop = false, FrameBottom = false;
    bool PrintOnFirstPage = true;       // page header
    bool PrintOnLastPage = true;        // page footer
    ReportGroup *Group = nullptr;       // group header and footer
    BeforePrintEvent BeforePrint;

    // Adds an element owned by the band (the band draws in insertion order).
    template <class T = ReportElement>
    T *add(ElementKind kind)
    {
        auto *e = new T(kind, this);
        m_elements.emplace_back(e);
        return e;
    }
    // Takes ownership of an element made for this band (its band() is this).
    void adopt(ReportElement *element) { m_elements.emplace_back(element); }
    // Takes an element out of the band and destroys it.
    void remove(ReportElement *element);
    const std::vector<std::unique_ptr<ReportElement>> &elements() const { return m_elements; }
    // The right edge of the rightmost element, or 0 with none.
    double rightmostEdge() const;

private:
    BandKind m_kind;
    Report *m_report;
    std::vector<std::unique_ptr<ReportElement>> m_elements;
};

class ReportGroup {
public:
    // Empty: one group over every row.
    QString BreakField;
    bool KeepTogether = false;
    ReportBand *Header = nullptr;
    ReportBand *Footer = nullptr;
};

class Report : public QObject {
    Q_OBJECT
public:
    using BeforePrintEvent = std::function<void(Report &Sender, bool &PrintReport)>;

    explicit Report(QObject *parent = nullptr);
    ~Report() override;

    // --- page -----------------------------------------------------------------------
    double UnitsPerInch = 25.4;
    QSizeF PaperSize = QSizeF(210, 297);           // mm, portrait
    bool Landscape = false;
    double MarginTop = 10, MarginBottom = 10, MarginLeft = 10, MarginRight = 10;   // mm
    QString Title;

    // Page size with the orientation applied, and the band width, in report units.
    QSizeF pageSizeMm() const;
    double bandWidth() const;
    double toMm(double units) const { return units * 25.4 / UnitsPerInch; }
    double fromMm(double mm) const { return mm * UnitsPerInch / 25.4; }

    // --- data -----------------------------------------------------------------------
    db::DataSet *dataSet() const { return m_dataSet; }
    void setDataSet(db::DataSet *dataSet) { m_dataSet = dataSet; }

    // --- bands ----------------------------------------------------------------------
    // The band of that kind, made on first request (not for group bands).
    ReportBand *band(BandKind kind);
    ReportBand *findBand(BandKind kind) const;
    std::vector<ReportBand *> bands() const;
    // A group with its header and footer bands (made, empty, 0 high).
    ReportGroup *addGroup(const QString &breakField = {});
    const std::vector<std::unique_ptr<ReportGroup>> &groups() const { return m_groups; }

    BeforePrintEvent BeforePrint;

    // --- layout ---------------------------------------------------------------------
    // The date and time printed; the current time at each layout unless fixed.
    QDateTime PrintDateTime() const { return m_printDateTime; }
    void fixPrintDateTime(const QDateTime &when) { m_fixedDateTime = when; }
    // While laying out: the page being filled (from 1); afterwards the count.
    int PageNumber() const { return m_pageNumber; }
    int PageCount() const { return m_pageCount; }

    // Runs the report. Errors of the dataset or of an event go to the caller.
    ReportDocument layout();
    // The last document laid out (empty before the first layout).
    const ReportDocument &document() const { return m_document; }

protected:
    // Runs first in every layout (a face takes its pipeline's dataset here).
    virtual void beforeLayout() {}

private:
    friend struct Layouter;
    friend class ReportElement;
    QPointer<db::DataSet> m_dataSet;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    std::vector<std::unique_ptr<ReportGroup>> m_groups;
    QDateTime m_printDateTime, m_fixedDateTime;
    int m_pageNumber = 0;
    int m_pageCount = 0;
    ReportDocument m_document;
};

// Breaks text into the lines a memo prints in width millimetres: its own line
// breaks (CR LF, CR or LF) kept, empty lines included; each line broken at the
// last blank that fits; a word longer than the width stays whole on its line.
QStringList wrapText(const QString &text, const TextStyle &style, double widthMm);
// Width and line height of a text in a style, in millimetres.
double textWidthMm(const QString &text, const TextStyle &style);
double lineHeightMm(const TextStyle &style);

} // namespace vexor::report
