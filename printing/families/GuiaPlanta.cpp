/*
 * Prints one transit guide by walking Q_Relatorio from its first row to its end, with positions
 * and choices of text taken from a GuiaPlanta table. The names and the date are settled once from
 * the first row, then the item rows and the memo lines share a single line counter. A full page is
 * closed late, when another row needs room: its footer is printed, the printer moves to a new page
 * and the totals restart. Footer cells that read a column take it from the row the query stands on
 * at that moment, which at a break is the row still to be printed.
 */
#include "printing/families/GuiaPlanta.h"

#include "frame/Rotinas.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/textprint/TRDprint.h"
#include "platform/ui/SysUtils.h"
#include "platform/ui/TNumEdit.h"
#include "printing/families/DataFaturamento.h"

#include <cstdint>

namespace vexor::printing::planta {

namespace {

constexpr textprint::TColor kSemCor = textprint::kColorNone;
constexpr textprint::FontSet kTexto = textprint::font::kPitch17;   // 0x40
constexpr textprint::FontSet kData = textprint::font::kPitch10;    // 0x10
const QString kDiversos = QStringLiteral("DIVERSOS");

// Blanks alone count as empty, so a typed field holding spaces falls back to the column and an
// observation of spaces leaves the memo as it is.
bool vazio(const QString &s) { return s.trimmed().isEmpty(); }

// State of a single print. The line and the totals get their starting values on construction and
// run does not reset them, so each print needs a new object.
class Impressao {
public:
    Impressao(TF_CertificadoInspecao &form, const GuiaPlanta &guia)
        : F(form), G(guia), Q(*form.Q_Relatorio), rd(*form.RDprint2), linha(guia.primeiraLinha)
    {
    }

    void run()
    {
        rd.FonteTamanhoPadrao = static_cast<textprint::CharSize>(G.tamanhoFonte);
        // Ordinal 0 is a real setting and is written, which is why the table's default is -1.
        if (G.lpp >= 0)
            rd.TamanhoQteLPP = static_cast<textprint::LinesPerInch>(G.lpp);
        if (G.linhasPagina > 0)
            rd.TamanhoQteLinhas = G.linhasPagina;

        // The names, the order observation and the guide date below are all read from this first
        // row.
        Q.First();
        if (G.partes == Partes::DigitadasOuColuna) {
            consignatario = digitadoOu(F.edit_consignatario->Text(), QStringLiteral("CONSIGNATARIO"));
            remetente = digitadoOu(F.edit_remetente->Text(), QStringLiteral("REMETENTE"));
            embarcador = digitadoOu(F.edit_embarcador->Text(), QStringLiteral("EMBARCADOR"));
        } else {
            // In this case sender and shipper stay empty, so footer cells built on them print
            // without a name.
            consignatario = coluna("CONSIGNATARIO");
        }

        // Taken before the observation joins the memo; devolveMemo needs the text as the user left
        // it.
        const QString salvo = F.Memo1->Text();
        try {
            // A memo "A" with the observation "B" becomes "A B"; an empty memo becomes "B",
            // because the outer trim drops the joining blank.
            const QString obsPedido = coluna("OBSERVACAO_CERTIFICADO");
            if (!vazio(obsPedido))
                F.Memo1->setText((F.Memo1->Text().trimmed() + QLatin1Char(' ') + obsPedido).trimmed());
            // Must be settled before imprimeGuia moves the query, since the date may come from the
            // current row.
            data = dataGuia();
            imprimeGuia();
        } catch (...) {
            devolveMemo(salvo);
            throw;
        }
        // Waits until the last footer is printed, because its consignee and destination cells read
        // Diversos. After an error the flags stay as they were.
        if (G.limpaDiversos) {
            F.DiversosVerificado = false;
            F.Diversos = false;
        }
        devolveMemo(salvo);
    }

private:
    void imprimeGuia()
    {
        while (!Q.Eof()) {
            if (cheia())
                quebra(false);
            rd.ImpF(linha, G.colDescricao, coluna("DESCRICAO"), kTexto, kSemCor);
            const double peso = Q.FieldByName(QStringLiteral("PESO"))->AsFloat();
            const double quantidade =
                Q.FieldByName(G.volumes ? QStringLiteral("NUMERO_VOLUMES") : QStringLiteral("QUANTIDADE"))->AsFloat();
            rd.ImpF(linha, G.colPeso, frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.000"), peso), 15), kTexto,
                    kSemCor);
            rd.ImpF(linha, G.colQuantidade, frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.00"), quantidade), 9),
                    kTexto, kSemCor);
            rd.ImpF(linha, G.colNatureza, coluna(G.volumes ? "EMBALAGEM" : "NATUREZA_VOLUME"), kTexto, kSemCor);
            // Added after any break, so a row counts in the totals of the page it is printed on.
            totalQuantidade += quantidade;
            totalPeso += peso;
            // The query moves before VerificaDiversos is called, so that call finds the following
            // row, or the end of the query on the last turn.
            Q.Next();
            ++linha;
            F.VerificaDiversos();
        }

        const QStringList linhasMemo = F.Memo1->Lines();
        // With 20 rows a page and exactly 20 items, an empty memo skips this block and the last
        // footer follows at once, while a memo breaks the page first.
        if (!linhasMemo.isEmpty() || !cheia()) {
            if (cheia())
                quebra(false);
            // On the first line, after that break or when there were no items, there is nothing
            // above to close and the asterisks are left out. Otherwise they use up one row of the
            // page.
            if (linha != G.primeiraLinha) {
                rd.ImpF(linha, G.colAsteriscos, frame::Replicate(QLatin1Char('*'), G.asteriscos), kData, kSemCor);
                ++linha;
            }
        }

        for (qsizetype i = 0; i < linhasMemo.size(); ++i) {
            if (cheia())
                quebra(true);
            // The label is repeated at the top of each page that observation rows run on to.
            if (i == 0 || linha == G.primeiraLinha)
                rd.ImpF(linha, G.colObs, QStringLiteral("OBS:"), G.fonteObs, kSemCor);
            const QString &texto = linhasMemo.at(i);
            // With Primeiros the characters beyond larguraObservacao are dropped, not carried to
            // another row.
            const QString corpo = G.observacao == Observacao::Justifica ? frame::Justifica(texto, G.larguraObservacao)
                                                                       : texto.left(G.larguraObservacao);
            // The leading blank is added after the cut, so the text can take one character more
            // than larguraObservacao.
            rd.ImpF(linha, G.colObservacao, QLatin1Char(' ') + corpo, G.fonteObservacao, kSemCor);
            ++linha;
        }
        rodape(false);
    }

    bool cheia() const { return linha - G.primeiraLinha == G.linhasPorPagina; }

    // The footer has to come first: it prints the page's totals, which are cleared here, and
    // belongs on the page being left.
    void quebra(bool naObservacao)
    {
        rodape(naObservacao);
        rd.NovaPagina();
        linha = G.primeiraLinha;
        totalPeso = 0;
        totalQuantidade = 0;
    }

    void devolveMemo(const QString &salvo)
    {
        F.Memo1->setText(G.memo == MemoDeVolta::SalvoAparado ? salvo.trimmed() : salvo);
    }

    QString coluna(const char *nome) const { return Q.FieldByName(QLatin1String(nome))->AsString(); }

    QString digitadoOu(const QString &digitado, const QString &nome) const
    {
        return vazio(digitado) ? Q.FieldByName(nome)->AsString() : digitado;
    }

    // A transfer-tab edit in place of the row's value, by the member's rule.
    bool aba(const QString &editado) const
    {
        // The box rules over both variants: unticked, the edits are ignored even when filled.
        if (!F.CheckBox2->Checked())
            return false;
        // Under SeMarcada a ticked box with an empty edit prints an empty text; under the other
        // rule the row's value returns.
        return G.aba == Aba::SeMarcada || !editado.isEmpty();
    }
    QString abaOu(const TEdit *edit, const QString &valor) const { return aba(edit->Text()) ? edit->Text() : valor; }

    // A Null date, from a row or the billing statement, prints today.
    static ui::TDateTime ouHoje(const db::Field *f)
    {
        return f->IsNull() ? ui::Date() : ui::DateTimeToSerial(f->AsDateTime());
    }

    ui::TDateTime dataGuia() const
    {
        const db::Field *emissao = Q.FieldByName(QStringLiteral("DATA_EMISSAO"));
        switch (G.data) {
        case Data::DigitadaOuEmissao:
            return F.edit_data_emissao->Date() > 0 ? F.edit_data_emissao->Date() : ouHoje(emissao);
        case Data::FaturamentoEmissao:
            // The billing lookup only decides here: if it found a row, the date printed is still
            // DATA_EMISSAO.
            return ConsultaDataFaturamento(Q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()).linha ? ouHoje(emissao)
                                                                                                            : ui::Date();
        case Data::DigitadaOuFaturamento:
            return F.edit_data_emissao->Date() > 0
                       ? F.edit_data_emissao->Date()
                       : DataFaturamentoOuHoje(Q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        }
        return ui::Date();
    }

    QString texto(const Celula &c) const
    {
        const QString sifEmpresa = coluna("SIF_EMPRESA");
        switch (c.fonte) {
        case Rodape::Notas: return coluna("NOTAS");
        case Rodape::Serie: return F.edSerie->Text();
        case Rodape::Peso: return frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.000"), totalPeso), 15);
        case Rodape::Quantidade9: return frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.00"), totalQuantidade), 9);
        case Rodape::Quantidade10: return frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.00"), totalQuantidade), 10);
        case Rodape::Temperatura:
            return QStringLiteral("Temp.: ") + F.edGrau1->Text() + QLatin1Char(' ') + F.edGrau2->Text();
        case Rodape::RemetenteSif:
            // A typed sender replaces the whole text, the SIF prefix included.
            return abaOu(F.edtRemetente, sifEmpresa + QStringLiteral(" - ") + remetente);
        case Rodape::EmbarcadorSif:
            return abaOu(F.edtEmbarcador, sifEmpresa + QStringLiteral(" - ") + embarcador);
        case Rodape::MarcaNomeSif:
            return abaOu(F.edtMarca, coluna("NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") + sifEmpresa);
        case Rodape::Consignatario: return F.Diversos ? kDiversos : consignatario;
        case Rodape::Destino: return F.Diversos ? kDiversos : coluna("DESTINO");
        case Rodape::Origem: return abaOu(F.edtEstabelecimentoOrigem, coluna("ESTABELECIMENTO_ORIGEM"));
        case Rodape::Placa: return coluna("PLACA_VEICULO");
        case Rodape::HoraLacre:
            // Time 0 stands for "not filled in", so a seal at exactly midnight is not printed.
            return F.KalmetDateTimeEdit3->Time() != 0 ? ui::TimeToStr(F.KalmetDateTimeEdit3->Time()) : QString();
        case Rodape::LacreSif: return coluna("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + coluna("SIF");
        case Rodape::LacreSifSeHouver:
            return coluna("NUMERO_LACRE").isEmpty() ? QString()
                                                    : coluna("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + coluna("SIF");
        // The cut applies to whichever text was chosen, typed or from the row.
        case Rodape::Ponto21: return abaOu(F.edtPontoEmbarque, coluna("PONTO_EMBARQUE")).left(21);
        case Rodape::Ponto: return coluna("PONTO_EMBARQUE");
        case Rodape::RemetenteLinha: return abaOu(F.edtRemetente, coluna("REMETENTE"));
        case Rodape::EmbarcadorLinha: return abaOu(F.edtEmbarcador, coluna("EMBARCADOR"));
        case Rodape::MarcaKestrana: return abaOu(F.edtMarca, QStringLiteral("KESTRANA - S.I.F.: 6184"));
        case Rodape::Remetente: return remetente;
        case Rodape::Embarcador: return embarcador;
        case Rodape::Texto: return QLatin1String(c.texto);
        case Rodape::MeioTransporte: return coluna("MEIO_TRANSPORTE");
        case Rodape::ViasTexto: return F.edVias->text();
        case Rodape::ViasValor: return ui::FormatFloat(QStringLiteral("00"), F.edVias->Value());
        case Rodape::CidadeEmpresa:
            return frame::AlinhaDireita(F.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString(), 30);
        case Rodape::Cidade20: return coluna("CIDADE").left(20);
        case Rodape::Dia: return ui::FormatDateTime(QStringLiteral("DD"), data);
        case Rodape::Mes: return frame::NomeMes(static_cast<std::uint8_t>(frame::DecodificaDataHora(data).Mes));
        case Rodape::Ano2: return ui::FormatDateTime(QStringLiteral("YY"), data);
        case Rodape::Ano4: return ui::FormatDateTime(QStringLiteral("YYYY"), data);
        }
        return {};
    }

    void rodape(bool naObservacao)
    {
        for (const Celula &c : G.rodape) {
            const QString t = texto(c);
            // Optional cells (the seal time, yarrowel's seal line) print nothing when empty.
            if (t.isEmpty() && (c.fonte == Rodape::HoraLacre || c.fonte == Rodape::LacreSifSeHouver))
                continue;
            // 0 means no other column. A cell with coluna 40 and colunaQuebraObservacao 45 goes to
            // 45 at a break among observation rows and to 40 in the other footers, the last one
            // included.
            const int col = naObservacao && c.colunaQuebraObservacao ? c.colunaQuebraObservacao : c.coluna;
            textprint::TRDprint &printer = c.fonte == Rodape::CidadeEmpresa ? *F.RDprint1 : rd;
            printer.ImpF(c.linha, col, t, static_cast<textprint::FontSet>(c.fontSet), kSemCor);
        }
    }

    TF_CertificadoInspecao &F;
    const GuiaPlanta &G;
    db::Query &Q;
    textprint::TRDprint &rd;
    // The next line to print, not the last one printed.
    int linha;
    double totalPeso = 0;
    double totalQuantidade = 0;
    QString consignatario, remetente, embarcador;
    ui::TDateTime data = 0;
};

} // namespace

void imprime(TF_CertificadoInspecao &Form, const GuiaPlanta &guia)
{
    Impressao(Form, guia).run();
}

} // namespace vexor::printing::planta
