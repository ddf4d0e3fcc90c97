#pragma once
// The page model of the order guides of the tarnwick, tarnwick north and
// olvencia plants: item rows from a first line, the totals of each page, the
// long footer (lines 27 to 39) and the short one (lines 24 to 34). Every
// text goes to RDprint2 but the tarnwick observation rows (RDprint1). The
// procedures walk Q_Relatorio themselves and call the pieces below.
#include "platform/ui/SysUtils.h"

#include <QString>

#include <span>

namespace vexor::db {
class Query;
}
namespace vexor::textprint {
class TRDprint;
}

namespace vexor::printing {

class TF_CertificadoInspecao;

// The tarnwick statement, one fragment an entry: one row per product and
// order of the orders under key 0, the invoices of the whole result as a
// range in NOTAS. CarregaRelatorioGuia sends it as one line.
extern const std::span<const char *const> kRelatorioGuiaTarnwick;
QString RelatorioGuiaTarnwick();

// Closes the query, clears its statement, adds the tarnwick statement as one
// line and opens it.
void CarregaRelatorioGuia(db::Query &Q_Relatorio);

namespace guia {

// Where a footer cell's text comes from. "Tab": the transfer tab's edit
// when CheckBox2 is ticked, else the value named.
enum class Campo {
    Notas,               // row's NOTAS
    NotaAnterior,        // the previous invoice, general number format
    Serie,               // edSerie
    Graus,               // edGrau1 " " edGrau2
    Peso,                // page weight ",0.000" in 15
    Quantidade9,         // page quantity ",0.00" in 9
    Quantidade10,        // in 10
    Ponto,               // row's PONTO_EMBARQUE
    PontoAba,            // tab edtPontoEmbarque, else row's PONTO_EMBARQUE
    Remetente,           // the sender settled at the start
    RemetenteAba,        // tab edtRemetente, else the sender
    RemetenteLinha,      // row's REMETENTE
    Carimbo,             // "CARIMBO OFICIAL"
    Consignatario,       // "DIVERSOS" or the consignee
    OrigemOuSif,         // row's ESTABELECIMENTO_ORIGEM, else "S.I.F " SIF
    OrigemOuSifAba,      // tab edtEstabelecimentoOrigem, else as OrigemOuSif
    OrigemSeHouver,      // row's ESTABELECIMENTO_ORIGEM when not empty, at the column given to the footer
    Embarcador,          // the shipper settled at the start
    EmbarcadorAba,       // tab edtEmbarcador, else the shipper
    EmbarcadorLinha,     // row's EMBARCADOR
    Transporte,          // row's MEIO_TRANSPORTE
    Destino,             // "DIVERSOS" or row's DESTINO
    DestinoLongo,        // "DIVERSOS" at the cell's column, else row's DESTINO two columns left
    HoraLacre,           // the seal time, long time format
    LacreSif,            // row's NUMERO_LACRE " / S.I.F " SIF
    Lacre,               // row's NUMERO_LACRE
    Vias,                // Value of edVias, "00"
    ViasSeHouver,        // the same, only above 0
    Cidade,              // row's CIDADE
    Dia,                 // the date, "DD"
    Mes,                 // its month's name
    Ano2,                // "YY"
    Ano4,                // "YYYY"
};

struct Celula {
    Campo campo;
    int linha;
    int coluna;
};

// A footer: its cells in print order and the date it prints (the day, month
// and year cells in font set 0x10, every other cell in 0x40).
struct Rodape {
    std::span<const Celula> celulas;
    bool dataDoDocumento;   // the document date settled at the start; else today
};

// Long footers (lines 27 to 39) and short ones (lines 24 to 34).
extern const Rodape kRodapeLongoTarnwick;
extern const Rodape kRodapeLongoOlvencia;
extern const Rodape kRodapeCurtoNorte;
extern const Rodape kRodapeNotaOlvencia;

struct Colunas {
    int descricao, peso, quantidade, natureza;
};
inline constexpr Colunas kColunasTarnwick{5, 76, 96, 115};
inline constexpr Colunas kColunasNorte{9, 76, 97, 110};

class Pagina {
public:
    Pagina(TF_CertificadoInspecao &form, int primeiraLinha, int linhasPorPagina);

    TF_CertificadoInspecao &F;
    textprint::TRDprint &rd;
    const int primeiraLinha;
    const int linhasPorPagina;
    int linha;
    double pesoPagina = 0, quantidadePagina = 0;
    QString consignatario, remetente, embarcador;
    ui::TDateTime data = 0;   // the document date
    double notaAnterior = 0;  // olvencia's invoice footer

    int linhasUsadas() const { return linha - primeiraLinha; }
    bool cheia() const { return linhasUsadas() == linhasPorPagina; }

    // The item row of the current row at the current line, added to the
    // page totals; the line advances.
    void item(const Colunas &c);
    // NovaPagina on RDprint2, the line back to the first, totals to 0.
    void novaPagina();
    // Prints a footer; colunaOrigem places OrigemSeHouver.
    void rodape(const Rodape &r, int colunaOrigem = 0);

    QString coluna(const char *nome) const;

private:
    QString texto(Campo c) const;
};

// The first row's REMETENTE "SOLTAVERA" puts company 3's name as sender and
// the Tarn Wick shipper; returns whether it did.
bool RemetenteSoltavera(Pagina &p);

} // namespace guia

} // namespace vexor::printing
