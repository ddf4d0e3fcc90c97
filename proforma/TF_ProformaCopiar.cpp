/*
 * Asks for a destination number and has the database copy the list's current proforma under it.
 * DBText1 is bound to the list's own data source, so the source number shown is that of the list's
 * current row, while Edit1 is plain text bound to no field. SpeedButton2Click checks the text,
 * runs the copy, reopens the list's query and then hands over to the base class, so an exception
 * at one step skips the steps after it.
 */
#include "proforma/TF_ProformaCopiar.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/TDBFieldControls.h"
#include "proforma/TF_Proforma.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace vexor::proforma {

TF_ProformaCopiar::TF_ProformaCopiar(QWidget *owner, TF_Proforma *lista)
    : frame::TFilter5(owner), m_lista(lista)
{
    declareOriginalClass(this, "TF_ProformaCopiar", "TFilter5");
    setObjectName(QStringLiteral("F_ProformaCopiar"));
    setCaption(QStringLiteral("Copiar Proforma"));
    // Field layouts set their own spacing: the client area's is none.
    auto *grid = new QGridLayout;
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    Label1 = new QLabel(QStringLiteral("Nº. Proforma Origem"), this);
    DBText1 = new ui::TDBText(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    DBText1->setDataSource(lista->DS_MainTable);
    DBText1->setDataField(QStringLiteral("NUMERO_PROFORMA"));
    Label2 = new QLabel(QStringLiteral("Nº. Proforma Destino"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(DBText1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit1, 1, 1);
    clientLayout()->addLayout(grid);
}

TF_ProformaCopiar::~TF_ProformaCopiar() = default;

void TF_ProformaCopiar::SpeedButton2Click(QObject *Sender)
{
    if (Edit1->text().isEmpty()) {
        ui::MessageDlg(QStringLiteral("É necessário informar o Número da Proforma de Destino!  "), ui::mtError, ui::mbOK);
        // Leaves the handler before a query is built, so the base class handler does not run and
        // the user can type a number.
        throw Abort();
    }
    {
        // The inner block destroys the query before the list is reopened.
        db::Query q(this);
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.setItems({QStringLiteral(" begin "),
                        QStringLiteral("   vexor_ven.pkg_proforma.copiar_proforma(:p_id_proforma, :p_numero_proforma); "),
                        QStringLiteral("   COMMIT;  "), QStringLiteral(" end;")});
        // The id comes from the list's current row at the moment of the click.
        q.ParamByName(QStringLiteral("p_id_proforma"))
            ->setAsFloat(m_lista->MainTable->FieldByName(QStringLiteral("id_proforma"))->AsFloat());
        q.ParamByName(QStringLiteral("p_numero_proforma"))->setAsString(Edit1->text());
        q.ExecSQL();
    }
    // Closing and opening runs the select again, which is how the list can pick up the new row.
    m_lista->MainTable->Close();
    m_lista->MainTable->Open();
    frame::TFilter5::SpeedButton2Click(Sender);
}

} // namespace vexor::proforma
