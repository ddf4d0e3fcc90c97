#pragma once
// Errors raised inside the module. db::Error keeps our message apart from the
// database's own text and code and the statement that failed; Abort is the
// silent abort: it cancels an operation after its message was already shown,
// and every guard swallows it without a word.
#include <QString>
#include <exception>
#include <string>

namespace vexor::db {

class Error : public std::exception {
public:
    explicit Error(QString message, QString serverMessage = {}, QString nativeCode = {}, QString sql = {})
        : m_message(std::move(message)), m_serverMessage(std::move(serverMessage)),
          m_nativeCode(std::move(nativeCode)), m_sql(std::move(sql)),
          m_what(composeWhat().toStdString())
    {
    }

    // Our text ("Parameter 'X' not found"), or the database's own when we have none.
    const QString &message() const { return m_message; }
    // The database's wording of the error, as the driver reported it.
    const QString &serverMessage() const { return m_serverMessage; }
    // The database's error code ("ORA-00942", "19"), empty when none.
    const QString &nativeCode() const { return m_nativeCode; }
    // The statement that failed, empty when none.
    const QString &sql() const { return m_sql; }

    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString composeWhat() const
    {
        QString s = m_message;
        if (!m_serverMessage.isEmpty() && m_serverMessage != m_message)
            s += (s.isEmpty() ? QString() : QStringLiteral(": ")) + m_serverMessage;
        if (!m_sql.isEmpty())
            s += QStringLiteral("\n") + m_sql.section(QLatin1Char('\n'), 0, 0).trimmed();
        return s;
    }

    QString m_message, m_serverMessage, m_nativeCode, m_sql;
    std::string m_what;
};

} // namespace vexor::db

namespace vexor {

// The silent abort (the original framework's EAbort).
class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

} // namespace vexor
