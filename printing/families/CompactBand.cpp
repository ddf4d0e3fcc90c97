/*
 * Prints a load's document page by page from a CompactBand table. runCompactBand picks the layout
 * and hands it to a CompactRun, whose run() fixes the working values once, walks Q_Relatorio,
 * prints the observation and filler rows and closes with footer(). The steps share D, the current
 * line, and P, the first item line, so D - P is the number of rows used and is what the page-full
 * tests compare. Page totals grow in itemLoop and must reach footer() before pageBreak clears
 * them.
 */
#include "printing/families/CompactBand.h"

#include "frame/Rotinas.h"
#include "frame/U_Vexor.h"
#include "platform/db/Query.h"
#include "platform/textprint/TRDprint.h"
#include "platform/ui/SysUtils.h"
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/LotesPorCarga.h"

namespace vexor::printing::compact {

namespace {

constexpr textprint::FontSet kText = fontset::kText;
const QString kContinua = QStringLiteral("CONTINUA...");
const QString kFinalizado = QStringLiteral("FINALIZADO   ");

QString marker(const char *m) { return m ? QString::fromUtf8(m) : QString(); }

// One print of one document: the working values of steps 2 to 7.
class CompactRun {
public:
    // The extra base is settled once, here; metodoC() is not called at all when the table has no
    // columnBaseMetodoC. Band and form are held by reference, so both must outlive the run.
    CompactRun(TF_CertificadoInspecao &form, const CompactBand &band)
        : F(form), B(band), Q(*form.Q_Relatorio), rd(*form.RDprint1), P(band.firstLine),
          base(band.columnBase + (band.columnBaseMetodoC != 0 && metodoC() ? band.columnBaseMetodoC : 0))
    {
    }

    void run()
    {
        D = P;
        resetTotals();
        Q.First();
        readWorkingValues();
        carga::MarcaLotesDocumento(F, marker(B.stampMarker));
        itemLoop();
        // itemsPrinted counts the whole document and is not cleared at a page break, while
        // lastItem is a line of the page last holding items. With 20 rows, 19 items print no text
        // here and 20 items do.
        if (B.finishedColumn > 0 && itemsPrinted >= B.itemFull.rows)
            put(lastItem, B.finishedColumn, kFinalizado);
        switch (B.observation.kind) {
        case ObservationKind::None: break;
        case ObservationKind::Chunks: chunks(); break;
        case ObservationKind::MemoRows126: memoRows(); break;
        case ObservationKind::MemoLines: memoLines(); break;
        }
        if (B.fillerWidth > 0)
            while (D - P < B.bandFull.rows) {
                put(D, B.fillerColumn, frame::Replicate(QLatin1Char('*'), B.fillerWidth));
                ++D;
            }
        footer();
    }

private:
    // An item with a validity line uses two rows, so the count can go from rows - 1 to rows + 1
    // between two tests. ReachOrPass breaks there; Equal matches only the exact count.
    static bool full(const FullRule &r, int used)
    {
        switch (r.rule) {
        case PageFull::Equal: return used == r.rows;
        case PageFull::ReachOrPass: return used >= r.rows;
        case PageFull::Never: return false;
        }
        return false;
    }

    // Reads whatever row the query stands on, so callers wanting the first row must run before
    // itemLoop moves it.
    QString column(const char *name) const { return Q.FieldByName(QLatin1String(name))->AsString(); }

    void put(int line, int col, const QString &text, textprint::FontSet font = kText)
    {
        rd.ImpF(line, col + base, text, font, textprint::kColorNone);
    }

    void resetTotals()
    {
        pesoPagina = 0;
        quantidadePagina = 0;
    }

    // Both typed choices test the trimmed text but return different things: for "  ABC "
    // TypedOrFirstRow keeps the blanks and TrimmedOrFirstRow gives "ABC". An edit holding only
    // blanks counts as empty and falls through to the column.
    QString party(Party p, const TEdit *edit, const char *name) const
    {
        if (p == Party::TypedOrFirstRow && !ui::Trim(edit->Text()).isEmpty())
            return edit->Text();
        if (p == Party::TrimmedOrFirstRow && !ui::Trim(edit->Text()).isEmpty())
            return ui::Trim(edit->Text());
        return column(name);
    }

    // Needs Q_Relatorio on its first row. Sender and shipper are looked up only under
    // TypedOrFirstRow; with the other choices they stay empty strings in the footer values.
    void readWorkingValues()
    {
        consignatario = party(B.consignee, F.edit_consignatario, "CONSIGNATARIO");
        if (B.consigneeWidth > 0)
            consignatario = consignatario.left(B.consigneeWidth);
        if (B.senderShipper == Party::TypedOrFirstRow) {
            remetente = party(B.senderShipper, F.edit_remetente, "REMETENTE");
            embarcador = party(B.senderShipper, F.edit_embarcador, "EMBARCADOR");
        }
        const ui::TDateTime digitada = F.edit_data_emissao->Date();
        data = B.date == DocumentDate::TypedOrToday && digitada > 0 ? digitada : ui::Date();
        destino = column("DESTINO");
    }

    void itemLoop()
    {
        // The fields are looked up once and follow the query as Next moves it. The validity column
        // is asked for only when the table gives it a width, so other reports need not select it.
        db::Field *descricao = Q.FieldByName(QStringLiteral("DESCRICAO"));
        db::Field *peso = Q.FieldByName(QStringLiteral("PESO"));
        db::Field *quantidade = Q.FieldByName(QStringLiteral("QUANTIDADE"));
        db::Field *natureza = Q.FieldByName(QStringLiteral("NATUREZA_VOLUME"));
        db::Field *validade = B.validity.width > 0 ? Q.FieldByName(QStringLiteral("producao_validade_produto")) : nullptr;
        const ItemColumns &c = B.items;
        while (!Q.Eof()) {
            // The row at hand has not been added to the totals yet, so the footer printed by this
            // break sums only the rows already on the page.
            if (full(B.itemFull, D - P))
                pageBreak(B.continuaItems);
            put(D, c.description, descricao->AsString());
            put(D, c.weight, frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.000"), peso->AsFloat()), 15));
            put(D, c.quantity,
                frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.00"), quantidade->AsFloat()), c.quantityWidth));
            put(D, c.package, natureza->AsString());
            // Both marks start at the item row; a validity line below moves lastText alone, which
            // is what separates ContinuaAt::LastText from LastItem.
            lastItem = lastText = D;
            ++itemsPrinted;
            if (validade && F.CheckBox1->Checked()) {
                const QString v = ui::Trim(validade->AsString());
                if (!v.isEmpty()) {
                    // The validity text takes the line under its item without a page-full test, so
                    // the two stay on one page. The increment at the end of the loop then steps
                    // past it.
                    ++D;
                    put(D, B.validity.column, padded(v, B.validity.width));
                    lastText = D;
                }
            }
            // Must come before Next, after which the same field objects give the following row's
            // values.
            quantidadePagina += quantidade->AsFloat();
            pesoPagina += peso->AsFloat();
            Q.Next();
            ++D;
            // These are written for every row, before VerificaDiversos, which therefore runs with
            // the totals including this item and the query already moved on.
            F.UltimoConsignatario = consignatario;
            F.UltimoDestino = destino;
            F.TotalQuantidade = quantidadePagina;
            F.TotalPeso = pesoPagina;
            F.VerificaDiversos();
        }
    }

    // Fills up to width, so "ABC" in 10 gets seven asterisks. Longer text is not cut here;
    // chunks() cuts its own pieces first.
    static QString padded(const QString &text, int width)
    {
        return text + frame::Replicate(QLatin1Char('*'), width - static_cast<int>(text.size()));
    }

    // A chosen source is added even when it is empty, so its joiner still counts. The trimmed test
    // keeps "OBS: " off a text made only of blanks.
    QString observationText() const
    {
        const Observation &o = B.observation;
        QStringList parts;
        if (o.sources & obs::kObsGeral)
            parts << ui::Trim(F.edObsGeral->Text());
        if (o.sources & obs::kMemo)
            parts << ui::Trim(F.Memo1->Text());
        if (o.sources & obs::kDBMemo)
            parts << ui::Trim(F.DBMemo1->Text());
        QString t = frame::TextoEmUmaLinha(parts.join(QString::fromUtf8(o.joiner)));
        if (!ui::Trim(t).isEmpty())
            t = QStringLiteral("OBS: ") + t;
        return t;
    }

    // Each pass cuts width characters from the front, so width must be above 0 for the loop to
    // end. With width 100, a text of 250 characters gives two whole rows and one of 50 characters
    // and 50 asterisks. An empty text prints no row.
    void chunks()
    {
        const Observation &o = B.observation;
        QString t = observationText();
        while (!t.isEmpty()) {
            if (full(B.bandFull, D - P))
                pageBreak(B.continuaObservation);
            put(D, o.column, padded(t.left(o.width), o.width));
            t.remove(0, o.width);
            // The other two observation kinds do not move lastText, so there a LastText mark stays
            // at the last item or validity line.
            lastText = D;
            ++D;
        }
    }

    void memoRows()
    {
        const Observation &o = B.observation;
        if (!F.Memo1->Lines().isEmpty() || D - P < B.bandFull.rows) {
            if (full(B.bandFull, D - P))
                pageBreak(B.continuaObservation);
            // After a page break D equals P again, so the separator is dropped rather than opening
            // the new page.
            if (D != P) {
                put(D, o.separatorColumn, frame::Replicate(QLatin1Char('*'), o.separatorWidth), o.separatorFont);
                ++D;
            }
        }
        const QString memo = F.Memo1->Text();
        // The length comes from the trimmed memo, but the pieces are cut from the memo as typed,
        // so leading blanks take up places in the first row. Positions count from 1, hence from -
        // 1 in mid. A 300-character memo without outer blanks gives 1 to 126, 127 to 252 and 253
        // to 300.
        const qsizetype L = ui::Trim(memo).size();
        struct Row {
            bool when;
            int from;
        };
        for (const Row r : {Row{L > 1, 1}, Row{L > 126, 127}, Row{L > 253, 253}}) {
            if (!r.when)
                continue;
            if (full(B.bandFull, D - P))
                pageBreak(B.continuaObservation);
            put(D, o.column, F.RemoveQuebraLinha(ui::Trim(memo.mid(r.from - 1, 126))));
            ++D;
        }
    }

    void memoLines()
    {
        const Observation &o = B.observation;
        const QStringList lines = F.Memo1->Lines();
        if (o.separatorBelowItems > 0) {
            // With separatorBelowItems 5 and an empty memo, three items get the separator and five
            // do not; a memo with lines gets it after any number of items above zero. This branch
            // makes no page-full test.
            if ((!lines.isEmpty() || itemsPrinted < o.separatorBelowItems) && itemsPrinted > 0) {
                put(D, o.separatorColumn, frame::Replicate(QLatin1Char('*'), o.separatorWidth), o.separatorFont);
                ++D;
            }
        } else if (!lines.isEmpty() || !full(B.bandFull, D - P)) {
            if (full(B.bandFull, D - P))
                pageBreak(B.continuaObservation);
            if (D != P) {
                put(D, o.separatorColumn, frame::Replicate(QLatin1Char('*'), o.separatorWidth), o.separatorFont);
                ++D;
            }
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (full(B.bandFull, D - P))
                pageBreak(B.continuaObservation);
            // The label is six characters long and the text starts with six blanks, so both print
            // at one column without overlapping.
            if (i == 0 || D == P)
                put(D, o.column, QStringLiteral("OBS : "), fontset::kDate);
            put(D, o.column, QString(6, QLatin1Char(' ')) + lines.at(i), fontset::kDate);
            ++D;
        }
    }

    // Evaluated anew for each footer. Both conditions must hold for the simple one, and
    // Q_Verifica_Imprime_Dados is not touched under Always.
    const CompactFooter &chosenFooter() const
    {
        if (B.footerChoice == FooterChoice::SimpleWhenDataWithoutFreight) {
            const db::Query &v = *F.Q_Verifica_Imprime_Dados;
            if (v.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsFloat() == 1.0
                && v.FieldByName(QStringLiteral("SOMA_FRETE_NOTA"))->AsFloat() == 0.0)
                return B.simpleFooter;
        }
        return B.footer;
    }

    // A screen routine gets no values from this run, whereas the cells receive the page totals and
    // working parties through FooterValues. The advances around them change D, which matters at a
    // page break marked at CurrentLine.
    void footer()
    {
        const CompactFooter &f = chosenFooter();
        D += f.lineAdvanceBefore;
        if (f.routine) {
            (F.*f.routine)();
        } else {
            FooterValues v;
            v.weight = pesoPagina;
            v.quantity = quantidadePagina;
            v.consignee = consignatario;
            v.sender = remetente;
            v.shipper = embarcador;
            v.date = data;
            printFooterCells(F, f.cells, v);
        }
        D += f.lineAdvanceAfter;
    }

    // The order is fixed: the footer needs the totals before they are cleared, and the mark must
    // be printed before NovaPagina to land on the page being closed. A line of 0 means no item has
    // been printed yet, and the mark is left out.
    void pageBreak(const ContinuaRule &continua)
    {
        footer();
        int line = 0;
        switch (continua.at) {
        case ContinuaAt::None: break;
        case ContinuaAt::CurrentLine: line = D; break;
        case ContinuaAt::LastText: line = lastText; break;
        case ContinuaAt::LastItem: line = lastItem; break;
        }
        if (line > 0)
            put(line, continua.column, kContinua);
        D = P;
        rd.NovaPagina();
        resetTotals();
        F.TotalQuantidade = 0;
        F.TotalPeso = 0;
    }

    TF_CertificadoInspecao &F;
    const CompactBand &B;
    db::Query &Q;
    textprint::TRDprint &rd;
    const int P;
    const int base;

    int D = 0;
    int lastItem = 0, lastText = 0, itemsPrinted = 0;
    double pesoPagina = 0, quantidadePagina = 0;
    QString consignatario, remetente, embarcador, destino;
    ui::TDateTime data = 0;
};

} // namespace

// The check runs whenever a marker is given, even without an inedible layout to switch to. The
// chosen layout replaces the table whole, and its own edibilityMarker is not looked at.
void runCompactBand(TF_CertificadoInspecao &Form, const CompactBand &band)
{
    const CompactBand *layout = &band;
    if (band.edibilityMarker) {
        const int comestivel = carga::ConsultaComestivel(QString::fromUtf8(band.edibilityMarker));
        if (band.inedible && comestivel != 1)
            layout = band.inedible;
    }
    CompactRun(Form, *layout).run();
}

} // namespace vexor::printing::compact
