#pragma once
// The host's stand-alone certificate screen as its two print procedures see
// it: typed edits, the observation memo, the typed products and the one text
// printer. The procedures print whatever the edits hold and write nothing on
// this screen.
//
// Built by the host, which links nothing of the module: everything here is
// inline or lives in libvexorplatform (see TF_CertificadoInspecao.h); only
// RemoveQuebraLinha is the module's.
//
// Before a print export is called: Q_Certificado_Avulsa is open on the typed
// products (DESCRICAO, PESO, VOLUME, NATUREZA), Q_Empresa on the company
// (DESCRICAO_CIDADE), and a report is open on printJob().
#include "platform/db/Query.h"
#include "platform/textprint/PrintJob.h"
#include "platform/textprint/TRDprint.h"
#include "platform/ui/Form.h"
#include "printing/core/HostControls.h"

#include <QString>

#include <memory>

namespace vexor::printing {

class TF_CertificadoInspecaoAvulsa : public ui::Form {
    textprint::PrintJob m_printJob;
    std::unique_ptr<textprint::TRDprint> m_rdprint1 =
        std::make_unique<textprint::TRDprint>(QStringLiteral("RDprint1"), &m_printJob);

public:
    explicit TF_CertificadoInspecaoAvulsa(QWidget *owner = nullptr) : ui::Form(owner)
    {
        setObjectName(QStringLiteral("F_CertificadoInspecaoAvulsa"));
        setCaption(QStringLiteral("Certificado Inspeção Avulsa"));
        RDprint1->TamanhoQteLinhas = 44;
        RDprint1->TamanhoQteColunas = 136;
        RDprint1->TamanhoQteLPP = textprint::LinesPerInch::Seis;
        RDprint1->FonteTamanhoPadrao = textprint::CharSize::S17cpp;
        RDprint1->removeAccents = true;
    }

    db::Query *Q_Certificado_Avulsa = query(QStringLiteral("Q_Certificado_Avulsa"));
    db::Query *Q_Empresa = query(QStringLiteral("Q_Empresa"));
    textprint::TRDprint *const RDprint1 = m_rdprint1.get();

    TEdit *Edit2 = edit(QStringLiteral("Edit2"));     // consignee
    TEdit *Edit3 = edit(QStringLiteral("Edit3"));     // means of transport
    TEdit *Edit4 = edit(QStringLiteral("Edit4"));     // destination
    TEdit *Edit5 = edit(QStringLiteral("Edit5"));     // seal time
    TEdit *Edit6 = edit(QStringLiteral("Edit6"));     // seal number
    TEdit *Edit7 = edit(QStringLiteral("Edit7"));     // copies
    TEdit *Edit8 = edit(QStringLiteral("Edit8"));     // invoice number
    TEdit *Edit9 = edit(QStringLiteral("Edit9"));     // series
    TEdit *Edit10 = edit(QStringLiteral("Edit10"));   // temperature value
    TEdit *Edit11 = edit(QStringLiteral("Edit11"));   // temperature unit
    TEdit *Edit12 = edit(QStringLiteral("Edit12"));   // embarkation point
    TEdit *Edit13 = edit(QStringLiteral("Edit13"));   // sender
    TEdit *Edit14 = edit(QStringLiteral("Edit14"));   // origin establishment
    TEdit *Edit15 = edit(QStringLiteral("Edit15"));   // shipper
    TMemo *Memo1 = new TMemo(this, QStringLiteral("Memo1")); // observation

    textprint::PrintJob &printJob() { return m_printJob; }

    // The module's: Texto with every carriage return and line feed turned into one blank.
    static QString RemoveQuebraLinha(const QString &Texto);

private:
    db::Query *query(const QString &name)
    {
        auto *q = new db::Query(this);
        q->setObjectName(name);
        return q;
    }
    TEdit *edit(const QString &name) { return new TEdit(this, name); }
};

} // namespace vexor::printing
