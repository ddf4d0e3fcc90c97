/*
 * Key and input-method events are caught by a filter on the application object before the focused
 * widget sees them. eventFilter picks the one widget that counts and passes the event to
 * dispatchPress, dispatchRelease or dispatchText, where true swallows the event and false lets it
 * reach the widget. When a form handler changes text, a new event goes out through resend, and
 * m_resending lets it pass the filter untouched. applyEnterRule stands apart: it works on the
 * character reference that OnKeyPress receives, and a zero there reads as "taken" in
 * dispatchPress.
 */
#include "platform/ui/KeyDispatch.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>

namespace vexor::ui {

namespace {

// The dispatcher is a child of the application and dies with it; QPointer then reads null, which
// lets install() create a new one for the next application.
QPointer<KeyDispatcher> &installed()
{
    static QPointer<KeyDispatcher> d;
    return d;
}

// Text delivered without a key code, as an input method may send a character.
bool isTextOnly(const QKeyEvent *event) { return event->key() == 0 || event->key() == Qt::Key_unknown; }

} // namespace

KeyDispatcher::KeyDispatcher(QObject *parent)
    : QObject(parent)
{
}

void KeyDispatcher::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    // A second live filter would run each form handler twice for one key, so a call while one is
    // installed does nothing.
    if (!app || installed())
        return;
    auto *d = new KeyDispatcher(app);
    app->installEventFilter(d);
    installed() = d;
}

Form *formOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *f = qobject_cast<Form *>(w))
            return f;
        // Tested after the cast, so a form that is itself a window is still found. A plain dialog
        // parented to a form stops the climb here, which keeps its keys away from that form.
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

QChar keyChar(const QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    switch (key) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return QChar(0);
    default:
        break;
    }
    // Computed from the key code, not from the event text: Ctrl+C gives 67 - 65 + 1 = 3. Ctrl+Alt
    // is left out because AltGr can arrive as that pair and type a printable character, which the
    // text below supplies.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(key - Qt::Key_A + 1);
    const QString text = event->text();
    if (text.isEmpty())
        return QChar(0);
    const QChar c = text.front();
    // Other control characters the platform may report (Delete, ...) type nothing.
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return QChar(0);
    return c;
}

QKeySequence shortcutOf(const QKeyEvent *event)
{
    int key = event->key();
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    if (key == Qt::Key_Backtab)
        key = Qt::Key_Tab;
    // The keypad flag is dropped, since a sequence carrying it would not equal a menu item's
    // shortcut. Shift stays, so Shift+Tab arriving as Backtab becomes Shift plus Key_Tab.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

int keyCodeOf(char32_t ch)
{
    // These must come before the 1 to 26 range, which would otherwise turn 8 into Key_H and 13
    // into Key_M. Past them, 3 becomes Key_C and 'a' (97) becomes 65, Key_A.
    switch (ch) {
    case 8:
        return Qt::Key_Backspace;
    case 13:
        return Qt::Key_Return;
    case 27:
        return Qt::Key_Escape;
    default:
        break;
    }
    if (ch >= 1 && ch <= 26)
        return Qt::Key_A + int(ch) - 1;
    if (ch >= 'a' && ch <= 'z')
        return int(ch - 'a' + 'A');
    if (ch < 0x80)
        return int(ch); // digits and punctuation share their code with Qt::Key
    return int(QChar::toUpper(ch));
}

bool KeyDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::InputMethod) || m_resending)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target)
        return false;
    // Once per key: for the control that has the focus, not again for the
    // parents an unhandled key travels up to.
    QWidget *focus = QApplication::focusWidget();
    // With no focus widget, only an event sent to a form itself is handled.
    if (focus ? target != focus : !qobject_cast<Form *>(target))
        return false;
    if (type == QEvent::InputMethod)
        return dispatchText(target, static_cast<QInputMethodEvent *>(event));
    auto *key = static_cast<QKeyEvent *>(event);
    return type == QEvent::KeyPress ? dispatchPress(target, key) : dispatchRelease(target, key);
}

bool KeyDispatcher::dispatchPress(QWidget *target, QKeyEvent *event)
{
    Form *form = formOf(target);
    if (!form)
        return false;
    const int code = event->key();
    // Ctrl+Tab and Alt+Tab are not stopped here and go on to the shortcuts and OnKeyDown.
    if ((code == Qt::Key_Tab || code == Qt::Key_Backtab) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;

    // An open grid cell takes Esc itself: it cancels the cell, not the window.
    if (code == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && isGridCellEditor(target))
        return false;

    // 1. menu shortcuts, innermost first
    const QKeySequence seq = shortcutOf(event);
    for (QWidget *w = target; w; w = w->parentWidget()) {
        if (PopupMenu *menu = popupMenuOf(w)) {
            bool taken = false;
            // An item whose handler raised took the key all the same.
            const bool ran = Application::instance().Guard(menu, [&] { taken = menu->IsShortCut(seq); });
            if (taken || !ran)
                return true;
        }
        if (w == form)
            break;
    }

    // 2. key preview (the form's own keys reach Form::keyPressEvent)
    if (target == form || !form->KeyPreview)
        return false;
    // A handler may delete the focused control, so the pointer is checked again before anything is
    // sent to it.
    QPointer<QWidget> guardTarget(target);
    // The handler gets this copy by reference. Only a change to 0 has an effect; the character
    // below is still worked out from the event.
    int key = code;
    bool ok = true;
    // A character without a key: no key went down, and 0 here would read as taken.
    if (form->OnKeyDown && !isTextOnly(event))
        ok = Application::instance().Guard(form, [&] { form->OnKeyDown(form, key, event->modifiers()); });
    if (!ok || key == 0)
        return true;
    const QChar original = keyChar(event);
    if (original.isNull())
        return false;
    QChar ch = original;
    if (form->OnKeyPress)
        ok = Application::instance().Guard(form, [&] { form->OnKeyPress(form, ch); });
    if (!ok || ch.isNull())
        return true;
    if (ch == original)
        return false;
    // The handler changed the character: the control gets the new one.
    if (guardTarget) {
        // Characters 1 to 26 are sent as Ctrl plus a letter, so 22 becomes Ctrl+V, except 8 and
        // 13, which are the plain Backspace and Enter keys. Other characters carry no modifier,
        // and the text alone tells 'A' from 'a'.
        const ushort u = ch.unicode();
        const bool control = u >= 1 && u <= 26 && u != 8 && u != 13;
        QKeyEvent changed(QEvent::KeyPress, keyCodeOf(ch.unicode()), control ? Qt::ControlModifier : Qt::NoModifier,
                          QString(ch));
        resend(guardTarget, &changed);
    }
    return true;
}

bool KeyDispatcher::dispatchText(QWidget *target, QInputMethodEvent *event)
{
    Form *form = formOf(target);
    const QString typed = event->commitString();
    if (!form || target == form || !form->KeyPreview || !form->OnKeyPress || typed.isEmpty())
        return false;
    QPointer<QWidget> guardTarget(target);
    QString kept;
    kept.reserve(typed.size());
    for (const QChar original : typed) {
        QChar ch = original;
        // A raised error drops just this character, and the loop goes on with the rest.
        if (Application::instance().Guard(form, [&] { form->OnKeyPress(form, ch); }) && !ch.isNull())
            kept.append(ch);
    }
    if (kept == typed)
        return false;
    // The handlers changed or took characters: the control gets what they left.
    if (guardTarget) {
        // Preedit text, attributes and replacement range are carried over so that composition goes
        // on as before. If "a,b" is committed and the handler turns the comma into a point, "a.b"
        // is sent; if it takes everything, an empty commit still delivers the preedit change.
        QInputMethodEvent changed(event->preeditString(), event->attributes());
        changed.setCommitString(kept, event->replacementStart(), event->replacementLength());
        resend(guardTarget, &changed);
    }
    return true;
}

void KeyDispatcher::resend(QWidget *target, QEvent *event)
{
    // The flag works because sendEvent delivers before it returns. A posted event would arrive
    // after the reset and run the form's handlers a second time.
    m_resending = true;
    QCoreApplication::sendEvent(target, event);
    m_resending = false;
}

bool KeyDispatcher::dispatchRelease(QWidget *target, QKeyEvent *event)
{
    Form *form = formOf(target);
    if (!form || target == form || !form->KeyPreview || !form->OnKeyUp)
        return false;
    const int code = event->key();
    if (code == Qt::Key_Tab || code == Qt::Key_Backtab || isTextOnly(event))
        return false;
    int key = code;
    const bool ok = Application::instance().Guard(form, [&] { form->OnKeyUp(form, key, event->modifiers()); });
    return !ok || key == 0;
}

void applyEnterRule(Form &form, QChar &key, bool memoKeepsEnter)
{
    if (key != QChar(13))
        return;
    QWidget *active = form.ActiveControl();
    if (active && inheritsOriginal(active, u"TCustomDBGrid")) {
        if (auto *view = qobject_cast<QAbstractItemView *>(active)) {
            if (QAbstractItemModel *model = view->model()) {
                // Only the columns the grid shows count: a hidden one (a row id) is skipped.
                auto *table = qobject_cast<QTableView *>(view);
                // Holds model column numbers. With columns 0 to 3 and column 1 hidden it is {0, 2,
                // 3}: from column 2 (position 1) the next is 3, and from 3 (the last position) it
                // wraps to 0.
                QList<int> shown;
                for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
                    if (!table || !table->isColumnHidden(c))
                        shown.append(c);
                if (!shown.isEmpty()) {
                    QModelIndex current = view->currentIndex();
                    const int row = current.isValid() ? current.row() : 0;
                    // Stays -1 when no cell is current or the current column is hidden; the move
                    // then goes to the first shown column.
                    const int at = current.isValid() ? int(shown.indexOf(current.column())) : -1;
                    const int next = at < 0 || at >= int(shown.size()) - 1 ? shown.front() : shown.at(at + 1);
                    view->setCurrentIndex(model->index(row, next, view->rootIndex()));
                }
            }
        }
        return; // the grid gets the key too
    }
    if (active && memoKeepsEnter && inheritsOriginal(active, u"TCustomMemo"))
        return;
    // The zero makes dispatchPress swallow the Enter, so the control losing the focus does not act
    // on it too.
    key = QChar(0);
    form.SelectNext(active, true, true);
}

} // namespace vexor::ui
