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

enum class Longo { Tarnwick, Olvencia };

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
    ui::TDateTime data = 0;   // the long tarnwick footer's date

    int linhasUsadas() const { return linha - primeiraLinha; }
    bool cheia() const { return linhasUsadas() == linhasPorPagina; }

    // The item row of the current row at the current line, added to the
    // page totals; the line advances.
    void item(const Colunas &c);
    // NovaPagina on RDprint2, the line back to the first, totals to 0.
    void novaPagina();

    void rodapeLongo(Longo variante);
    // North: the row's invoices, sender and shipper, the origin at
    // colunaOrigem when not empty.
    void rodapeCurtoNorte(int colunaOrigem);
    // Olvencia's invoice footer: the previous invoice, the fixed sender and shipper.
    void rodapeNotaOlvencia(double notaAnterior);

    QString coluna(const char *nome) const;
};

// The first row's REMETENTE "SOLTAVERA" puts company 3's name as sender and
// the Tarn Wick shipper; returns whether it did.
bool RemetenteSoltavera(Pagina &p);

} // namespace guia

} // namespace vexor::printing
