#pragma once
// Everything that waits for the user or reaches the desktop goes through one
// service: message dialogs, modal runs of forms, file and print dialogs, the
// clipboard, the beep and opening a document with the desktop's opener.
//
// Dialogs() is the service in force: the Qt one unless another is installed.
// Tests install ScriptedDialogs (ScriptedDialogs.h), which records every call
// and answers from a script, so no test ever waits on a real dialog.
//
// Results are the original's modal results (mrYes = 6, ...). Captions of
// message dialogs and their buttons come from DialogTexts(), which the
// translation components of the screens may change; an empty caption passed
// to MessageDlg means the title of the dialog's type.
#include <QFlags>
#include <QString>

#include <functional>

class QPrinter;

namespace vexor::ui {

class Form;

enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11,
};

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned {
    mbYes = 0x001,
    mbNo = 0x002,
    mbOK = 0x004,
    mbCancel = 0x008,
    mbAbort = 0x010,
    mbRetry = 0x020,
    mbIgnore = 0x040,
    mbAll = 0x080,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
    mbClose = 0x400,
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

// The buttons in the order the original lays them out, and their results.
struct DlgButtonInfo {
    TMsgDlgBtn button;
    int result;
};
inline constexpr DlgButtonInfo kDlgButtons[] = {
    {mbYes, mrYes},       {mbNo, mrNo},       {mbOK, mrOk},         {mbCancel, mrCancel},
    {mbAbort, mrAbort},   {mbRetry, mrRetry}, {mbIgnore, mrIgnore}, {mbAll, mrAll},
    {mbNoToAll, mrNoToAll}, {mbYesToAll, mrYesToAll}, {mbClose, mrClose},
};
// The button Enter presses (OK, else Yes, else Retry) and the one Esc presses
// (Cancel, else No, else OK), as the original's message dialog chooses them.
TMsgDlgBtn defaultButton(TMsgDlgButtons buttons);
TMsgDlgBtn cancelButton(TMsgDlgButtons buttons);
int resultOf(TMsgDlgBtn button);

// Captions of the message dialogs' titles and buttons; the platform's English
// words until a translation component replaces them.
struct TDialogTexts {
    QString Warning = QStringLiteral("Warning");
    QString Error = QStringLiteral("Error");
    QString Information = QStringLiteral("Information");
    QString Confirmation = QStringLiteral("Confirm");
    QString Yes = QStringLiteral("&Yes");
    QString No = QStringLiteral("&No");
    QString OK = QStringLiteral("OK");
    QString Cancel = QStringLiteral("Cancel");
    QString Abort = QStringLiteral("&Abort");
    QString Retry = QStringLiteral("&Retry");
    QString Ignore = QStringLiteral("&Ignore");
    QString All = QStringLiteral("&All");
    QString NoToAll = QStringLiteral("N&o to All");
    QString YesToAll = QStringLiteral("Yes to &All");
    QString Close = QStringLiteral("&Close");

    QString title(TMsgDlgType type) const; // mtCustom: the application's title
    QString button(TMsgDlgBtn button) const;
};
TDialogTexts &DialogTexts();

// File dialogs. Filter in the original's form: "Excel (*.xls)|*.xls|Todos|*.*".
struct FileDialogOptions {
    QString Title;
    QString Filter;
    QString InitialDir;
    QString FileName;
    QString DefaultExt;
    // A save dialog asks before an existing file is chosen (ofOverwritePrompt).
    bool OverwritePrompt = true;
};

class DialogService {
public:
    virtual ~DialogService();

    // A message dialog; `caption` is already resolved (never empty). Returns
    // the modal result of the button pressed, mrCancel when closed otherwise.
    virtual int MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           const QString &Caption) = 0;
    // Waits while `form` is shown modally, until its ModalResult ends the run
    // (Form::ShowModal calls this after showing; it hides the form afterwards).
    virtual int RunModal(Form &form) = 0;
    // The chosen file, or empty when cancelled.
    virtual QString OpenFileName(const FileDialogOptions &options) = 0;
    virtual QString SaveFileName(const FileDialogOptions &options) = 0;
    // The printer set-up dialog; false when cancelled.
    virtual bool PrintDialog(QPrinter &printer, bool allowPageRange) = 0;
    virtual void SetClipboardText(const QString &text) = 0;
    virtual QString ClipboardText() = 0;
    // The default beep.
    virtual void Beep() = 0;
    // Opens a file with the desktop's opener (an argument, never a shell line).
    virtual bool OpenDocument(const QString &path) = 0;
};

// The service in force.
DialogService &Dialogs();
// Installs `service` (not owned; nullptr = the Qt service) and returns the one it replaces.
DialogService *InstallDialogService(DialogService *service);

// The Qt implementation (the default).
class QtDialogService : public DialogService {
public:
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
};

// The original's calls, through Dialogs(). An empty caption takes the title of the type.
int MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
int MessageDlgCaption(const QString &Caption, const QString &Msg, TMsgDlgType DlgType,
                      TMsgDlgButtons Buttons);
// Plain message with the application's title and an OK button.
void ShowMessage(const QString &Msg);
void Beep();

// "Excel (*.xls)|*.xls|Todos|*.*" → "Excel (*.xls);;Todos (*.*)" for Qt's dialogs.
QString qtFileFilter(const QString &originalFilter);

} // namespace vexor::ui
