/*
 * Free calls such as MessageDlg and ShowMessage settle the caption and pass through Dialogs(),
 * which returns the installed service or, when none is installed, one shared Qt service. The Qt
 * service runs the dialog or desktop call and turns its outcome into a modal result, a path, a
 * text or a bool. The installed pointer, the Qt service and the caption texts are function-local
 * statics, created on first use and shared by every caller.
 */
#include "platform/ui/DialogService.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

#include <map>

namespace vexor::ui {

DialogService::~DialogService() = default;

// mbRetry comes back without being tested for: Abort, Retry and Ignore give Retry, while mbClose
// alone gives a button outside the set, and MessageDlg then marks no default.
TMsgDlgBtn defaultButton(TMsgDlgButtons buttons)
{
    if (buttons & mbOK)
        return mbOK;
    if (buttons & mbYes)
        return mbYes;
    return mbRetry;
}

TMsgDlgBtn cancelButton(TMsgDlgButtons buttons)
{
    if (buttons & mbCancel)
        return mbCancel;
    if (buttons & mbNo)
        return mbNo;
    return mbOK;
}

// Takes a single button; a combination of flags equals no table entry and gives mrNone.
int resultOf(TMsgDlgBtn button)
{
    for (const DlgButtonInfo &b : kDlgButtons)
        if (b.button == button)
            return b.result;
    return mrNone;
}

QString TDialogTexts::title(TMsgDlgType type) const
{
    switch (type) {
    case mtWarning:
        return Warning;
    case mtError:
        return Error;
    case mtInformation:
        return Information;
    case mtConfirmation:
        return Confirmation;
    case mtCustom:
        break;
    }
    return Application::instance().Title;
}

QString TDialogTexts::button(TMsgDlgBtn b) const
{
    switch (b) {
    case mbYes: return Yes;
    case mbNo: return No;
    case mbOK: return OK;
    case mbCancel: return Cancel;
    case mbAbort: return Abort;
    case mbRetry: return Retry;
    case mbIgnore: return Ignore;
    case mbAll: return All;
    case mbNoToAll: return NoToAll;
    case mbYesToAll: return YesToAll;
    case mbClose: return Close;
    }
    return {};
}

TDialogTexts &DialogTexts()
{
    static TDialogTexts texts;
    return texts;
}

namespace {

// Returns a reference to the pointer so that InstallDialogService can assign through it; null
// stands for the Qt service.
DialogService *&current()
{
    static DialogService *service = nullptr;
    return service;
}

QtDialogService &qtService()
{
    static QtDialogService service;
    return service;
}

QWidget *dialogParent()
{
    // The modal widget comes first so that a dialog opened from a modal form belongs to that form.
    // With no active window the parent is null.
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

} // namespace

DialogService &Dialogs()
{
    DialogService *s = current();
    return s ? *s : qtService();
}

DialogService *InstallDialogService(DialogService *service)
{
    // This is the stored pointer, not the service in force, so it is null while the Qt service
    // answers. Passing it back later restores either state.
    DialogService *previous = current();
    current() = service;
    return previous;
}

// --- Qt implementation -------------------------------------------------------------------

int QtDialogService::MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                const QString &Caption)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (DlgType) {
    case mtWarning: icon = QMessageBox::Warning; break;
    case mtError: icon = QMessageBox::Critical; break;
    case mtInformation: icon = QMessageBox::Information; break;
    case mtConfirmation: icon = QMessageBox::Question; break;
    case mtCustom: break;
    }
    QMessageBox box(icon, Caption, Msg, QMessageBox::NoButton, dialogParent());
    // An empty set becomes OK before the default and Esc buttons are chosen from it.
    if (!Buttons)
        Buttons = mbOK;
    // The buttons are custom ones, which exec() does not report by modal result, so the clicked
    // button's pointer is looked up here.
    std::map<QAbstractButton *, int> results;
    const TMsgDlgBtn def = defaultButton(Buttons);
    const TMsgDlgBtn esc = cancelButton(Buttons);
    for (const DlgButtonInfo &b : kDlgButtons) {
        if (!(Buttons & b.button))
            continue;
        QPushButton *pb = box.addButton(DialogTexts().button(b.button), QMessageBox::ActionRole);
        results[pb] = b.result;
        if (b.button == def)
            box.setDefaultButton(pb);
        if (b.button == esc)
            box.setEscapeButton(pb);
    }
    box.exec();
    // Esc counts as a click on the escape button: with Yes and No it gives mrNo (7), with OK alone
    // mrOk (1). mrCancel is left for a close that yields no mapped button.
    const auto it = results.find(box.clickedButton());
    return it == results.end() ? int(mrCancel) : it->second;
}

int QtDialogService::RunModal(Form &form)
{
    return form.execModalLoop();
}

QString QtDialogService::OpenFileName(const FileDialogOptions &o)
{
    QString dir = o.InitialDir;
    // Folder and name travel as one path, so the dialog opens in the folder with the file
    // preselected: "/data" and "a.xls" give "/data/a.xls".
    if (!o.FileName.isEmpty())
        dir = dir.isEmpty() ? o.FileName : dir + QLatin1Char('/') + o.FileName;
    return QFileDialog::getOpenFileName(dialogParent(), o.Title, dir, qtFileFilter(o.Filter));
}

QString QtDialogService::SaveFileName(const FileDialogOptions &o)
{
    QString dir = o.InitialDir;
    if (!o.FileName.isEmpty())
        dir = dir.isEmpty() ? o.FileName : dir + QLatin1Char('/') + o.FileName;
    const QFileDialog::Options options = o.OverwritePrompt ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    QString name = QFileDialog::getSaveFileName(dialogParent(), o.Title, dir, qtFileFilter(o.Filter), nullptr, options);
    // Only the part after the last slash is searched for a dot, so "/v1.2/report" with "xls"
    // becomes "/v1.2/report.xls". A cancelled dialog's empty name must stay empty, as callers read
    // it as the cancel.
    if (!name.isEmpty() && !o.DefaultExt.isEmpty() && !name.section(QLatin1Char('/'), -1).contains(QLatin1Char('.')))
        name += QLatin1Char('.') + o.DefaultExt;
    return name;
}

bool QtDialogService::PrintDialog(QPrinter &printer, bool allowPageRange)
{
    QPrintDialog dialog(&printer, dialogParent());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, allowPageRange);
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogService::SetClipboardText(const QString &text)
{
    if (QClipboard *c = QGuiApplication::clipboard())
        c->setText(text);
}

QString QtDialogService::ClipboardText()
{
    QClipboard *c = QGuiApplication::clipboard();
    return c ? c->text() : QString();
}

void QtDialogService::Beep()
{
    QApplication::beep();
}

bool QtDialogService::OpenDocument(const QString &path)
{
    // fromLocalFile keeps characters such as # in a file name part of the path instead of reading
    // them as URL syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// --- the original's calls ------------------------------------------------------------------

int MessageDlgCaption(const QString &Caption, const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    // Resolved here, before the service is called, so an installed replacement receives the final
    // caption too.
    const QString caption = Caption.isEmpty() ? DialogTexts().title(DlgType) : Caption;
    return Dialogs().MessageDlg(Msg, DlgType, Buttons, caption);
}

int MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int)
{
    return MessageDlgCaption(QString(), Msg, DlgType, Buttons);
}

void ShowMessage(const QString &Msg)
{
    Dialogs().MessageDlg(Msg, mtCustom, mbOK, Application::instance().Title);
}

void Beep()
{
    Dialogs().Beep();
}

QString qtFileFilter(const QString &originalFilter)
{
    if (originalFilter.isEmpty())
        return {};
    const QStringList parts = originalFilter.split(QLatin1Char('|'));
    QStringList out;
    // Steps through description and mask pairs: "Text|*.txt;*.csv" gives "Text (*.txt *.csv)",
    // since Qt separates masks with blanks.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString masks = parts[i + 1].trimmed();
        masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString tail = QLatin1Char('(') + masks + QLatin1Char(')');
        // A description that already ends in the same bracketed masks is kept, which avoids
        // showing them twice.
        out << (description.endsWith(tail) ? description : description + QLatin1Char(' ') + tail);
    }
    // An odd count leaves a last part without a partner, so a plain "*.txt" passes through as its
    // own filter.
    if (parts.size() % 2 == 1 && !parts.back().trimmed().isEmpty())
        out << parts.back().trimmed();
    return out.join(QLatin1String(";;"));
}

} // namespace vexor::ui
