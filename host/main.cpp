#include "host/Command.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <stdexcept>

namespace vexor::host {

namespace {
std::vector<CommandEntry> &registry()
{
    static std::vector<CommandEntry> r;
    return r;
}
} // namespace

HostCommand::HostCommand(std::string name, std::string usage, std::function<int(const Args &)> run)
{
    registry().push_back({std::move(name), std::move(usage), std::move(run)});
}

const std::vector<CommandEntry> &commands() { return registry(); }

std::string takeOption(Args &args, const std::string &name, const std::string &def)
{
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (*it == name) {
            if (it + 1 == args.end())
                throw std::runtime_error("option " + name + " needs a value");
            std::string v = *(it + 1);
            args.erase(it, it + 2);
            return v;
        }
    }
    return def;
}

std::vector<std::string> takeOptions(Args &args, const std::string &name)
{
    std::vector<std::string> out;
    for (;;) {
        const std::string none = "\x01";
        std::string v = takeOption(args, name, none);
        if (v == none)
            return out;
        out.push_back(v);
    }
}

bool takeFlag(Args &args, const std::string &name)
{
    for (auto it = args.begin(); it != args.end(); ++it)
        if (*it == name) {
            args.erase(it);
            return true;
        }
    return false;
}

std::string defaultDbDir()
{
    const char *e = std::getenv("VEXOR_DB_DIR");
    return e && *e ? e : "vexor-db";
}

} // namespace vexor::host

int main(int argc, char **argv)
{
    using namespace vexor::host;
    auto usage = [] {
        std::fprintf(stderr, "usage: vexor-host COMMAND [options]\n");
        for (const auto &c : commands())
            std::fprintf(stderr, "  %s\n", c.usage.c_str());
    };
    if (argc < 2) {
        usage();
        return 2;
    }
    std::string name = argv[1];
    Args args(argv + 2, argv + argc);
    for (const auto &c : commands()) {
        if (c.name == name) {
            try {
                return c.run(args);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "vexor-host %s: %s\n", name.c_str(), e.what());
                return 1;
            }
        }
    }
    if (name == "help" || name == "--help") {
        usage();
        return 0;
    }
    std::fprintf(stderr, "vexor-host: unknown command '%s'\n", name.c_str());
    usage();
    return 2;
}
