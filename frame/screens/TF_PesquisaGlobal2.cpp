/*
 * Supplies the query, the search button and the keyboard behaviour for a look-up whose main course
 * runs in PesquisaGlobalBase. Open passes its arguments to the base's run, and the overrides here
 * give the base access to the statement, the rows and the reopening of Query. Those overrides
 * dereference Query, so they can be used once the constructor has made it.
 */
#include "frame/screens/TF_PesquisaGlobal2.h"

#include "frame/screens/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBGrid.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>

namespace vexor::frame {

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

namespace {
// Made at load, possibly before this unit's dynamic initializers ran: plain data.
constexpr const char *kOperators2[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

// Position matters, as the default operator is chosen by number: 1 is "Contendo" here, but
// "Iniciado" in TF_PesquisaGlobal5, so a number cannot be carried from one dialog to the other
// unchecked.
QStringList operators()
{
    QStringList list;
    for (const char *op : kOperators2)
        list << QString::fromUtf8(op);
    return list;
}
} // namespace

// The base constructor runs first and makes the panels, menus, grid and data source that are used
// below. This body then adds what differs and connects Query to the inherited DataSource1.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *owner)
    : PesquisaGlobalBase(owner, operators())
{
    declareOriginalClass(this, "TF_PesquisaGlobal2", "TForm");
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Pesquisa = makeToolButton(Panel1, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), {});
    caseRow()->addWidget(B_Pesquisa);
    // The click goes to the base's search handler, so this button starts the same search despite
    // its other name.
    B_Pesquisa->OnClick = [this](QObject *s) { B_LocalizaClick(s); };
    Pesquisar1->setCaption(QStringLiteral("&Pesquisar"));
    Localizar1->setCaption(QStringLiteral("&Localizar"));
    // The Enter menu serves the whole search panel.
    ui::setPopupMenuOf(Word_Search, nullptr);
    ui::setPopupMenuOf(Panel1, PopupMenu2);
    Query = new db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setDatabaseName(QStringLiteral("Data_Base"));
    DataSource1->setDataSet(Query);
    DBGrid1->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBGrid1KeyDown(s, k, m); };
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

// This dialog takes no order field, so run gets an empty one.
db::Variant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                     pgStyle Style)
{
    return run(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

// Empty on purpose: the search button does not depend on the text, so typing has nothing to
// update.
void TF_PesquisaGlobal2::Word_SearchChange(QObject *) {}

// Selecting the whole text lets the user type over a word that is already there. The focus is left
// alone when there is no search or the field is disabled.
void TF_PesquisaGlobal2::FormShow(QObject *)
{
    if (m_wordSearch && Word_Search->isEnabled()) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    }
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
    // tested.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        B_OK->Click();
}

QStringList TF_PesquisaGlobal2::statement() const { return Query->SQL.items(); }
void TF_PesquisaGlobal2::setStatement(const QStringList &entries) { Query->SQL.setItems(entries); }

void TF_PesquisaGlobal2::reopen()
{
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal2::closeRows() { Query->Close(); }
db::DataSet &TF_PesquisaGlobal2::rows() const { return *Query; }

// Subtracting the window's own centre gives its top-left corner. In a 1920 x 1040 area at 0,0 the
// centre is 959,519; a 600 x 400 window has 299,199, so it moves to 660,320.
void TF_PesquisaGlobal2::showEvent(QShowEvent *event)
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    PesquisaGlobalBase::showEvent(event);
}

} // namespace vexor::frame
