#pragma once
// The older look-up (instance F_PesquisaGlobal; nothing in the module opens
// it): the caller writes the statement into Query (with a text parameter
// :WordSearch when WordSearch is set), sets ResultField and WordSearch and
// calls Open. The search fills :WordSearch with the upper-cased, trimmed
// text as a LIKE pattern ("Conteúdo" %T%, "Iniciado por" T%, "Finalizado
// por" %T) and reopens; a title click sorts through OrdenaColuna, which
// rewrites the whole text and toggles ASC/DESC on the same title.
//
// Open returns column ResultField of the current row on OK (Null when the
// grid is empty) and keeps every column of that row for GetResults; a
// cancel returns Null and keeps the last confirmed row. Errors while the
// dialog opens go to the caller.
#include "platform/db/Variant.h"
#include "platform/ui/Form.h"

#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vexor::db {
class DataSource;
class Query;
} // namespace vexor::db

namespace vexor::ui {
class MenuItem;
class PopupMenu;
class SpeedButton;
class TColumn;
class TDBGrid;
class TPanel;
class TToolBar;
} // namespace vexor::ui

namespace vexor::frame {

class TF_PesquisaGlobal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *owner = nullptr);
    ~TF_PesquisaGlobal() override;

    ui::TPanel *Panel_ToolBar;
    ui::TToolBar *ToolBar1;
    ui::SpeedButton *B_OK;
    ui::SpeedButton *B_Cancela;
    ui::TPanel *Panel1;
    QLabel *Label1;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    QLineEdit *Word_Search;
    ui::SpeedButton *B_Pesquisa;
    ui::TDBGrid *DBGrid1;
    db::DataSource *DataSource1;
    db::Query *Query;
    ui::PopupMenu *PopupMenu1;
    ui::MenuItem *Pesquisar1;
    ui::MenuItem *OK1;
    ui::MenuItem *Cancela1;
    ui::PopupMenu *PopupMenu2;
    ui::MenuItem *Pesquisar2;

    int ResultField = 1;
    bool WordSearch = false;

    db::Variant Open();
    // Column `index` (from 1) of the last confirmed row; db::Error outside
    // 1..n or before any confirmed look-up.
    db::Variant GetResults(int index) const;
    // The LIKE pattern of a search text under the selected mode.
    QString pattern(const QString &text) const;

    virtual void FormShow(QObject *Sender);
    virtual void B_PesquisaClick(QObject *Sender);
    virtual void B_OKClick(QObject *Sender);
    virtual void B_CancelaClick(QObject *Sender);
    virtual void DBGrid1DblClick(QObject *Sender);
    virtual void OK1Click(QObject *Sender);
    virtual void Cancela1Click(QObject *Sender);
    virtual void Pesquisar1Click(QObject *Sender);
    virtual void Pesquisar2Click(QObject *Sender);
    virtual void DBGrid1TitleClick(ui::TColumn *Column);

private:
    std::vector<db::Variant> Results;
    bool m_confirmed = false;
};

// Sorts the grid's query by the clicked column, rewriting the whole text (see
// the header comment); a reopen that fails shows "Erro no filtro!", restores
// the old text and parameters, reopens and stops silently.
void OrdenaColuna(ui::TDBGrid *&Grid, ui::TColumn *Column);

extern TF_PesquisaGlobal *F_PesquisaGlobal;

} // namespace vexor::frame
