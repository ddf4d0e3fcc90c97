/*
 * Checks TRDprint and the PrintJob behind it by the recorded items, page counts and messages,
 * without layout or drawing. Two printers share one job: ImpF and Imp add texts to its current
 * page, NovaPagina starts the next one, and all three need an open job. Errors go to the printer's
 * error event, which recordErrors collects; without that event a not-open error goes to the error
 * dialog hook, which DialogRecorder captures, while a refused position stays silent. The last
 * tests exercise the hook itself.
 */
#include "HostPrinters.h"

#include "platform/textprint/PrintJob.h"
#include "platform/textprint/TRDprint.h"

#include <gtest/gtest.h>

#include <memory>

namespace vexor::textprint {
namespace {

using test::DialogRecorder;
using test::HostPrinters;

// Message pattern with two places, filled with the line and then the column. It is the same
// constant the printer reports, so the wording itself is pinned separately, in
// RefusedPositionMessageText.
const QString kPos = kErroPosicaoInvalida.toString();

TEST(TRDprint, PositionLimits)
{
    struct Case {
        int columns;            // TamanhoQteColunas
        int line, column;
        const char *text;
        bool added;
    };
    // Lines run from 1 to 999 whatever the form says; columns run from 1 to TamanhoQteColunas, but
    // never past 999. Only the starting column counts: "last cell" starts at 136 and runs on to
    // 144.
    const Case cases[] = {
        {136, 1, 1, "A", true},
        {136, 44, 136, "last cell", true},       // runs past the bound: still taken
        {136, 60, 10, "below the form", true},   // lines are not bound by TamanhoQteLinhas
        {136, 999, 1, "line 999", true},
        {136, 1, 137, "X", false},
        {136, 10, 150, "X", false},
        {136, 0, 1, "X", false},
        {136, 1, 0, "X", false},
        {136, -3, -7, "X", false},
        {136, 1000, 1, "X", false},
        {1200, 1, 999, "X", true},
        {1200, 1, 1000, "X", false},              // 999 holds above a wider geometry
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "columns " << c.columns << " at " << c.line << "," << c.column);
        // A new fixture for each case, so items and errors start out empty and the counts below
        // belong to this one call.
        HostPrinters h;
        h.recordErrors();
        h.RDprint1.TamanhoQteColunas = c.columns;
        h.job.open();
        EXPECT_EQ(h.RDprint1.ImpF(c.line, c.column, QString::fromUtf8(c.text), 0x40, kColorNone), c.added);
        if (c.added) {
            ASSERT_EQ(h.job.items().size(), 1u);
            // An accepted position is recorded as given, not clipped to the form.
            EXPECT_EQ(h.job.items()[0].line, c.line);
            EXPECT_EQ(h.job.items()[0].column, c.column);
            EXPECT_TRUE(h.errors.isEmpty());
        } else {
            EXPECT_TRUE(h.job.items().empty());
            // A refusal leaves nothing in the job and gives exactly one error, prefixed with the
            // name of the printer that was called.
            EXPECT_EQ(h.errors, QStringList{QStringLiteral("RDprint1: ") + kPos.arg(c.line).arg(c.column)});
        }
    }
}

TEST(TRDprint, RefusedPositionMessageText)
{
    HostPrinters h;
    h.recordErrors();
    h.job.open();
    h.RDprint1.ImpF(12, 150, QStringLiteral("SIF"), 0x40, kColorNone);
    EXPECT_EQ(h.errors, QStringList{QStringLiteral("RDprint1: Erro #09 - (POSIÇÃO INVÁLIDA) Linha 12, Coluna 150")});
}

TEST(TRDprint, RefusedPositionWithoutErrorEventIsSilent)
{
    DialogRecorder dialog;
    HostPrinters h;
    h.job.open();
    // ImpF's return value is the only sign of the refusal here. A job that is not open behaves
    // differently: without an event it does show the dialog.
    EXPECT_FALSE(h.RDprint1.ImpF(1, 150, QStringLiteral("X"), 0x40, kColorNone));
    EXPECT_TRUE(h.job.items().empty());
    EXPECT_TRUE(dialog.messages.isEmpty());
}

TEST(TRDprint, NotOpenReportsEveryCall)
{
    // Before the host opens the job, after it closed it, and on a printer
    // with no job at all.
    enum class State { NeverOpened, Closed, NoJob };
    for (State state : {State::NeverOpened, State::Closed, State::NoJob}) {
        SCOPED_TRACE(int(state));
        HostPrinters h;
        h.recordErrors();
        // Opening first gives the job its page 1, which survives the close. That is why the page
        // count below is 1 in this state and 0 in the others.
        if (state == State::Closed) {
            h.job.open();
            h.job.close();
        }
        if (state == State::NoJob)
            h.RDprint1.setJob(nullptr);
        EXPECT_FALSE(h.RDprint1.ImpF(1, 1, QStringLiteral("A"), 0x40, kColorNone));
        EXPECT_FALSE(h.RDprint1.Imp(2, 1, QStringLiteral("B"), kColorNone));
        // Page numbers start at 1, so -1 cannot be mistaken for a page.
        EXPECT_EQ(h.RDprint1.NovaPagina(), -1);
        EXPECT_FALSE(h.RDprint1.ImpF(0, 0, QStringLiteral("C"), 0x40, kColorNone));   // not open comes first
        // Imp and ImpF share message #06, NovaPagina has its own #04. The call at 0,0 adds only
        // #06, so the open check ends the call before the position is looked at.
        EXPECT_EQ(h.errors, (QStringList{
                                QStringLiteral("RDprint1: Erro #06 - (IMP/IMPF) Relatório não foi aberto..."),
                                QStringLiteral("RDprint1: Erro #06 - (IMP/IMPF) Relatório não foi aberto..."),
                                QStringLiteral("RDprint1: Erro #04 - (NOVA PÁGINA) Relatório não foi aberto..."),
                                QStringLiteral("RDprint1: Erro #06 - (IMP/IMPF) Relatório não foi aberto..."),
                            }));
        EXPECT_TRUE(h.job.items().empty());
        EXPECT_EQ(h.job.pageCount(), state == State::Closed ? 1 : 0);
    }
}

TEST(TRDprint, NotOpenWithoutErrorEventShowsTheErrorDialog)
{
    DialogRecorder dialog;
    HostPrinters h;
    h.RDprint1.ImpF(1, 1, QStringLiteral("A"), 0x40, kColorNone);
    h.RDprint2.NovaPagina();
    // The dialog gets the bare message, without the printer name that recorded errors carry in
    // front.
    EXPECT_EQ(dialog.messages, (QStringList{kErroImpNaoAberto.toString(), kErroNovaPaginaNaoAberto.toString()}));
}

TEST(TRDprint, EmptyTextAddsNothingAndReportsNothing)
{
    DialogRecorder dialog;
    HostPrinters h;
    h.recordErrors();
    h.job.open();
    // The job is open and the position valid, so the empty text alone causes the false. A false
    // result therefore does not prove that an error was reported.
    EXPECT_FALSE(h.RDprint1.ImpF(3, 4, QString(), 0x40, kColorNone));
    EXPECT_FALSE(h.RDprint1.Imp(3, 4, QString(), kColorNone));
    EXPECT_TRUE(h.job.items().empty());
    EXPECT_TRUE(h.errors.isEmpty());
    EXPECT_TRUE(dialog.messages.isEmpty());
}

TEST(TRDprint, NewPageEventsInOrder)
{
    HostPrinters h;
    QStringList events;
    auto record = [&events](const char *what) {
        // The handler outlives this call of record, so it copies the pointer what, which refers to
        // a string literal, and holds only the list by reference.
        return [&events, what](TRDprint &sender, int page) {
            events << QStringLiteral("%1 %2 %3").arg(sender.name(), QLatin1String(what)).arg(page);
        };
    };
    h.RDprint1.OnBeforeNewPage = record("before");
    h.RDprint1.OnNewPage = record("new");
    h.RDprint2.OnBeforeNewPage = record("before");
    h.RDprint2.OnNewPage = record("new");
    h.job.open();

    // OnBeforeNewPage gets the number of the page being left, 1, and OnNewPage the number of the
    // one just started, 2, which is also the return value. Only the printer that was called fires
    // its events.
    EXPECT_EQ(h.RDprint1.NovaPagina(), 2);
    EXPECT_EQ(h.RDprint2.NovaPagina(), 3);   // the other printer goes on counting the same job
    EXPECT_EQ(h.job.pageCount(), 3);
    EXPECT_EQ(events, (QStringList{QStringLiteral("RDprint1 before 1"), QStringLiteral("RDprint1 new 2"),
                                   QStringLiteral("RDprint2 before 2"), QStringLiteral("RDprint2 new 3")}));

    // Cleared events no longer fire.
    events.clear();
    h.RDprint1.OnBeforeNewPage = nullptr;
    h.RDprint1.OnNewPage = nullptr;
    EXPECT_EQ(h.RDprint1.NovaPagina(), 4);
    EXPECT_TRUE(events.isEmpty());
}

TEST(TRDprint, NewPageHandlerPrintsOnTheNewPage)
{
    HostPrinters h;
    h.RDprint1.OnBeforeNewPage = [](TRDprint &p, int page) {
        // Runs while the old page is still current, so a footer written here lands on page 1.
        p.ImpF(40, 1, QStringLiteral("end of %1").arg(page), 0x40, kColorNone);
    };
    h.RDprint1.OnNewPage = [](TRDprint &p, int page) {
        p.ImpF(1, 1, QStringLiteral("page %1").arg(page), 0x40, kColorNone);
    };
    // Opening the job fires neither event, so page 1 gets no "page 1" heading and the job ends up
    // with two texts.
    h.job.open();
    h.RDprint1.NovaPagina();
    ASSERT_EQ(h.job.items().size(), 2u);
    EXPECT_EQ(h.job.items()[0].page, 1);
    EXPECT_EQ(h.job.items()[0].text, QStringLiteral("end of 1"));
    EXPECT_EQ(h.job.items()[1].page, 2);
    EXPECT_EQ(h.job.items()[1].text, QStringLiteral("page 2"));
}

TEST(TRDprint, HandlerThatClosesTheJobStopsTheNewPage)
{
    HostPrinters h;
    h.recordErrors();
    bool newPageFired = false;
    h.RDprint1.OnBeforeNewPage = [&h](TRDprint &, int) { h.job.close(); };
    h.RDprint1.OnNewPage = [&newPageFired](TRDprint &, int) { newPageFired = true; };
    h.job.open();
    // The job was open when NovaPagina was called and is closed when the first event returns, so
    // the state has to be tested again after it. Otherwise a page would be added to a closed job.
    EXPECT_EQ(h.RDprint1.NovaPagina(), -1);
    EXPECT_FALSE(newPageFired);
    EXPECT_EQ(h.job.pageCount(), 1);
    EXPECT_EQ(h.errors, QStringList{QStringLiteral("RDprint1: ") + kErroNovaPaginaNaoAberto.toString()});
}

TEST(TRDprint, FontSetDefaults)
{
    struct Case {
        CharSize size;
        FontSet given, effective;
    };
    // If the given set has any pitch bit, from 0x10 to 0x100, it stays as it is; otherwise the bit
    // of the default size is added, as in 0x08 | 0x40 = 0x48. The bits do not follow the CharSize
    // order: 10, 12, 17 and 20 cpi are 0x10 to 0x80, but 5 cpi, the first ordinal, is 0x100.
    const Case cases[] = {
        {CharSize::S17cpp, 0x00, 0x40},     // 0: the printer's default set
        {CharSize::S10cpp, 0x00, 0x10},
        {CharSize::S20cpp, 0x00, 0x80},
        {CharSize::S12cpp, 0x00, 0x20},
        {CharSize::S05cpp, 0x00, 0x100},
        {CharSize::S17cpp, 0x08, 0x48},     // style only: the default pitch is added
        {CharSize::S10cpp, 0x08, 0x18},
        {CharSize::S17cpp, 0x03, 0x43},
        {CharSize::S17cpp, 0x40, 0x40},     // a pitch member stays as given
        {CharSize::S17cpp, 0x10, 0x10},
        {CharSize::S10cpp, 0x80, 0x80},
        {CharSize::S10cpp, 0x100, 0x100},
        {CharSize::S10cpp, 0x4C, 0x4C},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << int(c.size) << " set 0x" << std::hex << c.given);
        HostPrinters h;
        h.RDprint1.FonteTamanhoPadrao = c.size;
        h.job.open();
        ASSERT_TRUE(h.RDprint1.ImpF(1, 1, QStringLiteral("x"), c.given, kColorNone));
        EXPECT_EQ(h.job.items().back().fontSet, c.effective);
    }
}

TEST(TRDprint, ImpUsesTheDefaultFontSet)
{
    HostPrinters h;
    h.job.open();
    // Imp takes no font set and acts like ImpF with 0: RDprint1 at 17 cpi gives 0x40, RDprint2 at
    // 10 cpi gives 0x10.
    h.RDprint1.Imp(1, 1, QStringLiteral("a"), kColorNone);
    h.RDprint2.Imp(1, 1, QStringLiteral("b"), kColorNone);
    EXPECT_EQ(h.job.items()[0].fontSet, FontSet(0x40));
    EXPECT_EQ(h.job.items()[1].fontSet, FontSet(0x10));
}

TEST(TRDprint, ColourNoneBecomesTheFontColour)
{
    struct Case {
        TColor corFonte, given;
        QColor expected;
    };
    // A TColor holds blue, green and red from high to low, so 0x000000FF is red and 0x00FF0000
    // blue. With no colour or a system colour given, CorFonte is used, and if that is a system
    // colour too, the text is black.
    const Case cases[] = {
        {kColorBlack, kColorNone, Qt::black},
        {0x000000FF, kColorNone, QColor(255, 0, 0)},          // CorFonte red
        {0x000000FF, 0x00FF0000, QColor(0, 0, 255)},          // an explicit blue stays
        {0x000000FF, TColor(0xFF000008), QColor(255, 0, 0)},  // a system colour is not a paper colour
        {TColor(0xFF000008), kColorNone, Qt::black},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.corFonte << " " << c.given);
        HostPrinters h;
        h.RDprint1.CorFonte = c.corFonte;
        h.job.open();
        ASSERT_TRUE(h.RDprint1.ImpF(1, 1, QStringLiteral("x"), 0x40, c.given));
        EXPECT_EQ(h.job.items().back().colour, c.expected);
    }
}

TEST(TRDprint, GeometryOrdinals)
{
    // The numbers themselves matter, not just the names: below, plain integers are cast to these
    // enums, so reordering the members would silently change the geometry.
    EXPECT_EQ(int(LinesPerInch::Oito), 1);
    EXPECT_EQ(int(CharSize::S10cpp), 1);
    EXPECT_EQ(int(CharSize::S17cpp), 3);
    EXPECT_EQ(int(CharSize::S20cpp), 4);

    // A printer without a job is enough here, since the geometry depends only on the printer's own
    // properties.
    TRDprint p;
    const struct {
        int ordinal;
        double cpi;
    } sizes[] = {{0, 5}, {1, 10}, {2, 12}, {3, 17}, {4, 20}};
    for (const auto &s : sizes) {
        SCOPED_TRACE(s.ordinal);
        p.FonteTamanhoPadrao = static_cast<CharSize>(s.ordinal);
        EXPECT_EQ(p.geometry().charsPerInch, s.cpi);
    }
    p.TamanhoQteLPP = static_cast<LinesPerInch>(0);
    EXPECT_EQ(p.geometry().linesPerInch, 6.0);
    p.TamanhoQteLPP = static_cast<LinesPerInch>(1);
    EXPECT_EQ(p.geometry().linesPerInch, 8.0);
}

TEST(PrintJob, TwoPrintersWriteIntoOneJob)
{
    HostPrinters h;
    h.job.open();
    h.RDprint1.ImpF(5, 10, QStringLiteral("one"), 0x40, kColorNone);
    h.RDprint2.ImpF(6, 20, QStringLiteral("two"), 0x10, kColorNone);
    // The current page belongs to the job, not to the printer. After this call RDprint1 writes on
    // page 2 as well, although it never asked for a new page.
    h.RDprint2.NovaPagina();
    h.RDprint1.ImpF(7, 30, QStringLiteral("three"), 0x40, kColorNone);

    const auto &items = h.job.items();
    ASSERT_EQ(items.size(), 3u);
    struct Expected {
        int page;
        const char *text, *printer;
        double cpi;
    };
    // Items stay in the order they were written, whichever printer wrote them, and each carries
    // its printer's name and grid.
    const Expected expected[] = {{1, "one", "RDprint1", 17}, {1, "two", "RDprint2", 10}, {2, "three", "RDprint1", 17}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].page, expected[i].page);
        EXPECT_EQ(items[i].text, QString::fromLatin1(expected[i].text));
        EXPECT_EQ(items[i].printer, QString::fromLatin1(expected[i].printer));
        EXPECT_EQ(items[i].geometry.charsPerInch, expected[i].cpi);
    }
    EXPECT_EQ(h.job.pageCount(), 2);
    EXPECT_EQ(h.job.printers().size(), 2u);
}

TEST(PrintJob, OpenStartsANewReport)
{
    HostPrinters h;
    h.job.open();
    h.RDprint1.ImpF(1, 1, QStringLiteral("old"), 0x40, kColorNone);
    h.RDprint1.NovaPagina();
    h.job.close();
    EXPECT_EQ(h.job.items().size(), 1u);     // kept for rendering after close
    // Opening again discards the old texts and pages, so whatever is to be rendered must be taken
    // before this point.
    h.job.open();
    EXPECT_TRUE(h.job.items().empty());
    EXPECT_EQ(h.job.pageCount(), 1);
}

TEST(PrintJob, LaterGeometryWritesDoNotMoveEarlierTexts)
{
    HostPrinters h;
    h.job.open();
    h.RDprint1.ImpF(1, 1, QStringLiteral("a"), 0x40, kColorNone);
    h.RDprint1.TamanhoQteLPP = LinesPerInch::Oito;
    h.RDprint1.FonteTamanhoPadrao = CharSize::S20cpp;
    h.RDprint1.TamanhoQteColunas = 155;
    // Column 150 is accepted only because the limit was raised from 136 to 155 just before. Set 0
    // is resolved with the new size as well, giving 0x80.
    h.RDprint1.ImpF(1, 150, QStringLiteral("b"), 0, kColorNone);
    ASSERT_EQ(h.job.items().size(), 2u);
    // Each item keeps the geometry that held when it was written, in the order lines, columns,
    // lines per inch, characters per inch. Without its own copy the first text would move to the
    // new grid.
    EXPECT_EQ(h.job.items()[0].geometry, (PrinterGeometry{44, 136, 6.0, 17.0}));
    EXPECT_EQ(h.job.items()[1].geometry, (PrinterGeometry{44, 155, 8.0, 20.0}));
    EXPECT_EQ(h.job.items()[1].fontSet, FontSet(0x80));
}

TEST(PrintJob, LifetimesDetachSafely)
{
    DialogRecorder dialog;
    // Held by pointer so that the job can be destroyed while a printer that refers to it still
    // exists.
    auto job = std::make_unique<PrintJob>();
    TRDprint survivor(QStringLiteral("RDprint1"), job.get());
    {
        TRDprint shortLived(QStringLiteral("RDprint2"), job.get());
        EXPECT_EQ(job->printers().size(), 2u);
    }
    EXPECT_EQ(job->printers().size(), 1u);
    // The job is open when it is destroyed, so the error below can only come from its
    // disappearance.
    job->open();
    job.reset();
    // The job's end clears the printer's pointer to it. Printing then takes the ordinary not-open
    // path instead of reaching into a destroyed job.
    EXPECT_EQ(survivor.job(), nullptr);
    EXPECT_FALSE(survivor.ImpF(1, 1, QStringLiteral("x"), 0x40, kColorNone));
    EXPECT_EQ(dialog.messages, QStringList{kErroImpNaoAberto.toString()});
}

TEST(ErrorDialog, DefaultWritesToStandardErrorAndHooksChain)
{
    QStringList seen;
    // The hook is global, and setting one returns the one it replaces. It is kept and put back at
    // the end, since this lambda refers to a local list that dies with the test.
    ErrorDialogHook previous = setErrorDialogHook([&seen](const QString &m) { seen << m; });
    showErrorDialog(QStringLiteral("one"));
    // Setting no hook brings back the default, which writes to standard error. The value returned
    // is the lambda set above, hence the check that it is not empty.
    ErrorDialogHook mine = setErrorDialogHook(nullptr);
    testing::internal::CaptureStderr();
    showErrorDialog(QStringLiteral("two"));
    const std::string err = testing::internal::GetCapturedStderr();
    setErrorDialogHook(std::move(previous));
    EXPECT_EQ(seen, QStringList{QStringLiteral("one")});
    EXPECT_TRUE(bool(mine));
    EXPECT_NE(err.find("two"), std::string::npos);
}

TEST(ErrorDialog, AThrowingHookDoesNotEscape)
{
    ErrorDialogHook previous = setErrorDialogHook([](const QString &) { throw std::runtime_error("dialog failed"); });
    testing::internal::CaptureStderr();
    // When the hook throws, the exception stops inside showErrorDialog and the message goes to
    // standard error instead, so its text is still reported.
    EXPECT_NO_THROW(showErrorDialog(QStringLiteral("lost?")));
    const std::string err = testing::internal::GetCapturedStderr();
    setErrorDialogHook(std::move(previous));
    EXPECT_NE(err.find("lost?"), std::string::npos);
}

} // namespace
} // namespace vexor::textprint
