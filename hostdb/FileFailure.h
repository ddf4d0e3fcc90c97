#pragma once
// SQLite's primary codes of a database that cannot read or write its files:
// opened read-only, an I/O error (a file-size limit included), a full disk,
// a file that cannot be opened, is damaged or is no database. A statement
// refused on its data (a constraint, a trigger's error) is none of them.
#include <sqlite3.h>

namespace vexor::hostdb {

inline bool isFileFailure(int sqliteCode)
{
    switch (sqliteCode & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
        return true;
    default:
        return false;
    }
}

} // namespace vexor::hostdb
