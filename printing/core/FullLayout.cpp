/*
 * Prints a form from a layout table: one line for each row of Q_Relatorio, an observation text and
 * a footer, all sent to RDprint1. runFullLayout picks the table and hands it to a FullLayoutRun,
 * which walks the query once and tracks the next line, the page totals and the observation text
 * still to print. The footer mixes three sources: values captured from the first row, the row the
 * query stands on when it prints, and the totals of the current page. It therefore has to print
 * before newPage, which clears the totals and moves the printer on.
 */
#include "printing/core/FullLayout.h"

#include "frame/Rotinas.h"
#include "platform/ui/TNumEdit.h"
#include "platform/db/Query.h"
#include "platform/textprint/TRDprint.h"
#include "platform/ui/SysUtils.h"
#include "printing/core/TF_CertificadoInspecao.h"

#include <algorithm>
#include <optional>

namespace vexor::printing {

namespace {

constexpr textprint::FontSet kFontSet = textprint::font::kPitch17;   // 0x40
constexpr textprint::TColor kSemCor = textprint::kColorNone;
// The observation area holds at most this many rows.
constexpr int kMaxObservationRows = 8;

const QString kDiversos = QStringLiteral("DIVERSOS");
const QString kSif = QStringLiteral("SIF - ");

// Blanks alone count as typed here but not in typedTrimmed. The footer's typed conditions use this
// test, while the values read from the first row use the trimmed one.
bool typed(const TEdit *edit) { return !edit->Text().isEmpty(); }
bool typedTrimmed(const TEdit *edit) { return !ui::Trim(edit->Text()).isEmpty(); }

void applyGeometry(textprint::TRDprint &rd, const FormGeometry &g)
{
    rd.TamanhoQteLPP = g.linesPerInch;
    rd.TamanhoQteLinhas = g.lines;
    rd.TamanhoQteColunas = g.columns;
    rd.FonteTamanhoPadrao = g.charSize;
}

// One print of one member: the working state of steps T4 to T11.
class FullLayoutRun {
public:
    FullLayoutRun(TF_CertificadoInspecao &form, const FullLayoutMember &member, const FullLayout &layout)
        : F(form), M(member), L(layout), Q(*form.Q_Relatorio), rd(*form.RDprint1),
          P(layout.firstItemLine), R(layout.itemRows), S(layout.shift), W(layout.obsWidth)
    {
    }

    void run()
    {
        // T4
        C = 0;
        D = P;
        E = P;
        resetPageTotals();
        Q.First();
        // These fields are looked up once and read again after each Next, so the loop relies on
        // them following the current record.
        descricao = Q.FieldByName(QStringLiteral("DESCRICAO"));
        peso = Q.FieldByName(QStringLiteral("PESO"));
        quantidade = Q.FieldByName(QStringLiteral("QUANTIDADE"));
        naturezaVolume = Q.FieldByName(QStringLiteral("NATUREZA_VOLUME"));
        readHeaderValues();                                       // T5
        // Must follow First, because the observation includes a column of the current row and its
        // length fixes how many lines the first page reserves.
        observacao = observation();                               // T6
        N = observationRows(static_cast<int>(observacao.size()), W);
        E = P + R - 1 - N;

        // T9
        while (!Q.Eof()) {
            ++C;
            item::MarcaLotesDocumento(F, M.markers);             // T7, T8
            // Tested before an item prints rather than after, so a page filled exactly by the last
            // row does not open an empty one. C counts the whole print and D - P only the current
            // page. With R = 30 and N = 2, the 29th row finds 28 items and 2 observation rows
            // above it and breaks.
            if (C + N > R && D - P == R) {
                printFooter(footer::kPageBreak);
                newPage();
            }
            printItem();
            pesoPagina += peso->AsFloat();
            quantidadePagina += quantidade->AsFloat();
            Q.Next();
            ++D;
            F.VerificaDiversos();
            // C is not reset by newPage, so this holds at most once, on the first page. Later
            // pages can take R items. With N = 0 the page is already full here and the inner loop
            // prints nothing.
            if (C == R - N)
                while (!observacao.isEmpty() && D - P < R)
                    printObservationRow();
        }

        // T10. A first page without reserved rows has not shown the
        // observation, so the last page does, whatever C is.
        if (!(N > 0 && C == R - N))
            observacao = observation();
        // Example with W = 120: a text of 961 characters reserved nothing at the start and needs 9
        // rows, so N is capped at 8. If the items leave room, eight rows end this page and the
        // ninth goes below the fillers of the next.
        if (N == 0 && !observacao.isEmpty()) {
            // Without reserved rows a page would take fillers only and the
            // text would never be used up.
            N = std::min(rowsNeeded(static_cast<int>(observacao.size()), W), kMaxObservationRows);
            E = P + R - 1 - N;
        }
        // Runs until the text is used up and the page is full. With N = 1 and a last observation
        // of 250 characters, the three rows fall on three pages, each carrying one on its last
        // line. If the first page's observation has just completed the document, both conditions
        // are false at once.
        while (!observacao.isEmpty() || D - P < R) {
            if (D - P >= R) {
                printFooter(footer::kObservationBreak);
                newPage();
                if (N > 0)
                    E = P + R - 1 - N;
            } else if (D <= E) {
                rd.ImpF(D, L.obsColumn + S, frame::Replicate(QLatin1Char('x'), W), kFontSet, kSemCor);
                ++D;
            } else {
                // Also reached with no text left, when the last row's observation needs fewer than
                // N rows. It then prints empty rows until D reaches the end of the area.
                printObservationRow();
            }
        }

        printFooter(footer::kLastPage);                           // T11
    }

    // Division rounded up: at width 120, 120 characters give 1 row and 121 give 2. The width must
    // be greater than zero.
    static int rowsNeeded(int length, int width) { return (length + width - 1) / width; }

private:
    // Reads the row the query stands on. At a page break that is the row about to open the new
    // page, since Next has already run.
    QString column(const char *name) const { return Q.FieldByName(QLatin1String(name))->AsString(); }

    void resetPageTotals()
    {
        pesoPagina = 0;
        quantidadePagina = 0;
    }

    // C, N and the remaining observation carry over to the new page; only the line position and
    // the totals start again.
    void newPage()
    {
        D = P;
        rd.NovaPagina();
        resetPageTotals();
    }

    void readHeaderValues()
    {
        // The trimmed text only decides whether the edit counts; the value is kept with its
        // blanks.
        consignatario = typedTrimmed(F.edit_consignatario) ? F.edit_consignatario->Text() : column("CONSIGNATARIO");
        if (L.senderLiteral)
            remetente = QString::fromUtf8(L.senderLiteral);
        else
            remetente = typedTrimmed(F.edit_remetente) ? F.edit_remetente->Text() : column("REMETENTE");
        embarcador = typedTrimmed(F.edit_embarcador) ? F.edit_embarcador->Text() : column("EMBARCADOR");
        if (!L.shipperByCompany.empty()) {
            // A match here replaces even a typed shipper. The loop does not stop at a match, so
            // the last entry for a company wins.
            const int empresa = Q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
            for (const CompanyName &c : L.shipperByCompany)
                if (c.company == empresa)
                    embarcador = QString::fromUtf8(c.name);
        }
        // A typed date wins over both fallbacks; 0 means the editor is empty.
        const ui::TDateTime digitada = F.edit_data_emissao->Date();
        if (digitada > 0)
            emissao = digitada;
        else if (M.issueDate == IssueDateFallback::FirstRowInvoiceDate)
            emissao = invoiceDate();
        else
            emissao = ui::Date();
    }

    // DATA_EMISSAO of the first row; a Null one would read as 0, the day
    // 30/12/1899, so today's date stands in for it.
    ui::TDateTime invoiceDate() const
    {
        const db::Field *data = Q.FieldByName(QStringLiteral("DATA_EMISSAO"));
        return data->IsNull() ? ui::Date() : data->AsFloat();
    }

    // The observation of the row Q_Relatorio stands on (the last row once
    // the walk is over).
    QString observation() const
    {
        // The outer Trim clears only the ends, so an untrimmed memo keeps its trailing blanks
        // before the column: "A  " and "B" join with three blanks between them. With both parts
        // empty the result is empty.
        const QString memo = M.trimMemo ? ui::Trim(F.Memo1->Text()) : F.Memo1->Text();
        return ui::Trim(memo + QLatin1Char(' ') + column("OBSERVACAO_CERTIFICADO"));
    }

    void printObservationRow()
    {
        // The text is cut at W characters without regard to words. Trimming and break removal
        // touch only the printed slice, while exactly W raw characters are consumed, which keeps
        // the number of rows equal to rowsNeeded.
        const QString linha = F.RemoveQuebraLinha(ui::Trim(observacao.left(W)));
        observacao.remove(0, W);
        rd.ImpF(D, L.obsColumn + S, linha, kFontSet, kSemCor);
        ++D;
    }

    void printItem()
    {
        const ItemColumns &c = L.items;
        rd.ImpF(D, c.description + S, descricao->AsString(), kFontSet, kSemCor);
        rd.ImpF(D, c.weight + S, frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.000"), peso->AsFloat()), 15),
                kFontSet, kSemCor);
        rd.ImpF(D, c.quantity + S,
                frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.00"), quantidade->AsFloat()), 10), kFontSet,
                kSemCor);
        rd.ImpF(D, c.packing + S, naturezaVolume->AsString(), kFontSet, kSemCor);
    }

    bool holds(When when, FooterElement element, bool flag) const
    {
        switch (when) {
        case When::Always: return true;
        case When::Typed: return typedEdit(element);
        case When::NotTyped: return !typedEdit(element);
        case When::FlagSet: return flag;
        case When::FlagNotSet: return !flag;
        }
        return true;
    }

    // Only the consignee and the destination have an edit to test. For other elements Typed never
    // holds and NotTyped always does.
    bool typedEdit(FooterElement element) const
    {
        if (element == FooterElement::Consignee)
            return typed(F.edit_consignatario);
        if (element == FooterElement::Destination)
            return typed(F.edit_destino);
        return false;
    }

    // Applied to a typed or read consignee, but not to "DIVERSOS".
    QString cut(const QString &text) const { return L.consigneeWidth > 0 ? text.left(L.consigneeWidth) : text; }

    // The element's text; nothing when its own condition leaves it out.
    std::optional<QString> footerText(const FooterCell &cell) const
    {
        // The split option replaces the sender, shipper, brand, origin and embarkation point with
        // their own edits, even when those are empty. An empty string still reaches ImpF; only
        // nullopt skips the cell.
        const bool desdobramento = F.CheckBox2->Checked();
        const ui::TDateTime data = cell.date == DateOf::Today ? ui::Date() : emissao;
        switch (cell.element) {
        case FooterElement::InvoiceNumbers:
            return typed(F.edit_notas) ? F.edit_notas->Text() : column("NOTAS");
        case FooterElement::InvoiceSeries:
            return F.edSerie->Text();
        case FooterElement::PageWeight:
            return frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.000"), pesoPagina), 15);
        case FooterElement::PageQuantity:
            return frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.00"), quantidadePagina), 10);
        case FooterElement::Temperature:
            // Only the exact text "0" suppresses the temperature; an empty edit does not.
            if (F.edGrau1->Text() == QLatin1String("0"))
                return std::nullopt;
            return F.edGrau1->Text() + QLatin1Char(' ') + F.edGrau2->Text();
        case FooterElement::EmbarkationPoint:
            return desdobramento ? F.edtPontoEmbarque->Text() : column("PONTO_EMBARQUE");
        case FooterElement::Sender:
            return desdobramento ? F.edtRemetente->Text() : remetente;
        case FooterElement::Brand:
            return desdobramento ? F.edtMarca->Text() : column("MARCA");
        case FooterElement::Consignee:
            if (typed(F.edit_consignatario))
                return cut(F.edit_consignatario->Text());
            // With the edit empty, consignatario holds the first row's CONSIGNATARIO.
            return F.Diversos ? kDiversos : cut(consignatario);
        case FooterElement::Origin: {
            if (desdobramento)
                return F.edtEstabelecimentoOrigem->Text();
            // The sources are tried in order: the establishment column, then EdtSIF where the
            // layout allows it, then the SIF column.
            const QString origem = column("ESTABELECIMENTO_ORIGEM");
            if (!origem.isEmpty())
                return origem;
            if (L.originReadsEdtSIF && typedTrimmed(F.EdtSIF))
                return kSif + F.EdtSIF->Text();
            return kSif + column("SIF");
        }
        case FooterElement::Shipper:
            return desdobramento ? F.edtEmbarcador->Text() : embarcador;
        case FooterElement::Vehicle:
            return QStringLiteral("ROD: ") + column(L.vehicleColumn);
        case FooterElement::Destination:
            if (typed(F.edit_destino))
                return F.edit_destino->Text();
            return F.Diversos ? kDiversos : column("DESTINO");
        case FooterElement::SealTime: {
            // Midnight is also 0, so it is treated like a missing time.
            const ui::TDateTime hora = F.KalmetDateTimeEdit3->Time();
            if (hora != 0)
                return ui::TimeToStr(hora);
            if (L.sealTimeMissing)
                return QString::fromUtf8(L.sealTimeMissing);
            return std::nullopt;
        }
        case FooterElement::SealNumber:
            return column("NUMERO_LACRE");
        case FooterElement::Copies: {
            const long double vias = F.edVias->Value();
            if (!(vias > 0))
                return std::nullopt;
            // Pads to two digits: 2 prints as "02".
            return ui::FormatFloat(QStringLiteral("00"), vias);
        }
        case FooterElement::City:
            return frame::AlinhaDireita(F.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString(), 30);
        case FooterElement::Day:
            return ui::FormatDateTime(QStringLiteral("DD"), data);
        case FooterElement::MonthName:
            return frame::NomeMes(static_cast<std::uint8_t>(frame::DecodificaDataHora(data).Mes));
        case FooterElement::Year:
            return ui::FormatDateTime(QString::fromUtf8(L.yearFormat), data);
        }
        return std::nullopt;
    }

    void printFooter(std::uint8_t copy)
    {
        const bool flag =
            F.Q_Verifica_Imprime_Dados->FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsFloat() == 1.0;
        for (const FooterCell &cell : L.footer) {
            // Copies are bits: a cell with 0x5 prints on page breaks and on the last page, but not
            // on an observation break (0x2).
            if (!(cell.copies & copy) || !holds(cell.when, cell.element, flag))
                continue;
            const std::optional<QString> text = footerText(cell);
            if (!text)
                continue;
            // A positive atLine wins. Otherwise line counts from 1 and must lie between 1 and 8,
            // the size of footerLines.
            const int line = cell.atLine > 0 ? cell.atLine : L.footerLines[cell.line - 1];
            rd.ImpF(line, cell.column + S, *text, kFontSet, kSemCor);
        }
    }

    TF_CertificadoInspecao &F;
    const FullLayoutMember &M;
    const FullLayout &L;
    db::Query &Q;
    textprint::TRDprint &rd;
    const int P, R, S, W;

    // D - P stays between 0 and R, and D is the next line to print.
    int C = 0, D = 0, N = 0, E = 0;
    // The text still to print, consumed from the front; empty means nothing is left.
    QString observacao;
    double pesoPagina = 0, quantidadePagina = 0;
    QString consignatario, remetente, embarcador;
    ui::TDateTime emissao = 0;
    db::Field *descricao = nullptr, *peso = nullptr, *quantidade = nullptr, *naturezaVolume = nullptr;
};

} // namespace

int observationRows(int length, int width)
{
    // At width 120 the limit is 960 characters: 960 gives 8 rows, 961 gives 0. A result of 0
    // therefore does not prove the text is empty.
    if (length <= 0 || length > kMaxObservationRows * width)
        return 0;
    return FullLayoutRun::rowsNeeded(length, width);
}

void runFullLayout(TF_CertificadoInspecao &Form, const FullLayoutMember &member)
{
    // Geometry written at this point stays on the printer object even if the edibility check then
    // aborts.
    if (member.geometryStep == GeometryStep::BeforeEdibility)
        applyGeometry(*Form.RDprint1, member.geometry);
    // Runs before the walk calls First, so it sees the row the caller left the query on.
    const bool comestivel = item::ConsultaComestivel(Form, member.markers);       // T1
    const FullLayout &layout = comestivel ? member.edible : member.inedible;      // T2
    if (member.geometryStep == GeometryStep::AfterEdibility)                      // T3
        applyGeometry(*Form.RDprint1, member.geometry);
    FullLayoutRun(Form, member, layout).run();
}

} // namespace vexor::printing
