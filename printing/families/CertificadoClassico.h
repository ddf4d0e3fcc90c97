#pragma once
// The page model of the classic certificates of the tarnwick, tarnwick north
// and olvencia plants, and the report statement that two of them write into
// Q_Relatorio in place of the host's.
//
// A page: item rows from line 11, 12 a page; the footer block on lines 24 to
// 34 with the page's totals; a full page is closed by the footer,
// "CONTINUA..." at column 124 and a new page. Every text goes to RDprint2
// (the olvencia observation rows to RDprint1) with font set 0x40, the footer
// date and the closing asterisks of tarnwick with 0x10. The procedures walk
// Q_Relatorio themselves and call the pieces below; they differ in the
// member table (ClassicForm) and in their walks.
#include "platform/ui/SysUtils.h"

#include <QString>

#include <span>

namespace vexor::db {
class Query;
}

namespace vexor::printing {

class TF_CertificadoInspecao;

// One product per row and invoice of the orders under key 0 (without the
// olvencia columns), ordered by invoice and product; each entry is one line
// of the statement.
extern const std::span<const char *const> kRelatorioNotas;
// The same with the order's OBSERVACAO_CERTIFICADO and QTDE_ITEM_NOTA, the
// rows of the row's invoice.
extern const std::span<const char *const> kRelatorioNotasOlvencia;

// Closes Q_Relatorio, writes the lines as its statement and opens it (the
// statement stays there).
void SubstituiRelatorio(TF_CertificadoInspecao &Form, std::span<const char *const> linhas);

// The company-3 name that replaces a sender named "SOLTAVERA" (empty when
// there is no company 3), and the shipper printed with it.
QString RazaoSocialEmpresa3();
inline constexpr const char *kRemetenteSoltavera = "SOLTAVERA";
inline constexpr const char *kEmbarcadorSoltavera = "FRIGORIFICO TARN WICK LTDA";

enum class LinhaContinua : int { UltimoItem = 0, Linha23 = 23 };

// Who the footer names as sender and shipper.
enum class RemetenteRodape : int {
    FixoOuDesdobramento,   // edtRemetente/edtEmbarcador when CheckBox2 is ticked, else those fixed first
    LinhaAtual,            // REMETENTE of the current row; NOME_EMPRESA of Q_Empresa
    Fixo,                  // those fixed first
};
// The footer's date.
enum class DataRodape : int { HojeEmCadaRodape, Fixa };

struct ClassicForm {
    int quantityColumn;          // of the footer's page quantity
    LinhaContinua continua;      // where "CONTINUA..." goes at a full page
    RemetenteRodape remetente;
    DataRodape data;
};

// The working values of one print and the pieces of a page.
class ClassicPage {
public:
    static constexpr int kFirstLine = 11;
    static constexpr int kRows = 12;

    ClassicPage(TF_CertificadoInspecao &form, const ClassicForm &layout);

    int linha = kFirstLine;            // the next row's line
    int ultimaLinhaItem = 0;           // line of the last item row written
    double pesoPagina = 0, quantidadePagina = 0;
    QString consignatario, remetente, embarcador;
    ui::TDateTime dataDocumento = 0;   // DataRodape::Fixa

    int rowsUsed() const { return linha - kFirstLine; }
    bool full() const { return rowsUsed() == kRows; }

    // The item row of the row Q_Relatorio stands on at the current line;
    // adds its totals, notes its line and advances the line.
    void printItem();
    // The footer block from the row Q_Relatorio stands on. closedInvoice:
    // the number printed instead of NOTAS when an invoice closes;
    // companyName: NOME_EMPRESA of Q_Empresa at 28, 30.
    struct FooterOptions {
        const double *closedInvoice = nullptr;
        bool companyName = false;
    };
    void printFooter(const FooterOptions &options);
    void printFooter() { printFooter(FooterOptions{}); }
    // Footer, line 11, "CONTINUA...", NovaPagina, totals 0.
    void pageBreak(const FooterOptions &options);
    void pageBreak() { pageBreak(FooterOptions{}); }
    // Line 11, NovaPagina and totals 0: an invoice closed after its footer.
    void newPage();

    // After the last row (tarnwick and tarnwick north): the closing row of
    // 73 "*" and up to three rows of 126 characters of Memo1, each behind a
    // page check; companyNameAtBreak marks the footer of the break before
    // the closing row.
    void printMemoObservation(bool companyNameAtBreak);

    TF_CertificadoInspecao &F;
    db::Query &Q;
    const ClassicForm &L;

private:
    QString column(const char *name) const;
};

} // namespace vexor::printing
