#pragma once
// Sub-commands of vexor-host. Each command lives in its own Cmd*.cpp and
// registers itself with a static HostCommand object, so adding a command
// touches no other file.
//
// One convention for all: `vexor-host help`, `vexor-host help COMMAND` and
// `vexor-host COMMAND --help` print usage on standard output and exit 0.
// A command signals bad arguments by throwing std::invalid_argument
// (UsageError when the usage line helps): main prints the message on
// standard error and exits 2. A screen script that cannot be read throws
// ScriptError: exit 4. Any other exception exits 1.
//
// Arguments: every option at most once (those that take a list of
// occurrences aside), never with an empty value; numbers within the
// ranges of Values.h, which screen files share.
#include "host/Values.h"

#include <functional>
#include <optional>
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

// A screen script's step that cannot be read (exit 4, as a step that cannot run).
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Small argument helpers shared by the commands; each refusal is a UsageError.
// Takes "--name VALUE" out of args; nullopt when absent. A missing value
// (the option last, or followed by another option), an empty one and a
// second "--name" are refused.
std::optional<std::string> takeValue(Args &args, const std::string &name);
// takeValue, def when absent.
std::string takeOption(Args &args, const std::string &name, const std::string &def = {});
// Takes every "--name VALUE" occurrence, none empty.
std::vector<std::string> takeOptions(Args &args, const std::string &name);
// Takes a bare "--name" flag, refused twice.
bool takeFlag(Args &args, const std::string &name);
// Throws UsageError when an unknown option is left in args.
void noUnknownOptions(const Args &args);
// Throws UsageError unless args is empty (an unknown option or an extra argument).
void noMoreArguments(const Args &args);
// The value as a whole number within range, else UsageError naming the option.
long long requireNumber(const std::string &option, const std::string &value, NumberRange range = kWhole);
// takeValue then requireNumber; nullopt when absent.
std::optional<long long> takeNumber(Args &args, const std::string &name, NumberRange range = kWhole);
// Whole numbers separated by commas, at least one, each within range.
std::vector<long long> requireNumbers(const std::string &option, const std::string &value, NumberRange range = kWhole);
// Refuses (UsageError naming option) an output path whose links loop, that
// lies inside the database folder dbDir (links and ".." followed: a report
// written there would replace the database's own files), or that names
// something other than a regular file (a device, FIFO, socket or folder is
// never replaced).
void refuseUnusableOutput(const std::string &option, const std::string &path, const std::string &dbDir);
// What a command says when DIR holds no host database: how to make one, and
// that --db (or VEXOR_DB_DIR) names another folder.
inline std::string noDatabaseMessage(const std::string &dbDir)
{
    return "No host database in " + dbDir + ": make one with 'vexor-host init-db --db " + dbDir +
           "' (or scripts/demo), or point --db (or VEXOR_DB_DIR) at the folder that holds one";
}
// Throws UsageError when an SQL statement is blank (whitespace only);
// option, when given, names where it came from.
void requireStatement(const std::string &statement, const std::string &option = {});
// Whether a window can be shown: a display is set and QT_QPA_PLATFORM is not
// offscreen. Without one the screens run their script unseen.
bool hasDisplay();
// Default database folder: $VEXOR_DB_DIR, else ./vexor-db.
std::string defaultDbDir();

} // namespace vexor::host
