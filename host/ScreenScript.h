#pragma once
// The screen runner of the demo host, wrapped around any module export that
// shows screens (vexor-host search, error, screen, and later the browse,
// report and proforma commands). Host code on platform/ui; the module knows
// nothing of it.
//
// It installs itself as the dialog service for its lifetime, so it sees every
// message dialog, modal run, file dialog and clipboard write of the module:
//   - each message dialog prints "<Warning|Error|Information|Confirmation>:
//     TEXT" and is answered by a pending `answer` step, else as Esc would;
//     the error dialog (TF_Erro) prints "Error: TEXT" when it shows;
//   - each modal run prints, when it ends, "modal: CLASS "CAPTION" -> RESULT"
//     (CLASS the original class name, RESULT OK, Cancel, Yes, No, ...), and
//     with `controls` "control: NAME enabled=0|1 visible=0|1" for each tool
//     bar button and menu item of that window;
//   - clipboard writes print "clipboard: TEXT" (CR and LF as \r and \n).
//
// Script (one step a line, '#' comments, blank lines skipped), run in order
// on the module's topmost window, so the steps after one that opens a modal
// dialog act on that dialog:
//   click NAME            a component (button) or menu item
//   set NAME VALUE        focus, type (an edit), pick (a combo box; an
//                         editable one takes any text) or check (1/0), then
//                         leave as Tab would
//   type TEXT             into the focused control: a text editor gets it as
//                         real text input (an input method's commit), any
//                         other control as real keys; no control characters
//   read NAME             prints "text: NAME VALUE", what the control shows
//                         (shownText in the .cpp)
//   key NAME|- KEY        a real key (Enter, Esc, F3, Ctrl+P, ...) to NAME or
//                         (-) the focused control
//   title FIELD           click a column title of the focused grid
//   grid NAME ROW FIELD VALUE   row ROW (from 1) of a grid: FIELD := VALUE
//   answer Yes|No|OK|Cancel     the next message dialog's answer
//   file PATH             the next file dialog's choice
//   pick N                the next search dialog: row N and OK (0 cancels)
//   shot FILE.png         a picture of the topmost window
// A step acts only on a window that waits for the user (its modal loop has
// started and no result is pending, or the export returned and left it
// shown), after the window system's pending events: runs never depend on how
// fast the machine is.
// A step that cannot run ends the run (exit code 4) naming its line. When the
// steps run out, open windows close as the close box would, each asked once:
// one still open when its turn comes again refused, and the run ends with
// exit code 4 naming it; the window then goes without its close checks (they
// are given back when it has hidden). Interactive mode
// (a display and no script) leaves the windows and dialogs to the person.
#include "platform/ui/DialogService.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

#include <memory>
#include <vector>

namespace vexor::ui {
class Form;
}

namespace vexor::host {

struct ScriptStep {
    int line = 0;
    QString verb;
    QStringList args; // split on blanks; the last one keeps the rest of the line
    QString text;     // everything after the verb
    bool own = false; // a command's own step (prepend), run before the script's
};

// Reads a script; std::runtime_error "script line N: ..." for a bad step.
// `extraVerbs` are a command's own steps (one argument, the rest of the line).
std::vector<ScriptStep> parseScript(const QString &text, const QStringList &extraVerbs = {});

class ScreenScript : public ui::DialogService {
public:
    struct Options {
        std::vector<ScriptStep> steps;
        bool interactive = false;
        bool controls = false;
        // A command's own steps by verb, run on the topmost window with the argument.
        std::map<QString, std::function<void(ui::Form &, const QString &)>> verbs;
        // The window steps act on when no modal run is open (a non-modal screen).
        std::function<ui::Form *()> baseWindow;
        // Not empty: print dialogs are confirmed at once (the reports'
        // printer jobs go to this PDF file) and print "print: FILE".
        QString printTo;
        // The database folder: shot files and save-dialog answers inside it
        // are refused; shot files land whole through OutputFiles.
        QString dbDir;
    };

    explicit ScreenScript(Options options);
    ~ScreenScript() override;
    ScreenScript(const ScreenScript &) = delete;
    ScreenScript &operator=(const ScreenScript &) = delete;

    // Put a step first (a command's own steps, such as --copy's click). A
    // message the module asks while only such steps run is the script's to
    // answer: its next step, when that is an `answer`.
    void prepend(const ScriptStep &step);

    // After the export returned: runs the events while a module window is
    // still shown (a screen shown without a modal run), the remaining steps
    // acting on it, until it closes.
    void settle();
    // After the export returned: 0, or 4 with the failing line on stderr.
    // When the export failed (the module or the database, `exportFailed`),
    // steps left for want of a window are that failure's, not the script's.
    int finish(bool exportFailed = false);
    // The statement of the last screen that ran with a Query or MainTable,
    // as "[i] ENTRY" lines.
    QStringList lastStatement() const;

    int MessageDlg(const QString &Msg, ui::TMsgDlgType DlgType, ui::TMsgDlgButtons Buttons,
                   const QString &Caption) override;
    int RunModal(ui::Form &form) override;
    QString OpenFileName(const ui::FileDialogOptions &options) override;
    QString SaveFileName(const ui::FileDialogOptions &options) override;
    bool PrintDialog(QPrinter &printer, bool allowPageRange) override;
    void SetClipboardText(const QString &text) override;
    QString ClipboardText() override;
    void Beep() override;
    bool OpenDocument(const QString &path) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// "\r" and "\n" for CR and LF, "\\" for a backslash, "\xNN" for any other
// control character but the tab: shown, never acted on by the terminal.
QString escapeControls(const QString &text);

} // namespace vexor::host
