// vexor-host session [--db DIR] [--language N]: hands the host's connection
// to the module the way the ERP does and shows what the module took over.
#include "host/Command.h"
#include "host/ModuleLoader.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/LangDispatcher.h"

#include "platform/db/Field.h"

#include <QObject>

#include <algorithm>

#include <cstdio>
#include <stdexcept>

namespace vexor::host {

namespace {

// The module's language dispatcher, reached through the shared application object.
const ui::LangDispatcher *moduleLanguage()
{
    // The first owned object with this name decides: if it has no dispatcher under that name the
    // result is nullptr, just as when no object matches, and run turns both into an error.
    for (QObject *o : ui::Application::instance().owned())
        if (o->objectName() == QLatin1String("DataModule_Library"))
            return o->findChild<ui::LangDispatcher *>(QStringLiteral("siLangDispatcher_Main"));
    return nullptr;
}

int leftoverRows(db::Connection &c)
{
    db::Query q;
    q.setConnection(&c);
    // In this pattern only % is a wildcard. The asterisks are literal, so the count covers names
    // that begin with *BDE*, the prefix HostSession puts on its rows.
    q.SQL.Add(QStringLiteral("SELECT COUNT(*) N FROM VEXOR.VEXOR_SESSION WHERE NAME LIKE '*BDE*%'"));
    q.Open();
    return q.Fields[0]->AsInteger();
}

int run(const Args &argsIn)
{
    Args args = argsIn;
    const std::string dir = takeOption(args, "--db", defaultDbDir());
    const long long language = takeNumber(args, "--language", kSignedWhole).value_or(1);
    // The options have been taken out of the copy by now, so anything left is refused before a
    // database is opened or the module loaded.
    noMoreArguments(args);

    HostSession::Options options;
    options.dbDir = dir;
    options.sessionParams = {
        {QStringLiteral("LANGUAGE"), QString::number(language)},
        {QStringLiteral("USER NAME"), QStringLiteral("DEMO")},
        {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")},
    };
    // DBSync has already been called when the constructor returns, so the lookups below see the
    // state after the hand-over.
    HostSession session(options);

    const db::Database *alias = db::Session::instance().findDatabase(QStringLiteral("Data_Base"));
    if (!alias)
        throw std::runtime_error("the module has no Data_Base alias");
    std::printf("module parameters (%d):\n", alias->Params.Count());
    for (const QString &line : alias->Params.items())
        std::printf("  %s\n", line.toUtf8().constData());
    const ui::LangDispatcher *lang = moduleLanguage();
    if (!lang)
        throw std::runtime_error("the module has no language dispatcher");
    const int active = lang->ActiveLanguage();
    // Languages count from 1 and the table from 0. The clamp keeps the index inside the table: an
    // active value of 0 is printed as 0, but with the first name.
    std::printf("active language: %d (%s)\n", active,
                std::string(ui::kLanguageNames[std::clamp(active, 1, ui::kLanguageCount) - 1]).c_str());
    std::printf("attached to the host connection: %s\n",
                alias->Handle() == session.connection().Handle() ? "yes" : "no");
    // This has to come before close(), after which connection() throws.
    std::printf("session rows left: %d\n", leftoverRows(session.connection()));

    // An explicit close lets a LibExit error leave the command as an exception, where the
    // destructor would only print it. moduleUnloaded() also needs it, being false while the module
    // is held.
    session.close();
    std::printf(session.moduleUnloaded() ? "LibExit done, module unloaded\n"
                                         : "LibExit done, but the module is still mapped in the process\n");
    return 0;
}

const HostCommand kSession("session",
                           "session [--db DIR] [--language N]   hand the connection to the module (DBSync) and "
                           "show the parameters and language it took over",
                           run);

} // namespace

} // namespace vexor::host
