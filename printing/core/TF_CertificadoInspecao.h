#pragma once
// The host's certificate-inspection screen as the print procedures see it:
// the components and public fields they read or write, with the types they
// read them as. The host creates, fills, shows and frees the screen; every
// print export receives the address of the host's variable that holds it.
//
// The class is built by the host, which loads the module with dlopen and
// links nothing of it: everything the host constructs here is inline or
// lives in libvexorplatform, and the class declares neither Q_OBJECT nor a
// virtual function of its own. Only VerificaDiversos and RemoveQuebraLinha
// are the module's (TF_CertificadoInspecao.cpp); the host never calls them.
// The numeric edit is the platform's, shared by host and module.
//
// What must hold when the host calls a print export:
//  - Q_Empresa stands on the company printed for; Q_Relatorio is open on the
//    rows of the orders printed (the procedures move to its first row);
//    Q_Pedidos and Q_Verifica_Imprime_Dados are open; Q_SIF is prepared and
//    opened by the routines that read it;
//  - key 0 of VEXOR.CLAUSULA_IN holds the orders printed;
//  - NumeroCertificado, QuantidadePedidos and ModeloGuia are set, Diversos
//    and DiversosVerificado are false, DeslocamentoColuna is 0;
//  - a report is open on printJob(), on which RDprint1 and RDprint2 write,
//    wide enough for the columns the procedure prints at (154 for the
//    full-layout documents).
// The defaults below are those of the host's screen definition.
#include "platform/ui/TNumEdit.h"
#include "platform/db/Query.h"
#include "platform/textprint/PrintJob.h"
#include "platform/textprint/TRDprint.h"
#include "platform/ui/Form.h"
#include "printing/core/HostControls.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vexor::printing {

class TF_CertificadoInspecao : public ui::Form {
    // First, so that they exist when the members below take their addresses;
    // the printers go before the job they are attached to.
    textprint::PrintJob m_printJob;
    std::unique_ptr<textprint::TRDprint> m_rdprint1 =
        std::make_unique<textprint::TRDprint>(QStringLiteral("RDprint1"), &m_printJob);
    std::unique_ptr<textprint::TRDprint> m_rdprint2 =
        std::make_unique<textprint::TRDprint>(QStringLiteral("RDprint2"), &m_printJob);

public:
    explicit TF_CertificadoInspecao(QWidget *owner = nullptr) : ui::Form(owner)
    {
        setObjectName(QStringLiteral("F_CertificadoInspecao"));
        setCaption(QStringLiteral("Certificado de Inspeção"));

        // Main printer: Epson, 44 lines of 136 columns, 6 lines and 17
        // characters per inch, without accents.
        RDprint1->TamanhoQteLinhas = 44;
        RDprint1->TamanhoQteColunas = 136;
        RDprint1->TamanhoQteLPP = textprint::LinesPerInch::Seis;
        RDprint1->FonteTamanhoPadrao = textprint::CharSize::S17cpp;
        RDprint1->removeAccents = true;
        // Second printer: HP, 50 lines of 92 columns at 10 characters per inch.
        RDprint2->TamanhoQteLinhas = 50;
        RDprint2->TamanhoQteColunas = 92;
        RDprint2->TamanhoQteLPP = textprint::LinesPerInch::Seis;
        RDprint2->FonteTamanhoPadrao = textprint::CharSize::S10cpp;

        DBGrid2->DataSet = Q_Pedidos;
        DBMemo1->DataSet = Q_Pedidos;
        DBMemo1->DataField = QStringLiteral("OBSERVACAO_CERTIFICADO");
        edVias->setDecimals(0);
        Memo1->WrapWidth = 72;   // the memo's width on the host's screen
        KalmetRadioGroup1->setItemIndex(0);
    }

    // --- queries (the host's statements) ----------------------------------------
    db::Query *Q_Empresa = query(QStringLiteral("Q_Empresa"));            // CIDADE, NOME_EMPRESA
    db::Query *Q_Relatorio = query(QStringLiteral("Q_Relatorio"));        // one row per product line
    db::Query *Q_Pedidos = query(QStringLiteral("Q_Pedidos"));            // SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO
    db::Query *Q_Verifica_Imprime_Dados = query(QStringLiteral("Q_Verifica_Imprime_Dados")); // IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA
    db::Query *Q_SIF = query(QStringLiteral("Q_SIF"));                    // SIF

    // --- text printers, both on printJob() ----------------------------------------
    textprint::TRDprint *const RDprint1 = m_rdprint1.get();
    textprint::TRDprint *const RDprint2 = m_rdprint2.get();

    // --- controls -----------------------------------------------------------------
    TDBGrid *DBGrid2 = new TDBGrid(this, QStringLiteral("DBGrid2"));
    // 0 "Guia de Trânsito" (document kind "G"), 1 and 2 certificates ("C").
    TRadioGroup *KalmetRadioGroup1 = new TRadioGroup(
        this, QStringLiteral("KalmetRadioGroup1"), QString(),
        {QStringLiteral("Guia de Trânsito"), QStringLiteral("Certificado Sanitário"),
         QStringLiteral("Certificado Adicional")});
    TEdit *edSerie = new TEdit(this, QStringLiteral("edSerie"), QStringLiteral("0"));
    TEdit *edGrau1 = new TEdit(this, QStringLiteral("edGrau1"), QStringLiteral("0")); // "0": no temperature
    TEdit *edGrau2 = new TEdit(this, QStringLiteral("edGrau2"), QStringLiteral("GRAUS"));
    ui::TNumEdit *edVias = numEdit(QStringLiteral("edVias"));            // copies
    TEdit *edit_notas = new TEdit(this, QStringLiteral("edit_notas"));
    TEdit *edit_consignatario = new TEdit(this, QStringLiteral("edit_consignatario"));
    TEdit *edit_destino = new TEdit(this, QStringLiteral("edit_destino"));
    TCheckBox *CheckBox1 = new TCheckBox(this, QStringLiteral("CheckBox1"), QStringLiteral("Imprime Data de Validade"), true);
    TTimeEdit *KalmetDateTimeEdit3 = new TTimeEdit(this, QStringLiteral("KalmetDateTimeEdit3")); // seal time
    TEdit *EdtSIF = new TEdit(this, QStringLiteral("EdtSIF"));
    TDBMemo *DBMemo1 = new TDBMemo(this, QStringLiteral("DBMemo1"));
    TEdit *edit_embarcador = new TEdit(this, QStringLiteral("edit_embarcador"));
    TEdit *edit_remetente = new TEdit(this, QStringLiteral("edit_remetente"));
    TDateEdit *edit_data_emissao = new TDateEdit(this, QStringLiteral("edit_data_emissao"));
    TMemo *Memo1 = new TMemo(this, QStringLiteral("Memo1"));                // "Observações Corpo"
    TEdit *edObsGeral = new TEdit(this, QStringLiteral("edObsGeral"));
    TCheckBox *CheckBox2 = new TCheckBox(this, QStringLiteral("CheckBox2"),
                                         QStringLiteral("Com Desdobramento de Transferência"));
    // The tab "Desdobramento de Transferência": with CheckBox2 ticked these
    // replace the row values.
    TEdit *edtPontoEmbarque = new TEdit(this, QStringLiteral("edtPontoEmbarque"));
    TEdit *edtMarca = new TEdit(this, QStringLiteral("edtMarca"));
    TEdit *edtEstabelecimentoOrigem = new TEdit(this, QStringLiteral("edtEstabelecimentoOrigem"));
    TEdit *edtRemetente = new TEdit(this, QStringLiteral("edtRemetente"));
    TEdit *edtEmbarcador = new TEdit(this, QStringLiteral("edtEmbarcador"));

    // --- public fields ----------------------------------------------------------------
    int DeslocamentoColuna = 0;          // column shift of the footer routines
    bool Diversos = false;               // consignees and destinations vary: "DIVERSOS"
    bool DiversosVerificado = false;     // Diversos is decided for this print
    QString ConsignatarioAnterior;
    QString ConsignatarioAtual;
    QString DestinoAnterior;
    QString DestinoAtual;
    double QuantidadeRodape = 0;
    double PesoRodape = 0;
    QString UltimoConsignatario;
    QString UltimoDestino;
    double TotalQuantidade = 0;
    double TotalPeso = 0;
    int NumeroCertificado = 0;           // document number, stamped on the lots
    int QuantidadePedidos = 0;           // orders in the print
    int ModeloGuia = 0;                  // guide form model

    // The report both printers write on; the host opens and closes it.
    textprint::PrintJob &printJob() { return m_printJob; }

    // --- the module's methods ------------------------------------------------------------
    // Decides once per print whether consignees and destinations vary: reads
    // the billing method, takes the current row's consignee and destination,
    // and sets Diversos and DiversosVerificado on the first call. Every print
    // procedure calls it after each move of Q_Relatorio to its next row.
    void VerificaDiversos();
    // Texto with every carriage return and line feed turned into one blank.
    static QString RemoveQuebraLinha(const QString &Texto);

    // Footer blocks of the guides and certificates printed per load
    // (printing/families/TF_CertificadoInspecaoRodapes.cpp). Each writes one
    // page's footer on RDprint1 at fixed lines, every column moved by
    // DeslocamentoColuna, and never starts a page. The complete guide
    // footers and the certificate footer copy TotalQuantidade/TotalPeso into
    // QuantidadeRodape/PesoRodape under the billing method "METODO_C" and
    // leave Q_SIF reopened at its end; the others print QuantidadeRodape and
    // PesoRodape as they stand. DeslocamentoColuna is back to its value on
    // every way out. Database errors go to the caller.
    void ImprimeRodapeGuiaCompletoHalvern();
    void ImprimeRodapeGuiaCompletoCaledrin();
    void ImprimeRodapeGuiaSimples();
    void ImprimeRodapeGuiaPaginaUnica();
    void ImprimeRodapeCertificadoCompleto();

private:
    db::Query *query(const QString &name)
    {
        auto *q = new db::Query(this);
        q->setObjectName(name);
        return q;
    }
    ui::TNumEdit *numEdit(const QString &name)
    {
        auto *e = new ui::TNumEdit(this);
        e->setObjectName(name);
        return e;
    }
};

} // namespace vexor::printing
