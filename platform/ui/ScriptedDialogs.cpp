/*
 * Answers dialogs from a queue instead of a screen and logs what was asked as DialogCall records.
 * The answer methods append typed steps to m_script; a dialog looks at the front step alone, takes
 * it when the variant holds the type it needs, and otherwise leaves it there and falls back to a
 * cancelling answer counted in m_unscripted. RunModal may use several steps for one form, and its
 * actions can open further dialogs that draw on the same queue and log.
 */
#include "platform/ui/ScriptedDialogs.h"

#include "platform/ui/Form.h"

#include <QPointer>

namespace vexor::ui {

ScriptedDialogs::ScriptedDialogs()
    : m_previous(InstallDialogService(this))
{
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Doubles that overlap must go in the reverse order of their making, because each puts back
    // the service it found.
    InstallDialogService(m_previous);
}

ScriptedDialogs &ScriptedDialogs::answer(int modalResult)
{
    m_script.emplace_back(modalResult);
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerFile(const QString &fileName)
{
    m_script.emplace_back(fileName);
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerModal(std::function<void(Form &)> action)
{
    m_script.emplace_back(std::move(action));
    return *this;
}

std::vector<DialogCall> ScriptedDialogs::callsOf(DialogCall::Kind kind) const
{
    std::vector<DialogCall> out;
    for (const DialogCall &c : m_calls)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

int ScriptedDialogs::beeps() const
{
    return int(callsOf(DialogCall::Beep).size());
}

void ScriptedDialogs::clear()
{
    m_script.clear();
    m_calls.clear();
    m_unscripted = 0;
}

int ScriptedDialogs::MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                const QString &Caption)
{
    DialogCall call;
    call.kind = DialogCall::Message;
    call.text = Msg;
    call.caption = Caption;
    call.type = DlgType;
    call.buttons = Buttons;
    // A step of another type stays at the front and holds back those behind it: with answerFile()
    // queued before answer(), a question goes unscripted and both steps remain.
    if (!m_script.empty() && std::holds_alternative<int>(m_script.front())) {
        call.result = std::get<int>(m_script.front());
        call.scripted = true;
        m_script.pop_front();
    } else {
        // An empty button set is treated as OK alone, so there is a button to derive the result
        // from.
        call.result = resultOf(cancelButton(Buttons ? Buttons : TMsgDlgButtons(mbOK)));
        ++m_unscripted;
    }
    m_calls.push_back(call);
    return call.result;
}

int ScriptedDialogs::RunModal(Form &form)
{
    // The record goes in before the steps run, so dialogs opened by an action come after it in the
    // log; it is reached again by index because their push_backs may move the vector's elements.
    const std::size_t index = m_calls.size();
    {
        DialogCall call;
        call.kind = DialogCall::Modal;
        call.caption = form.Caption();
        call.formClass = form.originalClassName();
        call.formName = form.objectName();
        m_calls.push_back(call);
    }
    QPointer<Form> f(&form);
    bool scripted = false;
    bool over = false;
    while (!over) {
        if (m_script.empty() || std::holds_alternative<QString>(m_script.front()))
            break;
        // Taken off the queue before it runs, since an action may open a dialog that reads the
        // front step or may add steps itself.
        Step step = std::move(m_script.front());
        m_script.pop_front();
        scripted = true;
        if (auto *result = std::get_if<int>(&step))
            form.setModalResult(*result);
        else
            std::get<std::function<void(Form &)>>(step)(form);
        if (!f)
            break; // the action freed the form
        over = form.checkModalClose();
    }
    // A form freed by its action ends as a scripted mrCancel; a form still open when the steps run
    // out is marked unscripted even if some steps were applied.
    int result = mrCancel;
    if (f && over) {
        result = form.ModalResult();
    } else if (f) {
        ++m_unscripted;
        scripted = false;
        form.setModalResult(mrCancel);
    }
    m_calls[index].result = result;
    m_calls[index].scripted = scripted;
    return result;
}

QString ScriptedDialogs::fileDialog(DialogCall::Kind kind, const FileDialogOptions &options)
{
    DialogCall call;
    call.kind = kind;
    call.caption = options.Title;
    call.file = options;
    if (!m_script.empty() && std::holds_alternative<QString>(m_script.front())) {
        call.answerText = std::get<QString>(m_script.front());
        call.scripted = true;
        m_script.pop_front();
    } else {
        ++m_unscripted;
    }
    // An empty name yields mrCancel whether it was scripted or not; the scripted flag tells the
    // two apart.
    call.result = call.answerText.isEmpty() ? int(mrCancel) : int(mrOk);
    m_calls.push_back(call);
    return call.answerText;
}

QString ScriptedDialogs::OpenFileName(const FileDialogOptions &options)
{
    return fileDialog(DialogCall::OpenFile, options);
}

QString ScriptedDialogs::SaveFileName(const FileDialogOptions &options)
{
    return fileDialog(DialogCall::SaveFile, options);
}

bool ScriptedDialogs::PrintDialog(QPrinter &, bool)
{
    DialogCall call;
    call.kind = DialogCall::Print;
    if (!m_script.empty() && std::holds_alternative<int>(m_script.front())) {
        call.result = std::get<int>(m_script.front());
        call.scripted = true;
        m_script.pop_front();
    } else {
        call.result = mrCancel;
        ++m_unscripted;
    }
    m_calls.push_back(call);
    return call.result == mrOk;
}

void ScriptedDialogs::SetClipboardText(const QString &text)
{
    clipboard = text;
    DialogCall call;
    call.kind = DialogCall::Clipboard;
    call.text = text;
    m_calls.push_back(call);
}

QString ScriptedDialogs::ClipboardText()
{
    return clipboard;
}

void ScriptedDialogs::Beep()
{
    DialogCall call;
    call.kind = DialogCall::Beep;
    m_calls.push_back(call);
}

bool ScriptedDialogs::OpenDocument(const QString &path)
{
    DialogCall call;
    call.kind = DialogCall::OpenDocument;
    call.text = path;
    m_calls.push_back(call);
    return true;
}

} // namespace vexor::ui
