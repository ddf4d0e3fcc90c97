#include "host/Command.h"
#include "host/Messages.h"
#include "host/OutputFiles.h"
#include "platform/textprint/ErrorDialog.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace vexor::host {

namespace {
std::vector<CommandEntry> &registry()
{
    static std::vector<CommandEntry> r;
    return r;
}

// "--name", "--name=x": what an option looks like. A blank inside means a
// statement or a value ("-- comment\nSELECT ..."), not an option.
bool looksLikeOption(const std::string &arg)
{
    return arg.size() > 2 && arg.rfind("--", 0) == 0 && arg.find_first_of(" \t\r\n") == std::string::npos;
}
} // namespace

HostCommand::HostCommand(std::string name, std::string usage, std::function<int(const Args &)> run)
{
    registry().push_back({std::move(name), std::move(usage), std::move(run)});
}

const std::vector<CommandEntry> &commands()
{
    // The order the README presents them in, whatever order they registered in.
    static constexpr std::string_view kOrder[] = {"init-db", "sql",    "session", "print",  "contracts",
                                                  "search",  "error",  "screen",  "listing", "export",
                                                  "filter",  "notify", "proforma-report", "proforma"};
    static bool sorted = false;
    if (!sorted) {
        const auto rank = [](const std::string &name) {
            return std::find(std::begin(kOrder), std::end(kOrder), name) - std::begin(kOrder);
        };
        std::stable_sort(registry().begin(), registry().end(),
                         [&](const CommandEntry &a, const CommandEntry &b) { return rank(a.name) < rank(b.name); });
        sorted = true;
    }
    return registry();
}

std::optional<std::string> takeValue(Args &args, const std::string &name)
{
    const auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end())
        return std::nullopt;
    if (it + 1 == args.end() || looksLikeOption(*(it + 1)))
        throw UsageError("option " + name + " needs a value");
    std::string v = *(it + 1);
    if (v.empty())
        throw UsageError("option " + name + " needs a value, not an empty one");
    args.erase(it, it + 2);
    if (std::find(args.begin(), args.end(), name) != args.end())
        throw UsageError("option " + name + " is given twice");
    return v;
}

std::string takeOption(Args &args, const std::string &name, const std::string &def)
{
    return takeValue(args, name).value_or(def);
}

std::vector<std::string> takeOptions(Args &args, const std::string &name)
{
    std::vector<std::string> out;
    for (auto it = std::find(args.begin(), args.end(), name); it != args.end();
         it = std::find(args.begin(), args.end(), name)) {
        if (it + 1 == args.end() || looksLikeOption(*(it + 1)))
            throw UsageError("option " + name + " needs a value");
        if ((it + 1)->empty())
            throw UsageError("option " + name + " needs a value, not an empty one");
        out.push_back(*(it + 1));
        args.erase(it, it + 2);
    }
    return out;
}

bool takeFlag(Args &args, const std::string &name)
{
    const auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end())
        return false;
    args.erase(it);
    if (std::find(args.begin(), args.end(), name) != args.end())
        throw UsageError("option " + name + " is given twice");
    return true;
}

void noUnknownOptions(const Args &args)
{
    for (const std::string &a : args)
        if (looksLikeOption(a))
            throw UsageError("unknown option " + a);
}

void noMoreArguments(const Args &args)
{
    noUnknownOptions(args);
    if (!args.empty())
        throw UsageError("unexpected argument '" + args.front() + "'");
}

long long requireNumber(const std::string &option, const std::string &value, NumberRange range)
{
    try {
        return wholeNumber(QString::fromStdString(value), range);
    } catch (const BadValue &e) {
        throw UsageError(option + ": " + e.what());
    }
}

std::optional<long long> takeNumber(Args &args, const std::string &name, NumberRange range)
{
    const std::optional<std::string> v = takeValue(args, name);
    return v ? std::optional(requireNumber(name, *v, range)) : std::nullopt;
}

std::vector<long long> requireNumbers(const std::string &option, const std::string &value, NumberRange range)
{
    std::vector<long long> out;
    try {
        out = wholeNumbers(QString::fromStdString(value), range);
    } catch (const BadValue &e) {
        throw UsageError(option + ": " + e.what());
    }
    if (out.empty())
        throw UsageError(option + ": no number given");
    return out;
}

void refuseUnusableOutput(const std::string &option, const std::string &path, const std::string &dbDir)
{
    if (path.empty())
        return;
    const QString given = QString::fromStdString(path);
    int error = 0;
    const QString file = outputFile(given, &error);
    if (file.isEmpty())
        throw UsageError(option + ": " + path + ": " + std::strerror(error));
    if (isInsideFolder(file, QString::fromStdString(dbDir)))
        throw UsageError(option + ": " + file.toStdString() + " is inside the database folder; write it elsewhere");
    if (const QString what = notRegularFile(file); !what.isEmpty())
        throw UsageError(option + ": " + path + " is " + what.toStdString() + ", not a regular file");
}

void requireStatement(const std::string &statement, const std::string &option)
{
    if (QString::fromStdString(statement).trimmed().isEmpty())
        throw UsageError(option.empty() ? "the statement is empty" : option + ": the statement is empty");
}

bool hasDisplay()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && std::string(platform) == "offscreen")
        return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

std::string defaultDbDir()
{
    const char *e = std::getenv("VEXOR_DB_DIR");
    return e && *e ? e : "vexor-db";
}

namespace {

// A folder the process may create files in, named from the root: a relative
// one would put files wherever the command happens to run.
bool usableFolder(const char *path)
{
    struct stat st {};
    return path && path[0] == '/' && stat(path, &st) == 0 && S_ISDIR(st.st_mode) && access(path, W_OK | X_OK) == 0;
}

// TMPDIR that is relative or cannot be used is dropped, so that neither
// the temporary files nor the runtime folder go to the working folder or
// the root (Qt and the C library then use /tmp).
void dropUnusableTemporaryFolder()
{
    const char *tmp = std::getenv("TMPDIR");
    if (tmp && !usableFolder(tmp))
        unsetenv("TMPDIR");
}

// Without XDG_RUNTIME_DIR, Qt warns on every run and picks a folder itself.
// The host takes a folder of its own under the temporary folder instead, but
// only one that is a real folder, ours, and closed to others; anything else
// is left to Qt, whose warning then says so.
void givePrivateRuntimeFolder()
{
    const char *set = std::getenv("XDG_RUNTIME_DIR");
    if (set && *set && set[0] == '/')
        return;
    unsetenv("XDG_RUNTIME_DIR");
    const char *tmp = std::getenv("TMPDIR");
    const std::string dir =
        std::string(tmp ? tmp : "/tmp") + "/vexor-runtime-" + std::to_string(static_cast<long>(getuid()));
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return;
    if ((st.st_mode & 0777) != 0700 && chmod(dir.c_str(), 0700) != 0)
        return;
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

// The off-screen platform cannot pass a window's size hints on, raise it and
// the like, and says so for every screen; those notes of the platform's
// ("This plugin does not support ...()") are not the user's business.
QtMessageHandler g_nextHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support "))
        && QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    // Qt's notes quote names and texts from outside too.
    g_nextHandler(type, context, QString::fromStdString(printable(message.toStdString())));
}

} // namespace

} // namespace vexor::host

int main(int argc, char **argv)
{
    using namespace vexor::host;
    dropUnusableTemporaryFolder();
    givePrivateRuntimeFolder();
    g_nextHandler = qInstallMessageHandler(quietHandler);
    // The text printer's error dialog of a run without a user: a message as the rest.
    vexor::textprint::setErrorDialogHook([](const QString &message) { printMessage(message); });
    const auto usage = [](std::FILE *to) {
        std::fprintf(to, "usage: vexor-host COMMAND [options]   (vexor-host COMMAND --help for one command)\n");
        for (const auto &c : commands())
            std::fprintf(to, "  %s\n", c.usage.c_str());
    };
    const auto find = [](const std::string &name) -> const CommandEntry * {
        for (const auto &c : commands())
            if (c.name == name)
                return &c;
        return nullptr;
    };
    // A write past the file-size limit then fails with the system's reason
    // (EFBIG), which the command reports, instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc < 2) {
        usage(stderr);
        return 2;
    }
    const std::string name = argv[1];
    Args args(argv + 2, argv + argc);

    if (name == "help" || name == "--help" || name == "-h") {
        if (args.empty()) {
            usage(stdout);
            return 0;
        }
        const CommandEntry *c = args.size() == 1 ? find(args.front()) : nullptr;
        if (!c) {
            printMessage("vexor-host help: no command '" + args.front() + "'");
            usage(stderr);
            return 2;
        }
        std::printf("usage: vexor-host %s\n", c->usage.c_str());
        return 0;
    }

    const CommandEntry *c = find(name);
    if (!c) {
        printMessage("vexor-host: unknown command '" + name + "'");
        usage(stderr);
        return 2;
    }
    for (const std::string &a : args)
        if (a == "--help" || a == "-h") {
            std::printf("usage: vexor-host %s\n", c->usage.c_str());
            return 0;
        }
    try {
        return c->run(args);
    } catch (const UsageError &e) {
        printMessage("vexor-host " + name + ": " + e.what() + "\nusage: vexor-host " + c->usage);
        return 2;
    } catch (const ScriptError &e) {
        printMessage("vexor-host " + name + ": " + e.what());
        return 4;
    } catch (const std::invalid_argument &e) {
        printMessage("vexor-host " + name + ": " + e.what());
        return 2;
    } catch (const std::exception &e) {
        printMessage("vexor-host " + name + ": " + e.what());
        return 1;
    }
}
