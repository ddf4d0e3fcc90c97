#pragma once
// What the three statement-building search dialogs share (TF_PesquisaGlobal5,
// TF_PesquisaGlobal2, TF_PesquisaGlobalXE): the screen, Open, the search, the
// sort, Predicado and the keys. Each dialog adds its search button and says,
// through the hooks below, where its rows come from and how it differs.
//
// Open wraps the caller's statement as "SELECT * FROM (", the statement,
// ")", the WHERE marker and the ORDER BY marker (an ORDER BY line for a
// non-empty OrderField), opens it (an error leaves Open before anything
// shows), fills the column and operator lists, shows the dialog modally and
// returns column ResultField of the current row on OK, Null otherwise.
//
// Kept between look-ups: the search text, the case option and the search
// button's state. A search rewrites the WHERE block and reopens; a refused
// statement reaches the exception handler with the dialog open and empty.
#include "platform/db/Variant.h"
#include "platform/ui/Form.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QHBoxLayout;
class QVBoxLayout;

namespace vexor::db {
class DataSet;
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

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// Letters a to z and A to Z only; every other character stays as typed.
QString upperAZ(const QString &s);
QString lowerAZ(const QString &s);

// What every search dialog, TF_PesquisaGlobal included, builds alike.
// The frame: caption "Pesquisa ", the legacy font, 620 x 420, and the column
// layout the bands and the grid go into.
QVBoxLayout *searchDialogFrame(ui::Form *form);
// DataSource1 and the read-only DBGrid1 over it.
struct ResultGrid {
    db::DataSource *source;
    ui::TDBGrid *grid;
};
ResultGrid makeResultGrid(QWidget *owner);
// PopupMenu1 of the grid: the search item Pesquisar1 (F3), a separator, OK1
// (Enter) and Cancela1 (Escape).
struct ResultMenu {
    ui::PopupMenu *menu;
    ui::MenuItem *search, *ok, *cancel;
};
ResultMenu makeResultMenu(QWidget *owner, const QString &searchCaption);

class PesquisaGlobalBase : public ui::Form {
    Q_OBJECT
public:
    ~PesquisaGlobalBase() override;

    ui::TPanel *Panel_ToolBar;
    ui::TToolBar *ToolBar2;
    ui::SpeedButton *B_OK;
    ui::SpeedButton *B_Cancela;
    ui::TPanel *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    ui::TDBGrid *DBGrid1;
    db::DataSource *DataSource1;
    ui::PopupMenu *PopupMenu1;
    ui::MenuItem *Pesquisar1;
    ui::MenuItem *OK1;
    ui::MenuItem *Cancela1;
    ui::PopupMenu *PopupMenu2;
    ui::MenuItem *Localizar1;

    // The condition after the column in the search's WHERE line.
    static QString Predicado(const QString &operador, const QString &valor);

    virtual void B_OKClick(QObject *Sender);
    virtual void B_CancelaClick(QObject *Sender);
    virtual void DBGrid1DblClick(QObject *Sender);
    virtual void OK1Click(QObject *Sender);
    virtual void Cancela1Click(QObject *Sender);
    virtual void Pesquisar1Click(QObject *Sender);
    virtual void B_LocalizaClick(QObject *Sender);
    virtual void Localizar1Click(QObject *Sender);
    virtual void Word_SearchKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    virtual void Word_SearchChange(QObject *Sender);
    virtual void DBGrid1TitleClick(ui::TColumn *Column);
    virtual void FormShow(QObject *Sender);

    // The statement of the dialog's query, as entries.
    virtual QStringList statement() const = 0;

protected:
    PesquisaGlobalBase(QWidget *owner, const QStringList &operators);

    bool FilterEvent(QObject *watched, QEvent *event) override;
    db::Variant run(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                    const QString &OrderField);

    // --- hooks ------------------------------------------------------------------------
    virtual void setStatement(const QStringList &entries) = 0;
    // Closes and opens the rows the grid shows.
    virtual void reopen() = 0;
    virtual void closeRows() = 0;
    // The rows the grid shows and the result is read from.
    virtual db::DataSet &rows() const = 0;
    // The search button.
    virtual ui::SpeedButton *searchButton() const = 0;
    // Whether ROWID leaves the column list and the grid.
    virtual bool hidesRowId() const { return true; }
    // Whether one row found presses OK and several stop silently.
    virtual bool stepsAfterSearch() const { return true; }

    // Hides the ROWID columns of the grid (after every open).
    void hideRowIdColumns();
    QHBoxLayout *caseRow() const { return m_caseRow; }
    bool m_wordSearch = false;

private:
    QHBoxLayout *m_caseRow;
};

} // namespace vexor::frame
