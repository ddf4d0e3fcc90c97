#pragma once
// TRDprint: a line-and-column text printer of a host screen. It writes into
// the print job it is attached to (PrintJob); two printers of one screen
// share one job and write onto its current page.
//
// Properties (written directly, as the host's screen definitions and the
// print procedures do; a write affects only what is printed afterwards):
//   TamanhoQteLinhas   lines a page, default 66. Not a bound: a text below
//                      the last line still prints and the page grows.
//   TamanhoQteColunas  columns a line, default 80: the bound ImpF tests.
//   TamanhoQteLPP      lines per inch, default Seis.
//   FonteTamanhoPadrao default character size, default S10cpp; its pitch
//                      member is the printer's default font set.
//   CorFonte           font colour, default black; replaces the colour none.
//   removeAccents      print letters without their accents, default false.
//
// Errors are never exceptions: the text or page is dropped and the message
// goes to OnError; with no OnError assigned, "not open" errors (#04, #06) go
// to the error dialog (ErrorDialog.h) and a refused position (#09) is
// dropped silently.
//
// Events, in firing order for NovaPagina on an open job:
//   OnBeforeNewPage(sender, current page number), then the page counter
//   moves on, then OnNewPage(sender, new page number). Only the events of the
//   printer NovaPagina is called on fire. A handler may print (ImpF); it
//   lands on the new page in OnNewPage.
#include "platform/textprint/PrintTypes.h"

#include <QString>
#include <QStringView>
#include <functional>

namespace vexor::textprint {

class PrintJob;

// The printer's messages; #09 takes the line and the column (%1, %2).
inline constexpr QStringView kErroPosicaoInvalida = u"Erro #09 - (POSIÇÃO INVÁLIDA) Linha %1, Coluna %2";
inline constexpr QStringView kErroImpNaoAberto = u"Erro #06 - (IMP/IMPF) Relatório não foi aberto...";
inline constexpr QStringView kErroNovaPaginaNaoAberto = u"Erro #04 - (NOVA PÁGINA) Relatório não foi aberto...";

// Positions outside 1..kMaxPosition are refused whatever the geometry.
inline constexpr int kMaxPosition = 999;

class TRDprint {
public:
    using ErrorEvent = std::function<void(TRDprint &sender, const QString &message)>;
    using PageEvent = std::function<void(TRDprint &sender, int pagina)>;

    explicit TRDprint(QString name = {}, PrintJob *job = nullptr);
    ~TRDprint();
    TRDprint(const TRDprint &) = delete;
    TRDprint &operator=(const TRDprint &) = delete;

    const QString &name() const { return m_name; }

    // Attaches the printer to a job (nullptr detaches it).
    void setJob(PrintJob *job);
    PrintJob *job() const { return m_job; }

    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    LinesPerInch TamanhoQteLPP = LinesPerInch::Seis;
    CharSize FonteTamanhoPadrao = CharSize::S10cpp;
    TColor CorFonte = kColorBlack;
    bool removeAccents = false;

    ErrorEvent OnError;
    PageEvent OnBeforeNewPage;
    PageEvent OnNewPage;

    // Adds Texto at Linha, Coluna (from 1) of the job's current page with
    // the font set Fonte and colour Cor. Returns whether it was added:
    // false without an open job (#06), at a refused position (#09: a line or
    // column outside 1..999, or a column beyond TamanhoQteColunas; the line
    // is not compared with TamanhoQteLinhas), or for an empty Texto.
    bool ImpF(int Linha, int Coluna, const QString &Texto, FontSet Fonte, TColor Cor);
    // ImpF with the font set 0: the printer's default font set.
    bool Imp(int Linha, int Coluna, const QString &Texto, TColor Cor);
    // Starts the next page of the job and returns its number; -1 without an
    // open job (#04).
    int NovaPagina();

    // The printer's default font set: the pitch member of FonteTamanhoPadrao.
    FontSet defaultFontSet() const;
    // 0 becomes the default set; a set without a pitch member gets the
    // default pitch added.
    FontSet effectiveFontSet(FontSet fonte) const;
    // The colour a text is drawn in: CorFonte for the colour none (or any
    // system colour), else the given colour.
    TColor effectiveColour(TColor cor) const;
    PrinterGeometry geometry() const;

private:
    friend class PrintJob;
    void report(const QString &message, bool dialogWhenUnassigned);

    QString m_name;
    PrintJob *m_job = nullptr;
};

} // namespace vexor::textprint
