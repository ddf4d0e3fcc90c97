/*
 * Screen texts are switched at run time by a signal. setActiveLanguage stores the number and emits
 * languageChanged, and each bound LangComponent answers by walking its table in ApplyLanguage.
 * Captions and hints are written to the owner or to descendants found by object name, and dialog
 * texts go to the TDialogTexts that DialogTexts() returns. String entries are not pushed anywhere;
 * GetText looks them up in the language active at the time of the call.
 */
#include "platform/ui/LangDispatcher.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/SysUtils.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace vexor::ui {

namespace {

QString fromView(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

void setCaption(QObject *obj, QWidget *owner, const QString &text)
{
    if (obj == owner) {
        owner->setWindowTitle(text);
    } else if (auto *a = qobject_cast<QAction *>(obj)) {
        a->setText(text);
    } else if (auto *b = qobject_cast<QAbstractButton *>(obj)) {
        b->setText(text);
    } else if (auto *l = qobject_cast<QLabel *>(obj)) {
        l->setText(text);
    } else if (auto *g = qobject_cast<QGroupBox *>(obj)) {
        g->setTitle(text);
    } else if (obj->metaObject()->indexOfProperty("text") >= 0) {
        // The property test above matters: setProperty with an undeclared name would merely attach
        // a dynamic property that no widget displays.
        obj->setProperty("text", text);
    }
}

void setHint(QObject *obj, const QString &text)
{
    if (auto *a = qobject_cast<QAction *>(obj))
        a->setToolTip(text);
    else if (auto *w = qobject_cast<QWidget *>(obj))
        w->setToolTip(text);
}

// Returns a pointer into t, or nullptr for an unknown key. The match is exact, including case.
QString *dialogField(TDialogTexts &t, std::string_view key)
{
    struct Field {
        std::string_view key;
        QString TDialogTexts::*member;
    };
    static constexpr Field kFields[] = {
        {"Warning", &TDialogTexts::Warning},   {"Error", &TDialogTexts::Error},
        {"Information", &TDialogTexts::Information}, {"Confirmation", &TDialogTexts::Confirmation},
        {"Yes", &TDialogTexts::Yes},           {"No", &TDialogTexts::No},
        {"OK", &TDialogTexts::OK},             {"Cancel", &TDialogTexts::Cancel},
        {"Abort", &TDialogTexts::Abort},       {"Retry", &TDialogTexts::Retry},
        {"Ignore", &TDialogTexts::Ignore},     {"All", &TDialogTexts::All},
        {"NoToAll", &TDialogTexts::NoToAll},   {"YesToAll", &TDialogTexts::YesToAll},
        {"Close", &TDialogTexts::Close},
    };
    for (const Field &f : kFields)
        if (f.key == key)
            return &(t.*(f.member));
    return nullptr;
}

} // namespace

QString textIn(const LangText &entry, int language)
{
    // Languages count from 1 and the array from 0, so language 3 reads text[2]. An out-of-range
    // number or an empty slot falls through to text[0].
    if (language >= 2 && language <= kLanguageCount && !entry.text[language - 1].empty())
        return fromView(entry.text[language - 1]);
    return fromView(entry.text[0]);
}

// --- dispatcher -------------------------------------------------------------------------

LangDispatcher::LangDispatcher(QObject *parent)
    : QObject(parent)
{
}

void LangDispatcher::setActiveLanguage(int language)
{
    if (language < 1 || language > kLanguageCount)
        language = 1;
    m_language = language;
    // Emitted even when the number is unchanged, so setting the same language again rewrites the
    // texts of the bound components.
    emit languageChanged(language);
}

int LangDispatcher::languageFromText(const QString &value)
{
    // The range is not checked here: "7" yields 7, which setActiveLanguage then turns into 1.
    return StrToIntDef(value, 1);
}

QStringList LangDispatcher::LangNames() const
{
    QStringList out;
    for (std::string_view n : kLanguageNames)
        out << fromView(n);
    return out;
}

// --- component --------------------------------------------------------------------------

LangComponent::LangComponent(QWidget *owner, std::span<const LangText> texts, LangDispatcher *dispatcher,
                             const QString &name)
    : QObject(owner)
    , m_owner(owner)
    , m_texts(texts)
{
    setObjectName(name);
    // Has to come last, because it applies the texts at once and needs the owner and table already
    // set.
    setDispatcher(dispatcher);
}

void LangComponent::setDispatcher(LangDispatcher *dispatcher)
{
    // Without this, the former dispatcher could still switch this component's language. A
    // dispatcher already destroyed reads as null here, and Qt has dropped its connections.
    if (m_dispatcher)
        disconnect(m_dispatcher, nullptr, this, nullptr);
    m_dispatcher = dispatcher;
    if (dispatcher)
        connect(dispatcher, &LangDispatcher::languageChanged, this, &LangComponent::ApplyLanguage);
    ApplyLanguage(ActiveLanguage());
}

int LangComponent::ActiveLanguage() const
{
    return m_dispatcher ? m_dispatcher->ActiveLanguage() : 1;
}

QString LangComponent::GetText(std::string_view id) const
{
    // The first matching entry wins. The span only refers to the table, which must therefore
    // outlive this component.
    for (const LangText &t : m_texts)
        if (t.prop == String && t.item == id)
            return textIn(t, ActiveLanguage());
    return {};
}

void LangComponent::ApplyLanguage(int language)
{
    for (const LangText &t : m_texts) {
        const QString text = textIn(t, language);
        if (text.isEmpty())
            continue; // nothing in any language: the design text stays
        switch (t.prop) {
        case Caption:
        case Hint: {
            QObject *target = nullptr;
            const QString name = fromView(t.item);
            if (m_owner && (name.isEmpty() || name == m_owner->objectName()))
                target = m_owner;
            else if (m_owner)
                target = m_owner->findChild<QObject *>(name);
            // An entry naming a component the screen does not have is skipped, and the rest of the
            // table still applies.
            if (!target)
                break;
            if (t.prop == Caption)
                setCaption(target, m_owner, text);
            else
                setHint(target, text);
            break;
        }
        case DialogText:
            if (QString *field = dialogField(DialogTexts(), t.item))
                *field = text;
            break;
        case String:
            break;
        }
    }
}

} // namespace vexor::ui
