// vexor-host proforma: the proforma list the ERP opens (Ex_F_Proforma), on
// the host database, with the screen runner (ScreenScript.h) and its own
// steps `locate ID` (the list's MainTable located by ID_PROFORMA) and `tab N`
// (approval tab N of the list selected as a click does).
#include "host/Command.h"
#include "host/Messages.h"
#include "host/ModuleLoader.h"
#include "host/ReportOutputs.h"
#include "host/ScreenScript.h"
#include "host/ScriptFile.h"
#include "host/Values.h"

#include "hostdb/OracleDialect.h"
#include "hostdb/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/TPageControl.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QPointer>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace vexor::host {

namespace {

// The proforma lists now shown (non-modal ones stay until hidden).
std::vector<ui::Form *> visibleLists()
{
    std::vector<ui::Form *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<ui::Form *>(w); f && f->isVisible() && ui::originalClassName(f) == QLatin1String("TF_Proforma"))
            out.push_back(f);
    return out;
}

int proforma(const Args &in)
{
    Args args = in;
    const std::string dbDir = takeOption(args, "--db", defaultDbDir());
    const bool modal = takeFlag(args, "--modal");
    const std::string user = takeOption(args, "--user", "DEMO");
    const long long company = takeNumber(args, "--company").value_or(1);
    const long long offset = takeNumber(args, "--server-offset", kClockOffsetSeconds).value_or(0);
    const std::string script = takeOption(args, "--script");
    const std::string printTo = takeOption(args, "--print-to");
    const bool showSql = takeFlag(args, "--show-sql");
    const bool controls = takeFlag(args, "--controls");
    noMoreArguments(args);
    refuseUnusableOutput("--print-to", printTo, dbDir);

    ScreenScript::Options so;
    if (!script.empty())
        so.steps = loadScript(script, {QStringLiteral("locate"), QStringLiteral("tab")});
    so.interactive = hasDisplay() && script.empty();
    so.controls = controls;
    // The report screen's printer is this PDF file for the run.
    so.printTo = QString::fromStdString(printTo);
    // Every PDF of the run lands whole or not at all.
    so.dbDir = QString::fromStdString(dbDir);
    ReportOutputs outputs(so.printTo, so.dbDir);
    so.verbs[QStringLiteral("locate")] = [](ui::Form &f, const QString &id) {
        auto *table = f.findChild<db::DataSet *>(QStringLiteral("MainTable"));
        double value = 0;
        bool ok = true;
        try {
            value = decimalNumber(id);
        } catch (const BadValue &) {
            ok = false;
        }
        if (!table || !table->Active() || !ok || !table->Locate(QStringLiteral("ID_PROFORMA"), db::Variant(value)))
            throw std::runtime_error(QStringLiteral("the list shows no proforma %1").arg(id).toStdString());
    };
    so.verbs[QStringLiteral("tab")] = [](ui::Form &f, const QString &index) {
        auto *tabs = f.findChild<ui::TTabControl *>(QStringLiteral("TabControl"));
        bool ok = false;
        const int i = index.toInt(&ok);
        if (!tabs || !ok || i < 0 || i >= tabs->Tabs().size())
            throw std::runtime_error(QStringLiteral("the list has no approval tab %1").arg(index).toStdString());
        tabs->selectTab(i);
    };
    so.baseWindow = [] {
        const auto lists = visibleLists();
        return lists.empty() ? nullptr : lists.back();
    };

    HostSession::Options options;
    options.dbDir = dbDir;
    options.interactiveDialogs = true;
    options.sessionParams = {
        {QStringLiteral("LANGUAGE"), QStringLiteral("1")},
        {QStringLiteral("USER NAME"), QString::fromStdString(user)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(company)},
    };
    HostSession session(options);
    if (auto *state = hostdb::OracleDialect::session(session.connection().database())) {
        state->user = QString::fromStdString(user).toUpper();
        state->company = company;
    }
    session.setClockOffset(offset * 1000);

    int code = 0;
    {
        ScreenScript runner(so);
        auto open = session.module().resolve<VexorProformaFn>("Ex_F_Proforma");
        code = session.module().exitCode(open(nullptr, modal ? 1 : 0));
        if (!modal && code == 0)
            runner.settle(); // not modal: the lists take the steps and live until every one is hidden
        // The module's or the database's failure is the command's exit code.
        const int scriptCode = runner.finish(code != 0);
        if (code == 0)
            code = scriptCode;
        if (showSql)
            for (const QString &line : runner.lastStatement())
                printMessage(line, stdout);
    }
    session.close();
    outputs.finish();
    return code;
}

HostCommand kProforma("proforma",
                      "proforma [--db DIR] [--modal] [--user NAME] [--company N] [--server-offset SECONDS] [--script FILE] "
                      "[--show-sql] [--controls] [--print-to FILE.pdf]",
                      proforma);

} // namespace

} // namespace vexor::host
