/*
 * Loads an invoice report into the form's query and prints it as classic certificate pages with
 * items above a footer at fixed lines. SubstituiRelatorio installs and opens one of the two
 * statements; ClassicPage then prints the row the query stands on, adds it to the page totals, and
 * closes pages with a footer. Its methods share the print line, the totals and the form's printer,
 * and none of them moves the query, so the caller must advance it. Footers also read the current
 * row, which makes the query's position matter at each break.
 */
#include "printing/families/CertificadoClassico.h"

#include "frame/Rotinas.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/textprint/TRDprint.h"
#include "platform/ui/TNumEdit.h"
#include "printing/core/TF_CertificadoInspecao.h"

#include <cstdint>
#include <memory>

namespace vexor::printing {

namespace {

// Body text uses the narrow pitch; kData is the wider one, used for the date line and the row of
// asterisks. Column numbers must be read together with the font passed beside them.
constexpr textprint::FontSet kTexto = textprint::font::kPitch17;   // 0x40
constexpr textprint::FontSet kData = textprint::font::kPitch10;    // 0x10
constexpr textprint::TColor kSemCor = textprint::kColorNone;

// The report statement, one clause item a line; the olvencia form adds the
// order's observation (selected and grouped) and the rows of each invoice.
constexpr const char *kLinhasNotas[] = {
    "SELECT TMP.*,",
    "       DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO,",
    "       DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO,",
    "       DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO",
    "  FROM (SELECT DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO,",
    "               PROD.ESPECIE_VOLUME NATUREZA_VOLUME,",
    "               EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE,",
    "               EMPRESA.CIDADE CIDADE,",
    "               EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM,",
    "               EMPRESA.RAZAO_SOCIAL REMETENTE,",
    "               MAX(NVL(NOTA.MARCA, ' ')) MARCA,",
    "               MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI,",
    "               MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM,",
    "               EMPRESA.ESTABELECIMENTO_ORIGEM ESTABELECIMENTO_ORIGEM,",
    "               EMPRESA.RAZAO_SOCIAL EMBARCADOR,",
    "               SUBSTR(VEXOR_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE,",
    "               ROMANEIO.PLACA_VEICULO PLACA_VEICULO,",
    "               MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI,",
    "               MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM,",
    "               MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI,",
    "               MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM,",
    "               TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE,",
    "               ROMANEIO.NUMERO_LACRE NUMERO_LACRE,",
    "               NOTA.NOTA_SAIDA NOTAS,",
    "               DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE,",
    "               DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO,",
    "               COUNT(*) OVER() QUANTIDADE_TOTAL,",
    "               SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL,",
    "               NOTA.DATA_EMISSAO DATA_EMISSAO,",
    "               PROD.SIF SIF,",
    "               PROD.CODIGO_PRODUTO CODIGO_PRODUTO,",
    "               PED.SEQUENCIAL_PEDIDO SEQUENCIAL_PEDIDO",
    "          FROM VEXOR_MAT.NOTA_SAIDA NOTA,",
    "               VEXOR_FIN.CLIENTE,",
    "               VEXOR_FIS.EMPRESA,",
    "               VEXOR_VEN.ROMANEIO,",
    "               VEXOR_VEN.ITEM_SAIDA_PRODUTO ITEM,",
    "               VEXOR_VEN.PRODUTO PROD,",
    "               VEXOR_VEN.PEDIDO PED,",
    "               VEXOR_VEN.COMPOSICAO_CERTIFICADO C",
    "         WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
    "           AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
    "           AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "           AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
    "           AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "           AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
    "           AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "           AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)",
    "           AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE=0)",
    "           AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
    "         GROUP BY PROD.DESCRICAO_CERTIFICADO,",
    "                  PROD.DESCRICAO_FATURAMENTO,",
    "                  PROD.ESPECIE_VOLUME,",
    "                  PROD.CODIGO_PRODUTO,",
    "                  EMPRESA.CIDADE||' - '||EMPRESA.UF,",
    "                  EMPRESA.CIDADE,",
    "                  EMPRESA.ENDERECO||' '||EMPRESA.NUMERO,",
    "                  EMPRESA.RAZAO_SOCIAL,",
    "                  EMPRESA.ESTABELECIMENTO_ORIGEM,",
    "                  EMPRESA.RAZAO_SOCIAL,",
    "                  ROMANEIO.NUMERO_LACRE,",
    "                  ROMANEIO.DATA_SAIDA,",
    "                  ROMANEIO.CODIGO_VEICULO,",
    "                  ROMANEIO.PLACA_VEICULO,",
    "                  NOTA.DATA_EMISSAO,",
    "                  NOTA.NOTA_SAIDA,",
    "                  PED.SEQUENCIAL_PEDIDO,",
    "                  PROD.SIF,",
    "                  C.QUANTIDADE,",
    "                  C.PERCENTUAL,",
    "                  C.DESCRICAO) TMP",
    " ORDER BY NOTAS, CODIGO_PRODUTO",
};

// QTDE_ITEM_NOTA repeats the row count of an invoice on each of its rows: an invoice with three
// rows shows 3 on all three. The observation has to stand in the GROUP BY as well, because Oracle
// rejects a selected column that is neither grouped nor aggregated.
constexpr const char *kLinhasNotasOlvencia[] = {
    "SELECT TMP.*,",
    "       DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO,",
    "       DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO,",
    "       DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO,",
    "       COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA",
    "  FROM (SELECT DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO,",
    "               PROD.ESPECIE_VOLUME NATUREZA_VOLUME,",
    "               EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE,",
    "               EMPRESA.CIDADE CIDADE,",
    "               EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM,",
    "               EMPRESA.RAZAO_SOCIAL REMETENTE,",
    "               MAX(NVL(NOTA.MARCA, ' ')) MARCA,",
    "               MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI,",
    "               MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM,",
    "               EMPRESA.ESTABELECIMENTO_ORIGEM ESTABELECIMENTO_ORIGEM,",
    "               EMPRESA.RAZAO_SOCIAL EMBARCADOR,",
    "               SUBSTR(VEXOR_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE,",
    "               ROMANEIO.PLACA_VEICULO PLACA_VEICULO,",
    "               MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI,",
    "               MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM,",
    "               MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI,",
    "               MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM,",
    "               TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE,",
    "               ROMANEIO.NUMERO_LACRE NUMERO_LACRE,",
    "               NOTA.NOTA_SAIDA NOTAS,",
    "               DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE,",
    "               DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO,",
    "               COUNT(*) OVER() QUANTIDADE_TOTAL,",
    "               SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL,",
    "               NOTA.DATA_EMISSAO DATA_EMISSAO,",
    "               PROD.SIF SIF,",
    "               PROD.CODIGO_PRODUTO CODIGO_PRODUTO,",
    "               PED.SEQUENCIAL_PEDIDO SEQUENCIAL_PEDIDO,",
    "               PED.OBSERVACAO_CERTIFICADO OBSERVACAO_CERTIFICADO",
    "          FROM VEXOR_MAT.NOTA_SAIDA NOTA,",
    "               VEXOR_FIN.CLIENTE,",
    "               VEXOR_FIS.EMPRESA,",
    "               VEXOR_VEN.ROMANEIO,",
    "               VEXOR_VEN.ITEM_SAIDA_PRODUTO ITEM,",
    "               VEXOR_VEN.PRODUTO PROD,",
    "               VEXOR_VEN.PEDIDO PED,",
    "               VEXOR_VEN.COMPOSICAO_CERTIFICADO C",
    "         WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
    "           AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
    "           AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "           AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
    "           AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "           AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
    "           AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "           AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)",
    "           AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE=0)",
    "           AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
    "         GROUP BY PROD.DESCRICAO_CERTIFICADO,",
    "                  PROD.DESCRICAO_FATURAMENTO,",
    "                  PROD.ESPECIE_VOLUME,",
    "                  PROD.CODIGO_PRODUTO,",
    "                  EMPRESA.CIDADE||' - '||EMPRESA.UF,",
    "                  EMPRESA.CIDADE,",
    "                  EMPRESA.ENDERECO||' '||EMPRESA.NUMERO,",
    "                  EMPRESA.RAZAO_SOCIAL,",
    "                  EMPRESA.ESTABELECIMENTO_ORIGEM,",
    "                  EMPRESA.RAZAO_SOCIAL,",
    "                  ROMANEIO.NUMERO_LACRE,",
    "                  ROMANEIO.DATA_SAIDA,",
    "                  ROMANEIO.CODIGO_VEICULO,",
    "                  ROMANEIO.PLACA_VEICULO,",
    "                  NOTA.DATA_EMISSAO,",
    "                  NOTA.NOTA_SAIDA,",
    "                  PED.SEQUENCIAL_PEDIDO,",
    "                  PED.OBSERVACAO_CERTIFICADO,",
    "                  PROD.SIF,",
    "                  C.QUANTIDADE,",
    "                  C.PERCENTUAL,",
    "                  C.DESCRICAO) TMP",
    " ORDER BY NOTAS, CODIGO_PRODUTO",
};

} // namespace

// The orders come from VEXOR.CLAUSULA_IN under CHAVE 0, so that table must be filled before the
// query opens. Products without a composition stay in through the outer join. A composition
// multiplies the quantity and takes a percentage of the weight: 10 units with QUANTIDADE 3 give
// 30, and 50 kg at PERCENTUAL 40 give 20, while null or zero leaves the sums as they are. The two
// totals are computed over all grouped rows and repeated on each.
const std::span<const char *const> kRelatorioNotas{kLinhasNotas};
// Has the same joins, filters and ordering as the plain statement; a correction to one normally
// belongs in the other.
const std::span<const char *const> kRelatorioNotasOlvencia{kLinhasNotasOlvencia};

// Replaces whatever the form's report query held, so its earlier rows and position are lost. The
// query is closed before its text changes, and the lines are added in order because together they
// make one statement. On return it is open on its first row, ready for ClassicPage.
void SubstituiRelatorio(TF_CertificadoInspecao &Form, std::span<const char *const> linhas)
{
    db::Query &q = *Form.Q_Relatorio;
    q.Close();
    q.SQL.Clear();
    for (const char *l : linhas)
        q.SQL.Add(QString::fromUtf8(l));
    q.Open();
}

// Uses a query of its own so that the form's report query keeps its rows and position. The name is
// copied into the returned string before the local query is destroyed.
QString RazaoSocialEmpresa3()
{
    auto q = std::make_unique<db::Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.Add(QStringLiteral("Select Razao_Social"));
    q->SQL.Add(QStringLiteral("from vexor_fis.empresa"));
    q->SQL.Add(QStringLiteral("where codigo_empresa = 3"));
    q->Open();
    return q->FieldByName(QStringLiteral("Razao_Social"))->AsString();
}

// Q is tied to the form's Q_Relatorio here, so that query must already exist. Nothing is printed
// or fetched yet.
ClassicPage::ClassicPage(TF_CertificadoInspecao &form, const ClassicForm &layout)
    : F(form), Q(*form.Q_Relatorio), L(layout)
{
}

// Reads from the row the query stands on at the moment of the call, so the same name can give
// another value after the query moves.
QString ClassicPage::column(const char *name) const { return Q.FieldByName(QLatin1String(name))->AsString(); }

void ClassicPage::printItem()
{
    textprint::TRDprint &rd = *F.RDprint2;
    const double peso = Q.FieldByName(QStringLiteral("PESO"))->AsFloat();
    const double quantidade = Q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    rd.ImpF(linha, 9, column("DESCRICAO"), kTexto, kSemCor);
    // The number is padded to 15 characters, so it ends at column 90 whatever its size. A weight
    // of 1234.5 formats to nine characters and occupies columns 82 to 90, which keeps the decimals
    // aligned from row to row.
    rd.ImpF(linha, 76, frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.000"), peso), 15), kTexto, kSemCor);
    rd.ImpF(linha, 97, frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.00"), quantidade), 10), kTexto, kSemCor);
    rd.ImpF(linha, 110, column("NATUREZA_VOLUME"), kTexto, kSemCor);
    // The totals add the unrounded values, so a page total can differ in its last decimal from the
    // sum of the printed figures.
    quantidadePagina += quantidade;
    pesoPagina += peso;
    // Kept before the line advances, because pageBreak may need the last item's line after linha
    // has been reset.
    ultimaLinhaItem = linha;
    ++linha;
}

void ClassicPage::printFooter(const FooterOptions &options)
{
    textprint::TRDprint &rd = *F.RDprint2;
    const QString kDiversos = QStringLiteral("DIVERSOS");
    QString sender = remetente, shipper = embarcador;
    // The stored sender and shipper stand unless the layout says otherwise: a ticked CheckBox2
    // replaces both with the typed texts, and LinhaAtual takes the sender from the current row and
    // the shipper from Q_Empresa.
    switch (L.remetente) {
    case RemetenteRodape::FixoOuDesdobramento:
        // Read at every footer.
        if (F.CheckBox2->Checked()) {
            sender = F.edtRemetente->Text();
            shipper = F.edtEmbarcador->Text();
        }
        break;
    case RemetenteRodape::LinhaAtual:
        sender = column("REMETENTE");
        shipper = F.Q_Empresa->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString();
        break;
    case RemetenteRodape::Fixo:
        break;
    }
    // Read once per footer, so day, month and year always agree. With HojeEmCadaRodape, a job that
    // runs past midnight dates its later pages with the new day.
    const ui::TDateTime data = L.data == DataRodape::HojeEmCadaRodape ? ui::Date() : dataDocumento;

    // When the break comes after the query has moved on, the current row already belongs to the
    // next invoice; closedInvoice then supplies the number of the one just finished.
    const QString notas = options.closedInvoice ? ui::FloatToStr(*options.closedInvoice) : column("NOTAS");
    rd.ImpF(24, 22, notas, kTexto, kSemCor);
    rd.ImpF(24, 52, F.edSerie->Text(), kTexto, kSemCor);
    rd.ImpF(24, 76, frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.000"), pesoPagina), 15), kTexto, kSemCor);
    // The position is a layout setting, unlike the other footer columns, which are fixed here.
    rd.ImpF(24, L.quantityColumn, frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.00"), quantidadePagina), 10),
            kTexto, kSemCor);
    rd.ImpF(24, 116, F.edGrau1->Text() + QLatin1Char(' ') + F.edGrau2->Text(), kTexto, kSemCor);
    rd.ImpF(26, 86, sender, kTexto, kSemCor);
    // Diversos overrides both the consignee and the destination below, even where the query found
    // a single one.
    rd.ImpF(27, 86, F.Diversos ? kDiversos : consignatario, kTexto, kSemCor);
    rd.ImpF(28, 86, shipper, kTexto, kSemCor);
    if (options.companyName)
        rd.ImpF(28, 30, F.Q_Empresa->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString(), kTexto, kSemCor);
    rd.ImpF(29, 29, column("MEIO_TRANSPORTE"), kTexto, kSemCor);
    rd.ImpF(29, 86, F.Diversos ? kDiversos : column("DESTINO"), kTexto, kSemCor);
    // The time comes from the form's control, not from the report's HORA_LACRE column.
    rd.ImpF(30, 30, ui::TimeToStr(F.KalmetDateTimeEdit3->Time()), kTexto, kSemCor);
    rd.ImpF(30, 86, column("NUMERO_LACRE"), kTexto, kSemCor);
    // Pads to two digits, so 3 copies print as 03.
    rd.ImpF(31, 61, ui::FormatFloat(QStringLiteral("00"), F.edVias->Value()), kTexto, kSemCor);
    rd.ImpF(34, 76, ui::FormatDateTime(QStringLiteral("DD"), data), kData, kSemCor);
    rd.ImpF(34, 86, frame::NomeMes(static_cast<std::uint8_t>(frame::DecodificaDataHora(data).Mes)), kData, kSemCor);
    rd.ImpF(34, 126, ui::FormatDateTime(QStringLiteral("YY"), data), kData, kSemCor);
}

// Starts a page without closing the current one: no footer is printed and the page totals are
// dropped. Use pageBreak when the page still needs its footer.
void ClassicPage::newPage()
{
    linha = kFirstLine;
    F.RDprint2->NovaPagina();
    pesoPagina = quantidadePagina = 0;
}

// The order matters: the footer needs the totals before they are cleared, and the continuation
// mark must be printed before NovaPagina, or it would land on the next page.
void ClassicPage::pageBreak(const FooterOptions &options)
{
    printFooter(options);
    linha = kFirstLine;
    // Apart from UltimoItem, the enum's value is itself the line number to print on; UltimoItem
    // means the line of the last printed item.
    const int linhaContinua = L.continua == LinhaContinua::UltimoItem ? ultimaLinhaItem : static_cast<int>(L.continua);
    F.RDprint2->ImpF(linhaContinua, 124, QStringLiteral("CONTINUA..."), kTexto, kSemCor);
    F.RDprint2->NovaPagina();
    pesoPagina = quantidadePagina = 0;
}

// Prints a separator and then up to three memo rows below the items, breaking the page wherever it
// is full. companyNameAtBreak affects the break before the separator; breaks between memo rows use
// the default footer options.
void ClassicPage::printMemoObservation(bool companyNameAtBreak)
{
    const FooterOptions atBreak{.companyName = companyNameAtBreak};
    // The separator is skipped when the memo is empty and no row is left, which avoids opening a
    // page just for asterisks.
    if (!F.Memo1->Lines().isEmpty() || rowsUsed() < kRows) {
        if (full())
            pageBreak(atBreak);
        // After a break linha is back on the first line, and a new page gets no separator because
        // there are no items above it to set apart.
        if (linha != kFirstLine) {
            // At ten characters per inch, 73 asterisks are about as wide as 124 characters of the
            // 17-pitch body text, close to a full memo row.
            F.RDprint2->ImpF(linha, 9, frame::Replicate(QLatin1Char('*'), 73), kData, kSemCor);
            ++linha;
        }
    }
    const QString texto = F.Memo1->Text();
    const qsizetype tamanho = ui::Trim(texto).size();
    // The memo must be longer than above for the row to print; from is the first character of its
    // slice, counted from 1.
    struct Row {
        qsizetype above;
        qsizetype from;
    };
    // A memo of 200 characters passes 1 and 126 but not 253, so it prints two rows, from
    // characters 1 and 127. With 126 characters a row, the three slices reach character 378 at
    // most.
    constexpr Row kRowsOfMemo[] = {{1, 1}, {126, 127}, {253, 253}};
    for (const Row &r : kRowsOfMemo) {
        if (!(tamanho > r.above))
            continue;
        // Tested again for each row, since the previous one may have used the last line of the
        // page.
        if (full())
            pageBreak();
        // The start drops by one because mid counts from 0, and a slice that runs past the end
        // simply comes out shorter. Line breaks count towards the 126 characters, as the slice is
        // cut before RemoveQuebraLinha runs.
        F.RDprint2->ImpF(linha, 9, F.RemoveQuebraLinha(ui::Trim(texto.mid(r.from - 1, 126))), kTexto, kSemCor);
        ++linha;
    }
}

} // namespace vexor::printing
