/*
 * Edits a decimal number as plain text and paints it formatted when it lacks the focus. The text
 * is the only store of the number: Value parses it on each call, and setValue, setDecimals and
 * DoEnter write it back through fixedText. Keys run through handleKey, which filters and adjusts
 * them in a fixed order, then through typeKey and, for typed or pasted text, insertText. On
 * leaving, CanExit checks the range and can hold the focus. Painting without the focus takes its
 * text from DisplayText and its place from DisplayTextOrigin, which builds on clientArea and
 * borderValue.
 */
#include "platform/ui/TNumEdit.h"

#include <QPointer>

#include "platform/ui/Application.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyDispatch.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/SysUtils.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace vexor::ui {

namespace {

// The edit box's own margin left and right of its text.
constexpr int kEditMargin = 2;

// These are control characters as they arrive in a typed QChar. handleKey lets them through its
// filter and typeKey turns them into editing actions.
constexpr ushort kBackspace = 8;
constexpr ushort kCopy = 3;   // Ctrl+C
constexpr ushort kPaste = 22; // Ctrl+V
constexpr ushort kCut = 24;   // Ctrl+X

ui::Application &app() { return ui::Application::instance(); }

Qt::Alignment qtAlignment(TNumEdit::TAlignment a)
{
    switch (a) {
    case TNumEdit::taLeftJustify:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case TNumEdit::taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case TNumEdit::taRightJustify:
        break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

} // namespace

TNumEdit::TNumEdit(QWidget *owner)
    : QLineEdit(owner), FocusEvents(this)
{
    ui::declareOriginalClass(this, "TNumEdit", "TCustomEdit");
    // Calls the base class directly, because this class's own setAlignment returns early when the
    // value equals m_alignment, as it does here.
    QLineEdit::setAlignment(qtAlignment(m_alignment));
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            app().Guard(this, [this] { OnChange(this); });
    });
}

TNumEdit::~TNumEdit() = default;

QChar TNumEdit::separator() const
{
    return ui::FormatSettings().DecimalSeparator;
}

// --- Value -------------------------------------------------------------------------------

long double TNumEdit::Value() const
{
    const QString t = text();
    if (t == objectName())
        return 0; // the text a new control shows is its name
    const QChar sep = separator();
    // The leading zero lets empty text and text that starts with the separator parse: with '.' as
    // separator, ".5" becomes "0.5". The text "-12a.3.4" is collected as "012.34" and gives
    // -12.34.
    QString collected = QStringLiteral("0");
    bool sepSeen = false;
    for (QChar c : t) {
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            collected += c;
        } else if (c == sep && !sepSeen) {
            collected += c;
            sepSeen = true;
        }
    }
    long double v = ui::StrToFloat(collected);
    // A lone "-" collects nothing beyond the starting "0", and this test keeps it from becoming a
    // negative zero.
    if (collected != QLatin1String("0") && t.startsWith(QLatin1Char('-')))
        v = -v;
    return v;
}

QString TNumEdit::fixedText(long double value) const
{
    return ui::FloatToStrF(value, ui::ffFixed, 20, m_decimals);
}

void TNumEdit::setValue(long double value)
{
    // Goes through the text, so OnChange runs when the new text differs from the old.
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    decimals = std::clamp(decimals, 0, 255);
    // The number is taken from the text, so decimals cut away here are lost: 1.23 set to one
    // decimal becomes 1.2, and going back to two gives 1.20.
    const long double v = Value();
    m_decimals = decimals;
    setText(fixedText(v));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    QLineEdit::setAlignment(qtAlignment(alignment));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    // A repaint is enough, since the thousands separators appear in DisplayText and are not put
    // into the edited text.
    update();
}

void TNumEdit::setCtl3D(bool ctl3D)
{
    m_ctl3D = ctl3D;
    update();
}

void TNumEdit::setHasBorder(bool border)
{
    setFrame(border);
    update();
}

int TNumEdit::SelStart() const
{
    // selectionStart is -1 when nothing is selected, hence the caret position in that case.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int TNumEdit::SelLength() const
{
    return hasSelectedText() ? int(selectedText().size()) : 0;
}

// --- keys ----------------------------------------------------------------------------------

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    if (!app().Guard(this, [&] { handleKey(event); }))
        event->accept(); // a key whose handler failed is gone
}

void TNumEdit::keyReleaseEvent(QKeyEvent *event)
{
    if (OnKeyUp) {
        int key = event->key();
        app().Guard(this, [&] { OnKeyUp(this, key, event->modifiers()); });
        // A handler that sets key to 0 takes the release, and the edit box does not see it.
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyReleaseEvent(event);
}

// OnKeyDown comes first and can take the key by setting code to 0. Keys without a character go to
// the clipboard actions or to the edit box. A character passes OnKeyPress and then the numbered
// steps, each of which may change K or set it to null. A null K falls through the later steps, and
// typeKey ignores it.
void TNumEdit::handleKey(QKeyEvent *event)
{
    int code = event->key();
    if (OnKeyDown) {
        OnKeyDown(this, code, event->modifiers());
        if (code == 0) {
            event->accept();
            return;
        }
    }
    QChar K = ui::keyChar(event);
    if (K.isNull()) {
        // Keys that type nothing are the edit box's; the clipboard ones still
        // go through the dialog service.
        if (event->matches(QKeySequence::Paste)) {
            typeKey(QChar(kPaste), event);
        } else if (event->matches(QKeySequence::Copy)) {
            typeKey(QChar(kCopy), event);
        } else if (event->matches(QKeySequence::Cut)) {
            typeKey(QChar(kCut), event);
        } else {
            QLineEdit::keyPressEvent(event);
            return;
        }
        event->accept();
        return;
    }
    event->accept();
    if (OnKeyPress)
        OnKeyPress(this, K);

    const QChar sep = separator();
    // 1. filter
    if (!K.isNull()) {
        // Comma and dot both count as the decimal separator, whichever of them the format settings
        // use. This must come before the later steps, which compare K with sep.
        if (K == QLatin1Char(',') || K == QLatin1Char('.'))
            K = sep;
        const ushort k = K.unicode();
        bool allowed = (k >= '0' && k <= '9') || k == ',' || k == '.' || k == '-' || k == kBackspace ||
                       k == kCopy || k == kPaste || k == kCut;
        // nothing may be typed in front of the minus sign
        if (allowed && k != '-' && SelStart() == 0 && SelLength() == 0 && Value() < 0)
            allowed = false;
        if (allowed && K == sep && m_decimals == 0)
            allowed = false;
        if (!allowed) {
            ui::Beep();
            K = QChar(0);
        }
    }
    // 2. sign: the minus toggles in front unless it replaces the whole text
    if (K == QLatin1Char('-')) {
        // With "12.50" and the caret at 2, a minus gives "-12.50" with the caret at 3, and a
        // second minus restores both. When the value is 0 the text stays as it is and the key is
        // used up. Empty or fully selected text skips this block, so the minus is typed as a
        // character.
        const QString t = text();
        if (SelLength() != t.size()) {
            const int P = SelStart();
            const long double v = Value();
            QString changed = t;
            if (v > 0)
                changed.prepend(QLatin1Char('-'));
            else if (v < 0)
                changed.remove(0, 1);
            setText(changed);
            // The caret moves with the change in length so that it stays by the same digit. The
            // lower bound matters when the minus is removed with the caret at 0, which would give
            // -1.
            setCursorPosition(std::max(0, P + int(changed.size() - t.size())));
            K = QChar(0);
        }
    }
    // 3. separator: jump behind it, or cut the text to leave room for the decimals
    if (!K.isNull() && K == sep) {
        // In "12.50" the separator key just moves the caret to 3. In "12345" with two decimals and
        // the caret at 1, the text is cut to "123", and typing the separator then makes "1.23".
        const QString t = text();
        const bool whole = SelLength() == t.size();
        if (t.contains(sep) && !whole) {
            setCursorPosition(int(t.indexOf(sep)) + 1);
            K = QChar(0);
        } else if (!whole && SelStart() + m_decimals < t.size()) {
            const int P = SelStart();
            setText(t.left(P + m_decimals));
            setCursorPosition(P);
        }
    }
    // 4. decimal limit: a new digit pushes the last one out, at the end it is refused
    if (!K.isNull() && K.unicode() != kBackspace) {
        const QString t = text();
        // S is the position just behind the separator, or 0 when there is none, which switches
        // this step off. With two decimals and "1.25", typing 7 at caret 2 first shortens the text
        // to "1.2" and then yields "1.72". At caret 4 the digit is refused with a beep.
        const int S = int(t.indexOf(sep)) + 1;
        if (S > 0 && SelStart() >= S && t.size() - S >= m_decimals && SelLength() == 0) {
            if (SelStart() != t.size()) {
                const int P = SelStart();
                setText(t.left(t.size() - 1));
                setCursorPosition(P);
            } else {
                ui::Beep();
                K = QChar(0);
            }
        }
    }
    // 5. the key goes to the edit box
    typeKey(K, event);
}

void TNumEdit::typeKey(QChar key, QKeyEvent *)
{
    if (key.isNull())
        return;
    switch (key.unicode()) {
    case kBackspace: {
        // OnKeyPress can turn another key into a backspace, so a plain backspace event is built
        // instead of passing on the one that arrived. Calling the base class directly keeps it
        // from going through handleKey again.
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QLineEdit::keyPressEvent(&backspace);
        return;
    }
    case kCopy:
        // Copy and cut work only in the Normal echo mode, so masked text does not reach the
        // clipboard.
        if (hasSelectedText() && echoMode() == QLineEdit::Normal)
            ui::Dialogs().SetClipboardText(selectedText());
        return;
    case kCut:
        if (hasSelectedText() && echoMode() == QLineEdit::Normal) {
            ui::Dialogs().SetClipboardText(selectedText());
            // In a read-only edit a cut still copies but removes nothing.
            if (!isReadOnly())
                del();
        }
        return;
    case kPaste:
        if (!isReadOnly())
            insertText(ui::Dialogs().ClipboardText());
        return;
    default:
        if (!isReadOnly() && key.unicode() >= 0x20)
            insertText(QString(key));
        return;
    }
}

// Shortens the new text from its end until the whole result fits: if "123456" is pasted into an
// empty edit with room for four digits, "1234" goes in. The selected part is left out of the
// measured text, because insert replaces it.
void TNumEdit::insertText(const QString &text)
{
    const QString before = this->text();
    const int start = SelStart();
    const int length = SelLength();
    // Without horizontal scrolling only what fits the visible width goes in.
    QString piece = text;
    while (!piece.isEmpty()) {
        QString candidate = before.left(start) + piece + before.mid(start + length);
        if (candidate.size() > maxLength())
            candidate = candidate.left(maxLength());
        if (fitsVisibleWidth(candidate))
            break;
        piece.chop(1);
    }
    // Calling insert with an empty string would still delete the selection, so when nothing fits
    // the selected text stays.
    if (!piece.isEmpty())
        insert(piece);
}

bool TNumEdit::fitsVisibleWidth(const QString &text) const
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    r = r.marginsRemoved(textMargins());
    // The edit margin is taken off on both sides: a contents rectangle 100 pixels wide leaves 96
    // for the text.
    const int available = r.width() - 2 * kEditMargin;
    return fontMetrics().horizontalAdvance(text) <= available;
}

// --- focus and mouse -------------------------------------------------------------------

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Remembered for mousePressEvent, which follows a focus change caused by a click.
    m_focusedByClick = event->reason() == Qt::MouseFocusReason;
}

// The text is rewritten before the base class runs its enter step, so handlers find the fixed
// form, "7" as "7.00" with two decimals. A new control still showing its name gets "0.00". The
// guard is needed because Value can throw. Selecting comes last, since setText drops the
// selection.
void TNumEdit::DoEnter()
{
    app().Guard(this, [this] { setText(fixedText(Value())); });
    FocusEvents::DoEnter();
    selectAll();
}

bool TNumEdit::outOfRange() const
{
    const long double v = Value();
    // Both limits belong to the range: with 1 to 10, the value 10 passes and 10.01 does not.
    return v > MaxValue || v < MinValue;
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    update();
    QLineEdit::focusOutEvent(event);
}

// Returning false keeps the focus here. MinValue and MaxValue both 0 means no check, so a range of
// exactly 0 to 0 cannot be expressed.
bool TNumEdit::CanExit()
{
    if ((MinValue == 0 && MaxValue == 0) || !outOfRange())
        return true;
    const QPointer<TNumEdit> self = this;
    app().Guard(this, [this] {
        if (OnOutOfRange)
            OnOutOfRange(this);
        else
            ui::Beep();
    });
    // Its own handler may have deleted the edit: then there is nothing to keep.
    if (!self)
        return true;
    // With everything selected, the next key typed replaces the refused value.
    selectAll();
    return false;
}

bool TNumEdit::DoExit()
{
    update();
    return FocusEvents::DoExit();
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    // The base class places the caret and drops the selection, so selecting everything has to come
    // after it. The flag is then cleared, and later clicks with the focus already here place the
    // caret normally.
    QLineEdit::mousePressEvent(event);
    // A click that brought the focus selects everything.
    if (event->button() == Qt::LeftButton && m_focusedByClick)
        selectAll();
    m_focusedByClick = false;
    m_clickPending = event->button() == Qt::LeftButton;
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A click counts when the left button was pressed on the control and released within its
    // rectangle; dragging outside before the release cancels it.
    if (m_clickPending && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        OnClick)
        app().Guard(this, [this] { OnClick(this); });
    m_clickPending = false;
}

void TNumEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (OnDblClick)
        app().Guard(this, [this] { OnDblClick(this); });
}

// --- painting ------------------------------------------------------------------------------

QString TNumEdit::DisplayText() const
{
    try {
        return ui::FloatToStrF(Value(), m_showSeparator ? ui::ffNumber : ui::ffFixed, 20, m_decimals);
    } catch (const std::exception &) {
        return text(); // a number beyond the float range: shown as typed
    }
}

int TNumEdit::borderValue() const
{
    // This inset is added on top of the frame that clientArea already removes, and it shifts the
    // text both sideways and down.
    if (!hasFrame())
        return 0;
    return m_ctl3D ? 1 : 2;
}

QRect TNumEdit::clientArea() const
{
    QRect r = rect();
    if (!hasFrame())
        return r;
    if (m_ctl3D) {
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        const int fw = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this);
        return r.adjusted(fw, fw, -fw, -fw);
    }
    return r.adjusted(1, 1, -1, -1);
}

QPoint TNumEdit::DisplayTextOrigin() const
{
    const QRect r = clientArea();
    // With a client area from 1 to 99, a 3D border, no text margins and text 40 wide, leftMargin
    // is 3. Left alignment then gives x = 4, right alignment 99 - 40 - 3 - 1 = 55 and centring (1
    // + 99 - 40) / 2 = 30.
    const int bv = borderValue();
    const int leftMargin = kEditMargin + textMargins().left() + bv;
    const int textWidth = fontMetrics().horizontalAdvance(DisplayText());
    const int left = r.left();
    const int right = r.left() + r.width(); // exclusive, as the original's rectangles
    int x = left + leftMargin;
    switch (m_alignment) {
    case taLeftJustify:
        break;
    case taRightJustify:
        x = right - textWidth - leftMargin - 1;
        break;
    case taCenter:
        x = (left + right - textWidth) / 2;
        break;
    }
    return {x, r.top() + bv};
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    // With the focus the edit box paints its own text, caret and selection. The rest of this
    // method draws the formatted number in its place.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    if (hasFrame()) {
        if (m_ctl3D) {
            QStyleOptionFrame opt;
            initStyleOption(&opt);
            style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
        } else {
            p.setPen(palette().color(QPalette::Shadow));
            // drawRect with a one-pixel pen draws its right and bottom lines one pixel beyond the
            // rectangle's size, so it is made smaller by one to stay inside the control.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    const QRect r = clientArea();
    p.fillRect(r, palette().brush(QPalette::Base));
    // Keeps a number wider than the control from being drawn over the frame.
    p.setClipRect(r);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QPoint origin = DisplayTextOrigin();
    const QString shown = DisplayText();
    const int w = fontMetrics().horizontalAdvance(shown) + 1;
    p.drawText(QRect(origin, QSize(w, r.bottom() - origin.y() + 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               shown);
}

} // namespace vexor::ui
