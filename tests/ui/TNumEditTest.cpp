// The numeric edit: Value, keys, focus, range and painting, driven with real
// key and mouse events off-screen.
#include "platform/ui/TNumEdit.h"

#include "platform/ui/Form.h"
#include "platform/ui/KeyDispatch.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SysUtils.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace vexor::ui {
namespace {

// Drives a numeric edit inside a shown, active form and checks its text, caret, beeps, events and
// painted pixels. The edit keeps its number as text: reading Value parses that text, while writing
// Value or Decimals rewrites it. Typed characters pass the form, then the edit's own handler, then
// a filter that may beep. Gaining the focus turns the text into plain digits, leaving checks the
// range, and without the focus a grouped form is painted. A second edit takes the focus, and the
// scripted dialogs hold the clipboard and count the beeps.
class TNumEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = ui::FormatSettings();
        // Separators are set before the edit exists, so nothing it formats uses those of the
        // machine.
        ui::FormatSettings().DecimalSeparator = QLatin1Char(',');
        ui::FormatSettings().ThousandSeparator = QLatin1Char('.');
        form = std::make_unique<ui::Form>();
        form->resize(400, 200);
        num = new TNumEdit(form.get());
        num->setObjectName(QStringLiteral("NumEdit1"));
        num->setGeometry(10, 10, 200, 24);
        // Created second, so it follows num in the tab order: Tab in num leads here, and Tab here
        // wraps round to num.
        other = new QLineEdit(form.get());
        other->setGeometry(10, 50, 200, 24);
        form->Show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override
    {
        // The form deletes both edits, and that has to happen while the settings and the dialogs
        // are still in place.
        form.reset();
        ui::FormatSettings() = m_saved;
    }

    // A failed ASSERT leaves only this helper, not the test that called it. ASSERT also needs a
    // function returning void.
    void focusNum()
    {
        num->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(num->hasFocus());
    }
    // Text and caret while focused, as a user left them.
    void prepare(const QString &text, int caret, int selStart = -1, int selLength = 0)
    {
        // The focus comes first: gaining it rewrites the text and selects all, which would undo a
        // text or caret set earlier.
        focusNum();
        num->setText(text);
        if (selStart >= 0)
            num->setSelection(selStart, selLength);
        else
            num->setCursorPosition(caret);
    }

    // Declared before the form and so destroyed after it.
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<ui::Form> form;
    TNumEdit *num = nullptr;
    QLineEdit *other = nullptr;

private:
    ui::TFormatSettings m_saved;
};

// Characters that do not belong to a number are skipped, not refused. "1,2,3" ignores the second
// comma but keeps its digit, giving 1.23. The minus counts only as the very first character, so "
// -5" and "12-" are positive. "NumEdit1" contains a digit and still reads 0, because it equals the
// object name given in SetUp.
TEST_F(TNumEditTest, ValueReadsDigitsAndTheFirstSeparatorOnly)
{
    struct Case {
        const char *text;
        long double value;
    };
    const Case cases[] = {
        {"", 0},          {"abc", 0},        {"1.234,56", 1234.56L}, {"-12,5", -12.5L},
        {"12-", 12},      {" -5", 5},        {"1,2,3", 1.23L},       {"-0", 0},
        {"12,", 12},      {"-,5", -0.5L},    {"NumEdit1", 0},        {"R$ 7,25", 7.25L},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        num->setText(QString::fromUtf8(c.text));
        EXPECT_NEAR(double(num->Value()), double(c.value), 1e-12);
    }
    num->setText(QString(6000, QLatin1Char('9'))); // more digits than the float range holds
    EXPECT_THROW(num->Value(), ui::ConvertError);
}

TEST_F(TNumEditTest, WritingValueAndDecimalsRewritesTheTextFixed)
{
    EXPECT_EQ(num->Decimals(), 2);
    EXPECT_EQ(num->Alignment(), TNumEdit::taRightJustify);
    EXPECT_TRUE(num->ShowSeparator());
    num->setValue(3);
    EXPECT_EQ(num->text(), QStringLiteral("3,00"));
    num->setValue(-1234.5);
    EXPECT_EQ(num->text(), QStringLiteral("-1234,50"));
    num->setDecimals(0);
    num->setValue(3);
    EXPECT_EQ(num->text(), QStringLiteral("3"));
    num->setDecimals(2);
    num->setText(QStringLiteral("1,239"));
    // Setting the same number of decimals still rewrites the text, so 1,239 is rounded to 1,24.
    num->setDecimals(2); // from the current Value with the new decimals
    EXPECT_EQ(num->text(), QStringLiteral("1,24"));
    // The text is the only store of the number, so the digit lost in the rounding does not come
    // back: 1,24 becomes 1,240 and not 1,239.
    num->setDecimals(3);
    EXPECT_EQ(num->text(), QStringLiteral("1,240"));
    focusNum();
    num->setValue(8);
    EXPECT_EQ(num->selectedText(), QStringLiteral("8,000")); // focused: all selected
}

TEST_F(TNumEditTest, KeysFollowTheFilterSignSeparatorAndDecimalRules)
{
    struct Case {
        const char *name;
        int decimals;
        const char *text;
        int caret;
        int selStart, selLength; // selStart -1: no selection
        QString keys;            // characters typed
        const char *expected;
        int expectedCaret;
        int beeps;
    };
    // Characters 8 and 13 in a row's keys stand for the Backspace and Return keys; the loop below
    // sends them as such.
    const QString back(QChar(8));
    // With two decimals, 9 typed into "12,34" before the 4 would give "12,394", so the last digit
    // drops out and "12,39" remains. At the very end there is nothing to push out, and the key
    // beeps. A separator typed after "12" in "12345" cuts the rest to the two decimals, leaving
    // "12,34". In "12,345" typed from empty, the 5 is the third decimal and causes the one beep.
    const Case cases[] = {
        {"minus goes in front", 2, "5,00", 1, -1, 0, "-", "-5,00", 2, 0},
        {"minus again takes it out", 2, "-5,00", 2, -1, 0, "-", "5,00", 1, 0},
        {"minus on zero changes nothing", 2, "0,00", 1, -1, 0, "-", "0,00", 1, 0},
        {"minus replaces a whole selection", 2, "5,00", 0, 0, 4, "-", "-", 1, 0},
        {"a letter beeps", 2, "12", 2, -1, 0, "a", "12", 2, 1},
        {"a full stop types the separator", 2, "12", 2, -1, 0, ".", "12,", 3, 0},
        {"a new decimal pushes the last one out", 2, "12,34", 4, -1, 0, "9", "12,39", 5, 0},
        {"no room at the end of the decimals", 2, "12,34", 5, -1, 0, "9", "12,34", 5, 1},
        {"decimal part not full yet", 2, "12,3", 4, -1, 0, "9", "12,39", 5, 0},
        {"backspace is never limited", 2, "12,34", 5, -1, 0, back, "12,3", 4, 0},
        {"backspace inside the decimals", 2, "12,34", 4, -1, 0, back, "12,4", 3, 0},
        {"no separator without decimals", 0, "12", 2, -1, 0, ",", "12", 2, 1},
        {"nothing in front of the minus", 2, "-5", 0, -1, 0, "1", "-5", 0, 1},
        {"minus at the very start removes it", 2, "-5", 0, -1, 0, "-", "5", 0, 0},
        {"separator jumps behind the existing one", 2, "12,34", 1, -1, 0, ",", "12,34", 3, 0},
        {"separator cuts to leave the decimals", 2, "12345", 2, -1, 0, ",", "12,34", 3, 0},
        {"separator with room types itself", 2, "1234", 2, -1, 0, ",", "12,34", 3, 0},
        {"a digit replaces a whole selection", 2, "5,00", 0, 0, 4, "7", "7", 1, 0},
        {"digits then separator then decimals", 2, "", 0, -1, 0, "12,345", "12,34", 5, 1},
        {"enter beeps", 2, "1", 1, -1, 0, QString(QChar(13)), "1", 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // Has to come before prepare, since setting the decimals rewrites the text.
        num->setDecimals(c.decimals);
        prepare(QString::fromUtf8(c.text), c.caret, c.selStart, c.selLength);
        for (QChar k : c.keys) {
            if (k == QChar(8))
                QTest::keyClick(num, Qt::Key_Backspace);
            else if (k == QChar(13))
                QTest::keyClick(num, Qt::Key_Return);
            else
                QTest::keyClick(num, char(k.unicode()));
        }
        EXPECT_EQ(num->text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(num->SelStart(), c.expectedCaret);
        EXPECT_EQ(dialogs.beeps(), c.beeps);
    }
}

// Delete, Home and End carry no character for the filter to judge, so they act as in any line
// edit.
TEST_F(TNumEditTest, KeysThatTypeNothingStayTheEditBoxs)
{
    prepare(QStringLiteral("12,34"), 1);
    QTest::keyClick(num, Qt::Key_Delete);
    EXPECT_EQ(num->text(), QStringLiteral("1,34"));
    QTest::keyClick(num, Qt::Key_End);
    EXPECT_EQ(num->cursorPosition(), 4);
    QTest::keyClick(num, Qt::Key_Home);
    EXPECT_EQ(num->cursorPosition(), 0);
    EXPECT_EQ(dialogs.beeps(), 0);
    // other control keys are refused
    QTest::keyClick(num, Qt::Key_A, Qt::ControlModifier);
    // In a plain QLineEdit this combination would select everything.
    EXPECT_EQ(dialogs.beeps(), 1);
}

TEST_F(TNumEditTest, ClipboardKeysGoThroughTheDialogService)
{
    prepare(QStringLiteral("123,45"), 0, 0, 3);
    QTest::keyClick(num, Qt::Key_C, Qt::ControlModifier);
    // The copy lands in the scripted clipboard, so the test neither reads nor changes the one of
    // the desktop.
    EXPECT_EQ(dialogs.clipboard, QStringLiteral("123"));
    // Copying left the selection in place, so the cut takes the same three digits.
    QTest::keyClick(num, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(num->text(), QStringLiteral(",45"));
    dialogs.clipboard = QStringLiteral("9x");
    num->setCursorPosition(0);
    QTest::keyClick(num, Qt::Key_V, Qt::ControlModifier); // pasted as it is: only keys are filtered
    EXPECT_EQ(num->text(), QStringLiteral("9x,45"));
    num->setCursorPosition(0);
    QTest::keyClick(num, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(num->text(), QStringLiteral("9x9x,45"));
    EXPECT_EQ(dialogs.beeps(), 0);
}

TEST_F(TNumEditTest, KeyPressHandlerRunsFirstAndMayChangeOrTakeTheKey)
{
    QStringList seen;
    // The key is passed by reference: a changed character is typed in place of the original, and a
    // null one swallows the key. An x left as it is would beep in the filter, so the silence at
    // the end shows that the handler ran before it.
    num->OnKeyPress = [&](QObject *sender, QChar &key) {
        EXPECT_EQ(sender, num);
        seen << QString(key);
        if (key == QLatin1Char('x'))
            key = QLatin1Char('7');
        else if (key == QLatin1Char('y'))
            key = QChar(0);
    };
    prepare(QString(), 0);
    QTest::keyClicks(num, QStringLiteral("xy1"));
    EXPECT_EQ(num->text(), QStringLiteral("71"));
    EXPECT_EQ(seen, QStringList({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("1")}));
    EXPECT_EQ(dialogs.beeps(), 0);

    int downs = 0;
    // A key set to 0 here never becomes a character, so only the 3 is added to "71", though both
    // keys are counted.
    num->OnKeyDown = [&](QObject *, int &key, Qt::KeyboardModifiers) {
        ++downs;
        if (key == Qt::Key_5)
            key = 0;
    };
    QTest::keyClicks(num, QStringLiteral("53"));
    EXPECT_EQ(num->text(), QStringLiteral("713"));
    EXPECT_EQ(downs, 2);
}

TEST_F(TNumEditTest, TheFormsEnterRuleTakesEnterBeforeTheFilter)
{
    form->KeyPreview = true;
    // With KeyPreview the form sees the key before the edit does. The rule moves the focus and
    // takes Enter, which the filter would otherwise answer with a beep.
    form->OnKeyPress = [this](QObject *, QChar &key) { ui::applyEnterRule(*form, key, true); };
    prepare(QStringLiteral("5"), 1);
    QTest::keyClick(num, Qt::Key_Return);
    EXPECT_EQ(dialogs.beeps(), 0);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(TNumEditTest, TypedTextStaysWithinTheVisibleWidth)
{
    num->setAlignment(TNumEdit::taLeftJustify);
    num->resize(60, 24);
    num->setDecimals(0);
    prepare(QString(), 0);
    QTest::keyClicks(num, QString(40, QLatin1Char('8')));
    // How many digits fit depends on the font, so the count is only bounded here and then serves
    // as the measure for the paste.
    const int typed = int(num->text().size());
    EXPECT_GT(typed, 0);
    EXPECT_LT(typed, 40);
    EXPECT_LE(num->fontMetrics().horizontalAdvance(num->text()), 60);
    // a paste goes in as far as it fits
    num->setText(QString());
    dialogs.clipboard = QString(40, QLatin1Char('8'));
    QTest::keyClick(num, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(num->text().size(), typed);
}

TEST_F(TNumEditTest, FocusShowsPlainDigitsAllSelected)
{
    int enters = 0;
    num->OnEnter = [&](QObject *) {
        ++enters;
        EXPECT_EQ(num->text(), QStringLiteral("1234,50")); // already rewritten
    };
    other->setFocus();
    // Set without the focus, the text stays as given; the rewrite to "1234,50" comes with the
    // entry and before OnEnter runs.
    num->setText(QStringLiteral("1.234,5"));
    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_TRUE(num->hasFocus());
    EXPECT_EQ(num->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(num->selectedText(), num->text());
    EXPECT_EQ(enters, 1);
}

TEST_F(TNumEditTest, TheWindowComingBackIsNoNewEntry)
{
    int enters = 0;
    num->OnEnter = [&](QObject *) { ++enters; };
    // The count can stay 0 only because num already has the focus: it is first in the tab order,
    // and Qt gives that widget the focus when the window becomes active.
    prepare(QStringLiteral("1.234,5"), 3);
    // Sent by hand with the window reason, so the actual focus does not move and only the edit's
    // handling of that reason is tested.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(num, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(num, &in);
    EXPECT_EQ(num->text(), QStringLiteral("1.234,5"));
    EXPECT_EQ(enters, 0);
    // The handler refers to a local of this test, while the form lives on until TearDown.
    num->OnEnter = nullptr;
}

TEST_F(TNumEditTest, AClickThatBringsTheFocusSelectsAll)
{
    // Takes the focus away from num first, or the click would not bring it.
    other->setFocus();
    num->setValue(42);
    QTest::mouseClick(num, Qt::LeftButton, Qt::NoModifier, QPoint(20, 12));
    ASSERT_TRUE(num->hasFocus());
    EXPECT_EQ(num->selectedText(), QStringLiteral("42,00"));
    // a click with the focus already there just places the caret
    QTest::mouseClick(num, Qt::LeftButton, Qt::NoModifier, QPoint(190, 12));
    EXPECT_FALSE(num->hasSelectedText());
}

TEST_F(TNumEditTest, LeavingChecksTheRange)
{
    struct Case {
        const char *name;
        long double min, max;
        const char *text;
        bool leaves;
    };
    // Two zeros mean no range, so even -99999 may leave. With 1 and 0 the range is on but empty: 1
    // is above the maximum and 0 is below the minimum, so no value passes.
    const Case cases[] = {
        {"no range", 0, 0, "-99999", true},
        {"upper bound inside", 1, 10, "10", true},
        {"lower bound inside", 1, 10, "1", true},
        {"above", 1, 10, "10,01", false},
        {"below", 1, 10, "0,5", false},
        {"min 1 max 0: nothing leaves", 1, 0, "1", false},
        {"min 1 max 0, zero", 1, 0, "0", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row runs twice because a refusal is reported in one way only: by the handler if
        // there is one, otherwise by a beep.
        for (bool withHandler : {true, false}) {
            SCOPED_TRACE(withHandler ? "with OnOutOfRange" : "beep");
            dialogs.clear();
            int outOfRange = 0, exits = 0;
            num->OnOutOfRange = withHandler ? ui::TNotifyEvent([&](QObject *s) {
                EXPECT_EQ(s, num);
                ++outOfRange;
            })
                                            : ui::TNotifyEvent();
            num->OnExit = [&](QObject *) { ++exits; };
            // The range is lifted while the focus and the text are set up, and the row's limits
            // come only just before the Tab.
            num->MinValue = 0;
            num->MaxValue = 0;
            focusNum();
            num->setText(QString::fromUtf8(c.text));
            // Clears any selection, so a full selection after a refused leave must come from the
            // refusal.
            num->setCursorPosition(0);
            num->MinValue = c.min;
            num->MaxValue = c.max;
            QTest::keyClick(num, Qt::Key_Tab);
            EXPECT_EQ(other->hasFocus(), c.leaves);
            EXPECT_EQ(num->hasFocus(), !c.leaves);
            EXPECT_EQ(exits, c.leaves ? 1 : 0);
            EXPECT_EQ(outOfRange, !c.leaves && withHandler ? 1 : 0);
            EXPECT_EQ(dialogs.beeps(), !c.leaves && !withHandler ? 1 : 0);
            if (!c.leaves) {
                EXPECT_EQ(num->selectedText(), num->text());
                EXPECT_EQ(num->text(), QString::fromUtf8(c.text)); // not rewritten by a new entry
            }
            // Lifted again so that the focus can move on to the other edit; the refused value
            // would still be out of range.
            num->MinValue = 0;
            num->MaxValue = 0;
            other->setFocus();
            num->OnExit = nullptr;
            num->OnOutOfRange = nullptr;
        }
    }
}

TEST_F(TNumEditTest, ShowsTheFormattedNumberWithoutTheFocus)
{
    num->setValue(1234567.5);
    EXPECT_EQ(num->DisplayText(), QStringLiteral("1.234.567,50"));
    num->setShowSeparator(false);
    EXPECT_EQ(num->DisplayText(), QStringLiteral("1234567,50"));
    num->setShowSeparator(true);
    // DisplayText formats the current text with the set decimals, whatever way the text was
    // written.
    num->setText(QStringLiteral("-7"));
    EXPECT_EQ(num->DisplayText(), QStringLiteral("-7,00"));
}

// The colour most pixels of the area have.
QRgb dominant(const QImage &img, const QRect &area)
{
    // The background is found by counting instead of being taken from the palette, which works as
    // long as the glyphs cover less of the area than the ground behind them.
    QHash<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++count[img.pixel(x, y)];
    QRgb best = 0;
    // Starts below any possible count, so the first colour is always taken; an empty area gives 0.
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

// The box around the pixels that differ from the background colour.
QRect inkBox(const QImage &img, const QRect &area, QRgb background)
{
    // Uniting a null rectangle with another gives the other, so the first differing pixel starts
    // the box. If there is none, the box stays empty, and the caller tests for that.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixel(x, y) != background)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

TEST_F(TNumEditTest, PaintsTheTextWhereTheAlignmentPutsIt)
{
    // The formatted text is painted only while the edit does not have the focus.
    other->setFocus();
    num->setValue(1234567.5);
    const QRect inner = num->rect().adjusted(4, 4, -4, -4); // clear of the frame
    const int textWidth = num->fontMetrics().horizontalAdvance(num->DisplayText());
    struct Case {
        TNumEdit::TAlignment alignment;
        const char *name;
    };
    const Case cases[] = {{TNumEdit::taLeftJustify, "left"}, {TNumEdit::taRightJustify, "right"}, {TNumEdit::taCenter, "centre"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        num->setAlignment(c.alignment);
        const QImage img = num->grab().toImage();
        const QRgb background = dominant(img, inner);
        const QRect ink = inkBox(img, inner, background);
        ASSERT_FALSE(ink.isEmpty());
        const QPoint origin = num->DisplayTextOrigin();
        // the ink lies within the text's advance from its origin (glyph bearings aside)
        EXPECT_GE(ink.left(), origin.x() - 1);
        EXPECT_LE(ink.right(), origin.x() + textWidth + 1);
        // Makes sure that the text was painted and not just a few stray pixels.
        EXPECT_GT(ink.width(), textWidth / 2);
        switch (c.alignment) {
        case TNumEdit::taLeftJustify:
            EXPECT_LT(ink.left(), num->width() / 4);
            break;
        case TNumEdit::taRightJustify:
            EXPECT_GT(ink.right(), num->width() * 3 / 4);
            break;
        case TNumEdit::taCenter:
            // Compares the middle of the ink with the middle of the edit, allowing three pixels
            // for glyph bearings and rounding.
            EXPECT_LE(std::abs((ink.left() + ink.right()) / 2 - num->width() / 2), 3);
            break;
        }
    }
    // focused, the edit box paints the text as typed: fewer characters, less ink
    num->setAlignment(TNumEdit::taRightJustify);
    const QImage unfocused = num->grab().toImage();
    focusNum();
    // Without this the highlight of the selection made on entry would count as ink.
    num->deselect();
    const QImage focused = num->grab().toImage();
    const QRgb bg = dominant(unfocused, inner);
    // "1234567,50" has two points fewer than "1.234.567,50". Both images are measured against the
    // same background colour, so only the text makes the difference.
    EXPECT_LT(inkBox(focused, inner, bg).width(), inkBox(unfocused, inner, bg).width());
}

TEST_F(TNumEditTest, EventsFireForChangesAndClicks)
{
    int changes = 0, clicks = 0;
    num->OnChange = [&](QObject *) { ++changes; };
    num->OnClick = [&](QObject *) { ++clicks; };
    // One write has to give exactly one change event, even though the whole text is replaced.
    num->setValue(1);
    EXPECT_EQ(changes, 1);
    focusNum();
    QTest::mouseClick(num, Qt::LeftButton, Qt::NoModifier, QPoint(20, 12));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui::inheritsOriginal(num, u"TCustomEdit"));
    EXPECT_EQ(ui::originalClassName(num), QStringLiteral("TNumEdit"));
}

} // namespace
} // namespace vexor::ui
