// vexor-host init-db: creates the embedded host database with its demo data.
#include "host/Command.h"
#include "host/Messages.h"
#include "hostdb/FolderSwap.h"
#include "hostdb/HostDatabase.h"
#include "platform/db/Error.h"

#include <cstdio>

namespace vexor::host {

namespace {

int initDb(const Args &arguments)
{
    Args args = arguments;
    const std::string dir = takeOption(args, "--db", defaultDbDir());
    const bool force = takeFlag(args, "--force");
    noMoreArguments(args);
    const QString folder = QString::fromStdString(dir);
    try {
        if (hostdb::HostDatabase::existsInFolder(folder) && !force) {
            // A refused init-db still clears the build folders a killed one left
            // (one that goes on does so itself, and finishes a swap cut short).
            hostdb::FolderSwap::removeAbandonedBuilds(folder);
            printMessage("vexor-host init-db: a host database already exists in " + dir + " (--force recreates it)");
            return 1;
        }
        hostdb::HostDatabase::createInFolder(folder, hostdb::HostDatabase::Content::DemoData, force);
    } catch (const db::Error &e) {
        printMessage(std::string("vexor-host init-db: ") + e.what());
        return 1;
    }
    printMessage("Host database created in " + dir, stdout);
    return 0;
}

const HostCommand kInitDb("init-db", "init-db [--db DIR] [--force]   create the demo host database in DIR", initDb);

} // namespace

} // namespace vexor::host
