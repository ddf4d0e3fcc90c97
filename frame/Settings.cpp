/*
 * Looks up deployment settings by name, first in the environment and then in a private
 * "NAME=value" file, and prepares a password for use in SQL text. The lookups go through value,
 * which calls fileValue only when the variable is not set; required and valueOrEmpty differ in how
 * they treat a missing setting or a failing file. Nothing is cached, so a changed file counts from
 * the next lookup.
 */
#include "frame/Settings.h"

#include "platform/db/Error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexor::frame::Settings {

namespace {

QString envText(const char *name)
{
    const char *v = std::getenv(name);
    return v ? QString::fromLocal8Bit(v) : QString();
}

// Reads the whole settings file after checking, on the open descriptor, that
// only its owner can read it. nullopt when there is no such file.
std::optional<QByteArray> readPrivateFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // The descriptor is not inherited by programs the host starts, and a path that names a
    // terminal does not make it the controlling one.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Only a missing file or folder counts as "no settings"; other failures, such as denied
        // access, are raised so that they are not taken for an absent setting.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        throw db::Error(QStringLiteral("Não foi possível ler o arquivo de configuração %1: %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    // Closes the descriptor on every way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw db::Error(QStringLiteral("Não foi possível ler o arquivo de configuração %1").arg(path));
    if (!S_ISREG(st.st_mode))
        throw db::Error(QStringLiteral("O arquivo de configuração %1 não é um arquivo comum").arg(path));
    if (st.st_uid != ::geteuid())
        throw db::Error(QStringLiteral("O arquivo de configuração %1 pertence a outro usuário").arg(path));
    // Any group or other permission bit refuses the file: 0600 passes, while 0644 leaves 044 after
    // the mask and is reported as "0644".
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        throw db::Error(QStringLiteral("O arquivo de configuração %1 pode ser lido por outros usuários "
                                       "(permissões %2); use chmod 600")
                            .arg(path)
                            .arg(QString::number(st.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0'))));
    QByteArray bytes;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the read before any data came; it is simply repeated.
            if (errno == EINTR)
                continue;
            throw db::Error(QStringLiteral("Não foi possível ler o arquivo de configuração %1").arg(path));
        }
        if (n == 0)
            break;
        bytes.append(buf, n);
    }
    return bytes;
}

// The first line with the name wins, and names are case-sensitive. Only the first "=" separates,
// so "K=a=b" gives "a=b", and "#" starts a comment only at the beginning of a line. "K=" gives an
// empty text, not nullopt.
std::optional<QString> fileValue(const char *name)
{
    const std::optional<QByteArray> bytes = readPrivateFile(filePath());
    if (!bytes)
        return std::nullopt;
    const QString key = QString::fromLatin1(name);
    const QStringList lines = QString::fromUtf8(*bytes).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (line.left(eq).trimmed() == key)
            return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace

QString filePath()
{
    const QString explicitPath = envText(kSettingsFileVariable);
    if (!explicitPath.isEmpty())
        return explicitPath;
    QString base = envText("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/vexor/module.conf");
}

std::optional<QString> value(const char *name)
{
    // A variable that is set but empty still hides the file's entry; required then rejects it as
    // undefined.
    if (std::getenv(name))
        return envText(name);
    return fileValue(name);
}

QString required(const char *name)
{
    const std::optional<QString> v = value(name);
    if (!v || v->isEmpty())
        throw db::Error(QStringLiteral("Configuração %1 não definida (variável de ambiente ou arquivo %2)")
                            .arg(QString::fromLatin1(name), filePath()));
    return *v;
}

// Also hides a file that is refused or unreadable, so it suits values that are only listed, as in
// DefaultParams.
QString valueOrEmpty(const char *name)
{
    try {
        return value(name).value_or(QString());
    } catch (const db::Error &) {
        return {};
    }
}

QString quotedPassword(const QString &password)
{
    if (password.isEmpty())
        throw db::Error(QStringLiteral("Senha vazia na configuração"));
    // The whole password must fit the pattern to go unquoted: abc_1 stays as it is, while 1abc is
    // put in double quotes.
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z][A-Za-z0-9_$#]*")));
    if (plain.match(password).hasMatch())
        return password;
    // A double quote inside would end the quoted password early and turn the rest into SQL.
    for (const QChar c : password)
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            throw db::Error(QStringLiteral("A senha da configuração contém aspas duplas ou caracteres de controle, "
                                           "que o banco de dados não aceita"));
    return QLatin1Char('"') + password + QLatin1Char('"');
}

} // namespace vexor::frame::Settings
