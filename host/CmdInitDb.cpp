// vexor-host init-db: creates the embedded host database with its demo data.
#include "host/Command.h"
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
        // What an init-db killed part-way left, first.
        hostdb::FolderSwap::removeAbandonedBuilds(folder);
        hostdb::FolderSwap::finishCutShort(folder);
    } catch (const db::Error &e) {
        std::fprintf(stderr, "vexor-host init-db: %s\n", e.what());
        return 1;
    }
    if (hostdb::HostDatabase::existsInFolder(folder) && !force) {
        std::fprintf(stderr, "vexor-host init-db: a host database already exists in %s (--force recreates it)\n",
                     dir.c_str());
        return 1;
    }
    try {
        hostdb::HostDatabase::createInFolder(folder, hostdb::HostDatabase::Content::DemoData, force);
    } catch (const db::Error &e) {
        std::fprintf(stderr, "vexor-host init-db: %s\n", e.what());
        return 1;
    }
    std::printf("Host database created in %s\n", dir.c_str());
    return 0;
}

const HostCommand kInitDb("init-db", "init-db [--db DIR] [--force]   create the demo host database in DIR", initDb);

} // namespace

} // namespace vexor::host
