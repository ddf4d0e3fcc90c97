#pragma once
// The e-mail the close of a proforma writes to the outbox, as the proforma
// detail screen runs it before it marks the proforma closed. The detail
// screen owns one of these (parent) and calls enviarEmailProforma.
//
// qryDadosEmail reads, for the proforma, its company's export parameters
// (EMAIL_PROFORMA, the automatic text ID_AUTO_TEXTO and its notification
// process) and the database user's staff entity (the sender). No row: the
// company sends no e-mail and the close goes on (True, nothing written).
#include "proforma/U_Notify.h"

#include <QObject>

class QWidget;

namespace vexor::db {
class Query;
}

namespace vexor::proforma {

class ProformaEmail : public QObject {
    Q_OBJECT
public:
    explicit ProformaEmail(QWidget *owner);
    ~ProformaEmail() override;

    db::Query *qryDadosEmail;

    // True when the close may go on: no e-mail settings, or the outbox row
    // written. False after a warning (bad recipient list, sender without
    // e-mail) or a failed write ("Erro ao enviar a proforma").
    bool enviarEmailProforma(double idProforma);
    // Every notification's recipient list checked piece by piece; the first
    // failure shows the warning and gives False.
    bool validarListaEmailProforma(const NotificacaoList &list);

private:
    QWidget *m_owner;
};

} // namespace vexor::proforma
