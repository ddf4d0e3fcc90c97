#include "host/ScreenScript.h"

#include "host/OutputFiles.h"
#include "hostdb/FileFailure.h"

#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyDispatch.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TNumEdit.h"
#include "platform/ui/TcxGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageWriter>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace vexor::host {

namespace {

struct StepError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void cannot(const QString &why) { throw StepError(why.toStdString()); }

bool isTextEditor(const QWidget *w)
{
    return w->testAttribute(Qt::WA_InputMethodEnabled) && !qobject_cast<const ui::TNumEdit *>(w) &&
           (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
            qobject_cast<const QTextEdit *>(w));
}

// One input-method commit of the text. A line edit keeps at most its
// maximum length: what it left out is told (the returned note), never lost
// in silence.
QString commitText(QWidget *w, const QString &text)
{
    auto *e = qobject_cast<QLineEdit *>(w);
    const qsizetype before = e ? e->text().size() - e->selectedText().size() : 0;
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(w, &commit);
    if (!e || e->text().size() < e->maxLength())
        return {};
    const qsizetype kept = e->text().size() - before;
    if (kept >= text.size())
        return {};
    return QStringLiteral("'%1' holds at most %2 characters: %3 of the %4 typed were kept")
        .arg(e->objectName())
        .arg(e->maxLength())
        .arg(std::max<qsizetype>(kept, 0))
        .arg(text.size());
}

void sendKeys(QWidget *w, const QList<uint> &chars, qsizetype from)
{
    for (qsizetype i = from; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(ui::keyCodeOf(c)), QString::fromUcs4(&c, 1), Qt::NoModifier);
    }
}

// Text as a person types it. A text editor gets it as one input-method
// commit: real text in any script, laid out once however long it is, each
// character still previewed by a form with key preview. A grid gets its
// first character as a key (which may open the cell's editor) and the rest
// as one commit to whatever has the focus then, so that a long text costs
// no more than in an edit. Any other control, and the numeric edit that
// weighs key by key, gets one real key a character. Returns a note when the
// control kept less than was typed.
QString typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            cannot(QStringLiteral("the text holds the control character U+%1")
                       .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
    if (isTextEditor(w))
        return commitText(w, text);
    const QList<uint> chars = text.toUcs4();
    if (qobject_cast<QAbstractItemView *>(w) && chars.size() > 1) {
        sendKeys(w, chars.first(1), 0);
        QWidget *now = QApplication::focusWidget();
        if (!now || now->window() != w->window())
            now = w;
        if (isTextEditor(now) || qobject_cast<QAbstractItemView *>(now))
            return commitText(now, QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()) + 1,
                                                     chars.size() - 1));
        sendKeys(now, chars, 1);
        return {};
    }
    sendKeys(w, chars, 0);
    return {};
}

// The database could not read or write its files: the system's failure,
// which no later step or answer mends.
bool databaseFileFailure(const std::exception &e)
{
    const auto *error = dynamic_cast<const db::Error *>(&e);
    return error && hostdb::isFileFailure(error->nativeCode().toInt());
}

// An edit's or memo's text typed over, as a person selects it all and types
// (an empty value clears it); typeText's note.
QString retype(QWidget *w, const QString &value)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->selectAll();
        if (value.isEmpty()) {
            QTest::keyClick(e, Qt::Key_Delete);
            return {};
        }
        return typeText(e, value);
    }
    auto *m = qobject_cast<QPlainTextEdit *>(w);
    if (!m)
        cannot(QStringLiteral("'%1' takes no text").arg(w->objectName()));
    m->selectAll();
    QTest::keyClick(m, Qt::Key_Delete);
    return typeText(m, value);
}

// A caption as shown: the mnemonic marks gone, "&&" shown as "&".
QString shownCaption(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out.append(caption[i]);
    }
    return out;
}

// What the control shows a person: an edit's display text, a label's or a
// button's caption, a combo box's shown text, a memo's lines, a grid's
// current cell, a radio group's picked item, a check box 1, 0 or grayed.
QString shownText(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->displayText();
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable()) {
        if (auto *c = qobject_cast<QCheckBox *>(b); c && c->checkState() == Qt::PartiallyChecked)
            return QStringLiteral("grayed");
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return shownCaption(b->text());
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    if (auto *m = qobject_cast<QTextEdit *>(w))
        return m->toPlainText();
    if (auto *v = qobject_cast<QAbstractItemView *>(w))
        return v->currentIndex().data(Qt::DisplayRole).toString();
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        for (QRadioButton *r : g->findChildren<QRadioButton *>())
            if (r->isChecked())
                return shownCaption(r->text());
        return {};
    }
    if (auto *f = qobject_cast<ui::Form *>(w))
        return f->Caption();
    cannot(QStringLiteral("'%1' shows no text").arg(w->objectName()));
}

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString resultName(int r)
{
    switch (r) {
    case ui::mrNone: return QStringLiteral("None");
    case ui::mrOk: return QStringLiteral("OK");
    case ui::mrCancel: return QStringLiteral("Cancel");
    case ui::mrAbort: return QStringLiteral("Abort");
    case ui::mrRetry: return QStringLiteral("Retry");
    case ui::mrIgnore: return QStringLiteral("Ignore");
    case ui::mrYes: return QStringLiteral("Yes");
    case ui::mrNo: return QStringLiteral("No");
    case ui::mrAll: return QStringLiteral("All");
    case ui::mrNoToAll: return QStringLiteral("NoToAll");
    case ui::mrYesToAll: return QStringLiteral("YesToAll");
    case ui::mrClose: return QStringLiteral("Close");
    default: return QString::number(r);
    }
}

QString typeName(ui::TMsgDlgType t)
{
    switch (t) {
    case ui::mtWarning: return QStringLiteral("Warning");
    case ui::mtError: return QStringLiteral("Error");
    case ui::mtConfirmation: return QStringLiteral("Confirmation");
    default: return QStringLiteral("Information");
    }
}

int answerResult(const QString &name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("yes")) return ui::mrYes;
    if (n == QLatin1String("no")) return ui::mrNo;
    if (n == QLatin1String("ok")) return ui::mrOk;
    if (n == QLatin1String("cancel")) return ui::mrCancel;
    return -1;
}

QKeyCombination parseKey(const QString &name)
{
    const QString n = name.trimmed();
    if (n.compare(QLatin1String("Enter"), Qt::CaseInsensitive) == 0)
        return QKeyCombination(Qt::Key_Return);
    if (n.compare(QLatin1String("Esc"), Qt::CaseInsensitive) == 0)
        return QKeyCombination(Qt::Key_Escape);
    const QKeySequence seq = QKeySequence::fromString(n, QKeySequence::PortableText);
    if (seq.isEmpty() || seq[0].key() == Qt::Key_unknown)
        cannot(QStringLiteral("unknown key '%1'").arg(name));
    return seq[0];
}

QString unquote(QString s)
{
    s = s.trimmed();
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        s = s.mid(1, s.size() - 2);
    return s;
}

db::DataSet *gridDataSet(QObject *o)
{
    if (auto *g = qobject_cast<ui::TDBGrid *>(o))
        return g->dataSet();
    if (auto *v = qobject_cast<ui::TcxGridDBTableView *>(o))
        return v->DataController.DataSet();
    if (auto *g = qobject_cast<ui::TcxGrid *>(o))
        return g->ActiveView() ? g->ActiveView()->DataController.DataSet() : nullptr;
    return nullptr;
}

db::Query *screenQuery(ui::Form &form)
{
    for (const char *name : {"MainTable", "Query", "query"})
        if (auto *q = form.findChild<db::Query *>(QString::fromLatin1(name)))
            return q;
    // A screen without one of those names: its first open query.
    for (db::Query *q : form.findChildren<db::Query *>())
        if (q->Active())
            return q;
    return nullptr;
}

} // namespace

QString escapeControls(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\')
            s += QStringLiteral("\\\\");
        else if (u == u'\r')
            s += QStringLiteral("\\r");
        else if (u == u'\n')
            s += QStringLiteral("\\n");
        // The terminal would act on the rest (an escape sequence, a bell); a tab is only space.
        else if ((u < 0x20 && u != u'\t') || (u >= 0x7f && u <= 0x9f))
            s += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            s += c;
    }
    return s;
}

std::vector<ScriptStep> parseScript(const QString &text, const QStringList &extraVerbs)
{
    static const QStringList verbs = {QStringLiteral("click"), QStringLiteral("set"),    QStringLiteral("type"),
                                      QStringLiteral("key"),   QStringLiteral("title"),  QStringLiteral("grid"),
                                      QStringLiteral("answer"), QStringLiteral("file"),  QStringLiteral("pick"),
                                      QStringLiteral("shot"),  QStringLiteral("read")};
    std::vector<ScriptStep> steps;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        ScriptStep s;
        s.line = i + 1;
        const int blank = int(trimmed.indexOf(QLatin1Char(' ')));
        s.verb = blank < 0 ? trimmed : trimmed.left(blank);
        s.text = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
        auto fail = [&](const QString &why) {
            throw std::runtime_error(
                QStringLiteral("script line %1: %2").arg(s.line).arg(escapeControls(why)).toStdString());
        };
        if (!verbs.contains(s.verb) && !extraVerbs.contains(s.verb))
            fail(QStringLiteral("unknown step '%1'").arg(s.verb));
        // The fixed words first; the last argument keeps the rest of the line.
        int fixed = 0;
        if (s.verb == QLatin1String("set") || s.verb == QLatin1String("key"))
            fixed = 1;
        else if (s.verb == QLatin1String("grid"))
            fixed = 3;
        QString rest = s.text;
        for (int k = 0; k < fixed; ++k) {
            const int b = int(rest.indexOf(QLatin1Char(' ')));
            if (b < 0)
                fail(QStringLiteral("'%1' needs more arguments").arg(s.verb));
            s.args << rest.left(b);
            rest = rest.mid(b + 1).trimmed();
        }
        if (rest.isEmpty() && s.verb != QLatin1String("type") && s.verb != QLatin1String("set") &&
            s.verb != QLatin1String("grid"))
            fail(QStringLiteral("'%1' needs an argument").arg(s.verb));
        s.args << unquote(rest);
        if (s.verb == QLatin1String("answer") && answerResult(s.args.back()) < 0)
            fail(QStringLiteral("answer takes Yes, No, OK or Cancel"));
        if (s.verb == QLatin1String("pick")) {
            bool ok = false;
            const int n = s.args.back().toInt(&ok);
            if (!ok || n < 0)
                fail(QStringLiteral("pick takes a row number (0 cancels)"));
        }
        steps.push_back(s);
    }
    return steps;
}

struct ScreenScript::Private {
    Options options;
    std::size_t next = 0;
    std::vector<QPointer<ui::Form>> stack;  // modal runs, innermost last
    std::vector<std::size_t> runningDepths; // depth at which each running step began
    std::vector<bool> runningOwn;           // alongside: a command's own step (not the script's, nor a wait)
    QObject context;                         // receiver of the queued advances
    bool advanceQueued = false;
    QEventLoop *settling = nullptr;          // settle()'s loop, while it waits
    ui::DialogService *previous = nullptr;
    ui::QtDialogService qt;
    int pendingAnswer = -1;
    int pendingAnswerLine = 0;
    std::optional<QString> pendingFile;
    int pendingFileLine = 0;
    std::optional<int> pendingPick;
    int pendingPickLine = 0;
    QString clipboard;
    QString failure;
    int failureCode = 4; // 1: the system failed a write, not the script
    bool databaseFailed = false;
    std::function<void(const std::exception &)> previousReport;
    QPointer<db::Query> lastQuery;
    QStringList lastStatement;
    // Windows asked to close since they last hid; asked again means refused.
    std::vector<QPointer<ui::Form>> asked;
    // Modal windows closed past their refusal, with the close handlers to give back.
    struct Forced {
        QPointer<ui::Form> form;
        ui::TCloseQueryEvent closeQuery;
        ui::TCloseEvent close;
    };
    std::vector<Forced> forced;
    bool stopped = false;

    bool scripted() const { return !options.interactive; }
    bool failed() const { return !failure.isEmpty(); }

    ui::Form *top() const
    {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (*it && (*it)->isVisible())
                return *it;
        if (options.baseWindow)
            if (ui::Form *base = options.baseWindow())
                return base;
        return shownForm();
    }

    // A module window shown without a modal run (the active one first).
    static ui::Form *shownForm()
    {
        if (auto *active = qobject_cast<ui::Form *>(QApplication::activeWindow()); active && active->isVisible())
            return active;
        ui::Form *last = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<ui::Form *>(w); f && f->isVisible())
                last = f;
        return last;
    }

    // An error the screens reported: a database that cannot read or write
    // its files ends the run once its dialog closes, exit 1 with its text,
    // whatever steps are left.
    void reported(const std::exception &e)
    {
        if (databaseFailed || !databaseFileFailure(e))
            return;
        databaseFailed = true;
        failure = QString::fromUtf8(e.what()).section(QLatin1Char('\n'), 0, 0);
        failureCode = 1;
        queueAdvance();
    }

    void fail(const ScriptStep &s, const QString &why)
    {
        if (failure.isEmpty())
            failure = QStringLiteral("script line %1 (%2): %3").arg(s.line).arg(s.verb, why);
    }

    void activate(ui::Form *f)
    {
        if (QApplication::activeWindow() != f)
            QApplication::setActiveWindow(f);
    }

    QWidget *named(ui::Form *f, const QString &name)
    {
        if (name == QLatin1String("-")) {
            QWidget *w = QApplication::focusWidget();
            if (!w || w->window() != f)
                cannot(QStringLiteral("no control has the focus"));
            return w;
        }
        if (f->objectName() == name)
            return f;
        auto *w = f->findChild<QWidget *>(name);
        if (!w)
            cannot(QStringLiteral("no control '%1' on %2").arg(name, ui::originalClassName(f)));
        return w;
    }

    // A picture of the window; the script's mistakes (a kind of file no
    // picture is written as, a path inside the database folder, something
    // other than a file) leave the file alone, a failed write exits 1.
    void shot(ui::Form *f, const QString &path)
    {
        if (!options.dbDir.isEmpty() && isInsideFolder(path, options.dbDir))
            cannot(QStringLiteral("%1 is inside the database folder; write it elsewhere").arg(path));
        const QByteArray kind = QFileInfo(path).suffix().toLower().toLatin1();
        if (kind.isEmpty() || !QImageWriter::supportedImageFormats().contains(kind))
            cannot(QStringLiteral("%1: no picture is written as a '.%2' file").arg(path, QString::fromLatin1(kind)));
        if (const QString what = notRegularFile(path); !what.isEmpty())
            cannot(QStringLiteral("%1 is %2, not a regular file").arg(path, what));
        QByteArray picture;
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        if (!f->grab().save(&buffer, kind.constData()))
            cannot(QStringLiteral("could not make the picture for %1").arg(path));
        try {
            // The runner without a database (in tests): a journal folder of its own.
            const QString journal = options.dbDir.isEmpty()
                                        ? QDir::tempPath() + QStringLiteral("/vexor-outputs-%1").arg(::getuid())
                                        : options.dbDir;
            if (!QDir().mkpath(journal))
                throw std::runtime_error(
                    QStringLiteral("cannot write %1: cannot make the folder %2").arg(path, journal).toStdString());
            OutputFiles files(journal);
            files.add(path, picture);
            files.publish();
        } catch (const std::exception &e) {
            failureCode = 1;
            cannot(QString::fromUtf8(e.what()));
        }
    }

    void run(const ScriptStep &s, ui::Form *f)
    {
        const QString &a = s.args.back();
        if (const auto own = options.verbs.find(s.verb); own != options.verbs.end()) {
            own->second(*f, a);
        } else if (s.verb == QLatin1String("answer")) {
            pendingAnswer = answerResult(a);
            pendingAnswerLine = s.line;
        } else if (s.verb == QLatin1String("file")) {
            pendingFile = a;
            pendingFileLine = s.line;
        } else if (s.verb == QLatin1String("pick")) {
            pendingPickLine = s.line;
            // The search dialog on top now, else the next one that opens.
            if (ui::originalClassName(f).startsWith(QLatin1String("TF_PesquisaGlobal")))
                applyPick(*f, a.toInt());
            else
                pendingPick = a.toInt();
        } else if (s.verb == QLatin1String("read")) {
            say(QStringLiteral("text: ") + escapeControls(a) + QLatin1Char(' ') + escapeControls(shownText(named(f, a))));
        } else if (s.verb == QLatin1String("shot")) {
            showAsSeen(f);
            shot(f, a);
        } else if (s.verb == QLatin1String("click")) {
            click(f, a);
        } else if (s.verb == QLatin1String("type")) {
            QWidget *w = reach(f, QStringLiteral("-"));
            note(s, typeText(w, a));
        } else if (s.verb == QLatin1String("key")) {
            QWidget *w = reach(f, s.args[0]);
            if (w != f && QApplication::focusWidget() != w) {
                w->setFocus(Qt::OtherFocusReason);
                if (QApplication::focusWidget() != w)
                    cannot(QStringLiteral("'%1' cannot take the focus").arg(s.args[0]));
            }
            const QKeyCombination k = parseKey(a);
            QTest::keyClick(w, k.key(), k.keyboardModifiers());
        } else if (s.verb == QLatin1String("set")) {
            note(s, set(f, s.args[0], a));
        } else if (s.verb == QLatin1String("title")) {
            QWidget *w = reach(f, QStringLiteral("-"));
            for (; w && w != f; w = w->parentWidget()) {
                if (auto *g = qobject_cast<ui::TDBGrid *>(w)) {
                    if (!g->clickTitle(a))
                        cannot(QStringLiteral("the grid shows no column '%1'").arg(a));
                    return;
                }
                if (auto *v = qobject_cast<ui::TcxGridDBTableView *>(w)) {
                    ui::TcxGridDBColumn *c = v->ColumnByFieldName(a);
                    if (!c || !c->Visible)
                        cannot(QStringLiteral("the grid shows no column '%1'").arg(a));
                    v->clickHeader(c);
                    return;
                }
            }
            cannot(QStringLiteral("the focused control is not a grid"));
        } else if (s.verb == QLatin1String("grid")) {
            QWidget *grid = reach(f, s.args[0]);
            db::DataSet *ds = gridDataSet(grid);
            if (!ds || !ds->Active())
                cannot(QStringLiteral("'%1' is not a grid with rows").arg(s.args[0]));
            bool ok = false;
            const int row = s.args[1].toInt(&ok);
            if (!ok || row < 1)
                cannot(QStringLiteral("bad row '%1'").arg(s.args[1]));
            db::Field *field = ds->FindField(s.args[2]);
            if (!field)
                cannot(QStringLiteral("no field '%1'").arg(s.args[2]));
            setCell(grid, s.args[0], *ds, field, row, a);
        }
    }

    // The window as a person sees it: its pending layouts and paints done,
    // and each list read as far as its view shows rows (a view asks for
    // more rows from its event loop, one block at a time).
    static void showAsSeen(QWidget *f)
    {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        for (QAbstractItemView *v : f->findChildren<QAbstractItemView *>()) {
            QAbstractItemModel *m = v->model();
            if (!m || !v->isVisible())
                continue;
            const QModelIndex root = v->rootIndex();
            while (m->canFetchMore(root)) {
                const int rows = m->rowCount(root);
                if (rows > 0 && !v->viewport()->rect().intersects(v->visualRect(m->index(rows - 1, 0, root))))
                    break;
                m->fetchMore(root);
                if (m->rowCount(root) == rows)
                    break;
            }
        }
        // The rows' layout (a scroll bar coming) is itself a pending event.
        for (int round = 0; round < 2; ++round)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    void click(ui::Form *f, const QString &name)
    {
        if (auto *item = f->findChild<ui::MenuItem *>(name)) {
            if (!item->isEnabled())
                cannot(QStringLiteral("menu item '%1' is disabled").arg(name));
            ui::Application::instance().Guard(item, [item] { item->Click(); });
            return;
        }
        QWidget *w = reach(f, name);
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            b->click();
            return;
        }
        QTest::mouseClick(w, Qt::LeftButton);
    }

    // The control NAME (or the focused one, "-") of a step that acts on it,
    // as a person reaches it: only while it shows (its window shown, its tab
    // selected) and takes input. Every step but `read` goes through here.
    QWidget *reach(ui::Form *f, const QString &name)
    {
        QWidget *w = named(f, name);
        const QString shown = name == QLatin1String("-") ? w->objectName() : name;
        if (!w->isVisible())
            cannot(QStringLiteral("'%1' is hidden (or on a tab not selected)").arg(shown));
        if (!w->isEnabled())
            cannot(QStringLiteral("'%1' is disabled").arg(shown));
        return w;
    }

    static void note(const ScriptStep &s, const QString &what)
    {
        if (!what.isEmpty())
            std::fprintf(stderr, "vexor-host: note: script line %d (%s): %s\n", s.line, s.verb.toUtf8().constData(),
                         escapeControls(what).toUtf8().constData());
    }

    // A cell of row `row` (from 1) as a person fills it: a check box ticked
    // or cleared with a click, any other cell typed into its editor and left;
    // a column the grid does not show or lets no one change ends the run.
    // A cell still open with a text its check refused is typed over when it
    // is the step's own; any other cell is reached by leaving it, as a click
    // would: refused again, its message shows and the step ends there, the
    // text kept.
    static void setCell(QWidget *grid, const QString &name, db::DataSet &ds, db::Field *field, int row,
                        const QString &value)
    {
        auto *view = qobject_cast<QAbstractItemView *>(grid);
        if (auto *g = qobject_cast<ui::TcxGrid *>(grid))
            view = g->ActiveView();
        ui::GridCellEditor *cells = nullptr;
        int column = -1;
        ui::TcxGridDBColumn *box = nullptr;
        if (auto *v = qobject_cast<ui::TcxGridDBTableView *>(view)) {
            const auto shown = v->VisibleColumns();
            for (int i = 0; i < int(shown.size()) && column < 0; ++i)
                if (shown[size_t(i)]->DataBinding.FieldName.compare(field->FieldName(), Qt::CaseInsensitive) == 0)
                    column = i;
            if (column >= 0 && shown[size_t(column)]->Properties.Kind == ui::ckCheckBox)
                box = shown[size_t(column)];
            cells = v->cellEditor();
        } else if (auto *g = qobject_cast<ui::TDBGrid *>(view)) {
            const auto shown = g->shownColumns();
            for (int i = 0; i < int(shown.size()) && column < 0; ++i)
                if (shown[size_t(i)]->FieldName().compare(field->FieldName(), Qt::CaseInsensitive) == 0)
                    column = i;
            cells = g->cellEditor();
        }
        if (!view || !cells || column < 0)
            cannot(QStringLiteral("'%1' shows no column '%2'").arg(name, field->FieldName()));
        if (cells->isEditing(row - 1, column)) {
            retype(cells->editor(), value);
            cells->finish();
            return;
        }
        if (!ui::Application::instance().Guard(view, [&] { ds.setRecNo(row); }))
            return;
        if (ds.RecNo() != row)
            cannot(QStringLiteral("the grid has no row %1").arg(row));
        auto *v = qobject_cast<ui::TcxGridDBTableView *>(view);
        if (box) {
            if (!view->isEnabled() || !box->CanToggle())
                cannot(QStringLiteral("the column '%1' of '%2' is read-only").arg(field->FieldName(), name));
            if (box->IsChecked(field->Value()) != box->IsChecked(value))
                v->ToggleCheckBox(box, row - 1);
            return;
        }
        view->setCurrentIndex(view->model()->index(row - 1, column));
        if (!cells->begin(value))
            cannot(QStringLiteral("the column '%1' of '%2' is read-only").arg(field->FieldName(), name));
        // A text the column's check refuses keeps the cell open, its message shown.
        cells->finish();
    }

    // Whether a person could change what `w` shows: a read-only edit, or a
    // data-aware control whose field may not be changed now, takes nothing.
    static bool readOnly(const QWidget *w)
    {
        if (auto *e = qobject_cast<const QLineEdit *>(w); e && e->isReadOnly())
            return true;
        if (auto *m = qobject_cast<const QPlainTextEdit *>(w); m && m->isReadOnly())
            return true;
        const auto *link = w->findChild<ui::FieldDataLink *>(QString(), Qt::FindDirectChildrenOnly);
        return link && link->Refuses();
    }

    QString set(ui::Form *f, const QString &name, const QString &value)
    {
        QWidget *w = reach(f, name);
        if (readOnly(w))
            cannot(QStringLiteral("'%1' is read-only").arg(name));
        w->setFocus(Qt::OtherFocusReason);
        QString kept;
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            const int i = c->findText(value);
            if (i >= 0)
                c->setCurrentIndex(i);
            else if (c->isEditable())
                c->setEditText(value);   // typed, as a person may
            else
                cannot(QStringLiteral("'%1' has no item '%2'").arg(name, value));
        } else if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable()) {
            const bool on = value == QLatin1String("1");
            if (b->isChecked() != on)
                b->click();
        } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
            kept = retype(w, value);
        } else {
            cannot(QStringLiteral("'%1' takes no value").arg(name));
        }
        // Leave as Tab would.
        f->SelectNext(w, true, true);
        return kept;
    }

    void applyPick(ui::Form &form, int row)
    {
        if (row == 0) {
            form.setModalResult(ui::mrCancel);
            return;
        }
        auto *grid = form.findChild<ui::TDBGrid *>(QStringLiteral("DBGrid1"));
        db::DataSet *ds = grid ? grid->dataSet() : nullptr;
        if (!ds || !ds->Active()) {
            failure = QStringLiteral("script line %1 (pick): the search dialog lists no rows").arg(pendingPickLine);
            form.setModalResult(ui::mrCancel);
            return;
        }
        ds->setRecNo(row);
        if (ds->RecNo() != row) {
            failure = QStringLiteral("script line %1 (pick): the search dialog has no row %2").arg(pendingPickLine).arg(row);
            form.setModalResult(ui::mrCancel);
            return;
        }
        form.setModalResult(ui::mrOk);
    }

    // Steps run from a queued event of their own, never from inside another
    // step or on a timer: one is queued when a modal run starts, when a step
    // ends, when settle() begins and when a window hides. Each one acts only
    // on a window that waits for the user: in its modal loop with no result
    // pending, or shown without a modal run once the export returned.
    void queueAdvance()
    {
        if (advanceQueued || stopped)
            return;
        advanceQueued = true;
        QMetaObject::invokeMethod(&context, [this] {
            advanceQueued = false;
            advance();
        }, Qt::QueuedConnection);
    }

    bool busyHere() const { return !runningDepths.empty() && stack.size() <= runningDepths.back(); }

    void advance()
    {
        if (busyHere())
            return; // a step runs at this level (a nested event loop): it queues the next when done
        // What the window system still has to say (activations of the windows
        // shown so far) lands before a step acts, never in the middle of one.
        const std::size_t depth = stack.size();
        running(depth, false);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        done();
        if (stack.size() != depth || busyHere())
            return; // the state changed meanwhile; whoever changed it queues again
        ui::Form *f = top();
        if (!f) {
            if (settling)
                settling->quit();
            return;
        }
        if (f->isModal() && f->ModalResult() != ui::mrNone) {
            queueAdvance(); // after the run's close check, which is queued already
            return;
        }
        // A window shown without a modal run is a screen too: the one a step
        // acts on, or the one shown when no step ran.
        if (!f->isModal() && (next < options.steps.size() || (!lastQuery && lastStatement.isEmpty())))
            if (db::Query *q = screenQuery(*f))
                lastQuery = q;
        if (failed() || next >= options.steps.size()) {
            // A person closes the windows, also after the database failed.
            if (options.interactive && (!failed() || databaseFailed))
                return;
            closeOut(f);
            return;
        }
        const ScriptStep s = options.steps[next++];
        activate(f);
        running(depth, s.own);
        try {
            run(s, f);
        } catch (const StepError &e) {
            fail(s, QString::fromUtf8(e.what()));
        } catch (const std::exception &e) {
            fail(s, QString::fromUtf8(e.what()));
        }
        done();
        queueAdvance();
    }

    void running(std::size_t depth, bool own)
    {
        runningDepths.push_back(depth);
        runningOwn.push_back(own);
    }
    void done()
    {
        runningDepths.pop_back();
        runningOwn.pop_back();
    }
    // Nothing of the script runs now: no step of it, no wait before one.
    bool onlyOwnStepsRun() const
    {
        return std::all_of(runningOwn.begin(), runningOwn.end(), [](bool own) { return own; });
    }

    // Closes the window as its close box would, once. Still open when its turn
    // comes again, it refused: the run fails naming it, and the window goes
    // without its close checks, so that nothing asks again and the run ends.
    void closeOut(ui::Form *f)
    {
        if (std::find(asked.begin(), asked.end(), f) == asked.end()) {
            asked.emplace_back(f);
            f->Close();
        } else {
            if (failure.isEmpty())
                failure = QStringLiteral("%1 \"%2\" refuses to close").arg(ui::originalClassName(f), f->Caption());
            if (f->isModal()) {
                forced.push_back({f, std::exchange(f->OnCloseQuery, {}), std::exchange(f->OnClose, {})});
                f->setModalResult(ui::mrCancel);
            } else {
                f->Hide();
            }
        }
        queueAdvance();
    }

    // The window hid or its modal run ended: a later showing starts afresh.
    void closed(QObject *f)
    {
        std::erase_if(asked, [f](const QPointer<ui::Form> &p) { return !p || p == f; });
        for (auto it = forced.begin(); it != forced.end();) {
            if (it->form == f) {
                it->form->OnCloseQuery = std::move(it->closeQuery);
                it->form->OnClose = std::move(it->close);
            }
            it = !it->form || it->form == f ? forced.erase(it) : it + 1;
        }
    }
};

namespace {
// Queues an advance whenever a window of the module hides (a person closed
// it, or the module did).
class HideWatch : public QObject {
public:
    explicit HideWatch(std::function<void(QObject *)> onHide)
        : m_onHide(std::move(onHide))
    {
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Hide && qobject_cast<ui::Form *>(o))
            m_onHide(o);
        return false;
    }

private:
    std::function<void(QObject *)> m_onHide;
};
} // namespace

ScreenScript::ScreenScript(Options options)
    : d(std::make_unique<Private>())
{
    d->options = std::move(options);
    d->previous = ui::InstallDialogService(this);
    ui::Application &app = ui::Application::instance();
    d->previousReport = std::exchange(app.OnReport, [this](const std::exception &e) { d->reported(e); });
}

ScreenScript::~ScreenScript()
{
    d->stopped = true;
    ui::Application::instance().OnReport = std::move(d->previousReport);
    ui::InstallDialogService(d->previous);
}

void ScreenScript::prepend(const ScriptStep &step)
{
    ScriptStep own = step;
    own.own = true;
    d->options.steps.insert(d->options.steps.begin() + std::ptrdiff_t(d->next), own);
}

void ScreenScript::settle()
{
    // Windows the export left open (shown without a modal run) take the
    // remaining steps, then close as their close box would.
    if (!d->top())
        return;
    QEventLoop loop;
    HideWatch watch([this](QObject *form) {
        d->closed(form);
        d->queueAdvance();
    });
    qApp->installEventFilter(&watch);
    d->settling = &loop;
    d->queueAdvance();
    loop.exec();
    d->settling = nullptr;
    qApp->removeEventFilter(&watch);
}

int ScreenScript::finish(bool exportFailed)
{
    d->stopped = true;
    if (!exportFailed && !d->failed() && d->next < d->options.steps.size() && d->scripted()) {
        const ScriptStep &s = d->options.steps[d->next];
        d->fail(s, QStringLiteral("no window is open"));
    }
    if (!d->failed() && d->pendingPick)
        d->failure = QStringLiteral("script line %1 (pick): no search dialog opened").arg(d->pendingPickLine);
    if (d->failed()) {
        std::fprintf(stderr, "vexor-host: %s\n", escapeControls(d->failure).toUtf8().constData());
        return d->failureCode;
    }
    return 0;
}

QStringList ScreenScript::lastStatement() const
{
    QStringList out;
    const QStringList items = d->lastQuery ? d->lastQuery->SQL.items() : d->lastStatement;
    for (int i = 0; i < items.size(); ++i)
        out << QStringLiteral("[%1] %2").arg(i).arg(items[i]);
    return out;
}

int ScreenScript::MessageDlg(const QString &Msg, ui::TMsgDlgType DlgType, ui::TMsgDlgButtons Buttons,
                             const QString &Caption)
{
    say(typeName(DlgType) + QStringLiteral(": ") + escapeControls(Msg));
    if (d->options.interactive && d->options.steps.empty())
        return d->qt.MessageDlg(Msg, DlgType, Buttons, Caption);
    int result = ui::resultOf(ui::cancelButton(Buttons));
    // Asked by the module on its own (no step of the script runs: none, or a
    // command's own, such as export's "&Salvar") while an answer is the next
    // step: that answer is for this dialog.
    if (d->pendingAnswer < 0 && d->onlyOwnStepsRun() && !d->failed() && d->next < d->options.steps.size() &&
        d->options.steps[d->next].verb == QLatin1String("answer")) {
        const ScriptStep &s = d->options.steps[d->next++];
        d->pendingAnswer = answerResult(s.args.back());
        d->pendingAnswerLine = s.line;
    }
    if (d->pendingAnswer >= 0) {
        bool offered = false;
        for (const ui::DlgButtonInfo &b : ui::kDlgButtons)
            offered = offered || ((Buttons & b.button) && b.result == d->pendingAnswer);
        if (offered)
            result = d->pendingAnswer;
        else if (d->failure.isEmpty())
            d->failure = QStringLiteral("script line %1 (answer): the dialog offers no %2")
                             .arg(d->pendingAnswerLine)
                             .arg(resultName(d->pendingAnswer));
        d->pendingAnswer = -1;
    }
    return result;
}

int ScreenScript::RunModal(ui::Form &form)
{
    QPointer<ui::Form> self(&form);
    d->stack.push_back(self);
    if (db::Query *q = screenQuery(form))
        d->lastQuery = q;
    // The error dialog's text, as a message dialog's is printed.
    if (ui::inheritsOriginal(&form, u"TF_Erro"))
        if (auto *text = form.findChild<QPlainTextEdit *>(QStringLiteral("Memo1")))
            say(QStringLiteral("Error: ") + escapeControls(text->toPlainText()));
    if (d->pendingPick && ui::originalClassName(&form).startsWith(QLatin1String("TF_PesquisaGlobal"))) {
        const int row = *d->pendingPick;
        d->pendingPick.reset();
        QTimer::singleShot(0, &form, [this, self, row] {
            if (self)
                d->applyPick(*self, row);
        });
    }
    // The run's loop takes the first step (or closes the dialog after a failure).
    d->queueAdvance();
    const int result = form.execModalLoop();
    d->stack.pop_back();
    d->closed(self);
    // The window below waits again (unless the step that opened this run is
    // still running: it queues the next when done).
    d->queueAdvance();
    if (self && d->lastQuery && d->lastQuery->parent() == self.data())
        d->lastStatement = d->lastQuery->SQL.items();
    if (self) {
        say(QStringLiteral("modal: %1 \"%2\" -> %3")
                .arg(ui::originalClassName(self), self->Caption(), resultName(result)));
        if (d->options.controls) {
            for (ui::SpeedButton *b : self->findChildren<ui::SpeedButton *>())
                say(QStringLiteral("control: %1 enabled=%2 visible=%3")
                        .arg(b->objectName())
                        .arg(b->isEnabled() ? 1 : 0)
                        .arg(b->isVisibleTo(self) ? 1 : 0));
            for (ui::MenuItem *m : self->findChildren<ui::MenuItem *>())
                if (!m->isSeparator())
                    say(QStringLiteral("control: %1 enabled=%2 visible=%3")
                            .arg(m->objectName())
                            .arg(m->isEnabled() ? 1 : 0)
                            .arg(m->isVisible() ? 1 : 0));
        }
    }
    return result;
}

QString ScreenScript::OpenFileName(const ui::FileDialogOptions &options)
{
    if (d->options.interactive && d->options.steps.empty())
        return d->qt.OpenFileName(options);
    const QString f = d->pendingFile.value_or(QString());
    d->pendingFile.reset();
    return f;
}

QString ScreenScript::SaveFileName(const ui::FileDialogOptions &options)
{
    if (d->options.interactive && d->options.steps.empty())
        return d->qt.SaveFileName(options);
    const QString f = d->pendingFile.value_or(QString());
    d->pendingFile.reset();
    // The answer names where the module writes: never inside the database
    // folder, never over a device or the like. Refused, the dialog is cancelled.
    QString refused;
    if (!f.isEmpty() && !d->options.dbDir.isEmpty() && isInsideFolder(f, d->options.dbDir))
        refused = QStringLiteral("%1 is inside the database folder; write it elsewhere").arg(f);
    else if (const QString what = f.isEmpty() ? QString() : notRegularFile(f); !what.isEmpty())
        refused = QStringLiteral("%1 is %2, not a regular file").arg(f, what);
    if (!refused.isEmpty()) {
        if (!d->failed())
            d->failure = QStringLiteral("script line %1 (file): %2").arg(d->pendingFileLine).arg(refused);
        return {};
    }
    return f;
}

bool ScreenScript::PrintDialog(QPrinter &printer, bool allowPageRange)
{
    if (!d->options.printTo.isEmpty()) {
        // --print-to: the printer is a PDF file and the dialog is confirmed.
        say(QStringLiteral("print: ") + d->options.printTo);
        return true;
    }
    if (d->options.interactive && d->options.steps.empty())
        return d->qt.PrintDialog(printer, allowPageRange);
    return false;
}

void ScreenScript::SetClipboardText(const QString &text)
{
    d->clipboard = text;
    say(QStringLiteral("clipboard: ") + escapeControls(text));
    if (d->options.interactive)
        d->qt.SetClipboardText(text);
}

QString ScreenScript::ClipboardText() { return d->clipboard; }

void ScreenScript::Beep() {}

bool ScreenScript::OpenDocument(const QString &path)
{
    say(QStringLiteral("open: ") + path);
    if (d->options.interactive && d->options.steps.empty())
        return d->qt.OpenDocument(path);
    return true;
}

} // namespace vexor::host
