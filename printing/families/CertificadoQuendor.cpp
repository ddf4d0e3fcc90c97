/*
 * Prints one certificate from the rows of Q_Relatorio, with a member table deciding the positions,
 * widths, fonts and optional steps. A temporary object holds the state of the print: the current
 * line, the page totals and the texts and date fixed from the first row. Items and observation
 * rows share that line counter and the same full-page test, so either can close a page and carry
 * on at the top of the next. The footer has fixed lines of its own and reads the totals, the fixed
 * texts and the current row at the moment it is written, so it must come before the totals are
 * cleared.
 */
#include "printing/families/CertificadoQuendor.h"

#include "frame/Rotinas.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/textprint/TRDprint.h"
#include "platform/ui/SysUtils.h"
#include "platform/ui/TNumEdit.h"
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/DataFaturamento.h"

#include <optional>

namespace vexor::printing {

namespace {

constexpr textprint::FontSet kTexto = textprint::font::kPitch17;   // 0x40
constexpr textprint::TColor kSemCor = textprint::kColorNone;

// Blanks alone count as not typed, so the value of the report row is used in their place.
bool preenchido(const TEdit *edit) { return !ui::Trim(edit->Text()).isEmpty(); }

class Run {
public:
    Run(TF_CertificadoInspecao &form, const ClassicoSegundoGrupo &member)
        : F(form), M(member), Q(*form.Q_Relatorio), rd(printer(member.impressora))
    {
    }

    void run()
    {
        applyGeometry();                                                   // step 1
        linha = M.primeiraLinha;
        Q.First();                                                         // step 2
        // Needs the first row to be current: the texts and the date are taken once here and stay
        // the same on every page.
        fixTexts();
        while (!Q.Eof()) {                                                 // step 3
            // Tested before a row is written, not after, so a last item that exactly fills the
            // area opens no new page by itself. At a break here Q already stands on the first item
            // of the next page.
            if (full())
                pageBreak();
            printItem();
            // The totals are added after the break test and before Q.Next, so an item counts on
            // the page where it is printed.
            quantidadePagina += Q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
            pesoPagina += Q.FieldByName(QStringLiteral("PESO"))->AsFloat();
            Q.Next();
            ultimaLinha = linha;
            ++linha;
            F.VerificaDiversos();
        }

        const QString observacao = ui::Trim(
            F.Memo1->Text() + QLatin1Char(' ') + F.Q_Pedidos->FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString());
        // MemoTemLinha looks only at the lines of Memo1: a memo with one blank line counts as
        // text, and an observation held by the order alone does not.
        const bool temTexto = M.condicaoAsteriscos == CondicaoAsteriscos::MemoTemLinha ? !F.Memo1->Lines().isEmpty()
                                                                                      : !observacao.isEmpty();
        if (temTexto || linha - M.primeiraLinha < M.linhasPorPagina) {     // step 4
            if (full())
                pageBreak();
            // After a break linha is back at the first line, where there are no items above to
            // close off, so the asterisks are left out. The same holds for a report without items.
            if (linha != M.primeiraLinha) {
                write(rd, linha, M.asteriscosColuna, frame::Replicate(QLatin1Char('*'), M.asteriscos), M.asteriscosFonte);
                ++linha;
            }
        }
        printObservation(observacao);                                      // step 5
        // Goes on the line after the observation; linha is not advanced because only the footer
        // follows, and its cells carry their own lines.
        if (M.temperaturaColuna > 0)                                       // step 6
            write(rd, linha, M.temperaturaColuna, QStringLiteral("Temp.: ") + temperatura(), kTexto);
        printFooter();                                                     // step 7
    }

private:
    textprint::TRDprint &printer(Impressora i) const { return i == Impressora::RDprint1 ? *F.RDprint1 : *F.RDprint2; }
    QString column(const char *name) const { return Q.FieldByName(QLatin1String(name))->AsString(); }
    // Equality is enough because linha grows by one and the test comes before each item and
    // observation row.
    bool full() const { return linha - M.primeiraLinha == M.linhasPorPagina; }
    QString temperatura() const { return F.edGrau1->Text() + QLatin1Char(' ') + F.edGrau2->Text(); }

    static void write(textprint::TRDprint &p, int line, int col, const QString &text, textprint::FontSet font)
    {
        if (font == kComImp)
            p.Imp(line, col, text, kSemCor);
        else
            p.ImpF(line, col, text, font, kSemCor);
    }

    void applyGeometry()
    {
        // The geometry may belong to a printer other than rd, the one that takes the item rows.
        textprint::TRDprint &g = printer(M.geometria.impressora);
        if (M.geometria.linhas > 0)
            g.TamanhoQteLinhas = M.geometria.linhas;
        if (M.geometria.colunas > 0)
            g.TamanhoQteColunas = M.geometria.colunas;
        g.FonteTamanhoPadrao = M.geometria.tamanho;
    }

    void fixTexts()
    {
        // Typed text wins over the column in both branches; the SIF prefix is added to either.
        // Without textosPorSif the shipper stays empty, so an Embarcador cell has text only when
        // split.
        if (M.textosPorSif) {
            const QString sif = column("SIF_EMPRESA") + QStringLiteral(" - ");
            remetente = sif + (preenchido(F.edit_remetente) ? F.edit_remetente->Text() : column("REMETENTE"));
            consignatario = preenchido(F.edit_consignatario) ? ui::Trim(F.edit_consignatario->Text()) : column("CONSIGNATARIO");
            // The sender column, not EMBARCADOR: the form names the plant as shipper.
            embarcador = sif + (preenchido(F.edit_embarcador) ? F.edit_embarcador->Text() : column("REMETENTE"));
        } else {
            remetente = preenchido(F.edit_remetente) ? F.edit_remetente->Text() : column("REMETENTE");
            consignatario = preenchido(F.edit_consignatario) ? F.edit_consignatario->Text() : column("CONSIGNATARIO");
        }
        // A typed date wins over both sources of the member; 0 means that none was typed.
        const ui::TDateTime digitada = F.edit_data_emissao->Date();
        if (digitada > 0) {
            data = digitada;
        } else if (M.data == DataDocumento::Faturamento) {
            data = DataFaturamentoOuHoje(Q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        } else {
            const db::Field *emissao = Q.FieldByName(QStringLiteral("DATA_EMISSAO"));
            data = emissao->IsNull() ? ui::Date() : emissao->AsFloat();
        }
    }

    void printItem()
    {
        QString descricao = column("DESCRICAO");
        if (M.descricaoMaxima > 0)
            descricao = descricao.left(M.descricaoMaxima);
        write(rd, linha, M.descricao.coluna, descricao, M.descricao.fonte);
        const double peso = Q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        const double quantidade = Q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        write(rd, linha, M.peso.coluna, frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.000"), peso), M.peso.largura),
              M.peso.fonte);
        write(rd, linha, M.quantidade.coluna,
              frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.00"), quantidade), M.quantidade.largura),
              M.quantidade.fonte);
        write(rd, linha, M.natureza.coluna, column("NATUREZA_VOLUME"), M.natureza.fonte);
    }

    void pageBreak()
    {
        // The order matters: the footer needs the totals of the page being closed, and
        // "CONTINUA..." must be written before NovaPagina to land on that page.
        printFooter();
        linha = M.primeiraLinha;
        // Beside the last item row written, even when it stood on an
        // earlier page; without one the printer refuses line 0.
        write(rd, ultimaLinha + M.continuaDeslocamento, M.continuaColuna, QStringLiteral("CONTINUA..."), M.continuaFonte);
        rd.NovaPagina();
        pesoPagina = quantidadePagina = 0;
    }

    void observationRow(const QString &part)
    {
        if (full())
            pageBreak();
        // Line breaks are removed after the text was cut, so they count towards the width of the
        // row. Trimming makes a piece that was cut at a blank start at the column.
        write(rd, linha, M.obsColuna, F.RemoveQuebraLinha(ui::Trim(part)), M.obsFonte);
        ++linha;
    }

    void printObservation(const QString &observacao)
    {
        // Must be above 0: with 0, mid would return the whole rest each time and the unlimited
        // loop would not end.
        const int w = M.obsLargura;
        if (M.obsMaxLinhas == 0) {
            if (observacao.size() <= 1)
                return;
            QString resto = observacao;
            // With a width of 60, 130 characters give rows of 60, 60 and 10. Blanks left at the
            // end add no row.
            do {
                observationRow(resto.left(w));
                resto = resto.mid(w);
            } while (!ui::Trim(resto).isEmpty());
            return;
        }
        // Row k holds the characters from k * w + 1 when the text is longer
        // than 1, w and 2 * w + 1 characters.
        const qsizetype acima[] = {1, w, 2 * w + 1};
        // The limit of 3 keeps k inside acima, so a larger obsMaxLinhas still gives three rows at
        // most.
        for (int k = 0; k < M.obsMaxLinhas && k < 3; ++k) {
            if (!(observacao.size() > acima[k]))
                continue;
            observationRow(observacao.mid(k * w, w));
            // Depends on the third observation row having been printed; a shorter text or a
            // smaller obsMaxLinhas gives no temperature here.
            if (k == 2 && M.temperaturaAposTerceira) {
                write(rd, linha, M.obsColuna, temperatura(), kTexto);
                ++linha;
            }
        }
    }

    // No value means that nothing is sent to the printer for the cell, while an empty text is
    // still written.
    std::optional<QString> footerText(const CelulaRodape &c) const
    {
        // Both the cell and the tick are needed. The typed value is then taken even when it is
        // empty, with no return to the row's value.
        const bool split = c.desdobramento && F.CheckBox2->Checked();
        const QString diversos = QStringLiteral("DIVERSOS");
        switch (c.campo) {
        case CampoRodape::Notas: return column("NOTAS");
        case CampoRodape::Serie: return F.edSerie->Text();
        case CampoRodape::PesoPagina:
            return frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.000"), pesoPagina), 15);
        case CampoRodape::QuantidadePagina:
            return frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.00"), quantidadePagina), 10);
        case CampoRodape::Temperatura: return temperatura();
        case CampoRodape::Remetente: return split ? F.edtRemetente->Text() : remetente;
        case CampoRodape::Marca:
            return split ? F.edtMarca->Text()
                         : column("NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") + column("SIF_EMPRESA");
        // Diversos also overrides a consignee typed on the form.
        case CampoRodape::Consignatario: return F.Diversos ? diversos : consignatario;
        case CampoRodape::Origem: return split ? F.edtEstabelecimentoOrigem->Text() : column("ESTABELECIMENTO_ORIGEM");
        case CampoRodape::Embarcador: return split ? F.edtEmbarcador->Text() : embarcador;
        case CampoRodape::Placa: return column("PLACA_VEICULO");
        case CampoRodape::Destino: return F.Diversos ? diversos : column("DESTINO");
        case CampoRodape::HoraLacre: {
            const ui::TDateTime hora = F.KalmetDateTimeEdit3->Time();
            // Midnight is the value 0, so it cannot be told from an unset time and is not printed.
            if (hora == 0)
                return std::nullopt;
            return ui::TimeToStr(hora);
        }
        case CampoRodape::NumeroLacre: return column("NUMERO_LACRE");
        case CampoRodape::ViasNumero:
            if (!(F.edVias->Value() > 0))
                return std::nullopt;
            return ui::FormatFloat(QStringLiteral("00"), F.edVias->Value());
        case CampoRodape::ViasTexto:
            if (!(F.edVias->Value() > 0))
                return std::nullopt;
            return F.edVias->text();
        case CampoRodape::PontoEmbarque:
            // The cut applies to the typed value as well as to the column.
            return (split ? F.edtPontoEmbarque->Text() : column("PONTO_EMBARQUE")).left(21);
        case CampoRodape::NomeEmpresa: return F.Q_Empresa->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString();
        case CampoRodape::SifVintaros: return QStringLiteral("VIN TAROS - SIF ") + column("SIF");
        case CampoRodape::Literal: return QString::fromUtf8(c.texto);
        case CampoRodape::Dia: return ui::FormatDateTime(QStringLiteral("DD"), data);
        case CampoRodape::Mes: return frame::NomeMes(static_cast<std::uint8_t>(frame::DecodificaDataHora(data).Mes));
        case CampoRodape::AnoYY: return ui::FormatDateTime(QStringLiteral("YY"), data);
        case CampoRodape::AnoYYYY: return ui::FormatDateTime(QStringLiteral("YYYY"), data);
        }
        return std::nullopt;
    }

    void printFooter()
    {
        for (const CelulaRodape &c : M.rodape) {
            const std::optional<QString> text = footerText(c);
            if (!text)
                continue;
            textprint::TRDprint *p = &rd;
            // A cell with its own printer goes there in every case, unless
            // outraImpressoraSoDesdobrado is set; then an unsplit value stays on rd.
            if (c.impressora && (!c.outraImpressoraSoDesdobrado || (c.desdobramento && F.CheckBox2->Checked())))
                p = &printer(*c.impressora);
            write(*p, c.linha, c.coluna, *text, c.fonte);
        }
    }

    // The declaration order matters: rd is initialised through printer(), which reads F, so F must
    // come before it.
    TF_CertificadoInspecao &F;
    const ClassicoSegundoGrupo &M;
    db::Query &Q;
    textprint::TRDprint &rd;

    int linha = 0, ultimaLinha = 0;
    // Totals of the current page only; pageBreak sets them back to 0.
    double pesoPagina = 0, quantidadePagina = 0;
    QString remetente, consignatario, embarcador;
    ui::TDateTime data = 0;
};

} // namespace

void runClassicoSegundoGrupo(TF_CertificadoInspecao &Form, const ClassicoSegundoGrupo &member)
{
    // A new Run for each call starts the lines and totals at 0. It keeps references to the form
    // and the table, which must live until run() returns.
    Run(Form, member).run();
}

} // namespace vexor::printing
