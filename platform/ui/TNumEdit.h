#pragma once
// One-line edit box for a decimal number.
//
// While it has the focus the user edits plain digits: the control filters
// the keys, keeps the minus sign in front, jumps to and limits the decimal
// part. Without the focus it paints the number itself: Value with Decimals
// decimals, with thousands separators when ShowSeparator, aligned by
// Alignment. On leaving it checks the range MinValue..MaxValue (both 0: no
// range); a value outside calls OnOutOfRange (or beeps) and keeps the focus.
//
// The separator is the decimal separator of the module's format settings
// (ui::FormatSettings()); beeps and the clipboard go through the dialog
// service. Typed text never runs beyond the visible width.
//
// Defaults: Decimals 2, Alignment right, ShowSeparator true, MinValue and
// MaxValue 0, empty text (Value 0).
//
// Events (all run through the application's guard):
//   OnEnter        the focus came in from another control of the form (after
//                  the text became Value, fixed); FocusEvents.h
//   OnExit         the focus left for another control and the range allowed it
//   OnOutOfRange   the focus tried to leave with a value outside the range
//   OnKeyDown      every key, before anything else
//   OnKeyPress     every key that types a character, before the filter; it
//                  may change the character or take it (QChar(0))
//   OnKeyUp, OnChange (any change of the text), OnClick, OnDblClick
#include "platform/ui/Events.h"
#include "platform/ui/FocusEvents.h"

#include <QLineEdit>
#include <QString>

namespace vexor::ui {

class TNumEdit : public QLineEdit, public FocusEvents {
    Q_OBJECT
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };

    explicit TNumEdit(QWidget *owner = nullptr);
    ~TNumEdit() override;

    // The number the text stands for: digits and the first separator count,
    // everything else is skipped; a minus counts only as the first character.
    // Throws ui::ConvertError for more digits than the float range holds.
    long double Value() const;
    // Sets the text to the value, fixed, with Decimals decimals.
    void setValue(long double value);

    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);

    long double MinValue = 0;
    long double MaxValue = 0;

    // Border as the original: a single border (a frame) or none, 3D or flat.
    bool Ctl3D() const { return m_ctl3D; }
    void setCtl3D(bool ctl3D);
    bool HasBorder() const { return hasFrame(); }
    void setHasBorder(bool border);

    ui::TNotifyEvent OnOutOfRange;
    ui::TNotifyEvent OnChange;
    ui::TNotifyEvent OnClick;
    ui::TNotifyEvent OnDblClick;
    ui::TKeyEvent OnKeyDown;
    ui::TKeyPressEvent OnKeyPress;
    ui::TKeyEvent OnKeyUp;

    // What the control paints without the focus.
    QString DisplayText() const;
    // Where that text goes: its top-left corner in the control.
    QPoint DisplayTextOrigin() const;
    // The caret position of the original (characters in front of the caret,
    // the start of the selection when there is one).
    int SelStart() const;
    int SelLength() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void DoEnter() override;
    bool CanExit() override;
    bool DoExit() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString fixedText(long double value) const;
    QChar separator() const;
    void handleKey(QKeyEvent *event);
    void typeKey(QChar key, QKeyEvent *original);
    void insertText(const QString &text);
    bool fitsVisibleWidth(const QString &text) const;
    bool outOfRange() const;
    QRect clientArea() const;
    int borderValue() const;

    TAlignment m_alignment = taRightJustify;
    int m_decimals = 2;
    bool m_showSeparator = true;
    bool m_ctl3D = true;
    bool m_focusedByClick = false;
    bool m_clickPending = false;
};

} // namespace vexor::ui
