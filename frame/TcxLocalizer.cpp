/*
 * Parses a file of translated texts into one hash per language and answers look-ups against the
 * language chosen by index. LoadFromFile builds a local list and replaces the members after the
 * last line has been accepted, so a throw leaves the earlier languages, file name and index in
 * force. A successful load moves the index back to the first language, so setLanguageIndex has to
 * be called after it. Translate works on what these calls left.
 */
#include "frame/TcxLocalizer.h"

#include "platform/db/Error.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace vexor::frame {

TcxLocalizer::TcxLocalizer(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("cxLocalizer"));
}

void TcxLocalizer::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw db::Error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(fileName, file.errorString()));

    // Stateless makes a multi-byte sequence cut off at the end of the data count as an error
    // instead of waiting for more input.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(bytes);
    if (decode.hasError())
        throw db::Error(QStringLiteral("O arquivo %1 não está em UTF-8").arg(fileName));
    // trimmed() does not take a byte order mark away; left in place it would hide the '[' of the
    // first section and make that line invalid.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    std::vector<LanguageTexts> languages;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        const auto bad = [&] {
            return db::Error(QStringLiteral("Linha %1 inválida no arquivo %2").arg(n + 1).arg(fileName));
        };
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The size test refuses "[]", and also a lone "[".
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
                throw bad();
            languages.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq is -1 without a '=' and 0 with an empty resource name. Splitting at the first '='
        // lets the text itself contain more of them.
        if (eq <= 0 || languages.empty())
            throw bad();
        QString value = line.mid(eq + 1).trimmed();
        value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        // A resource repeated within a section keeps its last text.
        languages.back().texts.insert(line.left(eq).trimmed(), value);
    }
    m_fileName = fileName;
    m_languages = std::move(languages);
    m_languageIndex = m_languages.empty() ? -1 : 0;
}

QStringList TcxLocalizer::Languages() const
{
    QStringList names;
    for (const LanguageTexts &l : m_languages)
        names << l.name;
    return names;
}

void TcxLocalizer::setLanguageIndex(int index)
{
    // With two languages, 5 becomes 1 and -3 becomes 0. The empty list is handled apart because
    // the upper bound would be -1, below the lower one.
    if (m_languages.empty())
        m_languageIndex = -1;
    else
        m_languageIndex = std::clamp(index, 0, LanguageCount() - 1);
}

QString TcxLocalizer::Language() const
{
    return m_languageIndex < 0 ? QString() : m_languages[size_t(m_languageIndex)].name;
}

QString TcxLocalizer::Translate(const QString &resource, const QString &defaultText) const
{
    if (!m_active || m_languageIndex < 0)
        return defaultText;
    return m_languages[size_t(m_languageIndex)].texts.value(resource, defaultText);
}

} // namespace vexor::frame
