#pragma once
// The two printers of the host's certificate-inspection screen as its screen
// definition declares them, on one job, with recorders for their events and
// for the error dialog.
#include "platform/textprint/ErrorDialog.h"
#include "platform/textprint/PrintJob.h"
#include "platform/textprint/TRDprint.h"

#include <QString>
#include <QStringList>

namespace vexor::textprint::test {

// Records what reaches the error dialog while alive; restores the previous
// hook after.
class DialogRecorder {
public:
    DialogRecorder() : m_previous(setErrorDialogHook([this](const QString &m) { messages << m; })) {}
    ~DialogRecorder() { setErrorDialogHook(std::move(m_previous)); }
    QStringList messages;

private:
    ErrorDialogHook m_previous;
};

struct HostPrinters {
    PrintJob job;
    TRDprint RDprint1{QStringLiteral("RDprint1"), &job};
    TRDprint RDprint2{QStringLiteral("RDprint2"), &job};

    HostPrinters()
    {
        RDprint1.TamanhoQteLinhas = 44;
        RDprint1.TamanhoQteColunas = 136;
        RDprint1.TamanhoQteLPP = LinesPerInch::Seis;
        RDprint1.FonteTamanhoPadrao = CharSize::S17cpp;
        RDprint1.removeAccents = true;
        RDprint2.TamanhoQteLinhas = 50;
        RDprint2.TamanhoQteColunas = 92;
        RDprint2.TamanhoQteLPP = LinesPerInch::Seis;
        RDprint2.FonteTamanhoPadrao = CharSize::S10cpp;
    }

    // Sends both printers' errors to errors, "<printer>: <message>".
    void recordErrors()
    {
        for (TRDprint *p : {&RDprint1, &RDprint2})
            p->OnError = [this](TRDprint &sender, const QString &m) { errors << sender.name() + QStringLiteral(": ") + m; };
    }

    QStringList errors;
};

} // namespace vexor::textprint::test
