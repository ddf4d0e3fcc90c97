/*
 * Runs a modal look-up over a statement kept as a list of text entries. run sets the entries,
 * opens the rows and shows the form; searches and title clicks then read the entries back, rewrite
 * one block and reopen. Accepting and cancelling go through the clicks of B_OK and B_Cancela, and
 * run turns the modal result into a value before it closes the rows. Derived dialogs supply the
 * statement, the rows and the search button through hooks, which the constructor here does not
 * call.
 */
#include "frame/screens/PesquisaGlobalBase.h"

#include "frame/screens/StatementBlocks.h"
#include "frame/screens/TF_Single_Form5.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/SysUtils.h"
#include "platform/ui/TDBGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vexor::frame {

namespace {

// Shifts the characters between from and to by delta and copies the rest. For upperAZ delta is 'A'
// - 'a' = -32, so 'a' (97) becomes 'A' (65), while 'ç' lies outside the range.
QString mapCase(const QString &s, char16_t from, char16_t to, int delta)
{
    QString out = s;
    for (QChar &c : out)
        if (c.unicode() >= from && c.unicode() <= to)
            c = QChar(c.unicode() + delta);
    return out;
}

} // namespace

QString upperAZ(const QString &s) { return mapCase(s, u'a', u'z', 'A' - 'a'); }
QString lowerAZ(const QString &s) { return mapCase(s, u'A', u'Z', 'a' - 'A'); }

QVBoxLayout *searchDialogFrame(ui::Form *form)
{
    form->setCaption(QStringLiteral("Pesquisa "));
    form->setFont(ui::legacyFont(QStringLiteral("MS Sans Serif"), 8));
    form->resize(620, 420);
    auto *outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    return outer;
}

// Both objects belong to owner. The source gets no dataset here, so the caller has to attach one
// before the grid can show rows.
ResultGrid makeResultGrid(QWidget *owner)
{
    auto *source = new db::DataSource(owner);
    source->setObjectName(QStringLiteral("DataSource1"));
    auto *grid = new ui::TDBGrid(owner);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->ReadOnly = true;
    grid->ShareFreeWidth = true;
    grid->setDataSource(source);
    return {source, grid};
}

ResultMenu makeResultMenu(QWidget *owner, const QString &searchCaption)
{
    auto *menu = new ui::PopupMenu(owner);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    ui::MenuItem *search = menu->addItem(QStringLiteral("Pesquisar1"), searchCaption, QKeySequence(Qt::Key_F3));
    menu->addItem(QStringLiteral("N1"), QStringLiteral("-"));
    ui::MenuItem *ok = menu->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    ui::MenuItem *cancel = menu->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    return {menu, search, ok, cancel};
}

// The operators fill ComboBox2 in the given order, which DefaultOperator of run counts from 1, and
// their texts reach Predicado unchanged.
PesquisaGlobalBase::PesquisaGlobalBase(QWidget *owner, const QStringList &operators)
    : ui::Form(owner)
{
    QVBoxLayout *outer = searchDialogFrame(this);

    const OkCancelBand band = makeOkCancelBand(this, QStringLiteral("ToolBar2"),
                                               QStringLiteral("B_OK"), QStringLiteral("B_Cancela"));
    Panel_ToolBar = band.panel;
    ToolBar2 = band.toolBar;
    B_OK = band.ok;
    B_Cancela = band.cancel;
    outer->addWidget(Panel_ToolBar);

    Panel1 = new ui::TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(6, 4, 6, 4);
    auto *row = new QHBoxLayout;
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(150);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operators);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    row->addWidget(ComboBox1);
    row->addWidget(ComboBox2);
    row->addWidget(Word_Search, 1);
    panel->addLayout(row);
    m_caseRow = new QHBoxLayout;
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    // The three buttons share the parent Panel1, so Qt keeps them exclusive. This is the only
    // place that checks one from code; run leaves the user's choice alone.
    RadioMaiuscula->setChecked(true);
    m_caseRow->addWidget(RadioMaiuscula);
    m_caseRow->addWidget(RadioMinuscula);
    m_caseRow->addWidget(RadioIdentico);
    m_caseRow->addStretch(1);
    panel->addLayout(m_caseRow);
    outer->addWidget(Panel1);

    const ResultGrid grid = makeResultGrid(this);
    DataSource1 = grid.source;
    DBGrid1 = grid.grid;
    outer->addWidget(DBGrid1, 1);

    const ResultMenu menu = makeResultMenu(this, QStringLiteral("&Localizar"));
    PopupMenu1 = menu.menu;
    Pesquisar1 = menu.search;
    OK1 = menu.ok;
    Cancela1 = menu.cancel;
    setPopupMenu(PopupMenu1);
    ui::setPopupMenuOf(DBGrid1, PopupMenu1);
    // Enter is bound in both menus: in PopupMenu1 it accepts the row, in this one, attached to the
    // search text, it runs the search.
    PopupMenu2 = new ui::PopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), QKeySequence(Qt::Key_Return));
    ui::setPopupMenuOf(Word_Search, PopupMenu2);

    B_OK->OnClick = [this](QObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject *s) { B_CancelaClick(s); };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](ui::TColumn *c) { DBGrid1TitleClick(c); };
    OK1->OnClick = [this](QObject *s) { OK1Click(s); };
    Cancela1->OnClick = [this](QObject *s) { Cancela1Click(s); };
    Pesquisar1->OnClick = [this](QObject *s) { Pesquisar1Click(s); };
    Localizar1->OnClick = [this](QObject *s) { Localizar1Click(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    Word_Search->installEventFilter(this); // Word_SearchKeyDown
    connect(Word_Search, &QLineEdit::textChanged, this, [this] {
        ui::Application::instance().Guard(Word_Search, [this] { Word_SearchChange(Word_Search); });
    });
}

PesquisaGlobalBase::~PesquisaGlobalBase() = default;

bool PesquisaGlobalBase::FilterEvent(QObject *watched, QEvent *event)
{
    // Word_SearchKeyDown sees the keys the menus leave to the search text.
    if (watched == Word_Search && event->type() == QEvent::KeyPress) {
        // The key goes by reference: a handler that sets it to 0 has consumed it and the event
        // stops here. With any other value the event goes on to the form's own filter.
        int key = static_cast<QKeyEvent *>(event)->key();
        Word_SearchKeyDown(Word_Search, key, {});
        if (key == 0)
            return true;
    }
    return ui::Form::FilterEvent(watched, event);
}

// Trims the value and doubles its single quotes so that they stay inside the SQL literal. With
// Iniciado, d'agua gives LIKE 'd''agua%'; with Contendo, an empty value gives LIKE '%%'.
QString PesquisaGlobalBase::Predicado(const QString &operador, const QString &valor)
{
    QString v = ui::Trim(valor);
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE '%") + v + QStringLiteral("%' ");
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE '") + v + QStringLiteral("%' ");
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE '%") + v + QStringLiteral("' ");
    // Any other operator text goes in as it stands: = with ABC gives = 'ABC'. The value is quoted
    // even when it is a number.
    return operador + QStringLiteral(" '") + v + QStringLiteral("' ");
}

db::Variant PesquisaGlobalBase::run(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                    pgStyle Style, const QString &OrderField)
{
    closeRows();
    // The caller's statement becomes a subquery, so the search and sort blocks work on its result
    // columns, by the names it gives them, whatever clauses it has itself.
    QStringList entries{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), kWhereMarker, kOrderByMarker};
    if (!OrderField.isEmpty())
        entries << QStringLiteral("ORDER BY \"") + OrderField.trimmed() + QLatin1Char('"');
    setStatement(entries);
    reopen();

    if (Style == pgWordSearch) {
        searchButton()->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);
        ComboBox1->clear();
        ComboBox1->addItems(rows().GetFieldNames());
        // Chosen while ROWID is still listed, since DefaultField counts it. With columns ROWID,
        // CODIGO, NOME and DefaultField 3, index 2 selects NOME, which stays selected at index 1
        // once ROWID is removed.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        if (hidesRowId()) {
            int rowId = -1;
            for (int i = 0; i < ComboBox1->count(); ++i)
                if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID"))
                    rowId = i;
            if (rowId >= 0)
                ComboBox1->removeItem(rowId);
        }
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
        // FormShow reads this flag to place the focus, so it must be set before ShowModal.
        m_wordSearch = true;
    } else {
        searchButton()->setVisible(false);
        Panel1->setVisible(false);
        Pesquisar1->setEnabled(false);
        m_wordSearch = false;
    }

    db::Variant result = db::Variant::null();
    try {
        if (ShowModal() == ui::mrOk) {
            db::DataSet &ds = rows();
            // OK over an empty result returns Null, just as cancelling does. The value has to be
            // read here, before closeRows.
            if (ds.Active() && !ds.IsEmpty()) {
                // ResultField counts from 1 and Fields from 0: with 4 columns, 4 reads Fields[3],
                // while 0 and 5 raise the error.
                if (ResultField < 1 || ResultField > ds.FieldCount())
                    throw db::Error(QStringLiteral("ResultField %1 fora das colunas 1..%2").arg(ResultField).arg(ds.FieldCount()));
                result = ds.Fields[ResultField - 1]->Value();
            }
        }
    } catch (...) {
        // An error raised while the dialog is up also leaves the rows closed before it goes on to
        // the caller.
        closeRows();
        throw;
    }
    closeRows();
    return result;
}

// Matches the name in any letter case. The column is hidden in the grid but stays in the dataset,
// so ResultField still counts it.
void PesquisaGlobalBase::hideRowIdColumns()
{
    if (!hidesRowId())
        return;
    for (int i = 0; i < DBGrid1->Columns.Count(); ++i)
        if (DBGrid1->Columns[i]->FieldName().toUpper() == QLatin1String("ROWID"))
            DBGrid1->Columns[i]->setVisible(false);
}

// The modal result is what ends ShowModal in run. A double click, the OK1 item and a search with
// one hit all get here through the button's Click.
void PesquisaGlobalBase::B_OKClick(QObject *) { setModalResult(ui::mrOk); }
void PesquisaGlobalBase::B_CancelaClick(QObject *) { setModalResult(ui::mrCancel); }
void PesquisaGlobalBase::DBGrid1DblClick(QObject *) { B_OK->Click(); }
void PesquisaGlobalBase::OK1Click(QObject *) { B_OK->Click(); }
void PesquisaGlobalBase::Cancela1Click(QObject *) { B_Cancela->Click(); }
// Through the button's Click, which fires even while the button is disabled.
void PesquisaGlobalBase::Pesquisar1Click(QObject *) { searchButton()->Click(); }

// Folds the column in SQL and the typed text here to the same case, unless RadioIdentico is
// chosen. With RadioMaiuscula, column Nome, Contendo and the text rio, the line is WHERE
// Upper("Nome") LIKE '%RIO%'. The column name is quoted because result names may hold lower case
// or spaces.
void PesquisaGlobalBase::B_LocalizaClick(QObject *)
{
    ui::HourGlass hourGlass;
    const QString column = ComboBox1->currentText();
    QString expression, value;
    if (RadioMaiuscula->isChecked()) {
        expression = QStringLiteral("Upper(\"") + column + QStringLiteral("\")");
        value = upperAZ(Word_Search->text());
    } else if (RadioMinuscula->isChecked()) {
        expression = QStringLiteral("Lower(\"") + column + QStringLiteral("\")");
        value = lowerAZ(Word_Search->text());
    } else {
        expression = QLatin1Char('"') + column + QLatin1Char('"');
        value = Word_Search->text();
    }
    const QString where = QStringLiteral("WHERE ") + expression + QLatin1Char(' ') +
                          Predicado(ComboBox2->currentText(), value);
    QStringList entries = statement();
    rewriteWhere(entries, where);
    setStatement(entries);
    reopen();
    if (!stepsAfterSearch())
        return;
    // At most two rows are read: one presses OK, more stop here.
    db::DataSet &ds = rows();
    ds.First();
    if (ds.Eof())
        return;
    ds.Next();
    const bool several = !ds.Eof();
    // Next has moved the cursor off the first row, or past the end when there is only one. OK
    // returns the current row, so the cursor must go back before the click.
    ds.First();
    if (!several)
        B_OK->Click();
    else
        throw vexor::Abort();
}

void PesquisaGlobalBase::Localizar1Click(QObject *Sender)
{
    B_LocalizaClick(Sender);
    DBGrid1->setFocus();
}

void PesquisaGlobalBase::Word_SearchKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        // Zero tells FilterEvent that Enter has been used, so the key goes no further.
        Key = 0;
        B_LocalizaClick(Sender);
    }
}

// Connected to textChanged, so the button follows changes made by code as well as typing.
void PesquisaGlobalBase::Word_SearchChange(QObject *)
{
    searchButton()->setEnabled(!Word_Search->text().isEmpty());
}

// Works on the current entries, so the condition of the last search stays in the statement while
// the order changes.
void PesquisaGlobalBase::DBGrid1TitleClick(ui::TColumn *Column)
{
    ui::HourGlass hourGlass;
    QStringList entries = statement();
    rewriteOrderBy(entries, Column->FieldName(), SortRewrite::SearchDialog);
    setStatement(entries);
    reopen();
}

// In a word search the kept text is selected so that typing replaces it. Otherwise Panel1 is
// hidden and the grid takes the focus.
void PesquisaGlobalBase::FormShow(QObject *)
{
    if (m_wordSearch) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

} // namespace vexor::frame
