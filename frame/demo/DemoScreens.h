#pragma once
// Demo descendants of the base screens, one per base, on the host's demo
// customers: what the demo host shows with `vexor-host screen`.
//
//   TF_DemoSingle   TF_Single_Form5: two edits, a memo and a customer grid
//                   (ROWID hidden), so Enter and Esc can be tried.
//   TF_DemoConsult  TF_Consult_Form5: the customer list; a title click
//                   sorts through CliqueTitulo; "Detalhes" shows the
//                   current customer's name.
//   TF_DemoFilter   TFilter5: name and city of a customer held in memory,
//                   edited through data-aware edits.
#include "frame/screens/TF_Consult_Form5.h"
#include "frame/screens/TFilter5.h"
#include "frame/screens/TF_Single_Form5.h"

#include <QLineEdit>

namespace vexor::db {
class DataSource;
class MemoryDataset;
class Query;
} // namespace vexor::db

namespace vexor::ui {
class TDBEdit;
class TDBGrid;
class TMemo;
} // namespace vexor::ui

namespace vexor::frame {

class TF_DemoSingle : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DemoSingle(QWidget *owner = nullptr);
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    ui::TMemo *Memo1;
    db::Query *Q_Clientes;
    db::DataSource *DS_Clientes;
    ui::TDBGrid *DBGrid1;
    void FormShow(QObject *Sender) override;
};

class TF_DemoConsult : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_DemoConsult(QWidget *owner = nullptr);
    db::Query *MainTable;
    db::DataSource *DS_MainTable;
    ui::TDBGrid *DBGrid1;
    void FormShow(QObject *Sender) override;
    void b_detalheClick(QObject *Sender);
};

class TF_DemoFilter : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_DemoFilter(QWidget *owner = nullptr);
    ~TF_DemoFilter() override;
    db::MemoryDataset *MTable;
    db::DataSource *DS_MTable;
    ui::TDBEdit *edNome;
    ui::TDBEdit *edCidade;
};

} // namespace vexor::frame
