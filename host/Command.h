#pragma once
// Sub-commands of vexor-host. Each command lives in its own Cmd*.cpp and
// registers itself with a static HostCommand object, so adding a command
// touches no other file.
#include <functional>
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

// Small argument helpers shared by the commands.
// Takes "--name VALUE" out of args; returns def when absent. Throws on a missing value.
std::string takeOption(Args &args, const std::string &name, const std::string &def = {});
// Takes every "--name VALUE" occurrence.
std::vector<std::string> takeOptions(Args &args, const std::string &name);
// Takes a bare "--name" flag.
bool takeFlag(Args &args, const std::string &name);
// Default database folder: $VEXOR_DB_DIR, else ./vexor-db.
std::string defaultDbDir();

} // namespace vexor::host
