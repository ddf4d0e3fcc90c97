#pragma once
// Sub-commands of vexor-host. Each command lives in its own Cmd*.cpp and
// registers itself with a static HostCommand object, so adding a command
// touches no other file.
//
// One convention for all: `vexor-host help`, `vexor-host help COMMAND` and
// `vexor-host COMMAND --help` print usage on standard output and exit 0.
// A command signals bad arguments by throwing std::invalid_argument
// (UsageError when the usage line helps): main prints the message on
// standard error and exits 2. Any other exception exits 1.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexor::host {

using Args = std::vector<std::string>;

struct HostCommand {
    // run returns the process exit code; usage is one line shown by `help`.
    HostCommand(std::string name, std::string usage, std::function<int(const Args &)> run);
};

struct CommandEntry {
    std::string name;
    std::string usage;
    std::function<int(const Args &)> run;
};
const std::vector<CommandEntry> &commands();

// Bad arguments; main adds the command's usage line.
struct UsageError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Small argument helpers shared by the commands.
// Takes "--name VALUE" out of args; returns def when absent. A missing value
// (the option last, or followed by another option) throws UsageError.
std::string takeOption(Args &args, const std::string &name, const std::string &def = {});
// Takes every "--name VALUE" occurrence.
std::vector<std::string> takeOptions(Args &args, const std::string &name);
// Takes a bare "--name" flag.
bool takeFlag(Args &args, const std::string &name);
// Throws UsageError when an unknown option is left in args.
void noUnknownOptions(const Args &args);
// Throws UsageError unless args is empty (an unknown option or an extra argument).
void noMoreArguments(const Args &args);
// Throws UsageError unless value is a whole number (digits only).
void requireNumber(const std::string &option, const std::string &value);
// Whether a window can be shown: a display is set and QT_QPA_PLATFORM is not
// offscreen. Without one the screens run their script unseen.
bool hasDisplay();
// Default database folder: $VEXOR_DB_DIR, else ./vexor-db.
std::string defaultDbDir();

} // namespace vexor::host
