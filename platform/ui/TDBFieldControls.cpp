/*
 * Ties a date edit, a check box, a radio group and a label to one field each by giving a
 * FieldDataLink two lambdas: one reads the value out of the widget, the other puts the record's
 * text into it. Changes by the user go back through the same link: the date edit only reports that
 * it was edited and writes when the focus leaves, while the check box and the radio group write at
 * the click. For those two, Refuses() decides whether a click may count.
 */
#include "platform/ui/TDBFieldControls.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/OriginalClass.h"

#include <QGridLayout>
#include <QRadioButton>

namespace vexor::ui {

namespace {
void fire(QObject *sender, const TNotifyEvent &event)
{
    if (event)
        Application::instance().Guard(sender, [&] { event(sender); });
}

// A click writes at once: into editing first, then the value.
void writeNow(FieldDataLink *link)
{
    // Both calls share one guarded block, so an exception from edited() also skips the write.
    Application::instance().Guard(link, [link] {
        if (link->edited())
            link->UpdateRecord();
    });
}
} // namespace

// --- TcxDBDateEdit ------------------------------------------------------------------------

TcxDBDateEdit::TcxDBDateEdit(QWidget *parent)
    : QLineEdit(parent),
      FieldLinkedControl(new FieldDataLink(
          this, [this] { return text().trimmed(); }, [this](const QString &t) { setText(t.left(10)); })),
      FocusEvents(this)
{
    // The link's setter keeps ten characters, the length of dd/mm/yyyy: "05/03/2024 10:30" shows
    // as "05/03/2024".
    declareOriginalClass(this, "TcxDBDateEdit");
    setInputMask(QString());
    // textEdited comes only from typing, so a record shown through setText() does not count as an
    // edit; textChanged below covers both.
    connect(this, &QLineEdit::textEdited, this, [this] { m_link->edited(); });
    connect(this, &QLineEdit::textChanged, this, [this] { fire(this, OnChange); });
}

TcxDBDateEdit::~TcxDBDateEdit() = default;
void TcxDBDateEdit::UpdateRecord() { m_link->UpdateRecord(); }

// A date the field refuses keeps the focus.
bool TcxDBDateEdit::CanExit()
{
    // True is the only result here, so a refusal has to leave this call as an exception.
    m_link->UpdateRecord();
    return true;
}

// --- TDBCheckBox --------------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(QWidget *parent)
    : QCheckBox(parent),
      FieldLinkedControl(new FieldDataLink(
          this, [this] { return isChecked() ? ValueChecked : ValueUnchecked; },
          [this](const QString &t) {
              m_showing = true;
              // Apart from outer blanks the match is exact: with the default ValueChecked, "true"
              // or an empty text unticks the box.
              setChecked(t.trimmed() == ValueChecked);
              m_showing = false;
          })),
      FocusEvents(this)
{
    declareOriginalClass(this, "TDBCheckBox");
    // Qt emits toggled before clicked, so on a user's click OnClick runs before the value is
    // written.
    connect(this, &QCheckBox::clicked, this, [this] { writeNow(m_link); });
    connect(this, &QCheckBox::toggled, this, [this] { fire(this, OnClick); });
}

TDBCheckBox::~TDBCheckBox() = default;

// Qt calls this for a click, but setChecked() bypasses it, which is why userClick() asks Refuses()
// itself.
void TDBCheckBox::nextCheckState()
{
    // A field that may not change keeps its box as it is.
    if (!m_link->Refuses())
        QCheckBox::nextCheckState();
}

void TDBCheckBox::userClick()
{
    if (!isEnabled() || m_link->Refuses())
        return;
    // setChecked() does not emit clicked, hence the explicit write after it.
    setChecked(!isChecked());
    writeNow(m_link);
}

// --- TcxDBRadioGroup ------------------------------------------------------------------------

TcxDBRadioGroup::TcxDBRadioGroup(QWidget *parent)
    : QGroupBox(parent),
      FieldLinkedControl(new FieldDataLink(
          this,
          [this] {
              const int i = ItemIndex();
              return i < 0 ? QString() : m_values.value(i);
          },
          [this](const QString &t) { show(t); }))
{
    declareOriginalClass(this, "TcxDBRadioGroup");
    // Becomes the group's layout, which setItems() casts back to QGridLayout unchecked.
    new QGridLayout(this);
}

TcxDBRadioGroup::~TcxDBRadioGroup() = default;

void TcxDBRadioGroup::setItems(const QStringList &captions, const QStringList &values, int columns)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    for (QRadioButton *b : m_buttons)
        delete b;
    // The deleted buttons must leave the list too, or ItemIndex() would read dangling pointers.
    m_buttons.clear();
    m_values = values;
    // Divides below, so it must be at least 1; with 2 columns, item 3 lands in row 1, column 1.
    columns = std::max(1, columns);
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QRadioButton(captions[i], this);
        grid->addWidget(b, i / columns, i % columns);
        connect(b, &QRadioButton::clicked, this, [this, i] { pick(i); });
        m_buttons.push_back(b);
    }
    // The new buttons start unchecked; this shows the field's value on them.
    m_link->Reset();
}

int TcxDBRadioGroup::ItemIndex() const
{
    for (int i = 0; i < int(m_buttons.size()); ++i)
        if (m_buttons[i]->isChecked())
            return i;
    return -1;
}

void TcxDBRadioGroup::show(const QString &text)
{
    m_showing = true;
    // Gives -1 for a value of no item, and the first match for a repeated one.
    const int index = m_values.indexOf(text.trimmed());
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        // Qt ignores unchecking the checked button of an exclusive group, so exclusivity is lifted
        // while the state is set; otherwise the old pick would stay when no item matches.
        m_buttons[i]->setAutoExclusive(false);
        m_buttons[i]->setChecked(i == index);
        m_buttons[i]->setAutoExclusive(true);
    }
    m_showing = false;
}

void TcxDBRadioGroup::pick(int index)
{
    if (!isEnabled() || index < 0 || index >= int(m_buttons.size()))
        return;
    if (m_link->Refuses()) {
        m_link->Reset(); // the field's item stays picked
        return;
    }
    // Must precede the write, because the link reads its value from the checked button; a pick()
    // made by code has not checked one yet.
    show(m_values.value(index));
    writeNow(m_link);
    fire(this, OnChange);
}

// --- TDBText ----------------------------------------------------------------------------------

TDBText::TDBText(QWidget *parent)
    : QLabel(parent),
      FieldLinkedControl(new FieldDataLink(
          this, [this] { return text(); }, [this](const QString &t) { setText(t); }))
{
    declareOriginalClass(this, "TDBText");
    m_link->setShows(FieldDataLink::Shows::DisplayText);
}

TDBText::~TDBText() = default;

void TDBText::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    fire(this, OnClick);
}

} // namespace vexor::ui
