#pragma once
// The base of the browse screens: a master query (MainTable) listed in the
// grid a descendant shows, a tool bar to create, change, delete, search,
// filter, print a listing and leave, buttons switched by the user's rights
// and by whether there are rows, and title-click sorts for a plain data grid
// and for a grid view. The base opens no detail dialog: a descendant binds
// B_Novo, B_Altera and B_Exclui to its detail dialog's operations.
//
// The criteria of the last applied filter are kept (Q_Criterio_Filtro2) for
// the next use of the filter, and lost when the screen closes. The screen
// does not preview keys: its Enter rule (no memo exception) acts only on
// keys the form itself gets.
//
// A descendant sets one of Grid, cxGridTV, cxGridBandTV to the grid it shows,
// for the listing; with none set the print button does nothing. It gives
// MainTable's parameters their values before calling the base's FormShow,
// which opens the query.
#include "frame/screens/TF_Global_Form5.h"
#include "platform/ui/Events.h"

#include <QChar>

namespace vexor::db {
class DataSet;
class DataSource;
class Query;
class UpdateSQL;
} // namespace vexor::db

namespace vexor::ui {
class LangComponent;
class MenuItem;
class PopupMenu;
class SpeedButton;
class TColumn;
class TcxGridDBBandedTableView;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TDBGrid;
class TPanel;
class TToolSeparator;
} // namespace vexor::ui

namespace vexor::frame {

class TF_FiltroGlobal2;

// Empties Target (close and reopen) and appends one row per row of Source,
// fields copied by position. Both sets have the criterion columns in order.
void CopiaRegistros(db::DataSet &Source, db::DataSet &Target);

class TF_EntryGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *owner = nullptr);
    ~TF_EntryGrid5() override;

    ui::TPanel *Template_Panel1;
    ui::TPanel *Template_Separator1;
    ui::SpeedButton *B_Novo, *B_Altera, *B_Exclui;
    ui::TToolSeparator *Template_Separator2;
    ui::SpeedButton *B_Localiza, *B_Pesquisa_Principal, *B_Filtro, *B_Print;
    ui::TToolSeparator *Template_Separator3;
    ui::SpeedButton *B_Sair;
    ui::PopupMenu *PopupMenu1;
    ui::MenuItem *Novo1, *Altera1, *Exclui1, *N1, *Filtro1, *Imprime1, *N2, *Sair1;

    db::Query *MainTable;
    db::UpdateSQL *UPD_MainTable;
    db::DataSource *DS_MainTable;
    db::Query *Q_Criterio_Filtro2;
    db::UpdateSQL *Upd_Criterio;
    ui::LangComponent *siLang_F_EntryGrid5;

    ui::TDBGrid *Grid = nullptr;
    ui::TcxGridDBTableView *cxGridTV = nullptr;
    ui::TcxGridDBBandedTableView *cxGridBandTV = nullptr;

    void Ativa_Desativa_Botoes();

    virtual void FormCreate(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    virtual void FormClose(QObject *Sender, ui::TCloseAction &Action);
    virtual void FormDestroy(QObject *Sender);
    virtual void FormKeyPress(QObject *Sender, QChar &Key);
    virtual void B_LocalizaClick(QObject *Sender);
    virtual void B_AlteraClick(QObject *Sender);
    virtual void B_ExcluiClick(QObject *Sender);
    virtual void B_FiltroClick(QObject *Sender);
    virtual void B_PrintClick(QObject *Sender);
    virtual void B_SairClick(QObject *Sender);
    virtual void Novo1Click(QObject *Sender);
    virtual void Altera1Click(QObject *Sender);
    virtual void Exclui1Click(QObject *Sender);
    virtual void Filtro1Click(QObject *Sender);
    virtual void Imprime1Click(QObject *Sender);
    virtual void Sair1Click(QObject *Sender);
    virtual void MainTableAfterOpen(db::DataSet &DataSet);
    virtual void MainTableAfterPost(db::DataSet &DataSet);
    virtual void MainTableAfterDelete(db::DataSet &DataSet);
    virtual void CliqueTitulo(ui::TColumn *Column);
    virtual void CliqueTituloCxGrid(ui::TcxGridDBTableView *pGrid, ui::TcxGridDBColumn *Column);

    // The rights read by the last FormShow (True = denied).
    bool noInsert() const { return NO_Insert; }
    bool noUpdate() const { return NO_Update; }
    bool noDelete() const { return NO_Delete; }

private:
    TF_FiltroGlobal2 *F_FiltroGlobal2 = nullptr;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
};

} // namespace vexor::frame
