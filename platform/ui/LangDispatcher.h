#pragma once
// Translation of the screens' texts: a dispatcher that holds the active
// language, and per screen a translation component with a constexpr table.
//
// Languages are numbered 1 Portuguese, 2 Spanish, 3 English. Setting the
// dispatcher's language re-applies every component bound to it. In a table an
// empty translation keeps the Portuguese text.
//
//   constexpr ui::LangText kEntryGrid5Texts[] = {
//   //   item        what           Portuguese      Spanish       English
//       {"B_Novo",   ui::Caption,   {"&Novo",       "&Nuevo",     "&New"}},
//       {"B_Novo",   ui::Hint,      {"Cria um novo registro"}},
//       {"IDS_0",    ui::String,    {"Listagem ",   "Listado",    "Report"}},
//       {"Yes",      ui::DialogText,{"&Sim",        "&Si",        "&Yes"}},
//   };
//   siLang = new ui::LangComponent(this, kEntryGrid5Texts, dispatcher);
//
// Items: Caption and Hint name a component of the screen by object name (""
// or the screen's own name: the screen, whose caption is its title);
// String entries are read with GetText; DialogText entries set the message
// dialogs' titles and button captions (keys as the fields of TDialogTexts:
// "Warning", "Error", "Information", "Confirmation", "Yes", "No", "OK",
// "Cancel", "Abort", "Retry", "Ignore", "All", ...).
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <string_view>

class QWidget;

namespace vexor::ui {

enum LangProp : std::uint8_t { Caption, Hint, String, DialogText };

struct LangText {
    std::string_view item;
    LangProp prop;
    std::string_view text[3]; // Portuguese, Spanish, English
};

inline constexpr int kLanguageCount = 3;
inline constexpr std::string_view kLanguageNames[kLanguageCount] = {"Portuguese", "Spanish", "English"};

// The text of `entry` in `language`; the Portuguese text when that is empty.
QString textIn(const LangText &entry, int language);

class LangDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LangDispatcher(QObject *parent = nullptr);

    int ActiveLanguage() const { return m_language; }
    // A number outside 1..3 selects 1.
    void setActiveLanguage(int language);
    // The language a parameter text selects: its whole number, 1 when the
    // text is empty or not a whole number (letters, "2.5").
    static int languageFromText(const QString &value);
    QStringList LangNames() const;

signals:
    void languageChanged(int language);

private:
    int m_language = 1;
};

class LangComponent : public QObject {
    Q_OBJECT
public:
    // Applies the dispatcher's language at once (make it after the components
    // it names); without a dispatcher the language is 1.
    LangComponent(QWidget *owner, std::span<const LangText> texts, LangDispatcher *dispatcher,
                  const QString &name = {});

    LangDispatcher *Dispatcher() const { return m_dispatcher; }
    void setDispatcher(LangDispatcher *dispatcher);
    int ActiveLanguage() const;

    // A String entry in the active language (empty when there is no such entry).
    QString GetText(std::string_view id) const;
    // Sets captions, hints and dialog texts in `language`.
    void ApplyLanguage(int language);

private:
    QWidget *m_owner;
    std::span<const LangText> m_texts;
    QPointer<LangDispatcher> m_dispatcher;
};

} // namespace vexor::ui
