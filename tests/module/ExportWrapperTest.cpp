// The C border: every export turns what its body raised into a result code
// and a last-error text; print exports refuse a missing screen variable.
#include "ModuleTestSupport.h"

#include "frame/Exports.h"
#include "frame/ModuleApi.h"
#include "platform/db/Error.h"

#include <stdexcept>
#include <string>

using namespace vexor;

namespace {

TEST(ExportWrapper, TurnsExceptionsIntoResultsAndTexts)
{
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
        frame::RunExport([] { throw db::Error(QStringLiteral("anterior")); });
        EXPECT_EQ(frame::RunExport(c.body), c.result);
        EXPECT_EQ(std::string(VexorLastError()), std::string(c.text));
    }
}

TEST(ExportWrapper, APrintExportHandsTheHostsVariableOnUnchanged)
{
    static void *received = nullptr;
    received = nullptr;
    const auto procedure = [](void *variable) { received = variable; };

    int screen = 0;
    int *F_CertificadoInspecao = &screen;
    EXPECT_EQ(frame::RunExport([&] { frame::RunPrintExport("ex_teste", &F_CertificadoInspecao, procedure); }),
              VEXOR_OK);
    EXPECT_EQ(received, static_cast<void *>(&F_CertificadoInspecao));

    int *empty = nullptr;
    const struct {
        const char *what;
        void *variable;
    } refused[] = {{"no variable", nullptr}, {"a variable holding no screen", &empty}};
    for (const auto &r : refused) {
        SCOPED_TRACE(r.what);
        received = nullptr;
        EXPECT_EQ(frame::RunExport([&] { frame::RunPrintExport("ex_teste", r.variable, procedure); }), VEXOR_FAILED);
        EXPECT_EQ(received, nullptr);
        EXPECT_NE(std::string(VexorLastError()).find("ex_teste"), std::string::npos) << VexorLastError();
    }
}

TEST(ExportWrapper, APrintProceduresSilentAbortReachesTheHostAsAborted)
{
    int screen = 0;
    int *variable = &screen;
    EXPECT_EQ(frame::RunExport([&] {
                  frame::RunPrintExport("ex_teste", &variable, [](void *) { throw vexor::Abort(); });
              }),
              VEXOR_ABORTED);
    EXPECT_EQ(std::string(VexorLastError()), "");
}

} // namespace
