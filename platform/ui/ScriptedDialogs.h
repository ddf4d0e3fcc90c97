#pragma once
// The test double of the dialog service. It installs itself when made and
// puts the previous service back when it goes:
//
//   ui::ScriptedDialogs dialogs;
//   dialogs.answer(ui::mrYes);                          // the next question
//   dialogs.answerModal([](ui::Form &f) { ...; f.setModalResult(ui::mrOk); });
//   dialogs.answerFile("/tmp/out.xls");                 // the next file dialog
//   ... run the code ...
//   EXPECT_EQ(dialogs.calls().at(0).text, "Deseja excluir registro?");
//
// Every call is recorded in order (message dialogs, modal runs, file and
// print dialogs, clipboard writes, beeps, opened documents). Message
// dialogs, modal runs, file and print dialogs take the next step of the
// script when it fits their kind (a result fits a message dialog, a modal
// run or a print dialog; a file name fits a file dialog; an action fits a
// modal run). A call without a fitting step gets the answer a user gives by
// closing the dialog (the message dialog's Esc button; mrCancel; no file;
// false) and counts in unscripted().
//
// A modal run shows the form for real (OnShow and OnActivate have fired when
// the script step runs), then applies steps until the form's ModalResult ends
// the run through its close sequence; an action step may call handlers, set
// values and set ModalResult. When the steps run out and the form is still
// open, the run ends with mrCancel and counts as unscripted.
//
// The clipboard is the double's own text; nothing reaches the desktop.
#include "platform/ui/DialogService.h"

#include <QString>

#include <deque>
#include <functional>
#include <variant>
#include <vector>

namespace vexor::ui {

struct DialogCall {
    enum Kind { Message, Modal, OpenFile, SaveFile, Print, Clipboard, Beep, OpenDocument };
    Kind kind = Message;
    QString text;        // message text; clipboard text; document path
    QString caption;     // message caption; file dialog title; modal form's caption
    TMsgDlgType type = mtCustom;
    TMsgDlgButtons buttons;
    QString formClass;   // modal runs: the form's original class name
    QString formName;    // modal runs: the form's object name
    FileDialogOptions file;
    QString answerText;  // file dialogs: the name answered
    int result = 0;      // the result answered
    bool scripted = false;
};

class ScriptedDialogs : public DialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // --- the script -----------------------------------------------------------------
    ScriptedDialogs &answer(int modalResult);
    ScriptedDialogs &answerFile(const QString &fileName); // empty: cancelled
    ScriptedDialogs &answerModal(std::function<void(Form &)> action);
    std::size_t pendingSteps() const { return m_script.size(); }

    // --- what happened --------------------------------------------------------------
    const std::vector<DialogCall> &calls() const { return m_calls; }
    std::vector<DialogCall> callsOf(DialogCall::Kind kind) const;
    // Message dialogs only.
    std::vector<DialogCall> messages() const { return callsOf(DialogCall::Message); }
    int beeps() const;
    int unscripted() const { return m_unscripted; }
    void clear();

    QString clipboard;

    // --- DialogService ------------------------------------------------------------------
    int MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   const QString &Caption) override;
    int RunModal(Form &form) override;
    QString OpenFileName(const FileDialogOptions &options) override;
    QString SaveFileName(const FileDialogOptions &options) override;
    bool PrintDialog(QPrinter &printer, bool allowPageRange) override;
    void SetClipboardText(const QString &text) override;
    QString ClipboardText() override;
    void Beep() override;
    bool OpenDocument(const QString &path) override;

private:
    using Step = std::variant<int, QString, std::function<void(Form &)>>;
    QString fileDialog(DialogCall::Kind kind, const FileDialogOptions &options);

    std::deque<Step> m_script;
    std::vector<DialogCall> m_calls;
    int m_unscripted = 0;
    DialogService *m_previous = nullptr;
};

} // namespace vexor::ui
