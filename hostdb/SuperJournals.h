#pragma once
// The super-journals of a folder database's commits. A commit that writes
// several schema files first writes HOST.db-mj... beside HOST.db, listing
// their rollback journals; each journal then names it, by its absolute path,
// in a record at its end; deleting it is the commit point. SQLite rolls a hot
// journal back only while the super-journal it names exists, and takes it
// for committed otherwise.
//
// Errors are db::Error naming the journal.
#include <QString>

struct sqlite3;

namespace vexor::hostdb {

// The super-journal a rollback journal names at its end; empty when it names
// none or cannot be read.
QString superJournalNamedBy(const QString &journal);

// Run before SQLite opens the folder's files. A journal that names a
// super-journal outside the folder was cut short in a commit before the
// folder was moved or copied; left to SQLite it would be taken for committed
// while the files it rolls back with would not. When the folder holds that
// super-journal under its own name the commit never reached its end: each
// such journal loses its record and is rolled back on its own. When neither
// the folder nor the named path holds it, the commit had ended, as SQLite
// takes it. Otherwise (only the old path holds it, or the folder's one is
// another commit's) it refuses, naming the journal and how to finish.
void settleMovedJournals(const QString &folder);

// Removes the folder's super-journals that none of its hot journals names
// (left by a commit that failed, or was killed before its journals named it
// and were synced). Only while the caller holds the write lock of every
// file: a commit in progress writes its super-journal before its journals
// name it, and a journal is hot once synced.
void removeUnnamedSuperJournals(const QString &folder);

// Makes every commit of the connection that holds the write lock of each of
// its files remove the folder's unnamed super-journals first.
void removeUnnamedSuperJournalsAtCommit(sqlite3 *db);

} // namespace vexor::hostdb
