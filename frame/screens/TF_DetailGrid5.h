#pragma once
// The base of the record detail dialogs: one row of a caller's cached query,
// inserted (NovoRegistro), changed (AlteraRegistro), shown (ConsultaRegistro)
// or deleted (ExcluiRegistro). Made once by its owner and reused for every
// row; each operation hands it the query to work on (MainTable).
//
// Saving (Grava) posts, applies the cached updates and calls OnCommit(0) in
// a transaction of the query's connection: one the host or another screen
// has open is joined and committed with the row. A failed save rolls back,
// leaves the query editing the user's values and keeps the cache pending, so
// the next save applies it again.
//
// Rights are read afresh by NovoRegistro and AlteraRegistro (a column equal
// to 1 denies). Without the right to update, AlteraRegistro shows the row
// read-only: the first activation disables every TSpeedButton but B_Sair and
// every TMenuItem but Sair1, makes every TDBGrid read-only (exact class
// names: subclasses are left alone) and parks the show handler; the next
// NovoRegistro gives every control back the state it had before the first
// read-only use, however many came in between.
#include "frame/screens/TF_Global_Form5.h"
#include "platform/ui/Events.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace vexor::db {
class DataSet;
class Query;
} // namespace vexor::db

namespace vexor::ui {
class LangComponent;
class MenuItem;
class PopupMenu;
class SpeedButton;
class TColumn;
class TPanel;
class TToolSeparator;
} // namespace vexor::ui

namespace vexor::frame {

// The user's rights, True meaning denied.
struct UserRights {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
// Runs the rights query on "Data_Base" in a query of its own (owned by
// `owner` while it runs, freed on every path); errors go to the caller.
UserRights readUserRights(QObject *owner);

struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    ui::TNotifyEvent OnShow, OnEnter, OnExit;
    ui::TKeyEvent OnKeyDown;
};
// Entry 0 parks the screen's show handler; one entry per control after it.
using TSavedObjects = std::vector<TSavedObject>;

class TF_DetailGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *owner = nullptr);
    ~TF_DetailGrid5() override;

    ui::TPanel *Template_Separator1;
    ui::SpeedButton *B_Novo;
    ui::SpeedButton *B_Grava;
    ui::TToolSeparator *Template_Separator2;
    ui::SpeedButton *B_Sair;
    ui::PopupMenu *PopupMenu1;
    ui::MenuItem *Novo1, *Grava1, *N1, *Sair1;
    ui::PopupMenu *PopupMenu2;
    ui::MenuItem *Adiciona1, *Modifica1, *Exclui1;
    ui::LangComponent *siLang_F_DetailGrid5;

    db::Query *MainTable = nullptr;
    QPointer<QWidget> FirstTabField;
    std::function<void(int)> OnCommit;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;

    virtual void NovoRegistro(db::Query &MTable);
    virtual void AlteraRegistro(db::Query &MTable);
    virtual void ConsultaRegistro(db::Query &MTable);
    virtual void ExcluiRegistro(db::Query &MTable, bool Pergunta, int Retorno);
    void Grava();
    void Novo();
    void Altera();
    void Cancela();
    void ExecutaOnExit();
    virtual void CliqueTitulo(ui::TColumn *Column);
    void OnCommitPadrao(int Operacao);

    virtual void B_NovoClick(QObject *Sender);
    virtual void B_GravaClick(QObject *Sender);
    virtual void B_SairClick(QObject *Sender);
    virtual void Novo1Click(QObject *Sender);
    virtual void Grava1Click(QObject *Sender);
    virtual void Sair1Click(QObject *Sender);
    virtual void FormCreate(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    virtual void FormActivate(QObject *Sender);
    virtual void FormClose(QObject *Sender, ui::TCloseAction &Action);
    virtual void FormKeyPress(QObject *Sender, QChar &Key);

    // The read-only record (for tests and descendants that inspect it).
    int savedObjectsCount() const { return SavedObjectsCount; }
    bool saveObjectsNow() const { return SaveObjectsNow; }

private:
    void readRights();
    void restoreSavedObjects();
    void enterReadOnly();

    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
};

} // namespace vexor::frame
