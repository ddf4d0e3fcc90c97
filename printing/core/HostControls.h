#pragma once
// The controls of the host's certificate-inspection screens, as the print
// procedures read them: an edit's Text, a memo's Text and Lines, a check
// box's Checked, a radio group's ItemIndex, a date editor's Date and a time
// editor's Time (TDateTime serials, 0 when nothing is typed), a data memo on
// a dataset column and the selected rows of a data grid.
//
// Header-only on purpose: the host builds these screens and loads the module
// with dlopen, so it cannot link anything the module defines. No class here
// declares Q_OBJECT or a virtual function of its own; each is the same plain
// Qt widget on both sides of the border.
#include "platform/db/DataSet.h"
#include "platform/ui/SysUtils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

namespace vexor::printing {

// A one-line edit (TEdit).
class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget *parent = nullptr, const QString &name = {}, const QString &text = {})
        : QLineEdit(text, parent)
    {
        setObjectName(name);
    }
    QString Text() const { return text(); }
};

// A check box (TCheckBox).
class TCheckBox : public QCheckBox {
public:
    explicit TCheckBox(QWidget *parent = nullptr, const QString &name = {}, const QString &caption = {},
                       bool checked = false)
        : QCheckBox(caption, parent)
    {
        setObjectName(name);
        setChecked(checked);
    }
    bool Checked() const { return isChecked(); }
    void setChecked(bool checked) { QCheckBox::setChecked(checked); }
};

// A memo (TMemo). Text is the control's text as the original hands it out:
// lines joined by CR LF, no break after the last line unless one was typed.
//
// Lines are the display lines, as the memo control holds them with word
// wrap on: each hard line (CR LF, CR or LF) wrapped at WrapWidth characters,
// breaking after the last blank that fits, a word longer than the width cut
// at it; 0 leaves the hard lines whole. A line ends with the blank it broke
// after. An empty line after the last break is not a line.
class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(QWidget *parent = nullptr, const QString &name = {}) : QPlainTextEdit(parent)
    {
        setObjectName(name);
    }
    int WrapWidth = 0;

    QString Text() const { return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }
    // Accepts CR LF, CR or LF breaks.
    void setText(const QString &text)
    {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        setPlainText(t);
    }
    QStringList Lines() const
    {
        QStringList lines;
        const QString t = toPlainText();
        for (const Span &s : displayLines(t))
            lines << t.mid(s.start, s.length);
        return lines;
    }
    // Removes display line Index from its start to the start of the next
    // display line (its break included), or to the end of the text for the
    // last one; an index out of range removes nothing.
    void DeleteLine(int Index)
    {
        QString t = toPlainText();
        const std::vector<Span> spans = displayLines(t);
        if (Index < 0 || Index >= static_cast<int>(spans.size()))
            return;
        const qsizetype from = spans[Index].start;
        const qsizetype to = Index + 1 < static_cast<int>(spans.size()) ? spans[Index + 1].start : t.size();
        t.remove(from, to - from);
        setPlainText(t);
    }

private:
    struct Span {
        qsizetype start, length;
    };
    // The display lines of t (breaks as LF) as positions in it.
    std::vector<Span> displayLines(const QString &t) const
    {
        std::vector<Span> spans;
        qsizetype start = 0;
        while (start <= t.size()) {
            qsizetype end = t.indexOf(QLatin1Char('\n'), start);
            const bool last = end < 0;
            if (last)
                end = t.size();
            if (last && end == start && start > 0)
                break;   // the empty line after the last break
            if (last && t.isEmpty())
                break;
            qsizetype from = start;
            do {
                qsizetype len = end - from;
                if (WrapWidth > 0 && len > WrapWidth) {
                    len = WrapWidth;
                    for (qsizetype i = from + WrapWidth - 1; i >= from; --i)
                        if (t.at(i) == QLatin1Char(' ')) {
                            len = i - from + 1;
                            break;
                        }
                }
                spans.push_back({from, len});
                from += len;
            } while (from < end);
            start = end + 1;
        }
        return spans;
    }
};

// A read-only memo on a column of a dataset's current record (TDBMemo).
class TDBMemo : public QPlainTextEdit {
public:
    explicit TDBMemo(QWidget *parent = nullptr, const QString &name = {}) : QPlainTextEdit(parent)
    {
        setObjectName(name);
        setReadOnly(true);
    }
    db::DataSet *DataSet = nullptr;
    QString DataField;
    // The column's text on the current record; "" while the dataset is closed.
    QString Text() const
    {
        if (!DataSet || !DataSet->Active() || DataSet->IsEmpty())
            return {};
        const db::Field *f = DataSet->FindField(DataField);
        return f ? f->AsString() : QString();
    }
};

// A group of option buttons, one checked at most: ItemIndex is the checked
// item, -1 when none.
class TRadioGroup : public QGroupBox {
public:
    TRadioGroup(QWidget *parent, const QString &name, const QString &caption, const QStringList &items)
        : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this))
    {
        setObjectName(name);
        auto *layout = new QVBoxLayout(this);
        for (int i = 0; i < items.size(); ++i) {
            auto *b = new QRadioButton(items.at(i), this);
            m_buttons->addButton(b, i);
            layout->addWidget(b);
        }
    }
    int ItemIndex() const { return m_buttons->checkedId(); }
    void setItemIndex(int index)
    {
        if (QAbstractButton *b = m_buttons->button(index)) {
            b->setChecked(true);
        } else if (QAbstractButton *c = m_buttons->checkedButton()) {
            m_buttons->setExclusive(false);
            c->setChecked(false);
            m_buttons->setExclusive(true);
        }
    }
    int Count() const { return static_cast<int>(m_buttons->buttons().size()); }

private:
    QButtonGroup *m_buttons;
};

// A date editor that may be left empty: Date is the day's serial, 0 while
// empty.
class TDateEdit : public QDateEdit {
public:
    explicit TDateEdit(QWidget *parent = nullptr, const QString &name = {}) : QDateEdit(parent)
    {
        setObjectName(name);
        setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // The serial 0 stands for "nothing typed" and shows as a blank.
        setMinimumDate(emptyDate());
        setSpecialValueText(QStringLiteral(" "));
        Clear();
    }
    ui::TDateTime Date() const { return date() == emptyDate() ? 0.0 : ui::DateTimeToSerial(db::wallClock(date())); }
    void setDate(ui::TDateTime serial)
    {
        if (serial <= 0)
            Clear();
        else
            QDateEdit::setDate(ui::SerialToDateTime(serial).date());
    }
    void Clear() { QDateEdit::setDate(emptyDate()); }

private:
    static QDate emptyDate() { return QDate(1899, 12, 30); }
};

// A time editor of hours and minutes: Time is the fraction of a day, 0 for
// an empty editor or midnight.
class TTimeEdit : public QTimeEdit {
public:
    explicit TTimeEdit(QWidget *parent = nullptr, const QString &name = {}) : QTimeEdit(parent)
    {
        setObjectName(name);
        setDisplayFormat(QStringLiteral("HH:mm"));
        setTime(QTime(0, 0));
    }
    ui::TDateTime Time() const { return time().msecsSinceStartOfDay() / 86400000.0; }
    void setTime(ui::TDateTime fraction)
    {
        const double f = fraction - static_cast<long long>(fraction);
        QTimeEdit::setTime(QTime::fromMSecsSinceStartOfDay(static_cast<int>(f * 86400000.0 + 0.5) % 86400000));
    }
    void setTime(const QTime &time) { QTimeEdit::setTime(time); }
};

// A data grid with multiple selection, as far as the print procedures use
// it: its dataset and the bookmarks of the selected rows.
class TDBGrid : public QWidget {
public:
    explicit TDBGrid(QWidget *parent = nullptr, const QString &name = {}) : QWidget(parent)
    {
        setObjectName(name);
    }
    db::DataSet *DataSet = nullptr;
    std::vector<db::Bookmark> SelectedRows;
    int SelectedCount() const { return static_cast<int>(SelectedRows.size()); }
};

} // namespace vexor::printing
