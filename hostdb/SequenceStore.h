#pragma once
// The host database's sequences, kept as rows of a table of their own
// (SEQUENCES.db beside the schema files, or a shared in-memory database).
// Oracle never gives a sequence value back when a transaction rolls back, so
// the store writes through a connection of its own that commits each value
// at once, whatever transaction the session that asked for it has open.
// Each value is taken under the store file's write lock, so every process
// and connection that asks gets a value of its own.
//
// Errors are OracleError ("ORA-02289: sequence does not exist"; past its
// limit, or past the 64-bit range, "ORA-08004: sequence X.NEXTVAL exceeds
// MAXVALUE and cannot be instantiated"). A store that cannot open or make its
// table stays closed and tries again on the next call.
#include <QMutex>
#include <QString>

#include <optional>

struct sqlite3;

namespace vexor::hostdb {

class SequenceStore {
public:
    explicit SequenceStore(QString location);
    ~SequenceStore();
    SequenceStore(const SequenceStore &) = delete;
    SequenceStore &operator=(const SequenceStore &) = delete;

    void create(const QString &owner, const QString &name, qint64 start, qint64 increment, std::optional<qint64> minValue,
                std::optional<qint64> maxValue, bool cycle);
    void drop(const QString &owner, const QString &name);
    // "OWNER.NAME" of `name` ("OWNER.NAME", or a name that one owner has).
    QString qualify(const QString &name);
    // The next value of a qualified sequence.
    qint64 next(const QString &qualified);

private:
    sqlite3 *db();
    QString m_location;
    QMutex m_mutex; // connections on several threads share the store
    sqlite3 *m_db = nullptr;
};

} // namespace vexor::hostdb
