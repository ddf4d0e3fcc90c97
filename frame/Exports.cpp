#include "frame/Exports.h"

#include "frame/DataModule_Library.h"
#include "frame/U_Vexor.h"
#include "frame/screens/TF_Erro.h"
#include "frame/screens/TF_PesquisaGlobal.h"
#include "frame/screens/TF_PesquisaGlobal2.h"
#include "frame/screens/TF_PesquisaGlobal5.h"
#include "frame/screens/TF_PesquisaGlobalXE.h"
#include "platform/db/Database.h"
#include "platform/db/DateSerial.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Form.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/SysUtils.h"

#include <QPointer>

#include <stdexcept>

#include <array>
#include <string>

namespace vexor::frame {

namespace {

// --- the load-time globals -----------------------------------------------------------

template <class T, T **Global>
QObject *make()
{
    return ui::Application::instance().CreateForm(*Global);
}

template <class T, T **Global>
void release()
{
    ui::FreeAndNil(*Global);
}

template <class T, T **Global>
void forget()
{
    *Global = nullptr;
}

struct GlobalSlot {
    const char *name;
    // All nullptr while the slot's unit is not in the module yet.
    QObject *(*create)();
    void (*free)();    // the global to nil, then its object freed
    void (*forget)();  // the global to nil only (its object is gone)
};

// Creation order is release order.
constexpr std::array<GlobalSlot, 6> kGlobals{{
    {"F_PesquisaGlobal", &make<TF_PesquisaGlobal, &F_PesquisaGlobal>, &release<TF_PesquisaGlobal, &F_PesquisaGlobal>,
     &forget<TF_PesquisaGlobal, &F_PesquisaGlobal>},
    {"F_PesquisaGlobal2", &make<TF_PesquisaGlobal2, &F_PesquisaGlobal2>,
     &release<TF_PesquisaGlobal2, &F_PesquisaGlobal2>, &forget<TF_PesquisaGlobal2, &F_PesquisaGlobal2>},
    {"F_PesquisaGlobal5", &make<TF_PesquisaGlobal5, &F_PesquisaGlobal5>,
     &release<TF_PesquisaGlobal5, &F_PesquisaGlobal5>, &forget<TF_PesquisaGlobal5, &F_PesquisaGlobal5>},
    {"F_PesquisaGlobalXE", &make<TF_PesquisaGlobalXE, &F_PesquisaGlobalXE>,
     &release<TF_PesquisaGlobalXE, &F_PesquisaGlobalXE>, &forget<TF_PesquisaGlobalXE, &F_PesquisaGlobalXE>},
    {"F_Erro", &make<TF_Erro, &F_Erro>, &release<TF_Erro, &F_Erro>, &forget<TF_Erro, &F_Erro>},
    {"DataModule_Library", &make<TDataModule_Library, &DataModule_Library>,
     &release<TDataModule_Library, &DataModule_Library>, &forget<TDataModule_Library, &DataModule_Library>},
}};

// What InicializaModulo made, watched: the QApplication frees the owned
// objects when it goes, and the globals must not be trusted after that.
std::array<QPointer<QObject>, kGlobals.size()> g_made;
bool g_loaded = false;
bool g_everLoaded = false;

// The handler DBSync installs: the error screen's Translate once its unit is in.
std::function<void(QObject *, const std::exception &)> moduleExceptionHandler()
{
    return [](QObject *sender, const std::exception &e) {
        if (!F_Erro) // unloaded meanwhile: the plain report
            throw std::runtime_error(e.what());
        F_Erro->Translate(sender, e);
    };
}
bool g_handlerInstalled = false;

void releaseGlobals()
{
    for (std::size_t i = 0; i < kGlobals.size(); ++i) {
        if (kGlobals[i].free && g_made[i])
            kGlobals[i].free();
        g_made[i] = nullptr;
    }
}

// Forgets globals whose objects went with the QApplication (never frees them again).
void forgetGlobals()
{
    for (std::size_t i = 0; i < kGlobals.size(); ++i) {
        if (kGlobals[i].forget)
            kGlobals[i].forget();
        g_made[i] = nullptr;
    }
}

// Loads at dlopen when the host's QApplication exists; otherwise the first
// export does (ensureModuleLoaded).
struct LoadAtDlopen {
    LoadAtDlopen()
    {
        ui::Application::instance().WhenReady(
            [] {
                try {
                    // Only the first load: after LibExit the next export loads again.
                    if (!g_everLoaded)
                        InicializaModulo();
                } catch (...) {
                    // The first export tries again and reports the error to the host.
                }
            },
            this);
    }
    ~LoadAtDlopen()
    {
        // The module's code is about to go: nothing of it may stay with the
        // shared application object, whether LibExit ran or not (proforma
        // lists left open, the exception handler, a load not run yet).
        ui::Application &app = ui::Application::instance();
        app.DropPending(this);
        releaseModule();
        if (g_handlerInstalled) {
            app.OnException = nullptr;
            g_handlerInstalled = false;
        }
        if (!app.owned().empty())
            app.FreeOwned();
    }
};
LoadAtDlopen g_loadAtDlopen;

qint64 wallClockMSecs(const QDateTime &dt)
{
    // Compared as the original compares TDateTime values: wall-clock against
    // wall-clock, whatever the time zones and summer time say.
    return db::wallClock(dt).toMSecsSinceEpoch();
}

} // namespace

// --- load and unload -----------------------------------------------------------------------

bool moduleLoaded()
{
    if (!g_loaded)
        return false;
    for (std::size_t i = 0; i < kGlobals.size(); ++i) {
        if (kGlobals[i].create && !g_made[i]) {
            forgetGlobals();
            g_loaded = false;
            if (g_handlerInstalled) { // its screen is gone with the rest
                ui::Application::instance().OnException = nullptr;
                g_handlerInstalled = false;
            }
            return false;
        }
    }
    return true;
}

void InicializaModulo()
{
    if (moduleLoaded())
        throw db::Error(QStringLiteral("O módulo já está carregado"));
    // The grid components need no deferred start-up here.
    try {
        for (std::size_t i = 0; i < kGlobals.size(); ++i)
            if (kGlobals[i].create)
                g_made[i] = kGlobals[i].create();
    } catch (...) {
        releaseGlobals();
        throw;
    }
    // A copy of its own: a literal's text stays in the module's memory,
    // which goes at unload while the shared settings stay.
    ui::FormatSettings().ShortDateFormat = QString::fromLatin1("dd/mm/yyyy");
    ui::FormatSettings().DateSeparator = QLatin1Char('/');
    // Values the data layer turns into text follow the module's settings too.
    ui::installDbTextFormats();
    g_loaded = true;
    g_everLoaded = true;
}

void ensureModuleLoaded()
{
    ui::Application::instance().EnsureReady();
    if (!moduleLoaded())
        InicializaModulo();
}

void releaseModule()
{
    if (!moduleLoaded())
        return;
    g_loaded = false;
    releaseGlobals();
    if (g_handlerInstalled) {
        ui::Application::instance().OnException = nullptr;
        g_handlerInstalled = false;
    }
    // The grid components need no deferred finalization here.
}

// --- DBSync ------------------------------------------------------------------------------------

QString ParametrosSessaoBDE()
{
    db::Query q;
    q.setDatabaseName(QStringLiteral("data_base"));
    q.SQL.Add(QStringLiteral("select * from vexor.vexor_session where name like '*BDE*%' order by n_value"));
    q.Open();
    QString linhas;
    while (!q.Eof()) {
        QString nome = q.FieldByName(QStringLiteral("name"))->AsString();
        nome.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        linhas += nome + QLatin1Char('=') + q.FieldByName(QStringLiteral("c_value"))->AsString() +
                  QStringLiteral("\r\n");
        q.Next();
    }
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("delete vexor.vexor_session where name like '*BDE*%'"));
    q.ExecSQL();
    return linhas;
}

void syncDatabase(void *handle)
{
    ui::Application &app = ui::Application::instance();
    app.CreateHandle();
    if (auto handler = moduleExceptionHandler()) {
        app.OnException = std::move(handler);
        g_handlerInstalled = true;
    }
    db::Database &banco = *DataModule_Library->Database1;
    banco.Close();
    if (!handle) // no handle would make the alias open a connection of its own
        throw db::Error(QStringLiteral("Invalid database handle"));
    banco.setHandle(handle);
    const QString parametros = ParametrosSessaoBDE();
    banco.setHandle(nullptr);
    banco.Params.setText(parametros);
    banco.setHandle(handle);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(
        ui::LangDispatcher::languageFromText(banco.Params.Values(QStringLiteral("LANGUAGE"))));
}

// --- proforma ------------------------------------------------------------------------------------

ProformaClocks &proformaClocks()
{
    static ProformaClocks clocks;
    return clocks;
}

void ExibeProforma(ui::Form *Tela, bool Modal, const std::function<void()> &Liberada)
{
    if (!Tela)
        throw db::Error(QStringLiteral("ExibeProforma: nenhuma tela para mostrar"));
    const auto libera = [&] {
        if (Liberada)
            Liberada();
        ui::Free(Tela);
    };
    const ProformaClocks &clocks = proformaClocks();
    QDateTime servidor, local;
    try {
        servidor = clocks.server ? clocks.server() : DataHoraServidor();
        local = clocks.local ? clocks.local() : db::wallClockNow();
    } catch (...) {
        // No screen is left behind, hidden or not, when the server cannot be asked.
        libera();
        throw;
    }
    if (!Modal) {
        Tela->Show();
        return;
    }
    constexpr qint64 kTresHoras = 3 * 60 * 60 * 1000; // 0.125 day
    const qint64 s = wallClockMSecs(servidor);
    const qint64 l = wallClockMSecs(local);
    try {
        if (s - kTresHoras > l || l > s + kTresHoras)
            ui::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                           ui::mtWarning, ui::mbOK);
        else
            Tela->ShowModal();
    } catch (...) {
        libera();
        throw;
    }
    libera();
}

// --- the print exports' common step -----------------------------------------------------

void runPrintExport(const char *exportName, void *screenVariable, void (*print)(void *screenVariable))
{
    if (!screenVariable || !*static_cast<void **>(screenVariable))
        throw db::Error(QStringLiteral("%1: a tela do host não foi informada").arg(QString::fromLatin1(exportName)));
    print(screenVariable);
}

} // namespace vexor::frame
