// The C border: every export turns what its body raised into a result code
// and a last-error text; print exports refuse a missing screen variable.
#include "ModuleTestSupport.h"

#include "frame/Exports.h"
#include "module/Exports.h"
#include "module/ModuleApi.h"
#include "module/PrintExports.h"
#include "platform/db/Error.h"

#include <stdexcept>
#include <string>

namespace fake {

// A stand-in host screen and print procedure, turned into an export by the
// same generator as the module's print exports.
struct TF_TelaHost {
    // Goes up only when a print runs to its end; the two flags below make the procedure throw
    // before it gets there.
    int paginas = 0;
    bool nadaParaImprimir = false;
    bool erro = false;
};
// Holds the address of the host's screen variable, not that of the screen. Tests set it to null
// before a call, so a null afterwards means the procedure was not entered.
void *recebida = nullptr;
// The parameter is a reference to a pointer, as the host passes the address of its variable and a
// print procedure works on that very variable.
void ImprimeTeste(TF_TelaHost *&F)
{
    // Recorded before either throw, so that even a failing run leaves proof that it was entered.
    recebida = &F;
    if (F->nadaParaImprimir)
        throw vexor::Abort();
    if (F->erro)
        throw vexor::db::Error(QStringLiteral("ORA-00942: table or view does not exist"));
    ++F->paginas;
}

} // namespace fake

// One list expanded twice: here into the export function, further down into a table row. Name,
// procedure and screen type are thus written once and cannot drift apart.
#define TEST_PRINT_EXPORTS(X) X(ex_impressao_teste, fake::ImprimeTeste, fake::TF_TelaHost)
extern "C" {
TEST_PRINT_EXPORTS(VEXOR_PRINT_EXPORT_FUNCTION)
}

using namespace vexor;

namespace {

TEST(ExportWrapper, TurnsExceptionsIntoResultsAndTexts)
{
    // When an error has both a message and a detail, the text joins them with a colon and a blank.
    // A silent abort has its own result code and leaves the text empty, so the host can tell it
    // from a failure.
    const struct {
        const char *what;
        std::function<void()> body;
        int result;
        const char *text;
    } cases[] = {
        {"ran through", [] {}, VEXOR_OK, ""},
        {"database error", [] { throw db::Error(QStringLiteral("Tabela não existe"), QStringLiteral("ORA-00942")); },
         VEXOR_FAILED, "Tabela não existe: ORA-00942"},
        {"silent abort", [] { throw vexor::Abort(); }, VEXOR_ABORTED, ""},
        {"other exception", [] { throw std::runtime_error("outro"); }, VEXOR_FAILED, "outro"},
        {"not an exception", [] { throw 42; }, VEXOR_FAILED, "Erro desconhecido no módulo"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A text left by an earlier failure must not survive the next call.
        module::runExport([] { throw db::Error(QStringLiteral("anterior")); });
        EXPECT_EQ(module::runExport(c.body), c.result);
        EXPECT_EQ(std::string(VexorLastError()), std::string(c.text));
    }
}

TEST(ExportWrapper, APrintExportHandsTheHostsVariableOnUnchanged)
{
    fake::TF_TelaHost screen;
    fake::TF_TelaHost *F_CertificadoInspecao = &screen;
    // The global keeps its value between tests, so it is cleared before it serves as evidence.
    fake::recebida = nullptr;
    EXPECT_EQ(ex_impressao_teste(&F_CertificadoInspecao), VEXOR_OK) << VexorLastError();
    EXPECT_EQ(fake::recebida, &F_CertificadoInspecao) << "the variable, not the screen";
    EXPECT_EQ(screen.paginas, 1);

    // The two refusals differ: one call passes no address at all, the other a valid address whose
    // pointer is null. Both must be caught before the procedure, which dereferences F at once.
    fake::TF_TelaHost *empty = nullptr;
    const struct {
        const char *what;
        void *variable;
    } refused[] = {{"no variable", nullptr}, {"a variable holding no screen", &empty}};
    for (const auto &r : refused) {
        SCOPED_TRACE(r.what);
        fake::recebida = nullptr;
        EXPECT_EQ(ex_impressao_teste(r.variable), VEXOR_FAILED);
        EXPECT_EQ(fake::recebida, nullptr);
        // The refusal names the export, so a host with many print exports can see which call was
        // wrong.
        EXPECT_NE(std::string(VexorLastError()).find("ex_impressao_teste"), std::string::npos) << VexorLastError();
    }

    // The row macro turns its arguments into text as written, so the namespace qualifier is part
    // of the expected strings.
    constexpr vexor::module::PrintExport rows[] = {TEST_PRINT_EXPORTS(VEXOR_PRINT_EXPORT_ROW)};
    EXPECT_STREQ(rows[0].exportName, "ex_impressao_teste");
    EXPECT_STREQ(rows[0].procedure, "fake::ImprimeTeste");
    EXPECT_STREQ(rows[0].hostScreen, "fake::TF_TelaHost");
}

TEST(ExportWrapper, APrintProceduresSilentAbortAndErrorsReachTheHost)
{
    fake::TF_TelaHost screen;
    fake::TF_TelaHost *F_CertificadoInspecao = &screen;
    screen.nadaParaImprimir = true;
    EXPECT_EQ(ex_impressao_teste(&F_CertificadoInspecao), VEXOR_ABORTED);
    EXPECT_EQ(std::string(VexorLastError()), "");
    // Has to be cleared before erro is set: the procedure tests nadaParaImprimir first and would
    // abort again without reaching the error.
    screen.nadaParaImprimir = false;
    screen.erro = true;
    EXPECT_EQ(ex_impressao_teste(&F_CertificadoInspecao), VEXOR_FAILED);
    EXPECT_NE(std::string(VexorLastError()).find("ORA-00942"), std::string::npos) << VexorLastError();
}

} // namespace
