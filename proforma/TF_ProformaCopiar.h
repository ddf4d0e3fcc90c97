#pragma once
// "Copiar Proforma": copies the current proforma of the list that opened it
// under the number typed in Edit1, through VEXOR_VEN.PKG_PROFORMA in a block
// that commits everything pending on the connection, then rereads that
// list. A refused copy (the database's error) leaves the dialog open and the
// list unread. The list creates it owned by itself per use.
#include "frame/screens/TFilter5.h"

class QLabel;
class QLineEdit;

namespace vexor::ui {
class TDBText;
}

namespace vexor::proforma {

class TF_Proforma;

class TF_ProformaCopiar : public frame::TFilter5 {
    Q_OBJECT
public:
    TF_ProformaCopiar(QWidget *owner, TF_Proforma *lista);
    ~TF_ProformaCopiar() override;

    QLabel *Label1, *Label2;
    ui::TDBText *DBText1;
    QLineEdit *Edit1;

    void SpeedButton2Click(QObject *Sender) override;

private:
    TF_Proforma *m_lista;
};

} // namespace vexor::proforma
