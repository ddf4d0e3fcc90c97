// The proforma screens' entries into the report and the outbox: the list's
// print of the current proforma, its PDF store, the detail's closed e-mail.
#include "../proforma/ProformaTestSupport.h"

#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TPageControl.h"
#include "proforma/TF_RProforma.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

namespace vexor::proforma {
namespace {

double idOf(moduletest::HostDb &host, const char *numero)
{
    return host.scalar(QStringLiteral("SELECT ID_PROFORMA FROM VEXOR_VEN.PROFORMA WHERE NUMERO_PROFORMA = '%1'")
                           .arg(QString::fromLatin1(numero)))
        .toDouble();
}

TEST_F(ProformaFixture, ListPrintOpensTheReportOnTheCurrentProforma)
{
    open();
    locate(1003);   // closed and approved
    QString numero;
    int modais = 0;
    const auto passo = [&](ui::Form &f) {
        auto *r = qobject_cast<TF_RProforma *>(&f);
        if (r) {
            ++modais;
            numero = r->edtProforma->text();
            EXPECT_EQ(r->DBLookupComboBox1->KeyValue().toDouble(), 1.0);
        }
        f.Close();
    };
    dialogs.answerModal(passo);
    list->B_Print->Click();
    EXPECT_EQ(modais, 1);
    EXPECT_EQ(numero, QStringLiteral("PEL/37"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *w : QApplication::topLevelWidgets())   // released
        EXPECT_EQ(qobject_cast<TF_RProforma *>(w), nullptr);

    // An open proforma is refused before the report screen is made.
    list->TabControl->selectTab(1);   // awaiting approval: 1000 is open
    locate(1000);
    dialogs.clear();
    list->B_Print->Click();
    for (const ui::DialogCall &c : dialogs.callsOf(ui::DialogCall::Modal))
        EXPECT_NE(c.formClass, QStringLiteral("TF_RProforma"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().back().text,
              QStringLiteral("Só é permitido imprimir uma Proforma que esteja Fechada ou Venda Efetivada!"));
}

TEST_F(ProformaFixture, ListStoresThePdfsAndTheDetailWritesTheClosedEmail)
{
    QTemporaryDir tmp;
    moduletest::ScopedEnv env("TMPDIR", tmp.path());
    open();
    const double id = idOf(*host, "PEL/37");
    locate(int(id));
    // Company 1 has the workflow and web acceptance on: both PDFs stored.
    list->gravaPDFProforma(id, 1);
    EXPECT_EQ(host->scalar(QStringLiteral("SELECT CASE WHEN ANEXO IS NOT NULL AND ANEXO_SALES_CONFIRMATION IS NOT NULL "
                                          "THEN 'ambos' END FROM VEXOR_VEN.PROFORMA WHERE NUMERO_PROFORMA = 'PEL/37'"))
                  .toString(),
              QStringLiteral("ambos"));

    ASSERT_TRUE(list->F_ProformaDetalhe->enviarEmailProforma());
    EXPECT_EQ(host->rows(QStringLiteral("SELECT CHAVE, ASSUNTO FROM VEXOR.NOTIFICACAO")),
              QStringList({QStringLiteral("%1|Proforma PEL/37 - SHANGHAI GREAT WALL FOODS CO LTD").arg(qint64(id))}));
    // The outbox row is committed at once: a second connection sees it.
    EXPECT_EQ(seen(QStringLiteral("SELECT COUNT(*) FROM VEXOR.NOTIFICACAO")).toInt(), 1);
}

} // namespace
} // namespace vexor::proforma
