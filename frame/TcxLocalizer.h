#pragma once
// The grid components' localizer: translations of the grid pack's built-in
// texts (filter box captions, "Total:" footers, menu items of the header
// menu, ...) read from a file, one language chosen by its index.
//
// File format (the module reads "traducaodevexpress.ini" beside the host's
// executable): a UTF-8 INI text. Each section is one language, named as the
// translator likes ("[Português (Brasil)]", "[1046]"); the languages are
// counted from 0 in the order of their sections. Inside a section each line
// is RESOURCE=Text, the resource name of one built-in text and its
// translation; "\n" in a text stands for a line break. Blank lines and lines
// starting with ';' or '#' are ignored. A resource line before the first
// section, or a line that is none of these, makes the file unreadable.
//
//   ; grid texts
//   [Português (Brasil)]
//   cxSFilterBoxCustomizeButtonCaption=Personalizar...
//   [Español]
//   cxSFilterBoxCustomizeButtonCaption=Personalizar...
//
// Use: Active = false, LoadFromFile(name), setLanguageIndex(i), Active =
// true. While active, Translate gives the chosen language's text of a
// resource, or the built-in default when the language lacks it.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace vexor::frame {

class TcxLocalizer : public QObject {
    Q_OBJECT
public:
    explicit TcxLocalizer(QObject *owner = nullptr);

    bool Active() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    const QString &FileName() const { return m_fileName; }
    // Reads the file's languages, replacing what was loaded. Throws db::Error
    // naming the file (and the line) when it cannot be read; nothing is kept then.
    void LoadFromFile(const QString &fileName);

    int LanguageCount() const { return int(m_languages.size()); }
    QStringList Languages() const;
    // -1 when no language is chosen.
    int LanguageIndex() const { return m_languageIndex; }
    // Clamped to the last language; -1 when the file holds none.
    void setLanguageIndex(int index);
    QString Language() const;

    // The chosen language's text of `resource`, else `defaultText`.
    QString Translate(const QString &resource, const QString &defaultText) const;

private:
    struct LanguageTexts {
        QString name;
        QHash<QString, QString> texts;
    };
    bool m_active = false;
    QString m_fileName;
    std::vector<LanguageTexts> m_languages;
    int m_languageIndex = -1;
};

} // namespace vexor::frame
