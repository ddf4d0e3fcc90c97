/*
 * Runs a modal look-up over a query whose statement the caller has written beforehand, and hands
 * back one column of the chosen row. Open shows the dialog; FormShow then runs the query, and the
 * search button puts a LIKE pattern into the WordSearch parameter and runs it again. OK and cancel
 * end the modal loop through the modal result, after which Open copies the current row and closes
 * the query. OrdenaColuna stands apart from the dialog: it works on the grid it is given and sorts
 * by rewriting that grid's SQL text, carrying the parameter values across the change.
 */
#include "frame/screens/TF_PesquisaGlobal.h"

#include "frame/screens/PesquisaGlobalBase.h"
#include "frame/screens/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/SysUtils.h"
#include "platform/ui/TDBGrid.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vexor::frame {

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

// Builds the controls in code, top to bottom: button band, search panel, grid. No query is opened
// here, because the caller still has to supply the statement, ResultField and WordSearch before
// Open.
TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *owner)
    : ui::Form(owner)
{
    declareOriginalClass(this, "TF_PesquisaGlobal", "TForm");
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    QVBoxLayout *outer = searchDialogFrame(this);

    const OkCancelBand band = makeOkCancelBand(this, QStringLiteral("ToolBar1"),
                                               QStringLiteral("B_OK"), QStringLiteral("B_Cancela"));
    Panel_ToolBar = band.panel;
    ToolBar1 = band.toolBar;
    B_OK = band.ok;
    B_Cancela = band.cancel;
    outer->addWidget(Panel_ToolBar);

    Panel1 = new ui::TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(6, 4, 6, 4);
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    // One mode is checked from the start, so pattern has a defined mode on the first showing. The
    // mode is not reset by FormShow, so a later showing keeps the user's last choice.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = makeToolButton(Panel1, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), {});
    row->addWidget(Label1);
    row->addWidget(RadioButton1);
    row->addWidget(RadioButton2);
    row->addWidget(RadioButton3);
    row->addWidget(Word_Search, 1);
    row->addWidget(B_Pesquisa);
    outer->addWidget(Panel1);

    Query = new db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setDatabaseName(QStringLiteral("Data_Base"));
    const ResultGrid grid = makeResultGrid(this);
    DataSource1 = grid.source;
    // The grid shows whatever Query holds through DataSource1. OrdenaColuna depends on this link,
    // since it finds the query to rewrite through the grid's dataset.
    DataSource1->setDataSet(Query);
    DBGrid1 = grid.grid;
    outer->addWidget(DBGrid1, 1);

    const ResultMenu menu = makeResultMenu(this, QStringLiteral("&Pesquisar"));
    PopupMenu1 = menu.menu;
    Pesquisar1 = menu.search;
    OK1 = menu.ok;
    Cancela1 = menu.cancel;
    ui::setPopupMenuOf(DBGrid1, PopupMenu1);
    // The search panel gets its own menu so that Return means search there, while the grid has
    // PopupMenu1 with its separate search, OK and cancel items.
    PopupMenu2 = new ui::PopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Pesquisar2 = PopupMenu2->addItem(QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_Return));
    ui::setPopupMenuOf(Panel1, PopupMenu2);

    // The handlers go through the virtual methods, so a subclass that overrides one of them is
    // reached without wiring the event again.
    OnShow = [this](QObject *s) { FormShow(s); };
    B_Pesquisa->OnClick = [this](QObject *s) { B_PesquisaClick(s); };
    B_OK->OnClick = [this](QObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject *s) { B_CancelaClick(s); };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](ui::TColumn *c) { DBGrid1TitleClick(c); };
    OK1->OnClick = [this](QObject *s) { OK1Click(s); };
    Cancela1->OnClick = [this](QObject *s) { Cancela1Click(s); };
    Pesquisar1->OnClick = [this](QObject *s) { Pesquisar1Click(s); };
    Pesquisar2->OnClick = [this](QObject *s) { Pesquisar2Click(s); };
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

// The text is trimmed before the wildcards are added, so stray blanks do not become part of the
// match. With "ana " the three modes give %ANA%, ANA% and %ANA. An empty text leaves just the
// wildcards, %% or %, which match any text that is not null.
QString TF_PesquisaGlobal::pattern(const QString &text) const
{
    const QString t = ui::Trim(upperAZ(text));
    if (RadioButton2->isChecked())
        return t + QLatin1Char('%');
    if (RadioButton3->isChecked())
        return QLatin1Char('%') + t;
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// The row is collected in a local vector and moved into Results once ResultField has been checked,
// so a failure leaves the previously confirmed row in place. The query is closed on every way out,
// including exceptions, which are passed on.
db::Variant TF_PesquisaGlobal::Open()
{
    db::Variant result = db::Variant::null();
    try {
        if (ShowModal() == ui::mrOk) {
            std::vector<db::Variant> row;
            // OK on an empty grid still counts as confirmed: the result stays Null and Results
            // becomes empty, so GetResults then rejects any index.
            if (Query->Active() && !Query->IsEmpty()) {
                for (int i = 0; i < Query->FieldCount(); ++i)
                    row.push_back(Query->Fields[i]->Value());
                // ResultField counts from 1. In a row of 4 columns, 1 to 4 are accepted and 4
                // reads row[3].
                if (ResultField < 1 || ResultField > int(row.size()))
                    throw db::Error(QStringLiteral("ResultField %1 fora das colunas 1..%2").arg(ResultField).arg(row.size()));
                result = row[size_t(ResultField - 1)];
            }
            Results = std::move(row);
            m_confirmed = true;
        }
    } catch (...) {
        Query->Close();
        throw;
    }
    Query->Close();
    return result;
}

// The two errors tell apart a look-up that was never confirmed and an index outside the kept row.
// The values are copies, so they can be read after Open has closed the query.
db::Variant TF_PesquisaGlobal::GetResults(int index) const
{
    if (!m_confirmed)
        throw db::Error(QStringLiteral("GetResults: nenhuma pesquisa foi confirmada"));
    if (index < 1 || index > int(Results.size()))
        throw db::Error(QStringLiteral("GetResults: índice %1 fora de 1..%2").arg(index).arg(Results.size()));
    return Results[size_t(index - 1)];
}

// Prepares each showing. The parameter is touched only when WordSearch is set, because a statement
// without a search need not contain it. The empty pattern makes the first listing unfiltered
// except for nulls.
void TF_PesquisaGlobal::FormShow(QObject *)
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->setVisible(true);
        Word_Search->setFocus();
        Query->ParamByName(QStringLiteral("WordSearch"))->setAsString(pattern(QString()));
    } else {
        Panel1->setVisible(false);
        DBGrid1->setFocus();
    }
    // The parameter has its new value before the query is closed and opened, so the rows come from
    // a fresh run with that value.
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject *)
{
    Query->ParamByName(QStringLiteral("WordSearch"))->setAsString(pattern(Word_Search->text()));
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::B_OKClick(QObject *) { setModalResult(ui::mrOk); }
void TF_PesquisaGlobal::B_CancelaClick(QObject *) { setModalResult(ui::mrCancel); }
void TF_PesquisaGlobal::DBGrid1DblClick(QObject *) { B_OK->Click(); }
void TF_PesquisaGlobal::OK1Click(QObject *) { B_OK->Click(); }
void TF_PesquisaGlobal::Cancela1Click(QObject *) { B_Cancela->Click(); }
void TF_PesquisaGlobal::Pesquisar1Click(QObject *) { B_Pesquisa->Click(); }

// Unlike the grid menu's search item, this one moves the focus to the grid, so the user can go on
// to pick a row from the keyboard.
void TF_PesquisaGlobal::Pesquisar2Click(QObject *)
{
    B_Pesquisa->Click();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(ui::TColumn *Column)
{
    OrdenaColuna(DBGrid1, Column);
}

namespace {

struct KeptParam {
    QString name;
    db::FieldType type;
    db::Variant value;
};

// Takes copies of name, type and value, so the snapshot stays valid whatever happens to the
// query's own parameter objects when its SQL changes.
std::vector<KeptParam> keepParams(const db::Query &q)
{
    std::vector<KeptParam> kept;
    for (int i = 0; i < q.Params.Count(); ++i) {
        const db::Param *p = q.Params[i];
        kept.push_back({p->Name(), p->DataType(), p->Value()});
    }
    return kept;
}

// Matches by name, not by position, and skips a name that the current text no longer has. The type
// is set before the value.
void restoreParams(db::Query &q, const std::vector<KeptParam> &kept)
{
    for (const KeptParam &k : kept)
        if (db::Param *p = q.Params.FindParam(k.name)) {
            p->setDataType(k.type);
            p->setValue(k.value);
        }
}

} // namespace

// Does nothing without a grid, a column or a dataset that is a db::Query. Otherwise the text is
// cut into head, condition and order, put together again with the new order, and run.
void OrdenaColuna(ui::TDBGrid *&Grid, ui::TColumn *Column)
{
    ui::HourGlass hourGlass;
    auto *query = Grid ? qobject_cast<db::Query *>(Grid->dataSet()) : nullptr;
    if (!query || !Column)
        return;
    // The original entries are kept as a list besides the joined text, so a failed sort can put
    // back the same entries.
    const QStringList oldEntries = query->SQL.items();
    const QString old = query->SQL.Text();
    const std::vector<KeptParam> kept = keepParams(*query);

    const QString lower = old.toLower();
    const int w = int(lower.indexOf(QLatin1String("where")));
    const int o = int(lower.indexOf(QLatin1String("order by")));
    // The text less its final line break.
    int end = int(old.size());
    if (old.endsWith(QLatin1String("\r\n")))
        end -= 2;
    else if (old.endsWith(QLatin1Char('\n')))
        end -= 1;
    // Returns the characters from `from` up to but not including `to`, and an empty string when
    // the range is empty, such as when the keyword ends the text.
    auto slice = [&](int from, int to) { return from >= to ? QString() : old.mid(from, to - from); };
    QString head = old, condition, order;
    // The offsets skip the keyword and one separator: 5 + 1 for "where", 8 + 1 for "order by". In
    // "select * from T where A = 1" the keyword is at 16, so the head is the first 16 characters
    // and the condition starts at 22.
    if (w >= 0 && o < 0) {
        condition = slice(w + 6, end);
        head = old.left(w);
    } else if (o >= 0 && w < 0) {
        order = slice(o + 9, end);
        head = old.left(o);
    } else if (w >= 0 && o >= 0) {
        condition = slice(w + 6, o);
        order = slice(o + 9, end);
        head = old.left(w);
    }
    QString text = head;
    if (!condition.isEmpty())
        text += QStringLiteral(" where ") + condition.trimmed();
    QString name = Column->FieldName();
    // A quote inside a quoted SQL name is written twice, so A"B becomes "A""B" and cannot end the
    // name early.
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const QString q = QLatin1Char('"') + name + QLatin1Char('"');
    // The current direction is read from the SQL text itself. A first click on NAME writes the ASC
    // form with its marker comment; the next click finds exactly that text and writes DESC; a
    // third finds no ASC form and returns to ASC.
    const QString direction = old.contains(QStringLiteral(" order by ") + q + QStringLiteral(" ASC /* ORDER ASC */"))
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : QStringLiteral(" ASC /* ORDER ASC */");
    if (order != q)
        text += QStringLiteral(" order by ") + q + direction;

    query->Close();
    query->SQL.setItems({text});
    restoreParams(*query, kept);
    try {
        query->Open();
    } catch (const vexor::Abort &) {
        throw;
    } catch (const std::exception &) {
        ui::MessageDlg(QStringLiteral("Erro no filtro!"), ui::mtError, ui::mbOK);
        query->Close();
        query->SQL.setItems(oldEntries);
        restoreParams(*query, kept);
        // If the old statement fails as well, its own error goes to the caller instead of the
        // Abort below.
        query->Open();
        throw vexor::Abort();
    }
}

} // namespace vexor::frame
