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

constexpr textprint::FontSet kTexto = textprint::font::kPitch17;   // 0x40
constexpr textprint::FontSet kData = textprint::font::kPitch10;    // 0x10
constexpr textprint::TColor kSemCor = textprint::kColorNone;
const QString kDiversos = QStringLiteral("DIVERSOS");

QString peso(double v) { return frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.000"), v), 15); }
QString quantidade(double v, int largura) { return frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.00"), v), largura); }
QString mes(ui::TDateTime d) { return frame::NomeMes(static_cast<std::uint8_t>(frame::DecodificaDataHora(d).Mes)); }

} // namespace

const std::span<const char *const> kRelatorioGuiaTarnwick{kFragmentos};

QString RelatorioGuiaTarnwick()
{
    QStringList partes;
    for (const char *f : kFragmentos)
        partes << QString::fromUtf8(f);
    return partes.join(QLatin1Char(' '));
}

void CarregaRelatorioGuia(db::Query &Q_Relatorio)
{
    Q_Relatorio.Close();
    Q_Relatorio.SQL.Clear();
    Q_Relatorio.SQL.Add(RelatorioGuiaTarnwick());
    Q_Relatorio.Open();
}

namespace guia {

Pagina::Pagina(TF_CertificadoInspecao &form, int primeira, int porPagina)
    : F(form), rd(*form.RDprint2), primeiraLinha(primeira), linhasPorPagina(porPagina), linha(primeira)
{
}

QString Pagina::coluna(const char *nome) const { return F.Q_Relatorio->FieldByName(QLatin1String(nome))->AsString(); }

void Pagina::item(const Colunas &c)
{
    db::Query &Q = *F.Q_Relatorio;
    const double p = Q.FieldByName(QStringLiteral("PESO"))->AsFloat();
    const double q = Q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    rd.ImpF(linha, c.descricao, coluna("DESCRICAO"), kTexto, kSemCor);
    rd.ImpF(linha, c.peso, peso(p), kTexto, kSemCor);
    rd.ImpF(linha, c.quantidade, quantidade(q, 9), kTexto, kSemCor);
    rd.ImpF(linha, c.natureza, coluna("NATUREZA_VOLUME"), kTexto, kSemCor);
    quantidadePagina += q;
    pesoPagina += p;
    ++linha;
}

void Pagina::novaPagina()
{
    linha = primeiraLinha;
    rd.NovaPagina();
    pesoPagina = 0;
    quantidadePagina = 0;
}

void Pagina::rodapeLongo(Longo variante)
{
    const bool tarnwick = variante == Longo::Tarnwick;
    const bool aba = tarnwick && F.CheckBox2->Checked();
    rd.ImpF(27, 18, coluna("NOTAS"), kTexto, kSemCor);
    rd.ImpF(27, 58, F.edSerie->Text(), kTexto, kSemCor);
    rd.ImpF(27, 122, F.edGrau1->Text() + QLatin1Char(' ') + F.edGrau2->Text(), kTexto, kSemCor);
    rd.ImpF(27, 76, peso(pesoPagina), kTexto, kSemCor);
    rd.ImpF(27, 96, quantidade(quantidadePagina, 9), kTexto, kSemCor);
    rd.ImpF(29, 28, aba ? F.edtPontoEmbarque->Text() : coluna("PONTO_EMBARQUE"), kTexto, kSemCor);
    rd.ImpF(29, 84, aba ? F.edtRemetente->Text() : remetente, kTexto, kSemCor);
    rd.ImpF(31, 28, QStringLiteral("CARIMBO OFICIAL"), kTexto, kSemCor);
    rd.ImpF(31, 84, F.Diversos ? kDiversos : consignatario, kTexto, kSemCor);
    const QString origem = coluna("ESTABELECIMENTO_ORIGEM");
    rd.ImpF(32, 35,
            aba ? F.edtEstabelecimentoOrigem->Text()
                : !origem.isEmpty() ? origem : QStringLiteral("S.I.F ") + coluna("SIF"),
            kTexto, kSemCor);
    rd.ImpF(32, 86, aba ? F.edtEmbarcador->Text() : embarcador, kTexto, kSemCor);
    rd.ImpF(34, 33, coluna("MEIO_TRANSPORTE"), kTexto, kSemCor);
    if (F.Diversos)
        rd.ImpF(34, 86, kDiversos, kTexto, kSemCor);
    else
        rd.ImpF(34, 84, coluna("DESTINO"), kTexto, kSemCor);
    rd.ImpF(35, 35, ui::TimeToStr(F.KalmetDateTimeEdit3->Time()), kTexto, kSemCor);
    rd.ImpF(35, 84, coluna("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + coluna("SIF"), kTexto, kSemCor);
    if (!tarnwick || F.edVias->Value() > 0)
        rd.ImpF(37, 74, ui::FormatFloat(QStringLiteral("00"), F.edVias->Value()), kTexto, kSemCor);
    rd.ImpF(39, 72, coluna("CIDADE"), kTexto, kSemCor);
    const ui::TDateTime d = tarnwick ? data : ui::Date();
    rd.ImpF(39, 98, ui::FormatDateTime(QStringLiteral("DD"), d), kData, kSemCor);
    rd.ImpF(39, 110, mes(d), kData, kSemCor);
    rd.ImpF(39, 128, ui::FormatDateTime(QStringLiteral("YYYY"), d), kData, kSemCor);
}

void Pagina::rodapeCurtoNorte(int colunaOrigem)
{
    rd.ImpF(24, 22, coluna("NOTAS"), kTexto, kSemCor);
    rd.ImpF(24, 52, F.edSerie->Text(), kTexto, kSemCor);
    rd.ImpF(24, 116, F.edGrau1->Text() + QLatin1Char(' ') + F.edGrau2->Text(), kTexto, kSemCor);
    rd.ImpF(24, 76, peso(pesoPagina), kTexto, kSemCor);
    rd.ImpF(24, 96, quantidade(quantidadePagina, 10), kTexto, kSemCor);
    rd.ImpF(26, 86, coluna("REMETENTE"), kTexto, kSemCor);
    rd.ImpF(27, 86, F.Diversos ? kDiversos : consignatario, kTexto, kSemCor);
    const QString origem = coluna("ESTABELECIMENTO_ORIGEM");
    if (!origem.isEmpty())
        rd.ImpF(28, colunaOrigem, origem, kTexto, kSemCor);
    rd.ImpF(28, 86, coluna("EMBARCADOR"), kTexto, kSemCor);
    rd.ImpF(29, 28, coluna("MEIO_TRANSPORTE"), kTexto, kSemCor);
    rd.ImpF(29, 86, F.Diversos ? kDiversos : coluna("DESTINO"), kTexto, kSemCor);
    rd.ImpF(30, 30, ui::TimeToStr(F.KalmetDateTimeEdit3->Time()), kTexto, kSemCor);
    rd.ImpF(30, 86, coluna("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + coluna("SIF"), kTexto, kSemCor);
    rd.ImpF(31, 61, ui::FormatFloat(QStringLiteral("00"), F.edVias->Value()), kTexto, kSemCor);
    const ui::TDateTime hoje = ui::Date();
    rd.ImpF(34, 78, ui::FormatDateTime(QStringLiteral("DD"), hoje), kData, kSemCor);
    rd.ImpF(34, 88, mes(hoje), kData, kSemCor);
    rd.ImpF(34, 128, ui::FormatDateTime(QStringLiteral("YY"), hoje), kData, kSemCor);
}

void Pagina::rodapeNotaOlvencia(double notaAnterior)
{
    rd.ImpF(24, 22, ui::FloatToStr(notaAnterior), kTexto, kSemCor);
    rd.ImpF(24, 52, F.edSerie->Text(), kTexto, kSemCor);
    rd.ImpF(24, 116, F.edGrau1->Text() + QLatin1Char(' ') + F.edGrau2->Text(), kTexto, kSemCor);
    rd.ImpF(24, 76, peso(pesoPagina), kTexto, kSemCor);
    rd.ImpF(24, 97, quantidade(quantidadePagina, 10), kTexto, kSemCor);
    rd.ImpF(26, 86, remetente, kTexto, kSemCor);
    rd.ImpF(27, 86, F.Diversos ? kDiversos : consignatario, kTexto, kSemCor);
    rd.ImpF(28, 86, embarcador, kTexto, kSemCor);
    rd.ImpF(29, 29, coluna("MEIO_TRANSPORTE"), kTexto, kSemCor);
    rd.ImpF(29, 86, F.Diversos ? kDiversos : coluna("DESTINO"), kTexto, kSemCor);
    rd.ImpF(30, 30, ui::TimeToStr(F.KalmetDateTimeEdit3->Time()), kTexto, kSemCor);
    rd.ImpF(30, 86, coluna("NUMERO_LACRE"), kTexto, kSemCor);
    rd.ImpF(31, 61, ui::FormatFloat(QStringLiteral("00"), F.edVias->Value()), kTexto, kSemCor);
    const ui::TDateTime hoje = ui::Date();
    rd.ImpF(34, 76, ui::FormatDateTime(QStringLiteral("DD"), hoje), kData, kSemCor);
    rd.ImpF(34, 86, mes(hoje), kData, kSemCor);
    rd.ImpF(34, 126, ui::FormatDateTime(QStringLiteral("YY"), hoje), kData, kSemCor);
}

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
