#pragma once
// The transit guides of four plants printed on the screen's second text
// printer: item rows of Q_Relatorio from a first line, a footer block at
// fixed lines closing every page (the totals of its own page), a closing row
// of asterisks and the memo's display lines as observation rows. The first
// row's order observation joins the memo for the print; the memo is set back
// on every path, an error included, so a reprint never doubles it.
//
// One engine; each plant is a member table (GuiaPlanta) and its footer
// cells.
#include "printing/core/TF_CertificadoInspecao.h"

#include <span>

namespace vexor::printing::planta {

// Where a footer cell's text comes from.
enum class Rodape {
    Notas,             // NOTAS
    Serie,             // edSerie
    Peso,              // page weight total ",0.000" in 15
    Quantidade9,       // page quantity total ",0.00" in 9
    Quantidade10,      // in 10
    Temperatura,       // "Temp.: " edGrau1 " " edGrau2
    RemetenteSif,      // edtRemetente (tab) or SIF_EMPRESA " - " sender
    EmbarcadorSif,     // edtEmbarcador (tab) or SIF_EMPRESA " - " shipper
    MarcaNomeSif,      // edtMarca (tab) or NOME_FANTASIA " - S.I.F.: " SIF_EMPRESA
    Consignatario,     // "DIVERSOS" or the consignee
    Destino,           // "DIVERSOS" or DESTINO
    Origem,            // edtEstabelecimentoOrigem (tab) or ESTABELECIMENTO_ORIGEM
    Placa,             // PLACA_VEICULO
    HoraLacre,         // the seal time, when not 0
    LacreSif,          // NUMERO_LACRE " / S.I.F " SIF
    LacreSifSeHouver,  // the same, only with a seal number
    Ponto21,           // first 21 characters of edtPontoEmbarque (tab) or PONTO_EMBARQUE
    Ponto,             // PONTO_EMBARQUE
    RemetenteLinha,    // edtRemetente (tab) or REMETENTE of the footer's row
    EmbarcadorLinha,   // edtEmbarcador (tab) or EMBARCADOR of the footer's row
    MarcaKestrana,     // edtMarca (tab) or "KESTRANA - S.I.F.: 6184"
    Remetente,         // the sender settled at the start
    Embarcador,        // the shipper settled at the start
    Texto,             // the cell's literal text
    MeioTransporte,    // MEIO_TRANSPORTE
    ViasTexto,         // text of edVias
    ViasValor,         // Value of edVias, "00"
    CidadeEmpresa,     // CIDADE of Q_Empresa in 30, through RDprint1
    Cidade20,          // first 20 characters of CIDADE
    Dia,               // guide date "DD"
    Mes,               // its month's name
    Ano2,              // "YY"
    Ano4,              // "YYYY"
};

struct Celula {
    Rodape fonte;
    int linha;
    int coluna;
    unsigned fontSet = 0x40;
    int colunaQuebraObservacao = 0;   // another column in a footer at a break among observation rows
    const char *texto = nullptr;
};

enum class Partes { DigitadasOuColuna, Kestrana };          // consignee, sender, shipper
enum class Aba { SeMarcada, SeMarcadaENaoVazia };           // transfer tab edits
enum class Data { DigitadaOuEmissao, FaturamentoEmissao, DigitadaOuFaturamento };
enum class Observacao { Justifica, Primeiros };             // the memo line's text
enum class MemoDeVolta { Salvo, SalvoAparado };

struct GuiaPlanta {
    int tamanhoFonte = 3;            // RDprint2's FonteTamanhoPadrao ordinal
    int lpp = -1;                    // TamanhoQteLPP ordinal; -1: not written
    int linhasPagina = 0;            // TamanhoQteLinhas; 0: not written
    int primeiraLinha;
    int linhasPorPagina;             // item and observation rows a page
    Partes partes;
    Aba aba;
    Data data;
    int colDescricao, colPeso, colQuantidade, colNatureza;
    bool volumes;                    // NUMERO_VOLUMES and EMBALAGEM for QUANTIDADE and NATUREZA_VOLUME
    int asteriscos, colAsteriscos;
    int colObs;
    unsigned fonteObs;
    Observacao observacao;
    int larguraObservacao;
    int colObservacao;
    unsigned fonteObservacao;
    MemoDeVolta memo;
    bool limpaDiversos;              // clears DiversosVerificado and Diversos at the end
    std::span<const Celula> rodape;
};

void imprime(TF_CertificadoInspecao &Form, const GuiaPlanta &guia);

} // namespace vexor::printing::planta
