#pragma once
// The classic certificates of the quendor, quendor para and vintaro plants:
// one engine, each form a member table.
//
// A print: the printer geometry the member writes (before the first text,
// never set back); the sender, consignee, shipper and document date fixed
// from the first row; item rows from the first item line, a full area closed
// by the footer, "CONTINUA..." and a new page; a closing row of asterisks;
// the observation (Memo1, a blank and Q_Pedidos' OBSERVACAO_CERTIFICADO,
// trimmed) in rows of a fixed width; the "Temp.: " row; the last footer.
// Footer values that come from the report row are read from the row
// Q_Relatorio stands on when the block is written. A date the document
// would print as Null prints today.
#include "platform/textprint/PrintTypes.h"

#include <cstdint>
#include <optional>
#include <span>

namespace vexor::printing {

class TF_CertificadoInspecao;

// Which of the screen's printers a text goes through.
enum class Impressora : std::uint8_t { RDprint1, RDprint2 };

// The footer's fields.
enum class CampoRodape : std::uint8_t {
    Notas,              // NOTAS
    Serie,              // edSerie
    PesoPagina,         // ",0.000" right-aligned in 15
    QuantidadePagina,   // ",0.00" right-aligned in 10
    Temperatura,        // edGrau1 + " " + edGrau2
    Remetente,          // the sender text (edtRemetente when split)
    Marca,              // NOME_FANTASIA + " - S.I.F.: " + SIF_EMPRESA (edtMarca when split)
    Consignatario,      // "DIVERSOS" or the consignee text
    Origem,             // ESTABELECIMENTO_ORIGEM (edtEstabelecimentoOrigem when split)
    Embarcador,         // the shipper text (edtEmbarcador when split)
    Placa,              // PLACA_VEICULO
    Destino,            // "DIVERSOS" or DESTINO
    HoraLacre,          // the seal time, unless 0
    NumeroLacre,        // NUMERO_LACRE
    ViasNumero,         // edVias "00", when above 0
    ViasTexto,          // edVias' text, when its value is above 0
    PontoEmbarque,      // first 21 characters of PONTO_EMBARQUE (edtPontoEmbarque when split)
    NomeEmpresa,        // NOME_EMPRESA of Q_Empresa
    SifVintaros,        // "VIN TAROS - SIF " + SIF
    Literal,            // the cell's text
    Dia,                // "DD"
    Mes,                // NomeMes
    AnoYY,
    AnoYYYY,
};

inline constexpr textprint::FontSet kComImp = 0;   // through Imp: the printer's default font set

// Where a text goes when CheckBox2 ("Com Desdobramento de Transferência") is
// ticked: the typed split value in place of the row's, and maybe another printer.
struct CelulaRodape {
    CampoRodape campo;
    int linha;
    int coluna;
    textprint::FontSet fonte = textprint::font::kPitch17;
    bool desdobramento = false;                        // reads CheckBox2
    std::optional<Impressora> impressora = {};         // this cell's printer, else the engine's
    bool outraImpressoraSoDesdobrado = false;          // the other printer only for the typed value
    const char *texto = nullptr;                       // CampoRodape::Literal
};

struct ColunaItem {
    int coluna;
    int largura = 0;                                   // right-aligned in; 0: as it is
    textprint::FontSet fonte = textprint::font::kPitch17;
};

struct Geometria {
    Impressora impressora;
    int linhas = 0;                                    // TamanhoQteLinhas; 0: not written
    int colunas = 0;                                   // TamanhoQteColunas; 0: not written
    textprint::CharSize tamanho;                       // FonteTamanhoPadrao
};

enum class CondicaoAsteriscos : std::uint8_t { MemoTemLinha, ObservacaoPreenchida };
enum class DataDocumento : std::uint8_t { Emissao, Faturamento };

struct ClassicoSegundoGrupo {
    Impressora impressora;
    Geometria geometria;
    int primeiraLinha, linhasPorPagina;
    ColunaItem descricao, peso, quantidade, natureza;
    int descricaoMaxima = 0;                           // first characters of DESCRICAO; 0: whole
    // "CONTINUA...": on the last item row's line plus this, at the column.
    int continuaDeslocamento, continuaColuna;
    textprint::FontSet continuaFonte;
    // The closing row of asterisks.
    int asteriscos, asteriscosColuna;
    textprint::FontSet asteriscosFonte;
    CondicaoAsteriscos condicaoAsteriscos;
    // Observation rows: width, column, font, at most maxRows (0: as many as needed).
    int obsLargura, obsColuna;
    textprint::FontSet obsFonte;
    int obsMaxLinhas;
    bool temperaturaAposTerceira;                      // a bare temperature row after the third
    int temperaturaColuna;                             // the "Temp.: " row; 0: none
    bool textosPorSif;                                 // SIF_EMPRESA + " - " before sender and shipper; a shipper text
    DataDocumento data;
    std::span<const CelulaRodape> rodape;
};

void runClassicoSegundoGrupo(TF_CertificadoInspecao &Form, const ClassicoSegundoGrupo &member);

} // namespace vexor::printing
