// The list's copy and no-sale justification dialogs on the demo data, each
// write checked from a second connection.
#include "ProformaTestSupport.h"

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TPageControl.h"
#include "proforma/TF_ProformaCopiar.h"
#include "proforma/TF_ProformaJustificativa.h"

#include <QCheckBox>
#include <QLineEdit>

namespace vexor::proforma {
namespace {

// Drives the list's copy and justification dialogs as a user would, on the row the list stands on.
// Each helper first queues a handler with answerModal and then clicks the list's button, because
// the handler runs inside the modal run that the click starts. The results travel out through
// captured locals, so they count only once the click has returned. The tests therefore pick the
// company or boxes, locate a row, call a helper, and then compare the messages and the stored
// columns.
class ProformaDialogs : public ProformaFixture {
protected:
    void company2()
    {
        list->cbxEmpresa->pick(list->cbxEmpresa->findText(QStringLiteral("( 02) FRIGORIFICO PELMORA S/A")));
    }
    // Runs the copy dialog typing `number`; returns whether it closed with OK.
    bool copy(const QString &number)
    {
        // Stays false if the dialog never opens, so that case also reads as a refusal.
        bool ok = false;
        dialogs.answerModal([&](ui::Form &f) {
            auto &d = static_cast<TF_ProformaCopiar &>(f);
            d.Edit1->setText(number);
            // Under Guard an abort raised by a refusal ends here, and the modal result can still
            // be read on the next line.
            ui::Application::instance().Guard(d.SpeedButton2, [&] { d.SpeedButton2->Click(); });
            ok = f.ModalResult() == ui::mrOk;
            if (!ok)
                f.setModalResult(ui::mrCancel);
        });
        list->B_Pesquisa_Principal->Click();
        return ok;
    }
    // Counts the proformas of all companies, so only the difference between two calls means
    // anything.
    int proformas() { return seen(QStringLiteral("SELECT COUNT(*) FROM PROFORMA")).toInt(); }
    QStringList messages() const
    {
        QStringList out;
        for (const ui::DialogCall &c : dialogs.messages())
            out << c.text;
        return out;
    }
    // Runs the justification on the current row; `text` typed when given, then OK or Sair.
    void justify(const std::optional<QString> &text, bool confirm, bool *okVisible = nullptr, QString *shown = nullptr)
    {
        dialogs.answerModal([&](ui::Form &f) {
            auto &d = static_cast<TF_ProformaJustificativa &>(f);
            if (okVisible)
                *okVisible = d.btnOk->isVisible();
            if (shown)
                *shown = d.edtJustificativa->toPlainText();
            // Typed only after the old text was read above. std::nullopt leaves the box as it is,
            // while an empty string would clear it.
            if (text)
                d.edtJustificativa->setPlainText(*text);
            (confirm ? d.btnOk : d.B_Sair)->Click();
            // Holds for the refused blanks too: the flag tells which button was pressed, not
            // whether the reason was accepted.
            EXPECT_EQ(d.vConfimado, confirm);
        });
        ui::Application::instance().Guard(list->SpeedButton1, [&] { list->SpeedButton1->Click(); });
    }
    QString stored(int id)
    {
        // A missing reason becomes '-', so "A|-" is state A with nothing stored.
        return seen(QStringLiteral("SELECT SITUACAO || '|' || NVL(JUSTIFICATIVA_NAO_VENDA, '-') FROM PROFORMA WHERE ID_PROFORMA = %1").arg(id))
            .toString();
    }
};

TEST_F(ProformaDialogs, CopyIsListedAndCommitted)
{
    open();
    company2();
    locate(1010);
    const int before = proformas();
    EXPECT_TRUE(copy(QStringLiteral("DRV/900")));
    EXPECT_EQ(proformas(), before + 1);
    EXPECT_EQ(seen(QStringLiteral("SELECT SITUACAO || SITUACAO_APROVACAO FROM PROFORMA WHERE NUMERO_PROFORMA = 'DRV/900'")).toString(),
              QStringLiteral("AA"));
    // The list was reread and shows the copy.
    EXPECT_TRUE(list->MainTable->Locate(QStringLiteral("NUMERO_PROFORMA"), db::Variant(QStringLiteral("DRV/900"))));
}

TEST_F(ProformaDialogs, CopyRefusalsKeepTheDialogOpenAndTheListUnread)
{
    open();
    company2();
    locate(1010);
    const int before = proformas();
    EXPECT_FALSE(copy(QString()));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("É necessário informar o Número da Proforma de Destino!  ")});
    dialogs.clear();
    // A number in use: the database's error; the list stays on its row.
    EXPECT_FALSE(copy(QStringLiteral("PEL/35")));
    // Only the number is looked for, because the rest of the wording comes from the database.
    EXPECT_TRUE(messages().join(QLatin1Char('\n')).contains(QStringLiteral("PEL/35"))) << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(proformas(), before);
    EXPECT_EQ(list->MainTable->FieldByName(QStringLiteral("ID_PROFORMA"))->AsInteger(), 1010);
}

TEST_F(ProformaDialogs, JustificationStoresTheTrimmedTextAndRefusesBlanksAndSales)
{
    open();
    company2();
    locate(1010);
    // Fifteen blanks are no reason.
    justify(QString(15, QLatin1Char(' ')), true);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Informe uma justificativa com pelo menos 15 caracteres!")});
    EXPECT_EQ(stored(1010), QStringLiteral("A|-"));
    EXPECT_FALSE(list->F_ProformaJustificativa);
    // Left with Sair: nothing.
    dialogs.clear();
    justify(QStringLiteral("CLIENTE DESISTIU DA COMPRA"), false);
    EXPECT_EQ(stored(1010), QStringLiteral("A|-"));
    // Confirmed: 'C' with the trimmed reason, committed at once.
    justify(QStringLiteral("  CLIENTE DESISTIU DA COMPRA  "), true);
    // Covers both runs since the clear: neither leaving with Sair nor a valid reason shows a
    // message.
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(stored(1010), QStringLiteral("C|CLIENTE DESISTIU DA COMPRA"));
}

TEST_F(ProformaDialogs, SoldProformaIsRefusedAndAJustifiedOneOnlyShown)
{
    open();
    // Without this box 1009, which is in state 'C', would not be listed and could not be located
    // below.
    list->chkVendaNaoRealizada->setChecked(true);
    list->B_Localiza->Click();
    locate(1006);
    // The reason itself is acceptable, so the refusal can only come from the proforma's sale.
    justify(QStringLiteral("CLIENTE DESISTIU DA COMPRA"), true);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Não é possível Justificar essa Proforma, a mesma já possui Venda Efetivada!")});
    EXPECT_EQ(stored(1006).left(2), QStringLiteral("V|"));

    dialogs.clear();
    locate(1009);
    const QString before = stored(1009);
    // Starts as true so that the check below fails if the dialog never ran.
    bool okVisible = true;
    QString shown;
    justify(std::nullopt, false, &okVisible, &shown);
    EXPECT_FALSE(okVisible);
    EXPECT_EQ(QStringLiteral("C|") + shown, before);
    EXPECT_EQ(stored(1009), before);
    EXPECT_EQ(messages(), QStringList());
}

} // namespace
} // namespace vexor::proforma
