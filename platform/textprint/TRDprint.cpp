/*
 * Checks each request for a text or a page and passes it to the attached job, filling in defaults
 * from the printer's properties. ImpF resolves the font set and colour and stores the current
 * geometry in the item, so later property changes leave it alone. NovaPagina wraps the job's page
 * change in its two events. Refusals that carry a message go through report().
 */
#include "platform/textprint/TRDprint.h"

#include "platform/textprint/ErrorDialog.h"
#include "platform/textprint/PrintJob.h"

#include <utility>

namespace vexor::textprint {

namespace {

// Colours are 0x00BBGGRR, red in the low byte; a system colour (high byte
// set) left in CorFonte prints black.
QColor toQColor(TColor colour)
{
    if (colour & 0xFF000000)
        return Qt::black;
    // 0x000000FF gives red 255, green 0, blue 0.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

TRDprint::TRDprint(QString name, PrintJob *job) : m_name(std::move(name))
{
    setJob(job);
}

TRDprint::~TRDprint()
{
    setJob(nullptr);
}

void TRDprint::setJob(PrintJob *job)
{
    if (m_job == job)
        return;
    // Leaves the old job before joining the new one, so a printer is listed in one job at a time.
    if (m_job)
        m_job->detach(this);
    m_job = job;
    if (m_job)
        m_job->attach(this);
}

FontSet TRDprint::defaultFontSet() const
{
    return pitchMember(FonteTamanhoPadrao);
}

FontSet TRDprint::effectiveFontSet(FontSet fonte) const
{
    // A style alone, such as 0x08, becomes 0x28 with S12cpp; a set with its own pitch passes
    // unchanged.
    if ((fonte & font::kPitchMask) == 0)
        fonte |= defaultFontSet();
    return fonte;
}

TColor TRDprint::effectiveColour(TColor cor) const
{
    // The high byte marks the colour none and the system colours; neither
    // names a colour a printer can put on paper.
    return (cor & 0xFF000000) ? CorFonte : cor;
}

PrinterGeometry TRDprint::geometry() const
{
    return {TamanhoQteLinhas, TamanhoQteColunas, linesPerInch(TamanhoQteLPP), charsPerInch(FonteTamanhoPadrao)};
}

bool TRDprint::ImpF(int Linha, int Coluna, const QString &Texto, FontSet Fonte, TColor Cor)
{
    if (!m_job || !m_job->isOpen()) {
        report(kErroImpNaoAberto.toString(), true);
        return false;
    }
    if (Linha < 1 || Linha > kMaxPosition || Coluna < 1 || Coluna > kMaxPosition || Coluna > TamanhoQteColunas) {
        report(kErroPosicaoInvalida.toString().arg(Linha).arg(Coluna), false);
        return false;
    }
    if (Texto.isEmpty())
        return false;

    PrintItem item;
    item.line = Linha;
    item.column = Coluna;
    item.text = Texto;
    item.fontSet = effectiveFontSet(Fonte);
    item.colour = toQColor(effectiveColour(Cor));
    item.geometry = geometry();
    item.removeAccents = removeAccents;
    item.printer = m_name;
    m_job->addItem(std::move(item));
    return true;
}

bool TRDprint::Imp(int Linha, int Coluna, const QString &Texto, TColor Cor)
{
    return ImpF(Linha, Coluna, Texto, 0, Cor);
}

int TRDprint::NovaPagina()
{
    if (!m_job || !m_job->isOpen()) {
        report(kErroNovaPaginaNaoAberto.toString(), true);
        return -1;
    }
    // Runs before geometry() is taken below, so properties the handler changes shape the new page.
    if (OnBeforeNewPage)
        OnBeforeNewPage(*this, m_job->currentPage());
    // A handler may have closed or dropped the job.
    if (!m_job || !m_job->isOpen()) {
        report(kErroNovaPaginaNaoAberto.toString(), true);
        return -1;
    }
    const int page = m_job->startPage(geometry());
    // page is a local copy: if the handler starts further pages, the result is still the number of
    // this one.
    if (OnNewPage)
        OnNewPage(*this, page);
    return page;
}

void TRDprint::report(const QString &message, bool dialogWhenUnassigned)
{
    if (OnError)
        OnError(*this, message);
    else if (dialogWhenUnassigned)
        showErrorDialog(message);
}

} // namespace vexor::textprint
