// vexor-host search | error | screen | listing | export: the module's shared
// screens and reports, shown through the demo export and driven by the
// screen runner (ScreenScript.h).
#include "host/Command.h"
#include "host/Messages.h"
#include "host/ModuleLoader.h"
#include "host/ReportOutputs.h"
#include "host/ScreenScript.h"
#include "host/ScriptFile.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <stdexcept>

namespace vexor::host {

namespace {

// Six commands each turn their own options into an argument list for VexorDemo, whose first word
// picks the demo, and run it in one scripted host session. A handler takes the options shared by
// the commands first, then its own, and then checks that nothing unexpected is left, so a bad
// command line fails before the module is loaded. What a person would type or click in the screen
// becomes script steps placed ahead of the user's script. The exit code joins the module's result
// with the script's, and the output files are settled last, after the session has closed.
struct RunnerOptions {
    std::string dbDir;
    std::string language = "1";
    std::string script;
    bool showSql = false;
    bool controls = false;
    std::string printTo;
};

// Takes its options out of args, so the caller afterwards sees only the command's own options and
// its STATEMENT, MESSAGE or screen name.
RunnerOptions takeRunnerOptions(Args &args)
{
    RunnerOptions o;
    o.dbDir = takeOption(args, "--db", defaultDbDir());
    // Left out, the option keeps the default "1". Given, it passes through a number and back, so
    // LANGUAGE receives plain decimal text.
    if (const auto language = takeNumber(args, "--language", kSignedWhole))
        o.language = std::to_string(*language);
    o.script = takeOption(args, "--script");
    o.showSql = takeFlag(args, "--show-sql");
    o.controls = takeFlag(args, "--controls");
    o.printTo = takeOption(args, "--print-to");
    // Needs --db already taken, since the target is judged against the database folder.
    refuseUnusableOutput("--print-to", o.printTo, o.dbDir);
    return o;
}

// Loads the module over the host database, runs VexorDemo(demoArgs) under
// the runner and returns the exit code.
int runDemo(const RunnerOptions &o, const std::vector<std::string> &demoArgs, bool registerDbx,
            const std::vector<ScriptStep> &ownSteps)
{
    ScreenScript::Options so;
    // Loaded before the session opens, so a script that cannot be loaded stops the command without
    // touching the database. No extra verbs are allowed here.
    if (!o.script.empty())
        so.steps = loadScript(o.script);
    so.controls = o.controls;
    so.printTo = QString::fromStdString(o.printTo);
    // The reports' printer jobs become this PDF file for the run.
    // Every PDF of the run lands whole or not at all.
    so.dbDir = QString::fromStdString(o.dbDir);
    // Declared ahead of the session so that it outlives it; finish() runs only once the session
    // has closed.
    ReportOutputs outputs(so.printTo, so.dbDir);

    HostSession::Options options;
    options.dbDir = o.dbDir;
    options.interactiveDialogs = true;
    options.sessionParams = {
        {QStringLiteral("LANGUAGE"), QString::fromStdString(o.language)},
        {QStringLiteral("USER NAME"), QStringLiteral("DEMO")},
        {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")},
    };
    HostSession session(options);
    // A script takes the place of the person at the screen, so giving one turns interaction off
    // even where there is a display. The options must be complete here, before the runner is built
    // from them.
    so.interactive = hasDisplay() && o.script.empty();

    // The look-up over the other data-access stack names its own alias.
    std::optional<db::Database> dbx;
    // This alias opens no connection of its own: it borrows the handle of the session's
    // connection, so both stacks work on the same one.
    if (registerDbx) {
        dbx.emplace();
        dbx->setDatabaseName(QStringLiteral("DBXConnection"));
        dbx->setHandle(session.connection().Handle());
    }

    int code = 0;
    QString moduleFailure;
    {
        // The inner block ends the runner's life before the borrowed handle is dropped and the
        // session closed.
        ScreenScript runner(so);
        // Each prepend goes to the front, so the steps are walked backwards to keep their order.
        // For format, path, click, the click is prepended first and the format last, and the
        // script's own steps follow all three.
        for (auto it = ownSteps.rbegin(); it != ownSteps.rend(); ++it)
            runner.prepend(*it);
        // The pointers refer to the strings in demoArgs, which must stay unchanged during the
        // call. There is no closing null entry; the count passed along marks the end.
        std::vector<const char *> argv;
        for (const std::string &a : demoArgs)
            argv.push_back(a.c_str());
        auto demo = session.module().resolve<VexorDemoFn>("VexorDemo");
        const int result = demo(int(argv.size()), argv.data());
        // The message is copied into a QString at once, because it is needed after the session has
        // closed.
        if (result == VEXOR_FAILED)
            moduleFailure = QString::fromUtf8(session.module().resolve<VexorLastErrorFn>("VexorLastError")());
        code = session.module().exitCode(result);
        runner.settle();
        // The module's or the database's failure is the command's exit code.
        const int scriptCode = runner.finish(code != 0);
        if (code == 0)
            code = scriptCode;
        if (o.showSql)
            for (const QString &line : runner.lastStatement())
                printMessage(line, stdout);
    }
    // The handle belongs to the session's connection, so it is given up before the alias is
    // destroyed and the session closes.
    if (dbx)
        dbx->setHandle(nullptr);
    dbx.reset();
    session.close();
    // The text stays empty for every result other than VEXOR_FAILED, even when the exit code is
    // not 0.
    outputs.finish(moduleFailure);
    return code;
}

// The one STATEMENT (or MESSAGE) a command takes after its options.
std::string theStatement(const Args &args, const char *command)
{
    // Checked before the count, so a mistyped option is reported as such and not as a surplus
    // statement. A statement with blanks must arrive as one quoted argument.
    noUnknownOptions(args);
    if (args.size() != 1)
        throw UsageError(std::string(command) + " takes one STATEMENT (and the options in `vexor-host help`)");
    return args.front();
}

int search(const Args &in)
{
    Args args = in;
    const RunnerOptions o = takeRunnerOptions(args);
    std::vector<std::string> demo{"search"};
    const std::string dialog = takeOption(args, "--dialog", "5");
    if (dialog != "5" && dialog != "2" && dialog != "XE" && dialog != "1")
        throw UsageError("--dialog takes 5, 2, XE or 1");
    demo.insert(demo.end(), {"--dialog", dialog});
    // Only options actually given are forwarded. With --dialog 2 --field 3 the list becomes search
    // --dialog 2 --field 3 STATEMENT; dialog 1 accepts --result alone of these three.
    for (const char *opt : {"--result", "--field", "--operator"}) {
        const std::optional<long long> v = takeNumber(args, opt);
        if (!v)
            continue;
        if (dialog == "1" && std::string(opt) != "--result")
            throw UsageError(std::string("dialog 1 takes no ") + opt);
        demo.insert(demo.end(), {opt, std::to_string(*v)});
    }
    if (const std::optional<std::string> order = takeValue(args, "--order")) {
        if (dialog != "5" && dialog != "XE")
            throw UsageError("--order needs dialog 5 or XE");
        demo.insert(demo.end(), {"--order", *order});
    }
    if (takeFlag(args, "--single"))
        demo.push_back("--single");
    demo.push_back(theStatement(args, "search"));
    // Only dialog XE looks up through the second stack, so only it needs the borrowed alias.
    return runDemo(o, demo, dialog == "XE", {});
}

int error(const Args &in)
{
    Args args = in;
    const RunnerOptions o = takeRunnerOptions(args);
    std::vector<std::string> demo{"error"};
    if (const std::optional<long long> pending = takeNumber(args, "--pending"))
        demo.insert(demo.end(), {"--pending", std::to_string(*pending)});
    const bool copy = takeFlag(args, "--copy");
    // Two exclusive forms: with --sql no MESSAGE may remain, and without it exactly one must.
    if (const std::optional<std::string> sql = takeValue(args, "--sql")) {
        requireStatement(*sql, "--sql");
        noUnknownOptions(args);
        if (!args.empty())
            throw UsageError("error takes MESSAGE or --sql STATEMENT, not both");
        demo.insert(demo.end(), {"--sql", *sql});
    } else {
        noUnknownOptions(args);
        if (args.size() != 1)
            throw UsageError("error takes one MESSAGE or --sql STATEMENT");
        demo.push_back(args.front());
    }
    std::vector<ScriptStep> own;
    if (copy) {
        ScriptStep s;
        s.line = 0;
        s.verb = QStringLiteral("click");
        s.args = {QStringLiteral("Copiarinformaestcnicas1")};
        own.push_back(s);
    }
    return runDemo(o, demo, false, own);
}

// The default is passed on too, so the module always receives an explicit --grid.
std::string takeGrid(Args &args)
{
    const std::string grid = takeOption(args, "--grid", "plain");
    if (grid != "plain" && grid != "table" && grid != "banded")
        throw UsageError("--grid takes plain, table or banded");
    return grid;
}

int screen(const Args &in)
{
    Args args = in;
    const RunnerOptions o = takeRunnerOptions(args);
    static const std::set<std::string> kScreens = {"single", "consult", "filter5", "report"};
    // Only browse takes a grid, and it must stand before --grid. For the other screens --grid is
    // still in args, so noUnknownOptions refuses it.
    if (!args.empty() && args.front() == "browse") {
        const std::vector<std::string> demo{"screen", "browse", "--grid", takeGrid(args)};
        noUnknownOptions(args);
        if (args.size() != 1)
            throw UsageError("screen browse takes [--grid plain|table|banded]");
        return runDemo(o, demo, false, {});
    }
    noUnknownOptions(args);
    if (args.size() != 1 || !kScreens.count(args.front()))
        throw UsageError("screen takes single, consult, filter5, report or browse");
    return runDemo(o, {"screen", args.front()}, false, {});
}

int filter(const Args &in)
{
    Args args = in;
    const RunnerOptions o = takeRunnerOptions(args);
    std::vector<std::string> demo{"filter"};
    for (const std::string &c : takeOptions(args, "--criterion")) {
        // Five parts need exactly four bars, so a value cannot contain one. Parts may be empty:
        // A|B|C|D| passes, A|B|C|D does not.
        if (std::count(c.begin(), c.end(), '|') != 4)
            throw UsageError("malformed --criterion '" + c + "': CONECTOR|CAMPO|OPERADOR|VALOR1|VALOR2");
        demo.insert(demo.end(), {"--criterion", c});
    }
    const bool ok = takeFlag(args, "--ok");
    demo.push_back(theStatement(args, "filter"));
    std::vector<ScriptStep> own;
    // This click comes ahead of the script's steps, so the script starts after the button has been
    // pressed.
    if (ok) {
        ScriptStep s;
        s.verb = QStringLiteral("click");
        s.args = {QStringLiteral("B_OK")};
        own.push_back(s);
    }
    return runDemo(o, demo, false, own);
}

int listing(const Args &in)
{
    Args args = in;
    const RunnerOptions o = takeRunnerOptions(args);
    std::vector<std::string> demo{"listing", "--grid", takeGrid(args)};
    for (const char *opt : {"--title", "--widths", "--pdf"}) {
        const std::optional<std::string> v = takeValue(args, opt);
        if (!v)
            continue;
        // Only a check: the numbers are discarded and the text goes on as typed, so 10,20 reaches
        // the module as 10,20.
        if (std::string(opt) == "--widths")
            requireNumbers(opt, *v, kPositive);
        if (std::string(opt) == "--pdf")
            refuseUnusableOutput(opt, *v, o.dbDir);
        demo.insert(demo.end(), {opt, *v});
    }
    demo.push_back(theStatement(args, "listing"));
    return runDemo(o, demo, false, {});
}

// The export dialog filled as a person does: format and path typed, "&Salvar".
int exportReport(const Args &in)
{
    Args args = in;
    const RunnerOptions o = takeRunnerOptions(args);
    const std::string format = takeOption(args, "--format");
    const std::string path = takeOption(args, "--path");
    if (format.empty() || path.empty())
        throw UsageError("export needs --format TEXT and --path PATH");
    // Any format but the first (Excel, written at PATH) is a PDF at PATH.pdf.
    refuseUnusableOutput("--path", format == "Excel" ? path : path + ".pdf", o.dbDir);
    const std::string statement = theStatement(args, "export");
    // Besides the separate arguments, a step carries them joined by blanks as its text, so a path
    // containing blanks is still one argument in args.
    const auto step = [](const QString &verb, const QStringList &stepArgs) {
        ScriptStep s;
        s.verb = verb;
        s.args = stepArgs;
        s.text = stepArgs.join(QLatin1Char(' '));
        return s;
    };
    const std::vector<ScriptStep> own = {
        step(QStringLiteral("set"), {QStringLiteral("cxComboFormaExportar"), QString::fromStdString(format)}),
        step(QStringLiteral("set"), {QStringLiteral("caminho"), QString::fromStdString(path)}),
        step(QStringLiteral("click"), {QStringLiteral("B_Localiza")}),
    };
    // The module gets only the statement; format and path reach the dialog through the steps.
    return runDemo(o, {"export", statement}, false, own);
}

// A constant pointer to a literal, so it is ready before the command objects below build their
// usage texts from it.
const char *const kRunner =
    "[--db DIR] [--language N] [--script FILE] [--show-sql] [--controls] [--print-to FILE.pdf]";

// The usage text is not derived from the parsing, so a changed option must be changed in both the
// handler and here.
HostCommand kSearch("search",
                    std::string("search [--dialog 5|2|XE|1] [--result N] [--field N] [--operator N] [--single] "
                                "[--order NAME] ") + kRunner + " STATEMENT",
                    search);
HostCommand kError("error", std::string("error [--pending N] [--copy] ") + kRunner + " (MESSAGE | --sql STATEMENT)",
                   error);
HostCommand kScreen("screen",
                    std::string("screen single|consult|filter5|report|browse [--grid plain|table|banded] ") +
                        kRunner,
                    screen);
HostCommand kFilter("filter",
                    std::string("filter [--criterion \"CONECTOR|CAMPO|OPERADOR|VALOR1|VALOR2\"]... [--ok] ") + kRunner +
                        " STATEMENT",
                    filter);
HostCommand kListing("listing",
                     std::string("listing [--grid plain|table|banded] [--title TEXT] [--widths N,N,...] [--pdf OUT] ") +
                         kRunner + " STATEMENT",
                     listing);
HostCommand kExport("export", std::string("export --format TEXT --path PATH ") + kRunner + " STATEMENT", exportReport);

} // namespace

} // namespace vexor::host
