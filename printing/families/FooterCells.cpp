/*
 * Turns a table of footer cells into print calls on the form's RDprint1. printFooterCells builds
 * one FooterRun for the whole table and feeds it the cells in order. For each cell, print checks
 * the mode bits, deals itself with the sources that work on Q_SIF, and otherwise asks text for a
 * string and hands it to put. The column sources read the row Q_Relatorio stands on at that
 * moment, so the caller has to position that query first. The split checkbox is read once per run,
 * while the billing method and the data flag are read again for each cell that depends on them.
 */
#include "printing/families/FooterCells.h"

#include "frame/Rotinas.h"
#include "frame/U_Vexor.h"
#include "platform/db/Query.h"
#include "platform/textprint/TRDprint.h"
#include "platform/ui/TNumEdit.h"
#include "printing/core/TF_CertificadoInspecao.h"

#include <optional>

namespace vexor::printing::compact {

namespace {

const QString kDiversos = QStringLiteral("DIVERSOS");
const QString kTraco = QStringLiteral(" - S.I.F ");

// Lives only for one call of printFooterCells: it borrows the form and the values by reference and
// owns neither.
class FooterRun {
public:
    // CheckBox2 is sampled here, so one table prints with one setting from its first cell to its
    // last.
    FooterRun(TF_CertificadoInspecao &form, const FooterValues &values)
        : F(form), V(values), split(form.CheckBox2->Checked())
    {
    }

    // The Q_SIF sources return from the switch because they print several texts or none; the other
    // sources give at most one text and go through text and put.
    void print(const FooterCell &c)
    {
        if (!holds(c.modes))
            return;
        switch (c.field) {
        case FooterField::ReopenSif:
            // Closing first makes Open run the query again. The fresh rows reach only the list
            // cells that stand later in the table, so this cell must come before them.
            F.Q_SIF->Close();
            F.Q_SIF->Open();
            return;
        case FooterField::SifListComma:
            sifList(c, QStringLiteral(","));
            return;
        case FooterField::SifListBlank:
            sifList(c, QStringLiteral(" "));
            return;
        case FooterField::SifListCommaOwnBase:
            sifListOwnBase(c, QStringLiteral(","));
            return;
        case FooterField::SifListBlankOwnBase:
            sifListOwnBase(c, QStringLiteral(" "));
            return;
        default:
            break;
        }
        // nullopt means no print call at all; an empty string is still a value and reaches ImpF.
        if (const std::optional<QString> t = text(c))
            put(c, *t);
    }

private:
    // Each pair of bits is a separate condition and all that are set must hold: kMetodoC | kSplit
    // (0x11) needs both the method and the ticked box. A pair with both bits set acts like its
    // first bit alone, so "either" is written by leaving both out.
    bool holds(std::uint8_t modes)
    {
        // The configuration is read only when a cell asks for it, so cells without these bits cost
        // no lookup.
        if (modes & (when::kMetodoC | when::kOtherMode)) {
            if (metodoC() != bool(modes & when::kMetodoC))
                return false;
        }
        if (modes & (when::kDataFlag | when::kNoDataFlag)) {
            // Only exactly 1 counts as the flag being set; any other number selects the
            // kNoDataFlag cells.
            const bool flag = F.Q_Verifica_Imprime_Dados->FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))
                                  ->AsFloat() == 1.0;
            if (flag != bool(modes & when::kDataFlag))
                return false;
        }
        if (modes & (when::kSplit | when::kNoSplit)) {
            if (split != bool(modes & when::kSplit))
                return false;
        }
        return true;
    }

    // The only ImpF of the footers.
    void put(const FooterCell &c, const QString &t, int more = 0)
    {
        // more is the extra offset of a list entry: column 30 with a shift of 4 and more = 10
        // prints at 44.
        const int shift = V.screenShift ? F.DeslocamentoColuna : 0;
        F.RDprint1->ImpF(c.line, c.column + shift + more, t, c.font, textprint::kColorNone);
    }

    // Calls ImpF directly with the form's shift, so DeslocamentoColuna applies here even when
    // V.screenShift is false.
    void sifList(const FooterCell &c, const QString &separator)
    {
        // The list walks the shift itself; whatever happens, it goes back.
        struct Restore {
            int &field;
            // A copy taken before the loop, while field is a reference to the form's member; that
            // is what lets the destructor put the old value back.
            int saved;
            ~Restore() { field = saved; }
        } restore{F.DeslocamentoColuna, F.DeslocamentoColuna};
        if (F.Q_SIF->IsEmpty())
            return;
        // Fetched once before the loop; each AsString then gives the value of the row the query
        // has moved to.
        db::Field *sif = F.Q_SIF->FieldByName(QStringLiteral("SIF"));
        for (F.Q_SIF->First(); !F.Q_SIF->Eof(); F.Q_SIF->Next()) {
            // The separator goes in front of every number, the first included. With cell column 20
            // and a shift of 3 the entries start at 23, 28 and 33.
            F.RDprint1->ImpF(c.line, c.column + F.DeslocamentoColuna, separator + sif->AsString(), c.font,
                             textprint::kColorNone);
            F.DeslocamentoColuna += 5;
        }
    }

    // A guide's own footer walks its own column base, which starts at 0
    // for the columns of its table and lives only for the list.
    void sifListOwnBase(const FooterCell &c, const QString &separator)
    {
        if (F.Q_SIF->IsEmpty())
            return;
        db::Field *sif = F.Q_SIF->FieldByName(QStringLiteral("SIF"));
        int base = 0;
        for (F.Q_SIF->First(); !F.Q_SIF->Eof(); F.Q_SIF->Next()) {
            // put adds the screen shift only when the values ask for it: from cell column 20
            // without a shift the entries start at 20, 25 and 30.
            put(c, separator + sif->AsString(), base);
            base += 5;
        }
    }

    QString column(const char *name) const { return F.Q_Relatorio->FieldByName(QLatin1String(name))->AsString(); }
    QString typedOr(const TEdit *edit, const char *name) const { return split ? edit->Text() : column(name); }
    // Table texts are UTF-8, so accents survive; a cell without text gives an empty string.
    QString cellText(const FooterCell &c) const { return c.text ? QString::fromUtf8(c.text) : QString(); }

    // Formats first and aligns after, so the decimals line up: 1234.5 with ",0.000" takes nine
    // characters, set at the right of a width of 15.
    static QString number(const char *format, double value, int width)
    {
        return frame::AlinhaDireita(ui::FormatFloat(QLatin1String(format), value), width);
    }

    // A typed name wins even when Diversos is set. The width cuts only that typed name, and 0
    // means no cut.
    QString consignee(int width) const
    {
        if (!F.edit_consignatario->Text().isEmpty())
            return width > 0 ? F.edit_consignatario->Text().left(width) : F.edit_consignatario->Text();
        return F.Diversos ? kDiversos : V.consignee;
    }

    // part counts from 0 in blocks of 82 characters: a text of 100 gives its first 82 to part 0
    // and the other 18 to part 1.
    QString observation(int part) const
    {
        QString t = column("OBSERVACAO_CERTIFICADO");
        if (ui::Trim(t).isEmpty())
            return {};
        // The cut counts from the raw text, so leading blanks take up places in the first block.
        // When the text is shorter than the skipped part nothing remains, and the next test
        // returns empty.
        t.remove(0, 82 * part);
        if (ui::Trim(t).isEmpty())
            return {};
        return F.RemoveQuebraLinha(ui::Trim(t.left(82)));
    }

    // Gives nullopt for an unset seal time, for copies that are not positive under CopiesPositive,
    // for the METODO_C origin in the other mode, and for the Q_SIF sources.
    std::optional<QString> text(const FooterCell &c) const
    {
        switch (c.field) {
        case FooterField::Text: return cellText(c);
        case FooterField::InvoiceNumbers:
            return F.edit_notas->Text().isEmpty() ? column("NOTAS") : F.edit_notas->Text();
        case FooterField::Series: return F.edSerie->Text();
        case FooterField::Weight: return number(",0.000", V.weight, 15);
        case FooterField::Quantity3In9: return number(",0.000", V.quantity, 9);
        case FooterField::Quantity2In9: return number(",0.00", V.quantity, 9);
        case FooterField::Quantity2In10: return number(",0.00", V.quantity, 10);
        case FooterField::Quantity2In12: return number(",0.00", V.quantity, 12);
        case FooterField::Temperature: return F.edGrau1->Text() + QLatin1Char(' ') + F.edGrau2->Text();
        case FooterField::EmbarkTyped: return typedOr(F.edtPontoEmbarque, "PONTO_EMBARQUE");
        case FooterField::EmbarkColumn: return column("PONTO_EMBARQUE");
        case FooterField::SenderTyped: return typedOr(F.edtRemetente, "REMETENTE");
        case FooterField::SenderColumn: return column("REMETENTE");
        case FooterField::SenderWorking: return split ? F.edtRemetente->Text() : V.sender;
        case FooterField::SenderCertificate:
            if (split)
                return F.edtRemetente->Text();
            return F.edit_remetente->Text().isEmpty() ? column("REMETENTE") : F.edit_remetente->Text();
        case FooterField::MarkTyped: return typedOr(F.edtMarca, "MARCA");
        case FooterField::MarkEdit: return F.edtMarca->Text();
        case FooterField::MarkColumn: return column("MARCA");
        case FooterField::MarkTypedOrText: return split ? F.edtMarca->Text() : cellText(c);
        case FooterField::Consignee: return consignee(0);
        case FooterField::Consignee34: return consignee(34);
        case FooterField::OriginTyped: return typedOr(F.edtEstabelecimentoOrigem, "ESTABELECIMENTO_ORIGEM");
        case FooterField::OriginOrMarkSif:
        case FooterField::OriginOrMarkSifMetodoC: {
            // Tested before the billing method, so with the box ticked the typed origin prints in
            // either mode.
            if (split)
                return F.edtEstabelecimentoOrigem->Text();
            if (c.field == FooterField::OriginOrMarkSifMetodoC && !metodoC())
                return std::nullopt;
            const QString origem = column("ESTABELECIMENTO_ORIGEM");
            // With MARCA "X" and SIF "123" the fallback reads "X - S.I.F 123".
            return origem.isEmpty() ? column("MARCA") + kTraco + column("SIF") : origem;
        }
        case FooterField::OriginOrTextSif: {
            const QString origem = column("ESTABELECIMENTO_ORIGEM");
            return origem.isEmpty() ? cellText(c) + kTraco + column("SIF") : origem;
        }
        case FooterField::ShipperTyped: return typedOr(F.edtEmbarcador, "EMBARCADOR");
        case FooterField::ShipperColumn: return column("EMBARCADOR");
        case FooterField::ShipperWorking: return split ? F.edtEmbarcador->Text() : V.shipper;
        case FooterField::ShipperValue: return V.shipper;
        case FooterField::Transport: return column("MEIO_TRANSPORTE");
        case FooterField::TransportRoad: return QStringLiteral("Rodoviário - ") + column("MEIO_TRANSPORTE");
        case FooterField::Vehicle: return QStringLiteral("RODOVIARIO - ") + column("PLACA_VEICULO");
        case FooterField::Destination:
            if (!F.edit_destino->Text().isEmpty())
                return F.edit_destino->Text();
            return F.Diversos ? kDiversos : column("DESTINO");
        case FooterField::SealNumber: return column("NUMERO_LACRE");
        case FooterField::SealHour: return column("HORA_LACRE");
        case FooterField::SealTime: {
            const ui::TDateTime hora = F.KalmetDateTimeEdit3->Time();
            // Midnight has the value 0 too, so it counts as no time.
            if (hora == 0)
                return std::nullopt;
            return ui::TimeToStr(hora);
        }
        case FooterField::SealAndSif: return column("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + column("SIF");
        case FooterField::Copies:
        case FooterField::CopiesPositive: {
            const long double vias = F.edVias->Value();
            if (c.field == FooterField::CopiesPositive && !(vias > 0))
                return std::nullopt;
            // At least two digits: 3 prints as "03" and 12 as "12".
            return ui::FormatFloat(QStringLiteral("00"), vias);
        }
        case FooterField::OrderObservation1: return observation(0);
        case FooterField::OrderObservation2: return observation(1);
        case FooterField::CityReport: return frame::AlinhaDireita(column("CIDADE"), 24);
        case FooterField::CityReportComma: return frame::AlinhaDireita(column("CIDADE") + QLatin1Char(','), 24);
        case FooterField::CityCompany:
            return F.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString();
        case FooterField::CityCompanyComma:
            return frame::AlinhaDireita(F.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString() + QLatin1Char(','),
                                        30);
        case FooterField::CompanyName: return F.Q_Empresa->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString();
        case FooterField::RowSif: return QStringLiteral("S.I.F. ") + column("SIF");
        case FooterField::GeneralObservation: return F.edObsGeral->Text();
        case FooterField::Day: return ui::FormatDateTime(QStringLiteral("DD"), V.date);
        case FooterField::MonthName:
            return frame::NomeMes(static_cast<std::uint8_t>(frame::DecodificaDataHora(V.date).Mes));
        case FooterField::Year2: return ui::FormatDateTime(QStringLiteral("YY"), V.date);
        case FooterField::Year4: return ui::FormatDateTime(QStringLiteral("YYYY"), V.date);
        // Listed by name instead of a default, so a compiler that checks switches can report a new
        // FooterField that has no case here.
        case FooterField::ReopenSif:
        case FooterField::SifListComma:
        case FooterField::SifListBlank:
        case FooterField::SifListCommaOwnBase:
        case FooterField::SifListBlankOwnBase: break;
        }
        return std::nullopt;
    }

    TF_CertificadoInspecao &F;
    // Only a reference, so the caller's values must stay alive until the last cell is printed.
    const FooterValues &V;
    const bool split;
};

} // namespace

// A null or empty setting is sorted out before the conversion to text and gives false, as does any
// other text; the comparison is case-sensitive.
bool metodoC()
{
    const db::Variant metodo = frame::LeConfiguracao(QStringLiteral("calculo_faturamento"));
    return !metodo.isNull() && !metodo.isEmpty() && db::VarToStr(metodo) == QLatin1String("METODO_C");
}

void printFooterCells(TF_CertificadoInspecao &Form, std::span<const FooterCell> cells, const FooterValues &values)
{
    FooterRun run(Form, values);
    for (const FooterCell &c : cells)
        run.print(c);
}

} // namespace vexor::printing::compact
