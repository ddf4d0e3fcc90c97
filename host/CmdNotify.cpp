// vexor-host notify | proforma-report: the notification composer and the
// proforma report screen, shown through the demo export and driven by the
// screen runner (ScreenScript.h).
#include "host/Command.h"
#include "host/Messages.h"
#include "host/ModuleLoader.h"
#include "host/ReportOutputs.h"
#include "host/ScreenScript.h"
#include "host/ScriptFile.h"


#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace vexor::host {

namespace {

// Loads the module over the host database and runs VexorDemo(demoArgs)
// under the screen runner; the exit code.
int runUnderScript(Args &args, const std::vector<std::string> &demoArgs)
{
    // The caller must have taken its own options from args already: what is left after the shared
    // ones below is refused by noMoreArguments.
    const std::string dbDir = takeOption(args, "--db", defaultDbDir());
    const std::string script = takeOption(args, "--script");
    const std::string printTo = takeOption(args, "--print-to");
    const bool showSql = takeFlag(args, "--show-sql");
    const bool controls = takeFlag(args, "--controls");
    noMoreArguments(args);
    // Checked before the script is read and the session opened, so an unusable output path stops
    // the command early.
    refuseUnusableOutput("--print-to", printTo, dbDir);

    ScreenScript::Options so;
    if (!script.empty())
        so.steps = loadScript(script);
    so.printTo = QString::fromStdString(printTo);
    so.controls = controls;
    // Every PDF of the run lands whole or not at all.
    so.dbDir = QString::fromStdString(dbDir);
    ReportOutputs outputs(so.printTo, so.dbDir);

    HostSession::Options options;
    options.dbDir = dbDir;
    options.interactiveDialogs = true;
    options.sessionParams = {
        {QStringLiteral("LANGUAGE"), QStringLiteral("1")},
        {QStringLiteral("USER NAME"), QStringLiteral("DEMO")},
        {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")},
    };
    HostSession session(options);
    // Interactive only with a display and no script; a given script turns it off even where a
    // display exists.
    so.interactive = hasDisplay() && script.empty();

    int code = 0;
    {
        // The inner scope destroys the runner before the session is closed.
        ScreenScript runner(so);
        // These pointers refer to the strings in demoArgs, which outlive the call. The array has
        // no closing null; its length goes along as the count.
        std::vector<const char *> argv;
        for (const std::string &a : demoArgs)
            argv.push_back(a.c_str());
        auto demo = session.module().resolve<VexorDemoFn>("VexorDemo");
        code = session.module().exitCode(demo(int(argv.size()), argv.data()));
        // The module's or the database's failure is the command's exit code.
        if (const int scriptCode = runner.finish(code != 0); code == 0)
            code = scriptCode;
        if (showSql)
            for (const QString &line : runner.lastStatement())
                printMessage(line, stdout);
    }
    session.close();
    // Comes last, after the session has closed, and also runs for a nonzero code; only an
    // exception skips it.
    outputs.finish();
    return code;
}

int notify(const Args &in)
{
    Args args = in;
    std::vector<std::string> demo{"notify"};
    for (const char *opt : {"--process", "--company"}) {
        // Only a missing option is refused here; a given 0 is a value and is passed on.
        const std::optional<long long> v = takeNumber(args, opt);
        if (!v)
            throw UsageError(std::string("notify needs ") + opt + " N");
        demo.insert(demo.end(), {opt, std::to_string(*v)});
    }
    const std::string table = takeOption(args, "--table");
    const std::string entities = takeOption(args, "--entities");
    if (table.empty() || entities.empty())
        throw UsageError("notify needs --table NAME and --entities ID,...");
    // Checks the list only; the text itself is forwarded as typed.
    requireNumbers("--entities", entities);
    demo.insert(demo.end(), {"--table", table, "--entities", entities});
    for (const std::string &file : takeOptions(args, "--attach")) {
        const QFileInfo info(QString::fromStdString(file));
        // Checked before the module is loaded. A directory is reported as not a regular file, a
        // missing path as no such file.
        if (!info.isFile())
            throw UsageError("--attach: " + file + (info.exists() ? " is not a regular file" : ": no such file"));
        demo.insert(demo.end(), {"--attach", file});
    }
    // By now args should hold only the shared options; anything else is refused there.
    return runUnderScript(args, demo);
}

int proformaReport(const Args &in)
{
    Args args = in;
    const std::string number = takeOption(args, "--number");
    if (number.empty())
        throw UsageError("proforma-report needs --number TEXT");
    std::vector<std::string> demo{"proforma-report", "--number", number};
    const std::string layout = takeOption(args, "--layout");
    // Without the option nothing is forwarded, so the demo export sees no layout argument at all,
    // which differs from passing "0".
    if (!layout.empty()) {
        if (layout != "0" && layout != "1")
            throw UsageError("--layout takes 0 or 1");
        demo.insert(demo.end(), {"--layout", layout});
    }
    return runUnderScript(args, demo);
}

const HostCommand kNotify("notify",
                          "notify [--db DIR] --process N --company N --table NAME --entities ID,... [--attach FILE]... "
                          "[--script FILE] [--show-sql] [--controls] [--print-to FILE.pdf]",
                          notify);
const HostCommand kProformaReport("proforma-report",
                                  "proforma-report [--db DIR] --number TEXT [--layout 0|1] [--script FILE] "
                                  "[--show-sql] [--controls] [--print-to FILE.pdf]",
                                  proformaReport);

} // namespace

} // namespace vexor::host
