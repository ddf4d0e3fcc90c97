/*
 * Builds the query behind a guide and prints the guide's pages on RDprint2. CarregaRelatorioGuia
 * joins the SQL fragments and opens Q_Relatorio; Pagina::item then prints the current row and adds
 * it to the page totals, and Pagina::rodape prints a footer table from those totals, the form's
 * controls and the current row. Pagina never moves the query, so stepping through the rows is up
 * to the caller. A page's footer has to be printed before novaPagina, which clears the totals.
 */
#include "printing/families/GuiaPedido.h"

#include "frame/Rotinas.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/textprint/TRDprint.h"
#include "platform/ui/TNumEdit.h"
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/CertificadoClassico.h"

#include <cstdint>

namespace vexor::printing {

namespace {

// Order matters, and no word may be split between two fragments. The inner SELECT groups invoice
// items by product, order, issue date and the company, load and composition columns; a plain
// column added there must also go into GROUP BY. The outer SELECT folds each _INI/_FIM pair: equal
// ends give one value, different ends give DIVERSOS or, for invoices, a range, so 100 and 105
// become "100 a 105". The invoice ends are taken with OVER(), so NOTAS is the same on every row.
constexpr const char *kFragmentos[] = {
    "SELECT TMP.*,",
    "DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS,",
    "DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO,",
    "DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO,",
    "DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO",
    "FROM (SELECT",
    "DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO,",
    "PROD.ESPECIE_VOLUME NATUREZA_VOLUME,",
    "EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE,",
    "EMPRESA.CIDADE CIDADE,",
    "EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM,",
    "EMPRESA.RAZAO_SOCIAL REMETENTE,",
    "MAX(NVL(NOTA.MARCA, ' ')) MARCA,",
    "MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI,",
    "MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM,",
    "EMPRESA.ESTABELECIMENTO_ORIGEM ESTABELECIMENTO_ORIGEM,",
    "EMPRESA.RAZAO_SOCIAL EMBARCADOR,",
    "SUBSTR(VEXOR_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE,",
    "ROMANEIO.PLACA_VEICULO PLACA_VEICULO,",
    "MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI,",
    "MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM,",
    "MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI,",
    "MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM,",
    "TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE,",
    "ROMANEIO.NUMERO_LACRE NUMERO_LACRE,",
    "MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI,",
    "MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM,",
    "DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE,",
    "DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO,",
    "COUNT(*) OVER() QUANTIDADE_TOTAL,",
    "SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL,",
    "NOTA.DATA_EMISSAO DATA_EMISSAO,",
    "EMPRESA.SIF SIF,",
    "PROD.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO,",
    "PED.SEQUENCIAL_PEDIDO SEQUENCIAL_PEDIDO,",
    "PROD.CODIGO_PRODUTO CODIGO_PRODUTO",
    "FROM",
    "VEXOR_MAT.NOTA_SAIDA NOTA,",
    "VEXOR_FIN.CLIENTE,",
    "VEXOR_FIS.EMPRESA,",
    "VEXOR_VEN.ROMANEIO,",
    "VEXOR_VEN.ITEM_SAIDA_PRODUTO ITEM,",
    "VEXOR_VEN.PRODUTO PROD,",
    "VEXOR_VEN.PEDIDO PED,",
    "VEXOR_VEN.COMPOSICAO_CERTIFICADO C",
    "WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
    "AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
    "AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
    "AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
    "AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)",
    "AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE=0)",
    "AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
    "GROUP BY",
    "PROD.DESCRICAO_CERTIFICADO,",
    "PROD.DESCRICAO_FATURAMENTO,",
    "PROD.ESPECIE_VOLUME,",
    "PROD.SEQUENCIAL_PRODUTO,",
    "PROD.CODIGO_PRODUTO,",
    "EMPRESA.CIDADE||' - '||EMPRESA.UF,",
    "EMPRESA.CIDADE,",
    "EMPRESA.ENDERECO||' '||EMPRESA.NUMERO,",
    "EMPRESA.RAZAO_SOCIAL,",
    "EMPRESA.ESTABELECIMENTO_ORIGEM,",
    "EMPRESA.RAZAO_SOCIAL,",
    "ROMANEIO.NUMERO_LACRE,",
    "ROMANEIO.DATA_SAIDA,",
    "ROMANEIO.CODIGO_VEICULO,",
    "ROMANEIO.PLACA_VEICULO,",
    "NOTA.DATA_EMISSAO,",
    "PED.SEQUENCIAL_PEDIDO,",
    "EMPRESA.SIF,",
    "C.QUANTIDADE,",
    "C.PERCENTUAL,",
    "C.DESCRICAO",
    ") TMP",
    "ORDER BY CODIGO_PRODUTO",
};

// kTexto serves the item lines and the footer texts; kData serves only the day, month and year.
constexpr textprint::FontSet kTexto = textprint::font::kPitch17;   // 0x40
constexpr textprint::FontSet kData = textprint::font::kPitch10;    // 0x10
constexpr textprint::TColor kSemCor = textprint::kColorNone;
const QString kDiversos = QStringLiteral("DIVERSOS");

QString peso(double v) { return frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.000"), v), 15); }
// The width is left to the caller because the item lines and the footers differ: 9 in some places,
// 10 in others.
QString quantidade(double v, int largura) { return frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.00"), v), largura); }
QString mes(ui::TDateTime d) { return frame::NomeMes(static_cast<std::uint8_t>(frame::DecodificaDataHora(d).Mes)); }

} // namespace

// A view of the static array above, not a copy, so it stays valid for the whole run.
const std::span<const char *const> kRelatorioGuiaTarnwick{kFragmentos};

QString RelatorioGuiaTarnwick()
{
    QStringList partes;
    for (const char *f : kFragmentos)
        partes << QString::fromUtf8(f);
    // The blank is needed because the fragments carry none at their ends: without it ") TMP" and
    // "ORDER BY" would run together as ") TMPORDER BY".
    return partes.join(QLatin1Char(' '));
}

// The orders to print are not parameters: the statement takes them from the rows of
// VEXOR.CLAUSULA_IN with CHAVE=0, so those must be in place before this call.
void CarregaRelatorioGuia(db::Query &Q_Relatorio)
{
    Q_Relatorio.Close();
    // Add appends, so without Clear the new statement would follow the old one.
    Q_Relatorio.SQL.Clear();
    Q_Relatorio.SQL.Add(RelatorioGuiaTarnwick());
    Q_Relatorio.Open();
}

namespace guia {

// Starts on the same line novaPagina returns to, so the first page needs no call of it. form must
// outlive the page, and its RDprint2 must already exist because it is dereferenced here.
Pagina::Pagina(TF_CertificadoInspecao &form, int primeira, int porPagina)
    : F(form), rd(*form.RDprint2), primeiraLinha(primeira), linhasPorPagina(porPagina), linha(primeira)
{
}

QString Pagina::coluna(const char *nome) const { return F.Q_Relatorio->FieldByName(QLatin1String(nome))->AsString(); }

// Prints the current row on one line and moves linha down. It does not compare linha with
// linhasPorPagina, so the caller has to decide when a page is full.
void Pagina::item(const Colunas &c)
{
    db::Query &Q = *F.Q_Relatorio;
    // The query has already scaled both numbers: a weight sum of 200 with PERCENTUAL 25 arrives as
    // 50, and a PERCENTUAL of 0 or null leaves 200. Scaling again here would count it twice.
    const double p = Q.FieldByName(QStringLiteral("PESO"))->AsFloat();
    const double q = Q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    rd.ImpF(linha, c.descricao, coluna("DESCRICAO"), kTexto, kSemCor);
    rd.ImpF(linha, c.peso, peso(p), kTexto, kSemCor);
    rd.ImpF(linha, c.quantidade, quantidade(q, 9), kTexto, kSemCor);
    rd.ImpF(linha, c.natureza, coluna("NATUREZA_VOLUME"), kTexto, kSemCor);
    // The totals add the unrounded values, so a footer can differ from the sum of the printed
    // lines: two quantities of 0.004 each print as 0.00, yet their total prints as 0.01.
    quantidadePagina += q;
    pesoPagina += p;
    ++linha;
}

// Clears the totals without printing them, so rodape has to run first or the page loses its sums.
// The sender, shipper and consignee are kept for the next page.
void Pagina::novaPagina()
{
    linha = primeiraLinha;
    rd.NovaPagina();
    pesoPagina = 0;
    quantidadePagina = 0;
}

using C = Campo;

// Uses the Aba sources, which take the transfer edits while CheckBox2 is ticked, and leaves the
// copies out when they are not above 0.
constexpr Celula kLongoTarnwick[] = {
//   source               line col
    {C::Notas,             27,  18},
    {C::Serie,             27,  58},
    {C::Graus,             27, 122},
    {C::Peso,              27,  76},
    {C::Quantidade9,       27,  96},
    {C::PontoAba,          29,  28},
    {C::RemetenteAba,      29,  84},
    {C::Carimbo,           31,  28},
    {C::Consignatario,     31,  84},
    {C::OrigemOuSifAba,    32,  35},
    {C::EmbarcadorAba,     32,  86},
    {C::Transporte,        34,  33},
    {C::DestinoLongo,      34,  86},
    {C::HoraLacre,         35,  35},
    {C::LacreSif,          35,  84},
    {C::ViasSeHouver,      37,  74},
    {C::Cidade,            39,  72},
    {C::Dia,               39,  98},
    {C::Mes,               39, 110},
    {C::Ano4,              39, 128},
};

// Has the same lines and columns as the table above, so a move of the layout belongs in both. The
// sources differ: the checkbox plays no part, and the copies print even when 0.
constexpr Celula kLongoOlvencia[] = {
    {C::Notas,             27,  18},
    {C::Serie,             27,  58},
    {C::Graus,             27, 122},
    {C::Peso,              27,  76},
    {C::Quantidade9,       27,  96},
    {C::Ponto,             29,  28},
    {C::Remetente,         29,  84},
    {C::Carimbo,           31,  28},
    {C::Consignatario,     31,  84},
    {C::OrigemOuSif,       32,  35},
    {C::Embarcador,        32,  86},
    {C::Transporte,        34,  33},
    {C::DestinoLongo,      34,  86},
    {C::HoraLacre,         35,  35},
    {C::LacreSif,          35,  84},
    {C::Vias,              37,  74},
    {C::Cidade,            39,  72},
    {C::Dia,               39,  98},
    {C::Mes,               39, 110},
    {C::Ano4,              39, 128},
};

// The column 0 of OrigemSeHouver is not a position; rodape prints that cell at its colunaOrigem
// argument. Sender and shipper come from the row here, not from the page's remetente and
// embarcador.
constexpr Celula kCurtoNorte[] = {
    {C::Notas,             24,  22},
    {C::Serie,             24,  52},
    {C::Graus,             24, 116},
    {C::Peso,              24,  76},
    {C::Quantidade10,      24,  96},
    {C::RemetenteLinha,    26,  86},
    {C::Consignatario,     27,  86},
    {C::OrigemSeHouver,    28,   0},
    {C::EmbarcadorLinha,   28,  86},
    {C::Transporte,        29,  28},
    {C::Destino,           29,  86},
    {C::HoraLacre,         30,  30},
    {C::LacreSif,          30,  86},
    {C::Vias,              31,  61},
    {C::Dia,               34,  78},
    {C::Mes,               34,  88},
    {C::Ano2,              34, 128},
};

// Prints the page's notaAnterior in place of the NOTAS range, and the seal without the SIF. Some
// columns are close to those of the table above but not equal: the date parts stand two columns
// further left.
constexpr Celula kNotaOlvencia[] = {
    {C::NotaAnterior,      24,  22},
    {C::Serie,             24,  52},
    {C::Graus,             24, 116},
    {C::Peso,              24,  76},
    {C::Quantidade10,      24,  97},
    {C::Remetente,         26,  86},
    {C::Consignatario,     27,  86},
    {C::Embarcador,        28,  86},
    {C::Transporte,        29,  29},
    {C::Destino,           29,  86},
    {C::HoraLacre,         30,  30},
    {C::Lacre,             30,  86},
    {C::Vias,              31,  61},
    {C::Dia,               34,  76},
    {C::Mes,               34,  86},
    {C::Ano2,              34, 126},
};

// The flag picks the date: true prints the page's data, false the current day.
const Rodape kRodapeLongoTarnwick{kLongoTarnwick, true};
const Rodape kRodapeLongoOlvencia{kLongoOlvencia, false};
const Rodape kRodapeCurtoNorte{kCurtoNorte, false};
const Rodape kRodapeNotaOlvencia{kNotaOlvencia, false};

// Gives only the text; whether and where it prints is settled in rodape. The query must stand on a
// row, whichever source is asked for.
QString Pagina::texto(Campo c) const
{
    const bool aba = F.CheckBox2->Checked();
    // Read ahead of the switch because three sources use it, so ESTABELECIMENTO_ORIGEM must be in
    // the query for every call.
    const QString origem = coluna("ESTABELECIMENTO_ORIGEM");
    switch (c) {
    case C::Notas: return coluna("NOTAS");
    case C::NotaAnterior: return ui::FloatToStr(notaAnterior);
    case C::Serie: return F.edSerie->Text();
    case C::Graus: return F.edGrau1->Text() + QLatin1Char(' ') + F.edGrau2->Text();
    case C::Peso: return peso(pesoPagina);
    case C::Quantidade9: return quantidade(quantidadePagina, 9);
    case C::Quantidade10: return quantidade(quantidadePagina, 10);
    case C::Ponto: return coluna("PONTO_EMBARQUE");
    case C::PontoAba: return aba ? F.edtPontoEmbarque->Text() : coluna("PONTO_EMBARQUE");
    case C::Remetente: return remetente;
    case C::RemetenteAba: return aba ? F.edtRemetente->Text() : remetente;
    case C::RemetenteLinha: return coluna("REMETENTE");
    case C::Carimbo: return QStringLiteral("CARIMBO OFICIAL");
    // Diversos overrides the page's own consignee.
    case C::Consignatario: return F.Diversos ? kDiversos : consignatario;
    case C::OrigemOuSif: return !origem.isEmpty() ? origem : QStringLiteral("S.I.F ") + coluna("SIF");
    case C::OrigemOuSifAba:
        // A ticked box takes the edit even when it is empty; only without it does an empty origin
        // fall back to the SIF, so SIF "123" gives "S.I.F 123".
        return aba ? F.edtEstabelecimentoOrigem->Text() : !origem.isEmpty() ? origem : QStringLiteral("S.I.F ") + coluna("SIF");
    case C::OrigemSeHouver: return origem;
    case C::Embarcador: return embarcador;
    case C::EmbarcadorAba: return aba ? F.edtEmbarcador->Text() : embarcador;
    case C::EmbarcadorLinha: return coluna("EMBARCADOR");
    case C::Transporte: return coluna("MEIO_TRANSPORTE");
    // Both give the same text; they differ only in the column that rodape picks.
    case C::Destino:
    case C::DestinoLongo: return F.Diversos ? kDiversos : coluna("DESTINO");
    case C::HoraLacre: return ui::TimeToStr(F.KalmetDateTimeEdit3->Time());
    case C::LacreSif: return coluna("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + coluna("SIF");
    case C::Lacre: return coluna("NUMERO_LACRE");
    case C::Vias:
    case C::ViasSeHouver: return ui::FormatFloat(QStringLiteral("00"), F.edVias->Value());
    case C::Cidade: return coluna("CIDADE");
    // These need the footer's date and the other font, so rodape prints them itself and never asks
    // for them here.
    case C::Dia:
    case C::Mes:
    case C::Ano2:
    case C::Ano4: break;
    }
    return {};
}

// Walks the table in its order. In the switch, continue means the cell is finished, while break
// leads to the common print call at the end of the loop.
void Pagina::rodape(const Rodape &r, int colunaOrigem)
{
    // Taken once before the loop, so day, month and year belong to the same date even if midnight
    // passes while printing.
    const ui::TDateTime d = r.dataDoDocumento ? data : ui::Date();
    for (const Celula &c : r.celulas) {
        switch (c.campo) {
        case C::Dia: rd.ImpF(c.linha, c.coluna, ui::FormatDateTime(QStringLiteral("DD"), d), kData, kSemCor); continue;
        case C::Mes: rd.ImpF(c.linha, c.coluna, mes(d), kData, kSemCor); continue;
        case C::Ano2: rd.ImpF(c.linha, c.coluna, ui::FormatDateTime(QStringLiteral("YY"), d), kData, kSemCor); continue;
        case C::Ano4: rd.ImpF(c.linha, c.coluna, ui::FormatDateTime(QStringLiteral("YYYY"), d), kData, kSemCor); continue;
        case C::ViasSeHouver:
            // Zero and negative counts skip the cell; plain Vias has no such test and would print
            // "00".
            if (!(F.edVias->Value() > 0))
                continue;
            break;
        case C::OrigemSeHouver:
            if (texto(c.campo).isEmpty())
                continue;
            // The column comes from the caller, so one table can serve layouts that place the
            // origin differently.
            rd.ImpF(c.linha, colunaOrigem, texto(c.campo), kTexto, kSemCor);
            continue;
        case C::DestinoLongo:
            // A real destination starts two columns further left than DIVERSOS: with table column
            // 86 it prints at 84.
            rd.ImpF(c.linha, F.Diversos ? c.coluna : c.coluna - 2, texto(c.campo), kTexto, kSemCor);
            continue;
        default:
            break;
        }
        rd.ImpF(c.linha, c.coluna, texto(c.campo), kTexto, kSemCor);
    }
}

// Compares REMETENTE of the current row exactly with one fixed name and, on a match, replaces the
// page's sender and shipper. Call it before rodape, which prints both. Without a match it returns
// false and leaves the page as it was, so values set earlier stay. Sources that read the row, such
// as RemetenteLinha, are not affected.
bool RemetenteSoltavera(Pagina &p)
{
    if (p.coluna("REMETENTE") != QLatin1String(kRemetenteSoltavera))
        return false;
    p.remetente = RazaoSocialEmpresa3();
    p.embarcador = QLatin1String(kEmbarcadorSoltavera);
    return true;
}

} // namespace guia

} // namespace vexor::printing
